// Placing an information balloon in a sketch of 10,000 visible objects: the
// caption of a midpoint is built and measured, and every callout type at
// every anchor is scored against all the objects (the scoring stops early
// once a candidate cannot win). The goal is under 5 ms a balloon.

#include <benchmark/benchmark.h>

#include "chain_building.h"
#include "fixed_metrics_port.h"

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/balloons/info_balloons.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/register_captions.h"

namespace vgp {
namespace {

bench::FixedMetricsPort g_port;

void BM_PlaceBalloonAmongVisibleObjects(benchmark::State& state) {
  bench::BuiltInKindsSketch kinds;
  Sketch* sketch = CurrentSketch();
  sketch->visibleRect = Rect16{0, 0, 1600, 1000};
  SetMeasuringPortSource({[] { return static_cast<GraphicsPort*>(&g_port); }, nullptr});
  RegisterObjectCaptions();
  // 100 × 100 points spread over the view, each one recomputed so its bounds are set.
  constexpr int kSide = 100;
  for (int i = 0; i < kSide * kSide; ++i) {
    GObj* p = bench::PlacedFreePoint(8 + (i % kSide) * 15.8, 5 + (i / kSide) * 9.9);
    RecomputeObject(p, nullptr, false);
  }
  GObj* a = bench::PlacedFreePoint(700, 500);
  GObj* b = bench::PlacedFreePoint(900, 500);
  RecomputeObject(a, nullptr, false);
  RecomputeObject(b, nullptr, false);
  GObj* segment = bench::AppendLink(kSegmentRow, {a, b});
  RecomputeObject(segment, nullptr, false);
  GObj* m = bench::AppendLink(kMidpointRow, {segment});
  RecomputeObject(m, nullptr, false);
  SetUserLabel(m, u"M", false);
  if (!PlaceInfoBalloon(m, kBalloonConstruction)) {
    state.SkipWithError("no balloon");
  }
  for (auto _ : state) {
    FreeSketchBalloons(sketch);
    benchmark::DoNotOptimize(PlaceInfoBalloon(m, kBalloonConstruction));
  }
  FreeSketchBalloons(sketch);
  UnregisterObjectCaptions();
  SetMeasuringPortSource({});
  state.counters["objects"] = kSide * kSide + 4;
}
BENCHMARK(BM_PlaceBalloonAmongVisibleObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vgp
