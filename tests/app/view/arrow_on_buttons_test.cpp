// The arrow tool over what a lesson puts on a page, with real pointer events:
// a dragged point is undone as a move; a button over a parameter is pressed,
// selected and dragged by its handle at the left, as it is drawn on top.

#include <QAction>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/buttons/button_creation.h"
#include "VGPCore/interaction/calculate/calculate_command.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/points/point_object.h"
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
