// Press-and-hold on toolbox buttons.

#include "app/frame/toolbox/tool_drop_down.h"

#include <QMainWindow>
#include <QMouseEvent>
#include <QToolButton>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/custom_tools/custom_tools_menu.h"
#include "VGPCore/interaction/toolbox.h"
#include "app/frame/toolbox/custom_tools_popup.h"
#include "app/frame/toolbox/tool_commands.h"
#include "app/frame/toolbox/tool_flyout.h"
#include "app/frame/toolbox_bar.h"

namespace vgp {

// Runs the press-and-hold of the watched toolbox buttons. The event filter passes presses, moves
// and releases to a ToolHold, and the single-shot timer reports its deadline; each answer is a set
// of effect bits that Apply carries out on the timer, the button and the pop-up. Begin records the
// button, its tool and its group for the whole gesture, and Finish clears the hold, so hold_ is
// set exactly while a gesture runs. The pop-ups and the command's receiver are replaceable
// functions.
ToolDropDown::ToolDropDown(VGPToolBar* bar) : QObject(bar), bar_(bar) {
  setObjectName(QStringLiteral("toolDropDown"));
  timer_.setSingleShot(true);
  timer_.setInterval(kToolHoldDelayMs);
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (hold_) Apply(hold_->DeadlinePassed());
  });
  flyout = [](VGPToolBar* b, QPoint anchor, int group, int orientation) {
    return ShowToolGroupFlyout(b, anchor, group, orientation);
  };
  customMenu = [](bool alignRight, QPoint at, QWidget* owner) { return ShowCustomToolsPopup(alignRight, at, owner); };
}

void ToolDropDown::Watch(QToolButton* button, int index) {
  if (!button) return;
  button->setProperty("toolIndex", index);
  button->installEventFilter(this);
}

bool ToolDropDown::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QToolButton*>(watched);
  if (!button) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double-click event in place of the second press of a quick pair, so it has to
    // start a hold too.
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      // A press during a running hold starts nothing new. It is still swallowed, so the button
      // never makes a click of its own from it.
      if (!hold_) Begin(button, button->property("toolIndex").toInt());
      return true;
    }
    case QEvent::MouseMove: {
      if (!hold_ || button != button_) return false;
      Apply(hold_->Move(button->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())));
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      if (hold_ && button == button_) Apply(hold_->Release(button->rect().contains(mouse->position().toPoint())));
      return true;
    }
    default:
      return false;
  }
}

void ToolDropDown::Begin(QToolButton* button, int index) {
  button_ = button;
  index_ = index;
  tool_ = bar_->ButtonTool(index);
  int32_t topTool = 0;
  bool isGroup = false;
  // Toolbox positions count from 1 and bar indexes from 0: the button at index 2 is position 3,
  // whose entry 0 tells whether it is a group.
  GetToolboxEntry(topTool, index + 1, 0, isGroup);
  group_ = isGroup ? index + 1 : 0;
  uint16_t currentGroup = 0;
  uint16_t currentEntry = 0;
  GetCurrentToolboxEntry(currentGroup, currentEntry);
  ToolTable* table = nullptr;
  int32_t toolIndex = 0;
  // Read once at the press; ChooseTool relies on the same answer when the button is released.
  customToolRemembered_ = tool_ == kCustomToolsTool && GetCurrentTool(&table, &toolIndex);
  // A button whose group (or own entry) is already current, and the
  // custom-tools button with no tool to come back to, open at once.
  const bool current = isGroup ? currentGroup == group_ : currentGroup == 0 && currentEntry == index + 1;
  const bool atOnce = current || (tool_ == kCustomToolsTool && !customToolRemembered_);
  hold_.emplace(atOnce);
  // The press counts as the pointer entering the button. This either arms the timer or, with
  // atOnce, runs the whole pop-up and ends the hold before returning.
  Apply(hold_->Move(true));
}

void ToolDropDown::Apply(uint32_t effects) {
  if (effects & kHoldDisarmTimer) timer_.stop();
  if (effects & kHoldArmTimer) timer_.start();
  if (button_ && (effects & kHoldShowPressed)) button_->setDown(true);
  if (button_ && (effects & kHoldShowReleased)) button_->setDown(false);
  if (effects & kHoldChooseTool) ChooseTool();
  if (effects & kHoldShowPopup) ShowPopup();
  // Ending comes last: hold_ stays set while the pop-up runs its own event loop, which keeps
  // another press from starting a second hold. The effects were passed by value, so resetting
  // hold_ here is harmless to them.
  if (effects & kHoldEnd) Finish();
}

void ToolDropDown::ChooseTool() {
  if (tool_ == kCustomToolsTool) {
    if (customToolRemembered_) {
      Sketch* previous = nullptr;
      // The front sketch is current just for the reselection; the previous one is put back
      // afterwards.
      SetCurrentSketch(FrontSketch(), &previous);
      ReselectCurrentCustomTool();
      SetCurrentSketch(previous);
    }
    bar_->RefreshToolButton(CurrentTool());
    return;
  }
  OnSelectTool(bar_, kToolCommandBase + static_cast<uint32_t>(tool_));
}

void ToolDropDown::ShowPopup() {
  if (!button_) return;
  const QRect onScreen(button_->mapToGlobal(QPoint(0, 0)), button_->size());
  QWidget* frame = bar_->window();
  const bool vertical = bar_->height() > bar_->width();
  const QRect frameRect = frame ? QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()) : QRect();
  // The side is chosen by centres: in a frame 1000 wide starting at 0, a button at 0 to 46 has
  // centre 23, left of 499, so the pop-up opens rightwards.
  const bool leftHalf = !frame || onScreen.center().x() < frameRect.center().x();
  const ToolPopupPlacement place = PlaceToolPopup(onScreen, vertical, leftHalf);
  const int32_t tool = tool_;
  if (tool == kCustomToolsTool) {
    if (customMenu) customMenu(place.alignRight, place.point, frame);
    if (frame) frame->activateWindow();
    bar_->RefreshToolButton(CurrentTool());
    return;
  }
  const int group = group_;
  const int chosen = flyout ? flyout(bar_, place.flyoutAnchor, group, place.orientation) : -1;
  // A negative answer means nothing was chosen. 0 keeps the tool the button already shows, while 1
  // and up first become the toolbox's current entry and are then looked up for their tool.
  if (chosen < 0 || group <= 0) return;
  int32_t chosenTool = tool;
  if (chosen > 0) {
    SelectToolboxEntryIfChanged(static_cast<uint16_t>(chosen), static_cast<uint16_t>(group));
    bool isGroup = false;
    GetToolboxEntry(chosenTool, group, chosen, isGroup);
  }
  const uint32_t command = kToolCommandBase + static_cast<uint32_t>(chosenTool);
  if (postCommand) {
    // Queued so that the command runs from the event loop, after Apply has gone on to Finish and
    // the hold is over. With this as the context, the call is dropped if the object is destroyed
    // first.
    QMetaObject::invokeMethod(
        this, [this, command] { postCommand(command); }, Qt::QueuedConnection);
  } else {
    OnSelectTool(bar_, command);
  }
}

void ToolDropDown::Finish() {
  timer_.stop();
  if (button_ && button_->isDown()) button_->setDown(false);
  hold_.reset();
  button_ = nullptr;
}

}  // namespace vgp
