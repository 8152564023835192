// The right button in a sketch, as a user presses it: the context menu opens
// with the items of the object under the pointer (or of the empty sketch),
// its default item is the properties (or preferences), and an item chosen
// with the mouse acts on the object the press selected.

#include <QAbstractButton>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <set>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "app/frame/menu_builder.h"
#include "app/frame/sketch_context_menu.h"
#include "app/shell_fixture.h"
#include "dialogs/fonts/font_dialog.h"
#include "support/qt_widget_application.h"

namespace vgp::testing {
namespace {

constexpr int32_t kHideRow = 22;
constexpr int32_t kSelectAllRow = 48;
constexpr int32_t kPreferencesRow = 80;
constexpr int32_t kPropertiesRow = 81;
constexpr int32_t kTextStyleRow = 98;
constexpr int32_t kLineShapeRow = 140;
constexpr int32_t kArrowShapeRow = 141;
constexpr int32_t kHeadAtEndRow = 144;
constexpr int32_t kHeadAtStartRow = 145;

int32_t RowOf(const QAction* action) {
  const uint32_t command = action->data().toUInt();
  if (command < kBoundMenuItemBase) return -1;
  const MenuItemBinding* binding = BoundItem(static_cast<uint16_t>(command - kBoundMenuItemBase));
  return binding ? static_cast<int32_t>(binding->row) : -1;
}

// The arrowhead items among rows (the line width items carry checks too).
std::set<int32_t> ArrowheadRows(const std::set<int32_t>& rows) {
  std::set<int32_t> out;
  for (const int32_t row : rows)
    if (row >= kLineShapeRow && row <= kHeadAtStartRow) out.insert(row);
  return out;
}

struct SeenMenu {
  bool shown = false;
  std::set<int32_t> rows;
  int32_t defaultRow = -1;
  bool hasSubmenu = false;
  std::set<int32_t> checked;
};

class SketchContextMenuTest : public ShellTest {
 protected:
  void DrawSegment() {
    Use(kSegmentTool);
    Click({100, 100});
    Click({300, 100});
    Use(kMoveArrowTool);
    Settle();
    ASSERT_EQ(Objects(kStraightKind).size(), 1u);
  }

  // Presses the right button at the point; while the menu is up, notes what
  // it offers and then either clicks the item of chooseRow or closes it.
  SeenMenu RightClick(QPoint at, int32_t chooseRow = -1) {
    SeenMenu seen;
    QTimer watch;
    watch.setInterval(10);
    int waited = 0;
    QObject::connect(&watch, &QTimer::timeout, [&seen, &watch, &waited, chooseRow] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // The menu opens inside the press; a menu that never comes ends the wait.
      if (menu == nullptr) {
        if (++waited > 200) watch.stop();
        return;
      }
      watch.stop();
      seen.shown = true;
      QAction* chosen = nullptr;
      for (QAction* action : menu->actions()) {
        if (action->menu()) seen.hasSubmenu = true;
        const int32_t row = RowOf(action);
        if (row < 0) continue;
        seen.rows.insert(row);
        if (action->isChecked()) seen.checked.insert(row);
        if (row == chooseRow) chosen = action;
      }
      if (menu->defaultAction()) seen.defaultRow = RowOf(menu->defaultAction());
      if (chosen) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
      } else {
        menu->close();
      }
    });
    watch.start();
    QTest::mouseMove(view_, at);
    QTest::mousePress(view_, Qt::RightButton, {}, at);
    QTest::mouseRelease(view_, Qt::RightButton, {}, at);
    Settle();
    watch.stop();
    return seen;
  }
};

TEST_F(SketchContextMenuTest, APressOnAnObjectOffersItsItemsWithPropertiesAsDefault) {
  DrawSegment();
  GObj* segment = Objects(kStraightKind)[0];
  {
    FrontSketchScope scope;
    Selection_Clear();
  }
  const SeenMenu seen = RightClick({200, 100});
  ASSERT_TRUE(seen.shown);
  EXPECT_NE(segment->nextSelected, kNoLink);
  EXPECT_TRUE(seen.rows.count(kHideRow));
  EXPECT_TRUE(seen.rows.count(kPropertiesRow));
  EXPECT_FALSE(seen.rows.count(kSelectAllRow));
  EXPECT_EQ(seen.defaultRow, kPropertiesRow);
  // The colour swatches come along for objects.
  EXPECT_TRUE(seen.hasSubmenu);
  // A segment has no text style to edit.
  EXPECT_FALSE(seen.rows.count(kTextStyleRow));
}

