#pragma once
// The program's main window with one new document, for the length of a
// benchmark run of the shell's own paths.

#include <QApplication>
#include <memory>

#include "VGPCore/construction/sketch/sketch.h"
#include "app/document/sketch_document.h"
#include "app/frame/main_frame.h"
#include "app/startup/program_services.h"
#include "app/startup/startup_stages.h"
#include "app/view/sketch_frame.h"
#include "chain_building.h"
#include "qt_bench_application.h"

namespace vgp::bench {

class ShellRun {
 public:
  ShellRun() {
    EnsureQtApplication();
    started_ = StartSubsystems();
    if (!started_) return;
    frame_ = std::make_unique<CMainFrame>();
    services_.HostBridge().SetMainWindow(frame_.get());
    child_ = frame_->OnFileNew();
    QApplication::processEvents();
  }
  ~ShellRun() {
    services_.HostBridge().SetMainWindow(nullptr);
    frame_.reset();
    if (started_) StopSubsystems();
  }
  ShellRun(const ShellRun&) = delete;
  ShellRun& operator=(const ShellRun&) = delete;

  bool Ready() const { return started_ && child_; }
  Sketch* Page() const { return child_->Document()->CurrentPage(); }

 private:
  ProgramServices services_;
  bool started_ = false;
  std::unique_ptr<CMainFrame> frame_;
  CChildFrame* child_ = nullptr;
};

// 10,000 points spread over a full-HD area of the run's page, which is the
// area its view shows.
inline void FillFullHdAreaWithPoints(ShellRun& shell) {
  SketchScope scope(shell.Page());
  for (int i = 0; i < 10000; ++i) PlacedFreePoint(10 + (i * 37) % 1900, 10 + (i * 53) % 1060);
  shell.Page()->visibleRect = Rect16{0, 0, 1920, 1080};
}

}  // namespace vgp::bench
