// The grid's hit test and snap run for every pointer move over a sketch with
// a coordinate system: a sweep of pointer positions across a line grid and a
// polar grid, reported per position.

#include <benchmark/benchmark.h>

#include "VGPCore/kinds/coordinates/coordinate_system.h"

namespace vgp {
namespace {

GridGeometry BenchGrid(int32_t form) {
  GridGeometry grid;
  grid.form = form;
  grid.origin = {400.5, 300.25};
  grid.xUnit = grid.yUnit = 37;
  grid.stepX = grid.stepY = 37;
  return grid;
}

void BM_GridHitTest(benchmark::State& state) {
  const GridGeometry grid = BenchGrid(static_cast<int32_t>(state.range(0)));
  int64_t positions = 0;
  for (auto _ : state) {
    int hits = 0;
    for (int16_t y = 0; y < 600; y += 7) {
      for (int16_t x = 0; x < 800; x += 7) hits += Grid_HitTestGeometry(grid, {x, y}) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    positions += (600 / 7 + 1) * (800 / 7 + 1);
  }
  state.SetItemsProcessed(positions);
}
BENCHMARK(BM_GridHitTest)->Arg(kGridSquare)->Arg(kGridPolar);

void BM_GridSnap(benchmark::State& state) {
  const GridGeometry grid = BenchGrid(static_cast<int32_t>(state.range(0)));
  int64_t positions = 0;
  for (auto _ : state) {
    double sum = 0;
    for (double y = 0; y < 600; y += 7.3) {
      for (double x = 0; x < 800; x += 7.3) sum += Grid_SnapGeometry(grid, {x, y}).x;
    }
    benchmark::DoNotOptimize(sum);
    positions += 83 * 110;
  }
  state.SetItemsProcessed(positions);
}
BENCHMARK(BM_GridSnap)->Arg(kGridSquare)->Arg(kGridPolar);

}  // namespace
}  // namespace vgp
