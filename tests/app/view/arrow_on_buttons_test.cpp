// The arrow tool over what a lesson puts on a page, with real pointer events:
// a dragged point is undone as a move; a button over a parameter is pressed,
// selected and dragged by its handle at the left, as it is drawn on top; new
// values, buttons and tables are placed clear of what is already there.

#include <QAction>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/buttons/button_creation.h"
#include "VGPCore/interaction/calculate/calculate_command.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/interaction/textedit/text_content_undo.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/kinds/tables/table_rows.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/text_reference_nodes.h"
#include "VGPCore/text/editing/mfs_edit_session.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/values/objects/parameters.h"
#include "app/frame/frame_menus.h"
#include "app/frame/menu_builder.h"
#include "app/shell_fixture.h"
#include "app/view/view_coordinates.h"

namespace vgp::testing {
namespace {

class ArrowOnButtonsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The view takes pointer moves only while its window is active.
    QApplication::setActiveWindow(frame_.get());
    Settle();
  }
  QPoint ClientOf(SketchPoint at) const {
    int32_t x = 0, y = 0;
    SketchToClientPoint(view_->Mapping(), at, x, y);
    return QPoint(x, y);
  }
  // The Edit menu's Undo item as the menu shows it when it opens.
  QString UndoItemText() {
    uint16_t slot = 0;
    if (!FindBoundMenuItem(kUndoCommandRow, slot)) return {};
    QAction* undo = frame_->Menus()->Builder()->BoundAction(slot);
    if (!undo) return {};
    frame_->Menus()->OnInitMenu();
    // The item without its shortcut.
    return undo->text().section(QLatin1Char('\t'), 0, 0);
  }
  // A new parameter, its dialog answered OK.
  GObj* NewParameter() {
    QTimer::singleShot(0, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    {
      FrontSketchScope front;
      Command_NewParameter(0);
    }
    // The dialog took the activation: the main window gets it back.
    QApplication::setActiveWindow(frame_.get());
    Settle();
    const std::vector<GObj*> values = Objects(kValueKind);
    return values.empty() ? nullptr : values.back();
  }
};

TEST_F(ArrowOnButtonsTest, ADraggedPointIsUndoneAsAMove) {
  Use(kPointTool);
  Click({200, 200});
  Use(kMoveArrowTool);
  Drag({200, 200}, {260, 240});
  EXPECT_EQ(UndoItemText(), QStringLiteral("撤消移动点(&U)"));
}

TEST_F(ArrowOnButtonsTest, AButtonOverAParameterIsSelectedAndDraggedByItsHandle) {
  GObj* parameter = NewParameter();
  ASSERT_NE(parameter, nullptr);
  GObj* button = nullptr;
  {
    FrontSketchScope front;
    button = Button_Create(kHideButton, {parameter}, nullptr, false, true);
    ASSERT_NE(button, nullptr);
    // Put squarely over the parameter, handle and all.
    ButtonObject* b = ButtonOf(button);
    const int16_t dx = static_cast<int16_t>(parameter->bounds.left - button->bounds.left);
    const int16_t dy = static_cast<int16_t>(parameter->bounds.top - button->bounds.top);
    b->x += dx;
    b->y += dy;
    button->bounds =
        Rect16{static_cast<int16_t>(button->bounds.left + dx), static_cast<int16_t>(button->bounds.top + dy),
               static_cast<int16_t>(button->bounds.right + dx), static_cast<int16_t>(button->bounds.bottom + dy)};
    Selection_Clear();
  }
  Settle();
  const Rect16 buttonBefore = button->bounds;
  const Rect16 parameterBefore = parameter->bounds;
  const int16_t middle = static_cast<int16_t>((buttonBefore.top + buttonBefore.bottom) / 2);
  const QPoint handle = ClientOf(SketchPoint{static_cast<int16_t>(buttonBefore.left + 2), middle});

  Use(kMoveArrowTool);
  Click(handle);
  EXPECT_NE(button->nextSelected, kNoLink) << "the handle selects the button";
  EXPECT_EQ(parameter->nextSelected, kNoLink);
  EXPECT_EQ(ButtonOf(button)->runCount, 0);
  EXPECT_EQ(parameter->visibility, kObjectShown) << "a press on the handle does not run the button";

  // Away first, so that the next press is no double click.
  Click({600, 500});
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  Drag(handle, handle + QPoint(120, 90));
  EXPECT_EQ(button->bounds.left, buttonBefore.left + 120);
  EXPECT_EQ(button->bounds.top, buttonBefore.top + 90);
  EXPECT_EQ(parameter->bounds, parameterBefore) << "the parameter under the button stays";
}

}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

TEST_F(ArrowOnButtonsTest, ANewButtonAndANewParameterLandBesideWhatIsThere) {
  GObj* first = NewParameter();
  ASSERT_NE(first, nullptr);
  GObj* button = nullptr;
  {
    FrontSketchScope front;
    button = Button_Create(kPageLinkButton, {}, nullptr, false, true);
  }
  ASSERT_NE(button, nullptr);
  Settle();
  EXPECT_FALSE(RectsOverlap(button->bounds, first->bounds)) << "the button lands on the parameter";
  GObj* second = NewParameter();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_FALSE(RectsOverlap(second->bounds, first->bounds));
  EXPECT_FALSE(RectsOverlap(second->bounds, button->bounds)) << "the parameter lands under the button";
}

}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

