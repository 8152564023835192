// Custom tools on long constructions: applying a tool of 100 steps (50
// segments, each with its midpoint, every midpoint the start of the next
// segment) to two selected points, and defining a tool from 10,000 selected
// objects of such a chain (classification, entries, generalised givens and
// the tool sketch; the naming dialog is left out).

#include <benchmark/benchmark.h>

#include "chain_building.h"
#include "tool_of_selection.h"

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/custom_tools/tool_apply.h"

namespace vgp {
namespace {

// A chain of `links` segments with their midpoints from P towards Q, all
// selected with P and Q; answers the number of objects.
int64_t BuildSelectedChain(int64_t links) {
  GObj* p = bench::PlacedFreePoint(10, 10);
  GObj* q = bench::PlacedFreePoint(810, 410);
  Selection_Add(p);
  Selection_Add(q);
  GObj* from = p;
  for (int64_t i = 0; i < links; ++i) {
    GObj* segment = bench::AppendLink(kSegmentRow, {from, q});
    GObj* middle = bench::AppendLink(kMidpointRow, {segment});
    Selection_Add(segment);
    Selection_Add(middle);
    from = middle;
  }
  return 2 + 2 * links;
}

void BM_ApplyHundredStepTool(benchmark::State& state) {
  AllocateMemoryReserves();
  {
    bench::BuiltInKindsSketch sketch;
    BuildSelectedChain(50);
    Sketch* tool = bench::ToolOfSelection();
    Selection_Clear();
    GObj* a = bench::PlacedFreePoint(100, 300);
    GObj* b = bench::PlacedFreePoint(600, 100);
    if (!tool || tool->toolDefinition.givenCount != 102) {
      state.SkipWithError("the tool did not build");
    } else {
      for (auto _ : state) {
        state.PauseTiming();
        Selection_Clear();
        Selection_Add(a);
        Selection_Add(b);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Tool_Apply(tool));
        state.PauseTiming();
        // Undone, so that the next application builds anew instead of
        // reusing what this one built.
        UndoRedoRepeatedly(0);
        state.ResumeTiming();
      }
      bench::ReportPerItem(state, 100, "steps");
    }
    Sketch_Destroy(tool);
  }
  FreeMemoryReserves();
}
BENCHMARK(BM_ApplyHundredStepTool)->Unit(benchmark::kMicrosecond);

void BM_DefineToolFromTenThousandObjects(benchmark::State& state) {
  AllocateMemoryReserves();
  {
    bench::BuiltInKindsSketch sketch;
    const int64_t objects = BuildSelectedChain(4999);
    for (auto _ : state) {
      Sketch* tool = bench::ToolOfSelection();
      state.PauseTiming();
      if (!tool || tool->toolDefinition.givenCount != objects) state.SkipWithError("the tool did not build");
      Sketch_Destroy(tool);
      state.ResumeTiming();
    }
    bench::ReportPerItem(state, objects, "objects");
  }
  FreeMemoryReserves();
}
BENCHMARK(BM_DefineToolFromTenThousandObjects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp
