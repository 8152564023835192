// Redrawing a coordinate system into a full-HD back buffer through the Qt
// port: a dense line grid (a line every 20 pixels), a point grid and a polar
// grid, each with its two axes, their ticks and their numbers (one every 40
// pixels), as one repaint draws them;
// and the frame with nothing in it, to tell the drawing from the frame.

#include <benchmark/benchmark.h>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/qt_graphics_port.h"
#include "qt_bench_application.h"

namespace vgp::bench {
namespace {

void App() { EnsureQtApplication(); }

constexpr double kStep = 20;
constexpr int64_t kGridPart = 1;
constexpr int64_t kAxesPart = 2;

void SetUpAxis(AxisObject& axis, bool horizontal) {
  axis.straight.header.kind = kAxisKind;
  axis.straight.header.genus = 33;
  axis.straight.header.defined = 1;
  axis.straight.header.style[0] = 1;
  axis.straight.header.opacity = 1.0f;
  axis.horizontal = horizontal ? 1 : 0;
  axis.origin = {960.5, 540.5};
  axis.scale = kStep;
  axis.unitFactor = 1;
  axis.fineStep = kStep / 5;
  axis.fineStepsPerTick = 5;
  axis.fineStepsPerLabel = 10;
  axis.labelWidth = 30;
  axis.labelHeight = 14;
  axis.numberFormat = AxisNumberFormatFor(0, false);
  axis.labelCacheBase = kAxisLabelCacheBaseAtCreation;
}

void BM_QtCoordinateSystemRedraw(benchmark::State& state) {
  App();
  ScaleObjectStyleMetrics(1.0);
  CoordinateSystemObject system{};
  system.header.kind = kCoordinateSystemKind;
  system.header.genus = 34;
  system.header.defined = 1;
  system.header.opacity = 1.0f;
  system.header.color = 0xC0C0C0;
  system.origin = {960.5, 540.5};
  system.xUnit = system.yUnit = kStep;
  system.gridStepX = system.gridStepY = kStep;
  system.gridForm = static_cast<int32_t>(state.range(0));
  system.gridAppearance = static_cast<int32_t>(state.range(1));
  AxisObject x{}, y{};
  SetUpAxis(x, true);
  SetUpAxis(y, false);

  QtGraphicsPort port;
  SketchColorScheme scheme;
  scheme.background = 0xFFFFFF;
  port.SetColorScheme(scheme);
  port.SetBackBufferSize(1920, 1080);
  port.clipRect = {0, 0, 1920, 1080};
  const int64_t parts = state.range(2);
  for (auto _ : state) {
    port.BeginPortFrame(nullptr, nullptr);
    if (parts & kGridPart) GridObject_Draw(&system.header, &port);
    if (parts & kAxesPart) {
      AxisObject_Draw(&x.straight.header, &port);
      AxisObject_Draw(&y.straight.header, &port);
    }
    port.EndPortFrame();
    benchmark::DoNotOptimize(port.BackBuffer().constBits());
  }
}
// The last argument says what is drawn: 0 nothing (the frame alone), 1 the
// grid, 2 the axes with their numbers, 3 both.
BENCHMARK(BM_QtCoordinateSystemRedraw)
    ->Args({kGridSquare, kGridLines, 0})
    ->Args({kGridSquare, kGridLines, kGridPart})
    ->Args({kGridSquare, kGridLines, kAxesPart})
    ->Args({kGridSquare, kGridLines, kGridPart | kAxesPart})
    ->Args({kGridSquare, kGridPoints, kGridPart | kAxesPart})
    ->Args({kGridPolar, kGridLines, kGridPart | kAxesPart})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
