#pragma once
// Where a dialog opens. Each dialog class remembers where its dialog was last
// closed for the rest of the run; the first opening is centred across the main
// window a third of the way down, and a dialog is always kept on the desktop.

#include <QPoint>
#include <QRect>

namespace vgp {

// The remembered top-left corner of one dialog class.
struct PlacementStore {
  QPoint topLeft;
  bool valid = false;
};

// Stores the point in the class's store (store true, answering true), or reads
// it back and answers whether one was stored.
bool UsePlacementStore(PlacementStore& own, bool store, QPoint& point);

// x centred on the main window, y a third of the way down (halves truncated).
QPoint DefaultDialogPlacement(const QRect& dialog, const QRect& mainWindow);
// The top-left at which a dialog of that size placed at the point lies on the
// desktop: pushed right or left, then down or up, by what sticks out.
QPoint ClampRectToDesktop(const QRect& dialog, QPoint at, const QRect& desktop);
// Where a dialog that asks the user to click in the sketch covers the least
// of the area to click: the point itself when it covers none of it, else the
// first of right of, left of, below and above the area (on the desktop) that
// covers least.
QPoint PlaceOffArea(const QRect& dialog, QPoint at, const QRect& area, const QRect& desktop);

}  // namespace vgp
