// The idle pass runs on every idle message, at most every 16 ms, while any
// task is scheduled: with open documents that is most of the time, and most
// passes find nothing due.

#include <benchmark/benchmark.h>

#include <vector>

#include "VGPCore/construction/sketch/idle_scheduler.h"

namespace {

int32_t StayScheduled(vgp::IdleTask*, int32_t) { return 1; }

// A typical schedule: one ticker per open sketch (not yet due), the command
// refresh at 20, the status prompt and view updates at 5, a folder scan at 2.
void BM_IdlePassNothingDue(benchmark::State& state) {
  const int sketches = static_cast<int>(state.range(0));
  std::vector<vgp::IdleTask> tasks(static_cast<size_t>(sketches) + 4);
  for (int i = 0; i < sketches; ++i) vgp::IdleTask_AddTimed(&tasks[static_cast<size_t>(i)], StayScheduled, 1 << 30, 33);
  vgp::IdleTask_Add(&tasks[static_cast<size_t>(sketches)], StayScheduled, 20);
  vgp::IdleTask_Add(&tasks[static_cast<size_t>(sketches) + 1], StayScheduled, 5);
  vgp::IdleTask_Add(&tasks[static_cast<size_t>(sketches) + 2], StayScheduled, 5);
  vgp::IdleTask_Add(&tasks[static_cast<size_t>(sketches) + 3], StayScheduled, 2);
  for (auto _ : state) benchmark::DoNotOptimize(vgp::IdleTask_RunDue());
  for (vgp::IdleTask& task : tasks) vgp::IdleTask_Remove(&task);
}
BENCHMARK(BM_IdlePassNothingDue)->Arg(1)->Arg(8);

}  // namespace
