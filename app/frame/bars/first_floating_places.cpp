// The first places of the frame's floating windows.

#include "app/frame/bars/first_floating_places.h"

namespace vgp {

namespace {

constexpr int kMotionBarLeft = 43;
constexpr int kMotionBarAboveBottom = 45;
constexpr int kScriptViewRight = 27;
constexpr int kScriptViewBelowTop = 47;

}  // namespace

// The far edges are counted past the last pixel (left + width), as the gaps
// are measured between edges.
QPoint MotionBarFirstPlace(const QRect& frame, QSize window) {
  return {frame.left() + kMotionBarLeft, frame.top() + frame.height() - window.height() - kMotionBarAboveBottom};
}

QPoint ScriptViewFirstPlace(const QRect& frame, QSize window) {
  return {frame.left() + frame.width() - window.width() - kScriptViewRight, frame.top() + kScriptViewBelowTop};
}

}  // namespace vgp
