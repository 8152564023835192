// Drawing 1,000 translucent polygon interiors (pentagons up to 120 pixels
// across) through their draw slot into a full-HD back buffer on the Qt port:
// a repaint of a view full of filled shapes.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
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

// The same 1,000 pentagons filled straight through a painter, without the
// port, to tell what the raster engine costs from what the port adds: as
// one anti-aliased fill each, as one aliased fill each, and clipped into
// bands of `band` lines, each band a fill of its own. The raster engine
// hands a fill's spans to its thread pool when one call brings 96 spans or
// more; a band of a few lines never does.
enum class RawFill { kAntialiased, kAliased, kBands };

void FillRaw(benchmark::State& state, RawFill how) {
  EnsureQtApplication();
  std::mt19937 random(11);
  std::uniform_real_distribution<double> x(0, 1920);
  std::uniform_real_distribution<double> y(0, 1080);
  std::uniform_real_distribution<double> radius(10, 60);
  std::uniform_int_distribution<uint32_t> colour(0, 0xFFFFFF);
  std::vector<QPolygonF> shapes(kInteriors);
  std::vector<QColor> colours(kInteriors);
  for (int i = 0; i < kInteriors; ++i) {
    const QPointF centre{x(random), y(random)};
    const double r = radius(random);
    for (int k = 0; k < kCorners; ++k) {
      const double angle = 2 * 3.14159265358979 * k / kCorners;
      shapes[i] << QPointF(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
    }
    const uint32_t c = colour(random);
    colours[i] = QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 63);
  }
  const int band = static_cast<int>(state.range(0));
  QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, how != RawFill::kAliased);
    for (int i = 0; i < kInteriors; ++i) {
      painter.setBrush(colours[i]);
      if (how != RawFill::kBands) {
        painter.drawPolygon(shapes[i]);
        continue;
      }
      const QRectF box = shapes[i].boundingRect();
      for (double top = std::floor(box.top()); top < box.bottom(); top += band) {
        painter.setClipRect(QRectF(box.left() - 1, top, box.width() + 2, band));
        painter.drawPolygon(shapes[i]);
      }
      painter.setClipping(false);
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kInteriors);
}
void BM_QtRawTranslucentFills(benchmark::State& state) { FillRaw(state, RawFill::kAntialiased); }
void BM_QtRawTranslucentFillsAliased(benchmark::State& state) { FillRaw(state, RawFill::kAliased); }
void BM_QtRawTranslucentFillsInBands(benchmark::State& state) { FillRaw(state, RawFill::kBands); }
BENCHMARK(BM_QtRawTranslucentFills)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtRawTranslucentFillsAliased)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtRawTranslucentFillsInBands)->Arg(4)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
