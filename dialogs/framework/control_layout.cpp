// Applying a layout table after a window was resized.

#include "dialogs/framework/control_layout.h"

#include <QWidget>
#include <algorithm>

#include "dialogs/framework/control_ids.h"

namespace vgp {

namespace {

// The extra pixel that keeps centred controls centred: growing to an even size
// or shrinking to an odd one by an odd amount rounds the half the other way.
int CenterRounding(int delta, int newSize) {
  // Growing from 101 to 104 gives delta 3: half is 1, and the extra pixel makes the shift 2.
  // Growing on to 107 shifts by 1 with no extra, so both steps together shift by 3, half of 6.
  if (delta % 2 == 0) return 0;
  if (delta > 0 && newSize % 2 == 0) return 1;
  if (delta < 0 && newSize % 2 != 0) return -1;
  return 0;
}

}  // namespace

// Works in two passes: the first splits the height change between the upper and lower groups, the
// second moves the edges. Changes are added to the current geometry, so the controls must still
// stand as laid out for base.
void LayoutDialogControls(QWidget* window, const ControlLayoutEntry* table, QSize& base, int newWidth, int newHeight) {
  if (window == nullptr || table == nullptr) return;
  const int dx = newWidth - base.width();
  const int dy = newHeight - base.height();
  const int rx = CenterRounding(dx, newWidth);
  const int ry = CenterRounding(dy, newHeight);

  enum class Mode { kNone, kUpper, kLower } mode = Mode::kNone;
  int upper = 0, lower = 0;
  for (const ControlLayoutEntry* row = table; row->controlId != 0; ++row) {
    const QWidget* control = ControlById(window, row->controlId);
    if (control == nullptr || !(row->flags & kLayoutStretchBottom)) continue;
    const int height = control->geometry().height();
    if (row->flags & kLayoutUpperGroup) {
      if (mode != Mode::kUpper) upper = dy;
      // With height 50, minimum 40 and dy -30, the control would end at 20, so upper becomes -10
      // instead of -30 and the lower group takes the remaining -20.
      if (row->minimumHeight != 0 && height + dy < row->minimumHeight)
        upper = std::max(upper, row->minimumHeight - height);
      mode = Mode::kUpper;
    } else if (row->flags & kLayoutLowerGroup) {
      if (mode != Mode::kLower) lower = dy;
      if (row->minimumHeight != 0 && height + dy < row->minimumHeight)
        lower = std::max(lower, row->minimumHeight - height);
      mode = Mode::kLower;
    }
  }
  // The last stretching group row in the table sets the mode; the other group gets what that one
  // leaves of dy.
  if (mode == Mode::kNone) {
    upper = lower = dy;
  } else if (mode == Mode::kUpper) {
    lower = dy - upper;
  } else {
    upper = dy - lower;
  }
  base = QSize(newWidth, newHeight);

  for (const ControlLayoutEntry* row = table; row->controlId != 0; ++row) {
    QWidget* control = ControlById(window, row->controlId);
    if (control == nullptr) continue;
    const QRect r = control->geometry();
    // right and bottom are exclusive here, unlike QRect::right() and bottom(), so that differences
    // give sizes directly.
    int left = r.left(), top = r.top(), right = r.left() + r.width(), bottom = r.top() + r.height();
    const uint16_t f = row->flags;
    if (f & kLayoutStretchRight) {
      right += dx;
    } else if (f & kLayoutMoveRight) {
      left += dx;
      right += dx;
    } else if (f & kLayoutCenterX) {
      left += dx / 2 + rx;
      right += dx / 2 + rx;
    }
    if (f & kLayoutStretchBottom) {
      if (f & kLayoutUpperGroup) {
        bottom += upper;
      } else {
        // The top follows the upper group's change and the bottom the whole one, so the height
        // changes by the rest: with upper -10 and dy -30, by -20.
        if (f & kLayoutLowerGroup) top += upper;
        bottom += dy;
      }
    } else if (f & kLayoutMoveDown) {
      if (f & kLayoutLowerGroup) {
        top += upper;
        bottom += upper + lower;
      } else {
        top += dy;
        bottom += dy;
      }
    } else if (f & kLayoutCenterY) {
      top += dy / 2 + ry;
      bottom += dy / 2 + ry;
    } else if (f & kLayoutUpperGroup) {
      bottom += upper;
    }
    control->setGeometry(left, top, right - left, bottom - top);
    control->update();
  }
}

}  // namespace vgp
