// What a repaint of the sketch view costs by the size of the area repainted,
// and what a scroll costs: a page with a grid and its axes, 40 lines
// across the view and 4,000 segments with their points in a view of about
// 1900 x 1000, repainted the way the idle pass does it (dirty rectangle,
// flush into the back buffer). A small area must cost in proportion to
// its size, not to the sketch; a scroll paints only the strip that came
// into view.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "app/document/sketch_document.h"
#include "app/frame/core_commands.h"
#include "app/frame/main_frame.h"
#include "app/startup/idle_driver.h"
#include "app/startup/program_services.h"
#include "app/startup/startup_stages.h"
#include "app/view/sketch_frame.h"
#include "app/view/sketch_view.h"
#include "chain_building.h"
#include "platform/bridge/host_bridge.h"
#include "qt_bench_application.h"

namespace vgp::bench {
namespace {

constexpr int32_t kShowGridRow = 59;

// Runs body with the view of a busy page.
template <class Body>
void WithBusyView(benchmark::State& state, Body body) {
  EnsureQtApplication();
  ProgramServices services;
  if (!StartSubsystems()) {
    state.SkipWithError("the subsystems did not start");
    return;
  }
  {
    CMainFrame frame;
    services.HostBridge().SetMainWindow(&frame);
    frame.resize(1920, 1080);
    CChildFrame* child = frame.OnFileNew();
    child->parentWidget()->resize(1900, 1000);
    frame.show();
    QApplication::processEvents();
    MenusReady() = true;
    CVGPView* view = child->View();
    Sketch* page = child->Document()->CurrentPage();
    {
      SketchScope scope(page);
      ExecuteCoreCommandRow(kShowGridRow);
      for (int i = 0; i < 40; ++i) {
        const double x = 30 + i * 45;
        AppendLink(kLineRow, {PlacedFreePoint(x, 100 + (i * 37) % 700), PlacedFreePoint(x + 60, 160 + (i * 53) % 700)});
      }
      for (int i = 0; i < 4000; ++i) {
        const double x = 20 + (i * 7) % 1800;
        const double y = 20 + (i * 13) % 950;
        AppendLink(kSegmentRow, {PlacedFreePoint(x, y), PlacedFreePoint(x + 9, y + 5)});
      }
      // Something beyond the right edge, so that the view can scroll.
      PlacedFreePoint(3800, 500);
      const Rect16 client = view->ClientSketchRect();
      InvalidateSketchRect(&client);
      Host().FlushDirtyRegion(true);
      for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        ServiceCoreIdle(true);
      }
      body(view, page, child);
    }
    services.HostBridge().SetMainWindow(nullptr);
  }
  StopSubsystems();
}

// A square area of the given side in the middle of the view.
void BM_RepaintArea(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  WithBusyView(state, [&](CVGPView* view, Sketch*, CChildFrame*) {
    const int16_t left = static_cast<int16_t>(900 - side / 2);
    const int16_t top = static_cast<int16_t>(500 - side / 2);
    const Rect16 area{left, top, static_cast<int16_t>(left + side), static_cast<int16_t>(top + side)};
    for (auto _ : state) {
      InvalidateSketchRect(&area);
      Host().FlushDirtyRegion(true);
      benchmark::DoNotOptimize(view->Port().BackBuffer().constBits());
    }
  });
}
BENCHMARK(BM_RepaintArea)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);

// The whole view, for comparison.
void BM_RepaintWholeView(benchmark::State& state) {
  WithBusyView(state, [&](CVGPView* view, Sketch*, CChildFrame*) {
    for (auto _ : state) {
      const Rect16 client = view->ClientSketchRect();
      InvalidateSketchRect(&client);
      Host().FlushDirtyRegion(true);
      benchmark::DoNotOptimize(view->Port().BackBuffer().constBits());
    }
  });
}
BENCHMARK(BM_RepaintWholeView)->Unit(benchmark::kMicrosecond);

// A scroll-bar step of 8 pixels to the right and back: the back buffer
// shifts and the 8-pixel strip (with the paint's margin) is painted.
void BM_ScrollByALineStep(benchmark::State& state) {
  WithBusyView(state, [&](CVGPView* view, Sketch*, CChildFrame* child) {
    QScrollBar* horizontal = nullptr;
    for (QScrollBar* bar : child->findChildren<QScrollBar*>()) {
      if (bar->orientation() == Qt::Horizontal) horizontal = bar;
    }
    if (horizontal == nullptr) {
      state.SkipWithError("no scroll bar");
      return;
    }
    if (horizontal->maximum() < 64) {
      state.SkipWithError("the view cannot scroll");
      return;
    }
    horizontal->setValue(0);
    int step = 8;
    for (auto _ : state) {
      horizontal->setValue(horizontal->value() + step);
      step = -step;
      benchmark::DoNotOptimize(view->Port().BackBuffer().constBits());
    }
    state.counters["origin"] = view->Mapping().originX;
  });
}
BENCHMARK(BM_ScrollByALineStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vgp::bench
