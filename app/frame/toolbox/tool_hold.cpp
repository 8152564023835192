// The press-and-hold state machine of toolbox buttons and the pop-up's place.

#include "app/frame/toolbox/tool_hold.h"

namespace vgp {

// Decides what a held toolbox button must do without touching a widget or a timer: each event
// answers effect bits for the caller to carry out. A release or an opened pop-up sets ended_,
// after which further events answer nothing, so one hold gives at most one choice or one pop-up.
uint32_t ToolHold::Move(bool inside) {
  if (ended_ || inside == inside_) return kHoldNothing;
  inside_ = inside;
  if (!inside) return kHoldShowReleased | kHoldDisarmTimer;
  if (atOnce_) {
    ended_ = true;
    return kHoldShowPressed | kHoldShowPopup | kHoldEnd;
  }
  return kHoldShowPressed | kHoldArmTimer;
}

uint32_t ToolHold::Release(bool inside) {
  if (ended_) return kHoldNothing;
  ended_ = true;
  return kHoldDisarmTimer | kHoldEnd | (inside ? kHoldChooseTool : kHoldNothing);
}

uint32_t ToolHold::DeadlinePassed() {
  if (ended_ || !inside_) return kHoldNothing;
  ended_ = true;
  return kHoldShowPopup | kHoldEnd;
}

ToolPopupPlacement PlaceToolPopup(const QRect& button, bool verticalBar, bool barInLeftHalf) {
  ToolPopupPlacement out;
  out.flyoutAnchor = button.topLeft();
  if (!verticalBar) {
    // QRect's bottom is its last row inside: a button at 0, 47 high, has bottom 46, so the menu
    // starts at 47.
    out.point = QPoint(button.left(), button.bottom() + 1);
    out.orientation = 2;
  } else if (barInLeftHalf) {
    out.point = QPoint(button.right() + 1, button.top());
    out.orientation = 0;
  } else {
    out.point = QPoint(button.left(), button.top());
    out.alignRight = true;
    out.orientation = 1;
  }
  return out;
}

}  // namespace vgp
