#pragma once
// Where a sheet opens the first time: centred across the main window, its top
// a third of the way down what the main window leaves below the sheet; and
// never sticking out of the desktop.

#include <QPoint>
#include <QRect>

namespace vgp {

// x = (main left + main right - width) / 2, y = (main top + main bottom -
// height) / 3, truncating toward zero; right and bottom are exclusive.
QPoint SheetDefaultPlacement(const QRect& sheet, const QRect& main);
// The top-left corner that keeps a rectangle of the sheet's size at `at`
// inside the desktop: pushed right (else left), then down (else up).
QPoint ClampSheetToDesktop(const QSize& size, QPoint at, const QRect& desktop);

}  // namespace vgp
