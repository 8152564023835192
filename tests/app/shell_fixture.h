#pragma once
// The shell as the program starts it: the services, the subsystems, the
// main window with one new document, and synthetic mouse events sent to its
// sketch view in client coordinates.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/construction/sketch/step_animations.h"
#include "VGPCore/interaction/current_tool.h"
#include "app/document/sketch_document.h"
#include "app/frame/core_commands.h"
#include "app/frame/main_frame.h"
#include "app/startup/idle_driver.h"
#include "app/startup/program_services.h"
#include "app/startup/startup_stages.h"
#include "app/view/sketch_frame.h"
#include "app/view/sketch_view.h"
#include "support/qt_widget_application.h"

namespace vgp::testing {

class ShellTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureWidgetApplication();
    services_ = new ProgramServices;
    ASSERT_TRUE(StartSubsystems());
  }
  static void TearDownTestSuite() {
    StopSubsystems();
    delete services_;
    services_ = nullptr;
  }
  void SetUp() override {
    frame_ = std::make_unique<CMainFrame>();
    // The window seeds the shared generator from the clock; points put on
    // paths at random would then land elsewhere each run, now and then on
    // another object's handle, and a click meant for them pick that.
    Random_SetSeed(kInitialRandomSeed);
    services_->HostBridge().SetMainWindow(frame_.get());
    frame_->resize(900, 700);
    frame_->show();
    frame_->activateWindow();
    child_ = frame_->OnFileNew();
    ASSERT_NE(child_, nullptr);
    view_ = child_->View();
    Settle();
  }
  void TearDown() override {
    Use(kMoveArrowTool);
    services_->HostBridge().SetMainWindow(nullptr);
    frame_.reset();
    Settle();
  }

  CVGPAppDoc* Document() const { return child_->Document(); }
  Sketch* Page() const { return Document()->CurrentPage(); }

  static void Settle() {
    for (int i = 0; i < 3; ++i) {
      QApplication::processEvents();
      ServiceCoreIdle(true);
    }
  }
  void Use(int32_t tool) {
    Sketch* previous = nullptr;
    SetCurrentSketch(FrontSketch(), &previous);
    SelectTool(tool);
    SetCurrentSketch(previous);
  }
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(view_->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(view_, &event);
  }
  void Move(QPoint at, bool held = false) {
    Send(QEvent::MouseMove, at, Qt::NoButton, held ? Qt::LeftButton : Qt::NoButton);
  }
  void Press(QPoint at) { Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
  void Release(QPoint at) { Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
  void Click(QPoint at) {
    Move(at);
    Press(at);
    Release(at);
    Settle();
  }
  // The arrow's click on the point, after a click on empty paper unless it
  // adds to the selection with Shift held.
  void SelectAt(QPoint at, bool add = false) {
    Use(kMoveArrowTool);
    if (!add) Click(QPoint(5, 5));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(view_->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, add ? Qt::ShiftModifier : Qt::NoModifier);
    Move(at);
    QApplication::sendEvent(view_, &press);
    Release(at);
    Settle();
  }
  // A double click as the mouse makes one: a click, the double-click event
  // and its release.
  void DoubleClick(QPoint at) {
    Move(at);
    Press(at);
    Release(at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), QPointF(view_->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view_, &twice);
    Release(at);
    Settle();
  }
  // The command of the row, as its menu item runs it; what it animates is
  // then over, as the next input leaves it.
  static void Row(int32_t row) {
    ExecuteCoreCommandRow(row);
    Settle();
    FinishStepAnimations();
    Settle();
  }
  // Each character typed into the view, as the keyboard sends it.
  void Type(const QString& text) {
    for (const QChar c : text) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(view_, &key);
    }
    Settle();
  }
  // The sketch's tick, now rather than when its period is up: it applies
  // the pointer's last move to a drag and steps motions.
  void Tick() {
    SketchScope scope(Page());
    TickCurrentSketchNow(true);
  }
  // Press, moves in steps, release: a drag as a hand makes it, a tick
  // between each move and the next however fast the test runs, so every
  // step is applied and drawn while the dragged objects still move.
  // afterStep, when given, looks at the view after each step.
  void Drag(QPoint from, QPoint to, int steps = 6, const std::function<void(int)>& afterStep = {}) {
    Move(from);
    Press(from);
    for (int i = 1; i <= steps; ++i) {
      Move(from + (to - from) * i / steps, true);
      Tick();
      Settle();
      if (afterStep) afterStep(i);
    }
    Release(to);
    Settle();
  }
  // The page's objects that are no tool's preview, in construction order.
  std::vector<GObj*> Objects(int32_t kind = -1) const {
    std::vector<GObj*> out;
    for (GObj* o = Page()->firstObject; o; o = o->nextInOrder) {
      if (o->toolStepMark == 0 && (kind < 0 || o->kind == kind)) out.push_back(o);
    }
    return out;
  }

  static inline ProgramServices* services_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CChildFrame* child_ = nullptr;
  CVGPView* view_ = nullptr;
};

}  // namespace vgp::testing
