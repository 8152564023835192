#pragma once
// The context menu of a right-button press in a sketch. The pointer dispatch
// decides what was pressed and brings the command states up to date; the
// shell shows the menu, built from the bound menu items whose context marks
// match (TestMenuItemMarks), and runs the chosen item as if it came from the
// menu bar. Without an installed routine a right press only selects.

#include <cstdint>
#include <span>

#include "VGPCore/base/rect16.h"

namespace vgp {

// point: the press in sketch coordinates; blankArea: nothing was hit, so the
// items of the empty sketch are wanted; object: an object was hit (it is
// selected now), so the items of objects are wanted.
using ContextMenuRoutine = void (*)(SketchPoint point, bool blankArea, bool object);
void SetContextMenuRoutine(ContextMenuRoutine routine);

// Shows the menu through the installed routine; nothing without one.
void ShowContextMenu(SketchPoint point, bool blankArea, bool object);

// Rows that the context menu offers even when no menu of the bar carries
// them as an item (the text style, whose place in the bar the Text submenu
// takes; the arrowheads of drawn marks, which have no menu number): the shell
// binds each one no menu item is bound to in a menu of its own, never shown.
std::span<const int32_t> ContextMenuExtraRows();

}  // namespace vgp
