// The shell as a user meets it: the start-up to a shown window with a new
// document painted, and the repaint of the view after one drag tick on a
// sketch of 10,000 objects (the tick's recompute and the paint of its dirty
// area into the view's back buffer, as the idle pass does them).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "app/document/sketch_document.h"
#include "app/frame/main_frame.h"
#include "app/startup/program_services.h"
#include "app/startup/startup_stages.h"
#include "app/view/sketch_frame.h"
#include "app/view/sketch_view.h"
#include "chain_building.h"
#include "platform/bridge/host_bridge.h"
#include "qt_bench_application.h"

namespace vgp::bench {
namespace {

// Start-up as the application runs it, from the services to the first paint.
void BM_StartupToShownWindow(benchmark::State& state) {
  EnsureQtApplication();
  for (auto _ : state) {
    auto services = std::make_unique<ProgramServices>();
    if (!StartSubsystems()) {
      state.SkipWithError("the subsystems did not start");
      break;
    }
    auto frame = std::make_unique<CMainFrame>();
    services->HostBridge().SetMainWindow(frame.get());
    CChildFrame* child = frame->OnFileNew();
    frame->show();
    child->View()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    services->HostBridge().SetMainWindow(nullptr);
    frame.reset();
    StopSubsystems();
    services.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// 10,000 objects in a full-HD view; a point with two segments is dragged by
// one pixel to and fro.
void BM_RepaintAfterDragTick10000(benchmark::State& state) {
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
    CVGPView* view = child->View();
    Sketch* page = child->Document()->CurrentPage();
    {
      SketchScope scope(page);
      GObj* dragged = PlacedFreePoint(600, 400);
      AppendLink(kSegmentRow, {dragged, PlacedFreePoint(700, 420)});
      AppendLink(kSegmentRow, {dragged, PlacedFreePoint(560, 480)});
      for (int i = 5; i < 10000; i += 2) {
        const double x = 20 + (i * 7) % 1800;
        const double y = 20 + (i * 13) % 950;
        AppendLink(kSegmentRow, {PlacedFreePoint(x, y), PlacedFreePoint(x + 9, y + 5)});
      }
      Host().FlushDirtyRegion(true);
      dragged->workLink = nullptr;
      DragRecordsPtr records = BuildDragRecords(kDragTranslate, dragged);
      const SketchPoint press{600, 400};
      if (!records || BeginDragMove(dragged, nullptr, std::move(records), press, UndoDescription{}) != 1) {
        state.SkipWithError("the drag did not start");
      } else {
        double dx = 0;
        for (auto _ : state) {
          dx = 1.0 - dx;
          SetDragCurrentPosition(press.x + dx, press.y, false);
          SketchTick(&page->ticker);
          Host().FlushDirtyRegion(true);
          benchmark::DoNotOptimize(view->Port().BackBuffer().constBits());
        }
        EndDragMove();
      }
    }
    services.HostBridge().SetMainWindow(nullptr);
  }
  StopSubsystems();
}
BENCHMARK(BM_RepaintAfterDragTick10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
