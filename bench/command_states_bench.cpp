// The state of every command for a large selection: what the command-state
// task costs when a menu opens after the user selected everything.

#include <benchmark/benchmark.h>

#include <vector>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/command_conditions.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/state_rules.h"
#include "chain_building.h"

namespace {

using namespace vgp;

// 1,000 selected objects: points, and segments, lines and circles on them.
void SelectThousandObjects() {
  std::vector<GObj*> points;
  for (int i = 0; i < 400; ++i) points.push_back(bench::PlacedFreePoint(i % 40 * 15.0, i / 40 * 15.0 + (i % 3)));
  std::vector<GObj*> objects = points;
  const int32_t rows[] = {kSegmentRow, kLineRow, kCircleCentrePointRow};
  for (int i = 0; objects.size() < 1000; ++i) {
    objects.push_back(bench::AppendLink(
        rows[i % 3], {points[static_cast<size_t>(i) % 400], points[(static_cast<size_t>(i) * 7 + 1) % 400]}));
  }
  for (GObj* o : objects) Selection_Add(o);
}

void BM_EveryCommandStateForThousandSelected(benchmark::State& state) {
  bench::BuiltInKindsSketch sketch;
  SelectThousandObjects();
  if (Selection_Count() != 1000) {
    state.SkipWithError("the selection was not built");
    return;
  }
  int32_t enabled = 0;
  for (auto _ : state) {
    UpdateCommandConditions();
    for (int32_t row = 0; row < kCommandRowCount; ++row) {
      CommandState out;
      enabled += EvaluateCommandRow(row, 0, out);
    }
  }
  benchmark::DoNotOptimize(enabled);
  state.SetItemsProcessed(state.iterations() * kCommandRowCount);
}
BENCHMARK(BM_EveryCommandStateForThousandSelected)->Unit(benchmark::kMicrosecond);

// The rule programs alone, over conditions already gathered.
void BM_RulePrograms(benchmark::State& state) {
  bench::BuiltInKindsSketch sketch;
  SelectThousandObjects();
  UpdateCommandConditions();
  int32_t enabled = 0;
  for (auto _ : state) {
    for (int32_t row = 0; row < kCommandRowCount; ++row) {
      CommandState out;
      enabled += EvaluateCommandRow(row, 0, out);
    }
  }
  benchmark::DoNotOptimize(enabled);
  state.SetItemsProcessed(state.iterations() * kCommandRowCount);
}
BENCHMARK(BM_RulePrograms)->Unit(benchmark::kMicrosecond);

}  // namespace
