// Copying a 1920 x 1080 area of 10,000 points in every format the shell puts
// on the clipboard: the objects' script block, the PNG at the bitmap scale and
// the SVG; and the two pictures alone.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMimeData>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/clipboard/clipboard_commands.h"
#include "VGPCore/interaction/commands/selection_commands.h"
#include "app/clipboard/sketch_picture_copy.h"
#include "app/document/sketch_document.h"
#include "app/frame/main_frame.h"
#include "app/startup/program_services.h"
#include "app/startup/startup_stages.h"
#include "app/view/sketch_frame.h"
#include "chain_building.h"
#include "qt_bench_application.h"

namespace vgp::bench {
namespace {

class CopyShell {
 public:
  CopyShell() {
    EnsureQtApplication();
    started_ = StartSubsystems();
    if (!started_) return;
    frame_ = std::make_unique<CMainFrame>();
    services_.HostBridge().SetMainWindow(frame_.get());
    child_ = frame_->OnFileNew();
    QApplication::processEvents();
  }
  ~CopyShell() {
    services_.HostBridge().SetMainWindow(nullptr);
    frame_.reset();
    if (started_) StopSubsystems();
  }
  bool Ready() const { return started_ && child_; }
  Sketch* Page() const { return child_->Document()->CurrentPage(); }
  // 10,000 points spread over a full-HD area.
  void Fill() {
    SketchScope scope(Page());
    for (int i = 0; i < 10000; ++i) PlacedFreePoint(10 + (i * 37) % 1900, 10 + (i * 53) % 1060);
    Page()->visibleRect = Rect16{0, 0, 1920, 1080};
  }

 private:
  ProgramServices services_;
  bool started_ = false;
  std::unique_ptr<CMainFrame> frame_;
  CChildFrame* child_ = nullptr;
};

void BM_CopyFullHdAreaOf10000ObjectsInAllFormats(benchmark::State& state) {
  CopyShell shell;
  if (!shell.Ready()) {
    state.SkipWithError("the shell did not start");
    return;
  }
  shell.Fill();
  SketchScope scope(shell.Page());
  Command_SelectAll(kObjectGenus);
  for (auto _ : state) CopySelection(false);
}
BENCHMARK(BM_CopyFullHdAreaOf10000ObjectsInAllFormats)->Unit(benchmark::kMillisecond);

void BM_PngAndSvgOfAFullHdAreaOf10000Objects(benchmark::State& state) {
  CopyShell shell;
  if (!shell.Ready()) {
    state.SkipWithError("the shell did not start");
    return;
  }
  shell.Fill();
  for (auto _ : state) {
    QMimeData data;
    AddSketchPictureFormats(data, shell.Page(), Rect16{0, 0, 1920, 1080}, GlobalPreferences(), 96);
    benchmark::DoNotOptimize(data.formats().size());
  }
}
BENCHMARK(BM_PngAndSvgOfAFullHdAreaOf10000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
