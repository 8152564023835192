#pragma once
// The context menu of a right-button press in a sketch: a fresh pop-up with
// a copy of every enabled bound item of the menu bar (and of the builder's
// extra context items) whose context marks match what was pressed, the
// items of different submenus apart, and, for objects, the colour swatches.
// It opens with its default item under the pointer.

#include <QPoint>
#include <QRect>
#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace vgp {

class MenuBuilder;

struct SketchContextMenu {
  std::unique_ptr<QMenu> menu;  // null when no item applies
  QAction* defaultAction = nullptr;
};

// Each copied item carries the command of the item it copies (its data).
SketchContextMenu BuildSketchContextMenu(const MenuBuilder& builder, bool blankArea, bool object, bool colour,
                                         QWidget* parent);

// Where the menu opens for a press at pointer: its default item centred on
// the pointer's height, kept above the bottom of the work area.
QPoint ContextMenuPosition(QMenu& menu, const QAction* defaultAction, QPoint pointer, const QRect& workArea);

}  // namespace vgp
