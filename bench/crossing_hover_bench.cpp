// The pointer hovering over the crossing of a segment and a locus of 500
// samples: every move asks the implicit-intersection search, which reads
// the pair's cached crossings. Once with the cache in force (the pointer
// moves over a still sketch), once with the locus recomputed before each
// move (the cache computes the crossings again).

#include <benchmark/benchmark.h>

#include "chain_building.h"

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/pointer/implicit_intersection.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/kinds/paths/path_methods.h"

namespace vgp {
namespace {

constexpr int32_t kCircleRow = 3;
constexpr int32_t kSegmentRow = 2;

// The midpoint of (100, 200) and a point on the circle of radius 100 about
// (300, 200) traces the circle of radius 50 about (200, 200); the segment
// x = 203 crosses it near (203, 150).
void HoverCrossing(benchmark::State& state, bool recomputed) {
  bench::BuiltInKindsSketch sketch;
  const PreferencesRecord saved = GlobalPreferences();
  GlobalPreferences().locusSamples = 500;
  GlobalPreferences().maximumSamples = 250'000;
  GObj* circle = bench::AppendLink(kCircleRow, {bench::PlacedFreePoint(300, 200), bench::PlacedFreePoint(400, 200)});
  const PathMethods* methods = PathMethodsOf(circle);
  GObj* driver =
      bench::AppendLink(kPointOnPathRow, {circle},
                        MakeParameterBlockList(methods->encodeParameter(circle, 0.3), methods->parameterWords));
  GObj* traced =
      bench::AppendLink(kMidpointRow, {bench::AppendLink(kSegmentRow, {bench::PlacedFreePoint(100, 200), driver})});
  int32_t error = 0;
  GObj* locus = Locus_Create(circle, traced, driver, false, error);
  GObj* segment = bench::AppendLink(kSegmentRow, {bench::PlacedFreePoint(203, 100), bench::PlacedFreePoint(203, 300)});
  ImplicitIntersection found;
  const SketchPoint pointer{204, 151};
  if (!locus || !IntersectNear(segment, locus, pointer, found)) {
    state.SkipWithError("no crossing to hover");
    GlobalPreferences() = saved;
    WorkerPool_Teardown();
    return;
  }
  for (auto _ : state) {
    if (recomputed) {
      state.PauseTiming();
      RecomputeObject(locus, nullptr, false);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(IntersectNear(segment, locus, pointer, found));
  }
  GlobalPreferences() = saved;
  // The analysis of the locus's samples started the pool.
  WorkerPool_Teardown();
}

void BM_HoverOverACachedCrossingWithALocus(benchmark::State& state) { HoverCrossing(state, false); }
BENCHMARK(BM_HoverOverACachedCrossingWithALocus)->Unit(benchmark::kMicrosecond);

void BM_HoverOverACrossingWithAMovedLocus(benchmark::State& state) { HoverCrossing(state, true); }
BENCHMARK(BM_HoverOverACrossingWithAMovedLocus)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vgp
