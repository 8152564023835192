// Sampling a locus: 50,000 samples of a point over a chain of five objects
// (a driver on a circle, a segment to it, a point on that segment, a segment
// from there to a fixed point and its midpoint), alone in its sketch and
// beside 30,000 unrelated objects. A locus recomputes only its own chain, so
// the second should cost about what the first does.

#include <benchmark/benchmark.h>

#include "chain_building.h"

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/paths/path_methods.h"

namespace vgp {
namespace {

constexpr int32_t kSamples = 50'000;
constexpr int32_t kCircleRow = 3;
constexpr int32_t kSegmentRow = 2;

GObj* OnPath(GObj* path, double t) {
  const PathMethods* methods = PathMethodsOf(path);
  return bench::AppendLink(kPointOnPathRow, {path},
                           MakeParameterBlockList(methods->encodeParameter(path, t), methods->parameterWords));
}

// Segments between free points and their midpoints, which nothing of the
// locus reads: four objects a step.
void AddUnrelated(int32_t count) {
  for (int32_t i = 0; i < count; i += 4) {
    GObj* a = bench::PlacedFreePoint(10 + i % 700, 20 + i % 500);
    GObj* b = bench::PlacedFreePoint(30 + i % 600, 40 + i % 400);
    bench::AppendLink(kMidpointRow, {bench::AppendLink(kSegmentRow, {a, b})});
  }
}

GObj* BuildLocus() {
  GObj* centre = bench::PlacedFreePoint(300, 200);
  GObj* circle = bench::AppendLink(kCircleRow, {centre, bench::PlacedFreePoint(400, 200)});
  GObj* driver = OnPath(circle, 0.3);
  GObj* segment = bench::AppendLink(kSegmentRow, {driver, bench::PlacedFreePoint(100, 200)});
  GObj* onSegment = OnPath(segment, 0.25);
  GObj* across = bench::AppendLink(kSegmentRow, {onSegment, bench::PlacedFreePoint(500, 500)});
  GObj* traced = bench::AppendLink(kMidpointRow, {across});
  int32_t error = 0;
  GObj* locus = Locus_Create(circle, traced, driver, false, error);
  if (locus) PointArray_ClampSampleCount(locus, kSamples);
  return locus;
}

void SampleLocus(benchmark::State& state, int32_t unrelated) {
  bench::BuiltInKindsSketch sketch;
  const PreferencesRecord saved = GlobalPreferences();
  GlobalPreferences().locusSamples = 500;
  GlobalPreferences().maximumSamples = 250'000;
  AddUnrelated(unrelated / 2);
  GObj* locus = BuildLocus();
  AddUnrelated(unrelated - unrelated / 2);
  if (!locus || !locus->defined || PointArrayOf(locus)->sampleCount != kSamples) {
    state.SkipWithError("the locus did not build");
    GlobalPreferences() = saved;
    return;
  }
  for (auto _ : state) {
    RecomputeObject(locus, nullptr, false);
    benchmark::DoNotOptimize(PointArrayOf(locus)->samples);
  }
  state.SetItemsProcessed(state.iterations() * kSamples);
  GlobalPreferences() = saved;
}

void BM_LocusOfFiftyThousandSamples(benchmark::State& state) { SampleLocus(state, 0); }
BENCHMARK(BM_LocusOfFiftyThousandSamples)->Unit(benchmark::kMillisecond);

void BM_LocusBesideThirtyThousandObjects(benchmark::State& state) { SampleLocus(state, 30'000); }
BENCHMARK(BM_LocusBesideThirtyThousandObjects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp
