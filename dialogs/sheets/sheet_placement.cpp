// The first position of a sheet and its clamping to the desktop.

#include "dialogs/sheets/sheet_placement.h"

namespace vgp {

// Pure integer arithmetic that picks a sheet's first corner, or pulls a given corner back onto the
// desktop; a 400 by 300 sheet over a 1000 by 800 main window at (100, 100) lands at (400, 233).
QPoint SheetDefaultPlacement(const QRect& sheet, const QRect& main) {
  const int mainRight = main.x() + main.width();
  const int mainBottom = main.y() + main.height();
  return QPoint((main.x() + mainRight - sheet.width()) / 2, (main.y() + mainBottom - sheet.height()) / 3);
}

QPoint ClampSheetToDesktop(const QSize& size, QPoint at, const QRect& desktop) {
  // Summed here because QRect::right() is one less than x + width.
  const int desktopRight = desktop.x() + desktop.width();
  const int desktopBottom = desktop.y() + desktop.height();
  if (at.x() < desktop.x()) {
    at.setX(desktop.x());
  } else if (at.x() + size.width() > desktopRight) {
    at.setX(desktopRight - size.width());
  }
  if (at.y() < desktop.y()) {
    at.setY(desktop.y());
  } else if (at.y() + size.height() > desktopBottom) {
    at.setY(desktopBottom - size.height());
  }
  return at;
}

}  // namespace vgp
