// The first place of a dialog and the desktop it stays on.

#include "dialogs/framework/dialog_placement.h"

namespace vgp {

namespace {

// Exclusive right and bottom edges, as window rectangles have them.
int RightOf(const QRect& r) { return r.x() + r.width(); }
int BottomOf(const QRect& r) { return r.y() + r.height(); }

}  // namespace

bool UsePlacementStore(PlacementStore& own, bool store, QPoint& point) {
  if (store) {
    own.topLeft = point;
    own.valid = true;
    return true;
  }
  // A read overwrites the point even when nothing was stored, so use it only if the answer is
  // true.
  point = own.topLeft;
  return own.valid;
}

// With a main window from x 100 to 900 and a dialog 300 wide, x is (100 + 900 - 300) / 2 = 350.
QPoint DefaultDialogPlacement(const QRect& dialog, const QRect& mainWindow) {
  return QPoint((mainWindow.x() + RightOf(mainWindow) - dialog.width()) / 2,
                (mainWindow.y() + BottomOf(mainWindow) - dialog.height()) / 3);
}

// On a desktop 1920 wide starting at 0, a dialog 400 wide at x 1700 sticks out by 180 and moves to
// 1520.
QPoint ClampRectToDesktop(const QRect& dialog, QPoint at, const QRect& desktop) {
  QRect r(at, dialog.size());
  if (r.x() < desktop.x())
    r.moveLeft(desktop.x());
  else if (RightOf(r) > RightOf(desktop))
    r.moveLeft(r.x() - (RightOf(r) - RightOf(desktop)));
  if (r.y() < desktop.y())
    r.moveTop(desktop.y());
  else if (BottomOf(r) > BottomOf(desktop))
    r.moveTop(r.y() - (BottomOf(r) - BottomOf(desktop)));
  return r.topLeft();
}

QPoint PlaceOffArea(const QRect& dialog, QPoint at, const QRect& area, const QRect& desktop) {
  const auto covered = [&](QPoint corner) {
    const QRect both = QRect(corner, dialog.size()).intersected(area);
    return both.isEmpty() ? 0LL : static_cast<long long>(both.width()) * both.height();
  };
  if (area.isEmpty() || covered(at) == 0) return at;
  // A small gap, so that the area's edge stays in sight beside the frame.
  constexpr int kGap = 8;
  const QPoint candidates[] = {
      {RightOf(area) + kGap, at.y()},
      {area.x() - kGap - dialog.width(), at.y()},
      {at.x(), BottomOf(area) + kGap},
      {at.x(), area.y() - kGap - dialog.height()},
  };
  QPoint best = at;
  long long least = covered(at);
  for (const QPoint& candidate : candidates) {
    // Cover is measured after clamping, since being pushed back onto the desktop can bring the
    // dialog over the area again.
    const QPoint kept = ClampRectToDesktop(dialog, candidate, desktop);
    const long long cover = covered(kept);
    // Strictly less, so on a tie the original point or the earlier candidate wins.
    if (cover < least) {
      least = cover;
      best = kept;
    }
  }
  return best;
}

}  // namespace vgp
