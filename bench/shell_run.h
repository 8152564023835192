#pragma once
// The program's main window with one new document, for the length of a
// benchmark run of the shell's own paths.

#include <QApplication>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/streams/stream_layer.h"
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
  CVGPView* View() const { return child_->View(); }
  // The main window shown as a user has it, 1280 x 1000, its document's
  // window taking most of it: paints then draw what a user sees.
  void Show() {
    frame_->resize(1280, 1000);
    frame_->show();
    frame_->activateWindow();
    if (child_->parentWidget()) child_->parentWidget()->resize(1260, 940);
    QApplication::processEvents();
  }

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

// Free points two by two with a segment over each two, copies stacked at
// 200 places in the first 600 by 300 units of the page, as the
// large-document generator of the tests writes them: from the objects made
// so far up to the given count. The place of each copy follows the count.
inline void AddStackedSegments(int made, int objects) {
  for (; made + 3 <= objects; made += 3) {
    const auto i = static_cast<double>(made % 600);
    AppendLink(kSegmentRow, {PlacedFreePoint(20 + i, 20 + i * 0.5), PlacedFreePoint(21 + i, 20 + i * 0.25)});
  }
}

// Writes a one-page document whose objects build makes (with the page
// current) to the path, through the program's own writer; the window it
// opens in is 800 by 600.
inline bool WriteDocumentMadeBy(const QString& path, const std::function<void()>& build) {
  CoreDocument* document = nullptr;
  CreateNewCoreDocument(nullptr, nullptr, &document);
  if (!document) return false;
  document->windowWidth = 800;
  document->windowHeight = 600;
  {
    SketchScope scope(document->pages[0]);
    build();
  }
  StreamHandle stream = 0;
  int32_t result = Stream_CreateFile(path.toStdU16String(), stream);
  if (result == 0) {
    result = WriteDocumentFile(stream, document, kSaveCurrent);
    result = std::max(result, Stream_Close(stream, nullptr));
  }
  CoreDocument_Destroy(document);
  return result == 0;
}

}  // namespace vgp::bench
