// 5,000 pen points appended to a full pen-point record: each append drops the
// oldest point of the ring.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/pen/ink_record.h"

namespace vgp::bench {
namespace {

void PenPointsIntoAFullRecord(benchmark::State& state) {
  auto record = std::make_unique<InkRecord>();
  for (int i = 0; i < kInkRecordCapacity; ++i) record->AppendPoint(static_cast<float>(i), 1, 0.3f);
  float x = 0;
  for (auto _ : state) {
    for (int i = 0; i < 5000; ++i) record->AppendPoint(x += 1, 2, 0.4f);
    benchmark::DoNotOptimize(record->At(0));
  }
}
BENCHMARK(PenPointsIntoAFullRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vgp::bench
