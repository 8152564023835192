// Deleting a long chain of dependent objects in one step, and pasting as many
// copied objects into a page, each as the commands do it: the delete with its
// cascade and undo record, the paste from the clipboard's stream through the
// placement, the copy loop and its undo record.

#include <benchmark/benchmark.h>

#include <vector>

#include "chain_building.h"

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/interaction/clipboard/paste_placement.h"
#include "VGPCore/interaction/commands/selection_commands.h"
#include "VGPCore/interaction/custom_tools/clipboard_script.h"

namespace vgp {
namespace {

constexpr int64_t kObjects = 10000;

// Midpoints of segments from the previous midpoint to a fixed anchor: two
// dependent objects per link, all of them on the root.
GObj* BuildChain(GObj*& root) {
  root = bench::PlacedFreePoint(0, 0);
  GObj* anchor = bench::PlacedFreePoint(400, 300);
  GObj* last = root;
  for (int64_t i = 0; i + 2 < kObjects; i += 2) {
    GObj* segment = bench::AppendLink(kSegmentRow, {last, anchor});
    last = bench::AppendLink(kMidpointRow, {segment});
  }
  return last;
}

void BM_DeleteChainInOneStep(benchmark::State& state) {
  AllocateMemoryReserves();
  bench::BuiltInKindsSketch sketch;
  int64_t passes = 0;
  for (auto _ : state) {
    ++passes;
    state.PauseTiming();
    GObj* root = nullptr;
    BuildChain(root);
    Selection_Clear();
    Selection_Add(root);
    state.ResumeTiming();
    Command_Delete(0);
    state.PauseTiming();
    // Only the anchors of the chains stay, one per pass.
    int64_t left = 0;
    for (GObj* o = CurrentSketch()->firstObject; o; o = o->nextInOrder) ++left;
    if (left != passes) state.SkipWithError("the delete did not take the chain");
    ClearUndoHistory(CurrentSketch());
    state.ResumeTiming();
  }
  bench::ReportPerItem(state, kObjects, "ns_per_object");
  FreeMemoryReserves();
}
BENCHMARK(BM_DeleteChainInOneStep)->Unit(benchmark::kMillisecond);

void BM_PasteObjects(benchmark::State& state) {
  AllocateMemoryReserves();
  StreamTable_Create();
  bench::BuiltInKindsSketch kinds;
  Sketch* source = CurrentSketch();
  source->visibleRect = Rect16{0, 0, 800, 600};
  GObj* root = nullptr;
  BuildChain(root);
  for (GObj* o = source->firstObject; o; o = o->nextInOrder) Selection_Add(o);
  std::vector<uint8_t> stream;
  Rect16 bounds;
  if (BuildClipboardScript(false, stream, bounds) != 0) {
    state.SkipWithError("the copy failed");
    StreamTable_Destroy();
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    Sketch* page = Sketch_Create(nullptr);
    page->visibleRect = Rect16{0, 0, 800, 600};
    SetCurrentSketch(page);
    state.ResumeTiming();
    const int32_t result = PasteFromBuffer(stream, bounds, false);
    state.PauseTiming();
    if (result != 0 || page->firstObject == nullptr) state.SkipWithError("the paste failed");
    Sketch_Destroy(page);
    SetCurrentSketch(source);
    state.ResumeTiming();
  }
  bench::ReportPerItem(state, kObjects, "ns_per_object");
  StreamTable_Destroy();
  FreeMemoryReserves();
}
BENCHMARK(BM_PasteObjects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp
