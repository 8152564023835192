// Drawing a sketch's worth of segments (10,000, up to 60 pixels each way) and
// points (10,000 dots 4 pixels across) into a full-HD back buffer through the
// Qt port: the cost of one repaint of a busy view, and of each half; with the
// shapes drawn tile by tile (as the port does) and, for comparison, at once.
// Then the segments and 2,000 circles (up to 150 pixels across) with a wide
// pen, solid, dotted and dashed: a dotted or dashed outline should cost about
// what a solid one does.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <random>
#include <vector>

#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/shape_primitives.h"
#include "qt_bench_application.h"

namespace vgp::bench {
namespace {

// Left to the end of the process, like the ports that use it.
void App() { EnsureQtApplication(); }

struct Segment {
  PointD a, b;
};

enum Parts : int { kSegments = 1, kPoints = 2, kCircles = 4 };

void DrawSketchSized(benchmark::State& state, int parts, bool tiled = true, int dash = kPenSolid, float width = 1.0f) {
  App();
  std::mt19937 random(7);
  std::uniform_real_distribution<double> x(0, 1920);
  std::uniform_real_distribution<double> y(0, 1080);
  std::uniform_real_distribution<double> step(-60, 60);
  std::vector<Segment> segments(10000);
  for (Segment& s : segments) {
    s.a = {x(random), y(random)};
    s.b = {s.a.x + step(random), s.a.y + step(random)};
  }
  std::vector<PointD> points(10000);
  for (PointD& p : points) p = {x(random), y(random)};
  std::uniform_real_distribution<float> radius(5, 75);
  std::vector<RectF> circles(2000);
  for (RectF& c : circles) {
    const float cx = static_cast<float>(x(random)), cy = static_cast<float>(y(random)), r = radius(random);
    c = {cx - r, cy - r, cx + r, cy + r};
  }

  QtGraphicsPort port;
  port.SetTiledShapes(tiled);
  SketchColorScheme scheme;
  scheme.background = 0xFFFFFF;
  port.SetColorScheme(scheme);
  port.SetBackBufferSize(1920, 1080);
  port.clipRect = {0, 0, 1920, 1080};
  const ShapePen pen = CreateDrawPen(ArgbFromColorRef(0x202020, 1.0f), width, dash);
  const ShapeBrush brush{ArgbFromColorRef(0x0000FF, 1.0f)};
  for (auto _ : state) {
    port.BeginPortFrame(nullptr, nullptr);
    if (parts & kSegments) {
      for (const Segment& s : segments) DrawClippedLine(port, s.a, s.b, pen);
    }
    if (parts & kPoints) {
      for (const PointD& p : points) {
        FillEllipseInRect(port, brush, static_cast<float>(p.x - 2), static_cast<float>(p.y - 2),
                          static_cast<float>(p.x + 2), static_cast<float>(p.y + 2));
      }
    }
    if (parts & kCircles) {
      for (const RectF& c : circles) port.ShapeDrawEllipse(pen, c);
    }
    port.EndPortFrame();
    benchmark::DoNotOptimize(port.BackBuffer().constBits());
  }
  state.SetItemsProcessed(state.iterations() * ((parts & kSegments ? 10000 : 0) + (parts & kPoints ? 10000 : 0) +
                                                (parts & kCircles ? 2000 : 0)));
}

void BM_QtPortSegmentsAndPoints(benchmark::State& state) { DrawSketchSized(state, kSegments | kPoints); }
void BM_QtPortSegments(benchmark::State& state) { DrawSketchSized(state, kSegments); }
void BM_QtPortPoints(benchmark::State& state) { DrawSketchSized(state, kPoints); }
void BM_QtPortSegmentsAndPointsAtOnce(benchmark::State& state) { DrawSketchSized(state, kSegments | kPoints, false); }
void BM_QtPortSegmentsAtOnce(benchmark::State& state) { DrawSketchSized(state, kSegments, false); }
void BM_QtPortPointsAtOnce(benchmark::State& state) { DrawSketchSized(state, kPoints, false); }
// The thick line weight of a view at twice the scale.
constexpr float kWidePen = 3.0f;
void BM_QtPortWideSolidOutlines(benchmark::State& state) {
  DrawSketchSized(state, kSegments | kCircles, true, kPenSolid, kWidePen);
}
void BM_QtPortWideDottedOutlines(benchmark::State& state) {
  DrawSketchSized(state, kSegments | kCircles, true, kShapeDashDotted, kWidePen);
}
void BM_QtPortWideDashedOutlines(benchmark::State& state) {
  DrawSketchSized(state, kSegments | kCircles, true, kShapeDashProgram, kWidePen);
}
BENCHMARK(BM_QtPortWideSolidOutlines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtPortWideDottedOutlines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtPortWideDashedOutlines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtPortSegmentsAndPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtPortSegmentsAndPointsAtOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtPortSegmentsAtOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtPortPointsAtOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtPortSegments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtPortPoints)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
