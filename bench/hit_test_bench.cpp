// Hit testing at a point of a sketch of 10,000 or 100,000 objects: points,
// segments and circles spread over a large sketch. On empty space the walk passes every
// object; on a segment it stops early but runs the implicit-intersection
// search over the paths.

#include <benchmark/benchmark.h>

#include "chain_building.h"

#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/pointer/hit_testing.h"

namespace vgp {
namespace {

// 4,000 points joined by 3,000 segments and carrying 3,000 circles, on a grid
// of 40-pixel cells; the segment of cell 0 runs from (0,0) to (30,0).
struct ScatteredSketch {
  bench::BuiltInKindsSketch kinds;
  int64_t objects = 0;
  explicit ScatteredSketch(int cells = 1000) {
    for (int i = 0; i < cells; ++i) {
      const double x = (i % 40) * 40.0;
      const double y = (i / 40) * 40.0;
      GObj* a = bench::PlacedFreePoint(x, y);
      GObj* b = bench::PlacedFreePoint(x + 30, y);
      GObj* c = bench::PlacedFreePoint(x, y + 30);
      GObj* d = bench::PlacedFreePoint(x + 10, y + 20);
      bench::AppendLink(kSegmentRow, {a, b});
      bench::AppendLink(kSegmentRow, {a, c});
      bench::AppendLink(kSegmentRow, {b, d});
      bench::AppendLink(kCircleCentrePointRow, {d, a});
      bench::AppendLink(kCircleCentrePointRow, {c, d});
      bench::AppendLink(kCircleCentrePointRow, {b, c});
      objects += 10;
    }
  }
};

void BM_HitTestOnEmptySpace(benchmark::State& state) {
  ScatteredSketch sketch(static_cast<int>(state.range(0)));
  // Left of and above every cell, at any count.
  const SketchPoint empty{int16_t(-2000), int16_t(-2000)};
  for (auto _ : state) {
    uint8_t flags = 0;
    benchmark::DoNotOptimize(HitTest_AtPoint(empty, nullptr, false, &flags, nullptr));
  }
  state.counters["objects"] = static_cast<double>(sketch.objects);
}
// 1,000 cells make 10,000 objects; 10,000 cells 100,000.
BENCHMARK(BM_HitTestOnEmptySpace)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The whole sketch's cost: the same test walking every object of every
// category, as without the index.
void BM_HitTestOnEmptySpaceWalkingEveryObject(benchmark::State& state) {
  SetSpatialIndexInUse(false);
  BM_HitTestOnEmptySpace(state);
  SetSpatialIndexInUse(true);
}
BENCHMARK(BM_HitTestOnEmptySpaceWalkingEveryObject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_HitTestOnASegmentWithFlags(benchmark::State& state) {
  ScatteredSketch sketch;
  const SketchPoint onSegment{int16_t(615), int16_t(400)};
  if (!HitTest_AtPoint(onSegment, nullptr, false, nullptr, nullptr)) {
    state.SkipWithError("nothing under the point");
    return;
  }
  for (auto _ : state) {
    uint8_t flags = 0;
    benchmark::DoNotOptimize(HitTest_AtPoint(onSegment, nullptr, false, &flags, nullptr));
  }
  state.counters["objects"] = static_cast<double>(sketch.objects);
}
BENCHMARK(BM_HitTestOnASegmentWithFlags)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vgp
