// Building the sketch's context menu from the bound items of the menu bar.

#include "app/frame/sketch_context_menu.h"

#include <QAction>
#include <QMenu>

#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "app/frame/commands/colour_menu.h"
#include "app/frame/menu_builder.h"

namespace vgp {

namespace {

// Flattens the menu bar's nested menus into one pop-up of copies and works out where it should
// open. BuildSketchContextMenu lets one Collector walk the bar's pop-ups and then the extra items,
// so separators and the default item carry over from one menu to the next. The copies have no
// handler connected here; a choice is recognised by the command in the action's data.
// ContextMenuPosition then uses the default item's place in the finished menu.
constexpr int32_t kPreferencesRow = 80;
constexpr int32_t kPropertiesRow = 81;
constexpr int32_t kFirstCheckedDefaultRow = 140;
constexpr int32_t kLastCheckedDefaultRow = 143;
// The last items of the line widths and of the arrowhead shapes close their runs.
constexpr int32_t kLastLineWidthRow = 93;
constexpr int32_t kLastArrowShapeRow = 143;
// Moved right when the menu cannot open with its default item under the
// pointer, so that the pointer does not rest on an item.
constexpr int kShiftedRight = 21;
constexpr int kBottomGap = 5;

// The colour menu is known by its content, not its title: one item with the first colour command
// is enough.
bool IsColourMenu(const QMenu* menu) {
  for (const QAction* action : menu->actions())
    if (!action->isSeparator() && action->data().toUInt() == kFirstColorCommand) return true;
  return false;
}

class Collector {
 public:
  Collector(bool blankArea, bool object, bool colour, QMenu* out)
      : blankArea_(blankArea), object_(object), colour_(colour), out_(out) {}

  void Walk(const QMenu* source) {
    for (QAction* action : source->actions()) {
      if (action->isSeparator()) continue;
      if (QMenu* sub = action->menu()) {
        // The colour menu is copied whole as a submenu or left out. Walking into it would yield
        // nothing, since 32859 lies below the bound range that starts at 0x9000.
        if (IsColourMenu(sub)) {
          if (colour_) CopyColourMenu(sub);
        } else {
          Walk(sub);
        }
        continue;
      }
      const uint32_t command = action->data().toUInt();
      // Must come before the subtraction, which would wrap for smaller ids. An action without data
      // reads as 0 and drops out here; 0x9005 passes and becomes slot 5.
      if (command < kBoundMenuItemBase || command >= kBoundMenuItemBase + 0x2000) continue;
      const auto slot = static_cast<uint16_t>(command - kBoundMenuItemBase);
      if (!TestMenuItemMarks(slot, blankArea_, object_) || !action->isEnabled()) continue;
      const MenuItemBinding* binding = BoundItem(slot);
      const auto row = static_cast<int32_t>(binding->row);
      // Called only once an item is sure to be copied and before it is added, so rejected items
      // leave no stray separators.
      StartItem(source);
      auto* copy = new QAction(action->text(), out_);
      copy->setData(command);
      copy->setCheckable(action->isCheckable());
      copy->setChecked(action->isChecked());
      out_->addAction(copy);
      // The last match wins, so an item from the extra menu, walked last, can replace one found in
      // the bar. Rows 140 to 143 qualify only while checked.
      if (row == kPreferencesRow || row == kPropertiesRow ||
          (row >= kFirstCheckedDefaultRow && row <= kLastCheckedDefaultRow && action->isChecked()))
        defaultAction = copy;
      breakNext_ = row == kLastLineWidthRow || row == kLastArrowShapeRow;
    }
  }

  QAction* defaultAction = nullptr;

 private:
  void StartItem(const QMenu* source) {
    // No separator precedes the first item. Later ones get it when the source submenu changes or
    // when the item copied just before closed a run, as row 93 does within one submenu.
    if (!out_->actions().isEmpty() && (source != lastSource_ || breakNext_)) out_->addSeparator();
    lastSource_ = source;
    breakNext_ = false;
  }

  void CopyColourMenu(const QMenu* source) {
    StartItem(source);
    QMenu* copy = out_->addMenu(source->title());
    for (const QAction* action : source->actions()) {
      if (action->isSeparator()) continue;
      copy->addAction(action->text())->setData(action->data());
    }
    // Enabled and drawn as the menu bar's swatches are.
    RefreshColourMenu(copy);
  }

  bool blankArea_;
  bool object_;
  bool colour_;
  QMenu* out_;
  const QMenu* lastSource_ = nullptr;
  bool breakNext_ = false;
};

}  // namespace

SketchContextMenu BuildSketchContextMenu(const MenuBuilder& builder, bool blankArea, bool object, bool colour,
                                         QWidget* parent) {
  SketchContextMenu result;
  auto menu = std::make_unique<QMenu>(parent);
  Collector collector(blankArea, object, colour, menu.get());
  for (const QAction* top : builder.TopLevelActions())
    if (const QMenu* sub = top->menu()) collector.Walk(sub);
  if (const QMenu* extra = builder.ExtraContextMenu()) collector.Walk(extra);
  // With nothing to show, both members of the result stay null and the empty pop-up is destroyed
  // here.
  if (menu->actions().isEmpty()) return result;
  if (collector.defaultAction) menu->setDefaultAction(collector.defaultAction);
  // The pop-up owns this action, so the pointer is good only as long as result.menu lives.
  result.defaultAction = collector.defaultAction;
  result.menu = std::move(menu);
  return result;
}

QPoint ContextMenuPosition(QMenu& menu, const QAction* defaultAction, QPoint pointer, const QRect& workArea) {
  const int total = menu.sizeHint().height();
  // Without a default item the offset is 0, and the menu's top edge goes to the pointer's height.
  const int offset = defaultAction ? menu.actionGeometry(const_cast<QAction*>(defaultAction)).center().y() : 0;
  // The work area's bottom edge as the desktop gives it: the first row below it.
  const int bottom = workArea.top() + workArea.height();
  QPoint at(pointer.x() - 1, pointer.y());
  // With the work area from 0 to 600, a pointer at y 400, offset 50 and height 300, the top would
  // be 350. As 350 + 300 + 5 reaches past 600, it becomes 295, and x ends up 20 right of the
  // pointer.
  if (offset < pointer.y() - workArea.top()) {
    at.setY(pointer.y() - offset);
    if (at.y() + total + kBottomGap >= bottom) {
      at.setY(bottom - total - kBottomGap);
      at.rx() += kShiftedRight;
    }
  } else {
    // The pointer is too near the top for the default item to reach it, so the menu starts at the
    // work area's top edge; the bottom is not checked in this case.
    at.setY(workArea.top());
    at.rx() += kShiftedRight;
  }
  return at;
}

}  // namespace vgp
