// Rounding into sketch coordinates, polygon hit tests and packing numbers run
// once per sample of every locus and plot, and for every object of a redraw.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/packed_float32.h"

namespace {

void BM_RoundToSketch(benchmark::State& state) {
  std::vector<double> values(4096);
  // The sine scaled by 40,000 goes past 32,767 on both sides, so the inputs include values that do
  // not fit 16 bits as well as ordinary ones.
  for (size_t i = 0; i < values.size(); ++i) values[i] = std::sin(i * 0.37) * 40000.0;
  for (auto _ : state) {
    int sum = 0;
    for (double v : values) sum += vgp::RoundToSketch(v);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_RoundToSketch);

void BM_PointInPolygon(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<vgp::SketchPoint> polygon;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * 3.141592653589793 * i / n;
    // Alternating radii make a star with notches instead of a convex outline. The count must be
    // even for the alternation to close: with 8, vertex 7 is at 300 and vertex 0 at 150.
    const double r = (i % 2 ? 300.0 : 150.0);
    polygon.push_back({vgp::RoundToSketch(r * std::cos(a)), vgp::RoundToSketch(r * std::sin(a))});
  }
  int16_t x = -300;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vgp::PointInPolygon({x, 17}, polygon.data(), polygon.size()));
    // Sweeps along y = 17 in steps of 7 from -300 to 302 and then starts over, 87 positions in
    // all, so tests fall both inside and outside the star.
    x = static_cast<int16_t>(x >= 300 ? -300 : x + 7);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PointInPolygon)->Arg(8)->Arg(256);

void BM_PackUnpackFloat32(benchmark::State& state) {
  std::vector<double> values(1024);
  // Exponents run from -40 to 39, so tiny and huge magnitudes are mixed: i = 0 gives 2^-40 and i =
  // 79 gives 1.079 * 2^39. No value is zero or negative.
  for (size_t i = 0; i < values.size(); ++i) values[i] = std::ldexp(1.0 + i * 1e-3, static_cast<int>(i % 80) - 40);
  for (auto _ : state) {
    double sum = 0;
    for (double v : values) sum += vgp::UnpackFloat32(vgp::PackFloat32(v));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_PackUnpackFloat32);

}  // namespace