// The text style dialog has no item of its own in the menu bar, where the
// Text submenu stands in its place: a text's own menu offers it.
TEST_F(SketchContextMenuTest, ATextsMenuOpensTheTextStyleDialogAndItsOkStylesTheText) {
  Use(kTextTool);
  Click({300, 200});
  Type("HHHH");
  Use(kMoveArrowTool);
  Settle();
  ASSERT_EQ(Objects(kTextKind).size(), 1u);
  GObj* text = Objects(kTextKind)[0];
  ASSERT_NE(text->appearance.fields[kStyleWeight], 2);
  const Rect16 box = text->bounds;
  const QPoint middle((box.left + box.right) / 2, (box.top + box.bottom) / 2);

  bool dialogSeen = false;
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<CVgpFontDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    answer.stop();
    dialogSeen = true;
    auto* bold = qobject_cast<QAbstractButton*>(dialog->control(CVgpFontDialog::kBoldBox));
    auto* ok = qobject_cast<QAbstractButton*>(dialog->control(kIdOk));
    if (bold == nullptr || ok == nullptr) {
      dialog->reject();
      return;
    }
    // Clicked through the dialog's window, so that whatever lies over the
    // box at that place takes the click, as under a real pointer.
    QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, bold->mapTo(dialog, bold->rect().center()));
    QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, ok->mapTo(dialog, ok->rect().center()));
  });
  answer.start();
  const SeenMenu seen = RightClick(middle, kTextStyleRow);
  answer.stop();
  ASSERT_TRUE(seen.shown);
  EXPECT_TRUE(seen.rows.count(kTextStyleRow));
  ASSERT_TRUE(dialogSeen);
  EXPECT_EQ(text->appearance.fields[kStyleWeight], 2);
}

TEST_F(SketchContextMenuTest, APressOnEmptySpaceOffersTheSketchItemsWithPreferencesAsDefault) {
  DrawSegment();
  const SeenMenu seen = RightClick({400, 400});
  ASSERT_TRUE(seen.shown);
  EXPECT_TRUE(seen.rows.count(kSelectAllRow));
  EXPECT_TRUE(seen.rows.count(kPreferencesRow));
  EXPECT_FALSE(seen.rows.count(kHideRow));
  EXPECT_EQ(seen.defaultRow, kPreferencesRow);
}

TEST_F(SketchContextMenuTest, AnItemClickedInTheMenuActsOnTheObjectThePressSelected) {
  DrawSegment();
  GObj* segment = Objects(kStraightKind)[0];
  const SeenMenu seen = RightClick({200, 100}, kHideRow);
  ASSERT_TRUE(seen.shown);
  // The segment blinks out first; the next input finds it hidden.
  FinishStepAnimations();
  EXPECT_EQ(segment->visibility, kObjectHiddenByUser);
}

// A tick mark's menu ticks the shape it is drawn in, and that shape is the
// item under the pointer; the direction of a head is offered only once the
// mark has one.
TEST_F(SketchContextMenuTest, ATickMarksMenuTicksItsShapeAndOffersADirectionOnlyToAHead) {
  DrawSegment();
  Use(kMarkerTool);
  Click({200, 100});
  Use(kMoveArrowTool);
  Settle();
  ASSERT_EQ(Objects(kTickMarkKind).size(), 1u);

  const SeenMenu strokes = RightClick({200, 100}, kArrowShapeRow);
  ASSERT_TRUE(strokes.shown);
  EXPECT_EQ(ArrowheadRows(strokes.checked), (std::set<int32_t>{kLineShapeRow}));
  EXPECT_EQ(strokes.defaultRow, kLineShapeRow);
  EXPECT_FALSE(strokes.rows.count(kHeadAtEndRow));
  EXPECT_FALSE(strokes.rows.count(kHeadAtStartRow));

  // Now an arrow, pointing the way the mark was made.
  const SeenMenu arrow = RightClick({200, 100});
  ASSERT_TRUE(arrow.shown);
  EXPECT_EQ(ArrowheadRows(arrow.checked), (std::set<int32_t>{kArrowShapeRow, kHeadAtEndRow}));
  EXPECT_EQ(arrow.defaultRow, kArrowShapeRow);
  EXPECT_TRUE(arrow.rows.count(kHeadAtStartRow));
}

TEST(SketchContextMenuPosition, TheDefaultItemOpensUnderThePointerAndTheMenuStaysAboveTheWorkAreaBottom) {
  EnsureWidgetApplication();
  QMenu menu;
  for (int i = 0; i < 6; ++i) menu.addAction(QStringLiteral("item %1").arg(i));
  QAction* third = menu.actions()[2];
  const QRect work(0, 0, 1000, 800);
  const int centre = menu.actionGeometry(third).center().y();
  EXPECT_EQ(ContextMenuPosition(menu, third, {300, 400}, work), QPoint(299, 400 - centre));
  // Too close to the bottom: the menu goes up and moves aside from the pointer.
  const int height = menu.sizeHint().height();
  EXPECT_EQ(ContextMenuPosition(menu, third, {300, 795}, work), QPoint(299 + 21, 800 - height - 5));
  // Too close to the top for the default item to come under the pointer.
  EXPECT_EQ(ContextMenuPosition(menu, third, {300, 2}, work), QPoint(299 + 21, 0));
}

}  // namespace
}  // namespace vgp::testing
