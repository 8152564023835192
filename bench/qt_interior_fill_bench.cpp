// Drawing 1,000 translucent polygon interiors (pentagons up to 120 pixels
// across) through their draw slot into a full-HD back buffer on the Qt port:
// a repaint of a view full of filled shapes.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/qt_graphics_port.h"
#include "qt_bench_application.h"

namespace vgp::bench {
namespace {

constexpr int kInteriors = 1000;
constexpr int kCorners = 5;

void DrawInteriors(benchmark::State& state, bool tiled) {
  EnsureQtApplication();
  ScaleObjectStyleMetrics(1.0);
  std::mt19937 random(11);
  std::uniform_real_distribution<double> x(0, 1920);
  std::uniform_real_distribution<double> y(0, 1080);
  std::uniform_real_distribution<double> radius(10, 60);
  std::uniform_int_distribution<uint32_t> colour(0, 0xFFFFFF);
  std::vector<std::array<PointD, kCorners>> corners(kInteriors);
  std::vector<PolygonObject> polygons(kInteriors);
  for (int i = 0; i < kInteriors; ++i) {
    const PointD centre{x(random), y(random)};
    const double r = radius(random);
    for (int k = 0; k < kCorners; ++k) {
      const double angle = 2 * 3.14159265358979 * k / kCorners;
      corners[i][k] = {centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
    }
    PolygonObject& polygon = polygons[i];
    polygon = PolygonObject{};
    polygon.header.kind = kPolygonKind;
    polygon.header.genus = kPolygonGenus;
    polygon.header.color = colour(random);
    polygon.header.opacity = 0.25f;
    polygon.vertexCount = kCorners;
    polygon.vertices = corners[i].data();
  }

  QtGraphicsPort port;
  port.SetTiledShapes(tiled);
  SketchColorScheme scheme;
  scheme.background = 0xFFFFFF;
  port.SetColorScheme(scheme);
  port.SetBackBufferSize(1920, 1080);
  port.clipRect = {0, 0, 1920, 1080};
  for (auto _ : state) {
    port.BeginPortFrame(nullptr, nullptr);
    for (PolygonObject& polygon : polygons) PolygonInterior_Draw(&polygon.header, &port);
    port.EndPortFrame();
    benchmark::DoNotOptimize(port.BackBuffer().constBits());
  }
  state.SetItemsProcessed(state.iterations() * kInteriors);
}
void BM_QtTranslucentPolygonInteriors(benchmark::State& state) { DrawInteriors(state, true); }
void BM_QtTranslucentPolygonInteriorsAtOnce(benchmark::State& state) { DrawInteriors(state, false); }
BENCHMARK(BM_QtTranslucentPolygonInteriors)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtTranslucentPolygonInteriorsAtOnce)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