TEST_F(ArrowOnButtonsTest, ANewValueLandsBelowTheLastLineOfACaptionThatGrewWithTheValueItQuotes) {
  GObj* quoted = NewParameter();
  ASSERT_NE(quoted, nullptr);
  GObj* caption = nullptr;
  {
    FrontSketchScope front;
    // "side = <value> cm, which is the length asked": wrapped narrow, so that a
    // wider number pushes the words to a line more.
    std::vector<GObj*> references;
    MfsNode* row = PlainTextToMfs(std::u16string_view(u"side = "));
    MfsNode* reference = CreateTextReferenceNode(&references, quoted, 0);
    ASSERT_NE(reference, nullptr);
    MfsNode* tail = PlainTextToMfs(std::u16string_view(u" which is the length asked for"));
    MfsNode* tree = CreateMfsNode(kMfsRow, nullptr, 0);
    AttachMfsChild(tree, row);
    AttachMfsChild(tree, reference);
    AttachMfsChild(tree, tail);
    ASSERT_TRUE(SetTextWrapWidth(&tree, 1, 160));
    GObj prototype{};
    prototype.kind = kTextKind;
    prototype.genus = kReferringTextGenus;
    prototype.constraint = kTextRow;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    TextBlockInit init;
    init.caption = tree;
    ListHandle parents = 0;
    ASSERT_TRUE(PointerList_Alloc(1, &parents, false));
    ASSERT_TRUE(PointerList_Append(&parents, quoted));
    uint16_t flags = 0;
    caption = CreateObject(prototype, &init, parents, 0, nullptr, true, false, &flags, false);
    ASSERT_NE(caption, nullptr);
    RecomputeAndRedrawObject(caption);
  }
  Settle();
  const int16_t before = caption->bounds.bottom;
  {
    FrontSketchScope front;
    ASSERT_TRUE(SetParameterValue(quoted, 123456789.125));
    RecomputeAndRedrawObject(quoted);
    RecomputeAndRedrawObject(caption);
  }
  Settle();
  ASSERT_GT(caption->bounds.bottom, before) << "the caption's box did not follow the wider number";
  GObj* next = NewParameter();
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, quoted);
  EXPECT_FALSE(RectsOverlap(next->bounds, caption->bounds)) << "the new value lands on the caption's last line";
  EXPECT_FALSE(RectsOverlap(next->bounds, quoted->bounds));
  EXPECT_GE(next->bounds.top, caption->bounds.bottom);
}

}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

TEST_F(ArrowOnButtonsTest, ATableLandsBelowTheValueItListsAndANewValueBelowTheTableItsEntriesGrew) {
  GObj* listed = NewParameter();
  ASSERT_NE(listed, nullptr);
  GObj* table = nullptr;
  {
    FrontSketchScope front;
    ListHandle parents = 0;
    ASSERT_TRUE(PointerList_Alloc(1, &parents, false));
    ASSERT_TRUE(PointerList_Append(&parents, listed));
    uint16_t flags = 0;
    table = CreateConstrainedObject(0, ConstraintRow{kTableRow}, parents, nullptr, 0, true, false, &flags);
    ASSERT_NE(table, nullptr);
    RecomputeAndRedrawObject(table);
  }
  Settle();
  EXPECT_EQ(table->bounds.left, listed->bounds.left);
  EXPECT_GT(table->bounds.top, listed->bounds.bottom);
  const int16_t first = table->bounds.bottom;
  {
    FrontSketchScope front;
    for (int i = 0; i < 4; ++i) ASSERT_EQ(Table_AddRow(TableObjectOf(table)), 1);
  }
  Settle();
  // The entries go downwards, away from the value the table lists.
  EXPECT_GT(table->bounds.bottom, first);
  EXPECT_FALSE(RectsOverlap(table->bounds, listed->bounds));
  GObj* next = NewParameter();
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, listed);
  EXPECT_FALSE(RectsOverlap(next->bounds, table->bounds)) << "the new value lands on the table's entries";
  EXPECT_FALSE(RectsOverlap(next->bounds, listed->bounds));
}

}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

// The Object page's selectable box, unticked, keeps a button from being
// selected by a click, not from being pressed: its face is still offered
// (the button's cursor) and a click on it runs the button.
TEST_F(ArrowOnButtonsTest, AButtonThatCannotBeSelectedIsStillHoveredAndPressedOnItsFace) {
  GObj* parameter = NewParameter();
  ASSERT_NE(parameter, nullptr);
  GObj* button = nullptr;
  {
    FrontSketchScope front;
    button = Button_Create(kHideButton, {parameter}, nullptr, false, true);
    ASSERT_NE(button, nullptr);
    Selection_Clear();
    button->handlesFlag = 0;
  }
  Settle();
  const Rect16 face = button->bounds;
  const QPoint middle = ClientOf(SketchPoint{static_cast<int16_t>((face.left + face.right) / 2 + 4),
                                             static_cast<int16_t>((face.top + face.bottom) / 2)});
  Use(kMoveArrowTool);
  Move(QPoint(600, 500));
  Move(middle);
  EXPECT_EQ(Pointer().cursorCode, 3) << "the face is offered as a button's";
  Click(middle);
  // A new button fades what it hides: the fade is over, as the next input leaves it.
  FinishStepAnimations();
  Settle();
  EXPECT_NE(parameter->visibility, kObjectShown) << "the click ran the button";
  EXPECT_EQ(button->nextSelected, kNoLink) << "and did not select it";
}

}  // namespace
}  // namespace vgp::testing
