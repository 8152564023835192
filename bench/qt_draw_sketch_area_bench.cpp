// Repainting a dirty area of a busy sketch against repainting the whole view:
// 20,000 points, segments and circles spread over a full-HD view, drawn by
// the kinds' own draw slots through the Qt port. A dragged point's repaint
// is a small area; it must cost a small part of the whole view's paint.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <random>

#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/style_metrics_scale.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/circles/circle_kinds.h"
#include "VGPCore/kinds/lines/straight_kinds.h"
#include "VGPCore/kinds/points/intersection_geometry.h"
#include "VGPCore/kinds/points/point_object.h"
#include "platform/drawing/objects/register_object_drawing.h"
#include "platform/drawing/qt_graphics_port.h"
#include "qt_bench_application.h"

namespace vgp::bench {
namespace {

// Builds a reproducible random sketch and times drawing it into the back buffer of a Qt port. Each
// benchmark enters through Repaint, which sets up the application, the sketch and the port outside
// the timed loop, so that only whole frames are measured. The sketch object fills the shared kind
// table and makes its sketch the current one, then undoes both when it goes, so its lifetime must
// enclose the drawing. The benchmarks differ only in the area drawn and in whether shapes are
// tiled.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kObjects = 20000;

void App() { EnsureQtApplication(); }

// Rounds to the nearest pixel, halves away from zero. The largest coordinate here is 1920 + 60 =
// 1980, well inside 16 bits.
int16_t Pixel(double v) { return static_cast<int16_t>(std::lround(v)); }

class AreaBenchSketch {
 public:
  AreaBenchSketch() {
    ResetKindTable();
    RegisterBuiltInKinds();
    RegisterObjectDrawing();
    ScaleStyleMetrics(1.0);
    sketch_ = Sketch_Create(nullptr);
    SetCurrentSketch(sketch_);
    sketch_->visibleRect = {0, 0, kWidth, kHeight};
    // The fixed seed gives every benchmark the same objects in the same places, so their times can
    // be compared.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> x(0, kWidth);
    std::uniform_real_distribution<double> y(0, kHeight);
    std::uniform_real_distribution<double> step(-60, 60);
    std::uniform_real_distribution<double> radius(3, 30);
    for (int i = 0; i < kObjects; ++i) {
      const int which = i % 5;  // two points, two segments, one circle in five
      // Remainders 0 and 1 make points, 2 and 3 segments, 4 a circle: 8,000, 8,000 and 4,000 of
      // the 20,000.
      const int32_t kind = which < 2 ? kPointKind : which < 4 ? kStraightKind : kCircleKind;
      GObj prototype{};
      prototype.opacity = 1.0f;
      prototype.style[0] = 1;
      prototype.style[1] = kPenSolid;
      prototype.style[2] = 1;
      prototype.color = 0x802020;
      GObj* object = CreateObjectRecord(kind, prototype);
      if (!object) break;
      object->kind = static_cast<int16_t>(kind);
      object->defined = 1;
      // Braces evaluate left to right, so x is drawn before y and the random sequence stays fixed.
      const PointD at{x(random), y(random)};
      if (kind == kPointKind) {
        object->genus = kPointGenus;
        AsPoint(object)->x = at.x;
        AsPoint(object)->y = at.y;
        // Both corners are the same pixel: a point at (12.6, 40.2) gets {13, 40, 13, 40}.
        object->bounds = {Pixel(at.x), Pixel(at.y), Pixel(at.x), Pixel(at.y)};
      } else if (kind == kStraightKind) {
        object->genus = kSegmentGenus;
        const PointD to{at.x + step(random), at.y + step(random)};
        StraightOf(object)->line = MakeLineRecord(at, to);
        // A step may be negative, so the ends are sorted: from x = 100 to x = 70 gives left 70,
        // right 100.
        object->bounds = {Pixel(std::min(at.x, to.x)), Pixel(std::min(at.y, to.y)), Pixel(std::max(at.x, to.x)),
                          Pixel(std::max(at.y, to.y))};
      } else {
        const double r = radius(random);
        CircleOf(object)->centre = at;
        CircleOf(object)->radius = r;
        object->bounds = {Pixel(at.x - r), Pixel(at.y - r), Pixel(at.x + r), Pixel(at.y + r)};
      }
      object->extent = object->bounds;
      LinkObjectIntoSketch(object, kNoLink);
    }
  }
  // The sketch is destroyed while it is still current and its kinds are still registered.
  ~AreaBenchSketch() {
    Sketch_Destroy(sketch_);
    SetCurrentSketch(nullptr);
    ResetKindTable();
  }
  // A copy would destroy the same sketch a second time.
  AreaBenchSketch(const AreaBenchSketch&) = delete;
  AreaBenchSketch& operator=(const AreaBenchSketch&) = delete;

 private:
  Sketch* sketch_ = nullptr;
};

// The library may call a benchmark several times to settle its iteration count, and each call
// builds the sketch afresh, untimed.
void Repaint(benchmark::State& state, const Rect16& area, bool tiled = true) {
  App();
  AreaBenchSketch sketch;
  QtGraphicsPort port;
  port.SetTiledShapes(tiled);
  SketchColorScheme scheme;
  scheme.background = 0xFFFFFF;
  port.SetColorScheme(scheme);
  port.SetBackBufferSize(kWidth, kHeight);
  port.clipRect = {area.left, area.top, area.right, area.bottom};
  const PortRect clip{area.left, area.top, area.right, area.bottom};
  for (auto _ : state) {
    port.BeginPortFrame(&area, &clip);
    RenderContext context(&port);
    DrawSketch(context, area, kDrawPassScreen, nullptr);
    port.EndPortFrame();
    benchmark::DoNotOptimize(port.BackBuffer().constBits());
  }
  // Counts the whole sketch even when the area is small, so the item rates compare as full
  // repaints do.
  state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_RepaintWholeView(benchmark::State& state) { Repaint(state, {0, 0, kWidth, kHeight}); }
// A square of 100 by 100 near the middle, about 0.5% of the view's 1920 by 1080.
void BM_RepaintDirtyArea100(benchmark::State& state) { Repaint(state, {900, 500, 1000, 600}); }
// The whole view with every shape drawn at once, for comparison.
void BM_RepaintWholeViewAtOnce(benchmark::State& state) { Repaint(state, {0, 0, kWidth, kHeight}, false); }
BENCHMARK(BM_RepaintWholeView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintWholeViewAtOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintDirtyArea100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
