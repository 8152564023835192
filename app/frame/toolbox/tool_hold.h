#pragma once
// Press-and-hold on a toolbox button as a state machine of its own: the
// pointer entering and leaving the button, the button released, and the
// hold's deadline passing each answer what the bar must do. Holding the
// button inside it for 400 ms opens the pop-up; a quick release inside
// chooses the button's tool; the pop-up opens at once when the button's
// group is already current (or the custom-tools button has no tool yet).

#include <QPoint>
#include <QRect>
#include <cstdint>

namespace vgp {

inline constexpr int kToolHoldDelayMs = 400;

enum ToolHoldEffect : uint32_t {
  kHoldNothing = 0,
  kHoldShowPressed = 0x01,
  kHoldShowReleased = 0x02,
  kHoldArmTimer = 0x04,  // the deadline is 400 ms from now
  kHoldDisarmTimer = 0x08,
  kHoldChooseTool = 0x10,  // released inside before any pop-up
  kHoldShowPopup = 0x20,
  kHoldEnd = 0x40,
};

class ToolHold {
 public:
  explicit ToolHold(bool atOnce) : atOnce_(atOnce) {}

  // The pointer is (still, or again) inside the button or outside it.
  uint32_t Move(bool inside);
  uint32_t Release(bool inside);
  // The deadline armed by the last entry has passed.
  uint32_t DeadlinePassed();

  bool Ended() const { return ended_; }
  bool Inside() const { return inside_; }

 private:
  bool atOnce_;
  bool inside_ = false;
  bool ended_ = false;
};

// Where the pop-up of a held button opens, from the button's rectangle in
// screen coordinates: beside a vertical bar at the button's top (to its right
// when the bar lies in the left half of the main window, else to its left,
// aligned by its right edge), below the button of a horizontal bar.
struct ToolPopupPlacement {
  QPoint point;             // the menu's corner
  bool alignRight = false;  // the point is the menu's top-right corner
  int orientation = 0;      // of the flyout: 0 rightwards, 1 leftwards, 2 downwards
  QPoint flyoutAnchor;      // the flyout's anchor: the button's top-left
};
ToolPopupPlacement PlaceToolPopup(const QRect& buttonOnScreen, bool verticalBar, bool barInLeftHalf);

}  // namespace vgp
