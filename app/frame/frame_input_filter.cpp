// The main window's own handling of the middle button, application-command
// keys, F1 in menus and the program's activation.

#include "app/frame/frame_input_filter.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/links/help_links.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/command_execution.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/keyboard/sketch_keys.h"
#include "VGPCore/interaction/keyboard/toolbox_cycling.h"
#include "VGPCore/interaction/pointer/pointer_dispatch.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/interaction/textedit/text_edit_session.h"
#include "app/document/sketch_document.h"
#include "app/frame/menu_mnemonics.h"
#include "app/startup/idle_driver.h"
#include "app/view/sketch_view.h"
#include "app/view/view_coordinates.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

struct KeyCommand {
  int key;
  int code;
};

constexpr KeyCommand kAppCommandKeys[] = {
    {Qt::Key_Help, 27},  {Qt::Key_Find, 28}, {Qt::Key_New, 29},     {Qt::Key_Open, 30},
    {Qt::Key_Close, 31}, {Qt::Key_Save, 32}, {Qt::Key_Printer, 33}, {Qt::Key_Undo, 34},
    {Qt::Key_Redo, 35},  {Qt::Key_Copy, 36}, {Qt::Key_Cut, 37},     {Qt::Key_Paste, 38},
};

// The edit key the middle button stands for inside a text being edited.
constexpr uint16_t kMiddleButtonEditKey = 3;
// Help on the menus.
constexpr int32_t kMenuHelpTopic = 51;
// Motions, text editing and pop-ups stay when the program loses the desktop.
constexpr uint16_t kKeepWhenInactive = 30;
constexpr int32_t kTrackerArmed = 5;
constexpr unsigned kRefusalBeep = 0xFFFFFFFFu;

CVGPView* FrontView() {
  CVGPAppDoc* document = DocumentOfSketch(FrontSketch());
  return document ? document->GetActiveView() : nullptr;
}

SketchPoint PointerInView(const CVGPView* view) { return view->ClientToSketch(view->mapFromGlobal(QCursor::pos())); }

}  // namespace

int AppCommandOfKey(int key) {
  for (const KeyCommand& entry : kAppCommandKeys)
    if (entry.key == key) return entry.code;
  return -1;
}

FrameInputFilter::FrameInputFilter(QMainWindow* frame, std::function<bool()> toolboxShown,
                                   std::function<void()> returnKeyboard)
    : QObject(frame),
      frame_(frame),
      toolboxShown_(std::move(toolboxShown)),
      returnKeyboard_(std::move(returnKeyboard)) {
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) { OnActivation(state == Qt::ApplicationActive); });
}

FrameInputFilter::~FrameInputFilter() { qApp->removeEventFilter(this); }

bool FrameInputFilter::RunAppCommand(int key) {
  const int code = AppCommandOfKey(key);
  const int32_t row = code < 0 ? -1 : MapActionCodeToRow(code);
  if (row < 0) return false;
  bool ran = false;
  {
    FrontSketchScope scope;
    ran = QApplication::activeModalWidget() == nullptr && ExecuteCommandRow(row);
  }
  if (!ran) Platform().MessageBeep(kRefusalBeep);
  ServiceCoreIdle(false);
  return ran;
}

void FrameInputFilter::OnMiddleButton() {
  Sketch* front = FrontSketch();
  {
    FrontSketchScope scope;
    if (front != nullptr && IsContentEditOpen()) {
      HandleEditKey(kMiddleButtonEditKey, true);
    } else if (IsPointerIdle()) {
      CycleToolboxTool(false, true);
    }
    // The next move shows the hover of the new tool even where the pointer stays.
    ResetPointerPoint();
  }
  ServiceCoreIdle(false);
}

void FrameInputFilter::OnActivation(bool active) {
  if (!frame_->isVisible()) return;
  Sketch* front = FrontSketch();
  CVGPView* view = FrontView();
  if (active) {
    if (front == nullptr || view == nullptr) return;
    SketchScope scope(front);
    vgp::HandlePointerMove(0, PackSketchPoint(PointerInView(view)));
    return;
  }
  StopActivitiesExcept(kKeepWhenInactive);
  if (front == nullptr) return;
  SketchScope scope(front);
  const int32_t state = Pointer().state;
  if (state == kTrackerArmed) {
    EndToolTracking(nullptr);
  } else if (state != 0 && view != nullptr) {
    // The release the program will not see now that another window has the pointer.
    vgp::HandlePointerUp(0, PackSketchPoint(PointerInView(view)));
  }
}

bool FrameInputFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::KeyPress && type != QEvent::Hide) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  if (type == QEvent::Hide) {
    // Modal or not (a dialog that picks in the sketch leaves it open to
    // clicks), a dialog closing leaves no window with the keyboard when no
    // window manager hands it on.
    if (widget->isWindow() && qobject_cast<QDialog*>(widget) != nullptr && returnKeyboard_)
      QTimer::singleShot(0, frame_, returnKeyboard_);
    return false;
  }
  if (type == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
      if (key->key() == Qt::Key_F1) {
        OpenHelpTopic(kMenuHelpTopic);
        return true;
      }
      if (HandleMenuAccessKey(menu, *key)) return true;
    }
    if (widget->window() != frame_) return false;
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier)) {
      // The workspace's own switching goes back to the window active before;
      // a desktop user expects Ctrl+Tab to go round every document.
      auto* workspace = qobject_cast<QMdiArea*>(frame_->centralWidget());
      if (workspace == nullptr || workspace->subWindowList().size() < 2) return false;
      // A drag in a sketch keeps its window in front.
      if (const CVGPView* view = FrontView(); view != nullptr && view->HoldsPointer()) return true;
      const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
      if (back) {
        workspace->activatePreviousSubWindow();
      } else {
        workspace->activateNextSubWindow();
      }
      return true;
    }
    if (AppCommandOfKey(key->key()) < 0) return false;
    RunAppCommand(key->key());
    return true;
  }
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::MiddleButton || widget->window() != frame_) return false;
  if (toolboxShown_ && !toolboxShown_()) return false;
  OnMiddleButton();
  return true;
}

}  // namespace vgp
