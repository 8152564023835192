// Rebuilding the live preview of a rotation while its dialog is open: the
// previous preview undone back to the history as it was, and the images of
// 1,000 selected points made again as provisional objects, as every edit of
// the dialog's angle does.

#include <benchmark/benchmark.h>

#include "chain_building.h"

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/transform/transform_preview.h"
#include "VGPCore/interaction/transform/transform_rows.h"

namespace vgp {
namespace {

constexpr int64_t kSelected = 1000;

int64_t PreviewImages() {
  int64_t n = 0;
  for (GObj* o = CurrentSketch()->firstObject; o; o = o->nextInOrder) {
    n += o->constraint >= kFirstTransformRow && o->constraint <= kLastTransformRow;
  }
  return n;
}

void BM_RebuildRotationPreview(benchmark::State& state) {
  AllocateMemoryReserves();
  {
    bench::BuiltInKindsSketch kinds;
    Sketch* sketch = CurrentSketch();
    sketch->preferences.angleUnit = kAngleDegrees;
    GObj* centre = bench::PlacedFreePoint(400, 300);
    Marks_Set(kMarkCentre, centre, nullptr, false);
    for (int64_t i = 0; i < kSelected; ++i) {
      Selection_Add(bench::PlacedFreePoint(static_cast<double>(i % 40) * 10, static_cast<double>(i / 40) * 10));
    }
    ParameterDefaults& words = sketch->parameterDefaults;
    TransformSettings settings{&words, kTransformTypeRotate, 0, 1};
    double angle = 10;
    for (auto _ : state) {
      angle = angle >= 80 ? 10 : angle + 1;
      words.angles[1] = angle;
      RefreshTransformPreview(settings);
    }
    if (PreviewImages() != kSelected) state.SkipWithError("the preview did not hold every image");
    settings.livePreview = 0;
    RefreshTransformPreview(settings);
    if (PreviewImages() != 0) state.SkipWithError("the preview was not taken away");
    ClearUndoHistory(sketch);
  }
  FreeMemoryReserves();
  bench::ReportPerItem(state, kSelected, "ns_per_image");
}
BENCHMARK(BM_RebuildRotationPreview)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp
