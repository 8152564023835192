#pragma once
// Where the floating windows of the main frame first show, against the frame's
// outer rectangle on the screen (its borders and caption included) and the
// floating window's own size: the motion controller near the frame's
// lower-left corner, the script view near its upper-right one, clear of the
// toolbox, the menu bar and the status bar.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vgp {

// 43 pixels from the frame's left edge, its bottom 45 pixels above the frame's.
QPoint MotionBarFirstPlace(const QRect& frame, QSize window);
// Its right edge 27 pixels in from the frame's, its top 47 pixels below the frame's.
QPoint ScriptViewFirstPlace(const QRect& frame, QSize window);

}  // namespace vgp
