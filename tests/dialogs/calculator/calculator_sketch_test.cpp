// The calculator over a sketch with measurements: a click on a measurement
// inserts its token where a value may stand, and the Values menu highlights
// the measurement behind the hovered item.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/calculate/calculator_picking.h"
#include "VGPCore/interaction/calculator/calculator_state.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/text/captions/caption_sketch_fixture.h"
#include "dialogs/calculator/calculator_dialog.h"
#include "dialogs/widgets/menu_button.h"
#include "dialogs/widgets/mfs_button.h"
#include "dialogs/widgets/mfs_menu.h"
#include "platform/bridge/qt_program_window.h"
#include "support/qt_widget_application.h"

namespace vgp::testing {
namespace {

constexpr int32_t kSegmentLengthRow = 43;
using Tokens = std::vector<ExpressionToken>;

// Puts real measurements into a sketch and plays the part of the pick session, so that clicks on
// objects and the Values menu both work on the open calculator.
class CalculatorSketchTest : public CaptionSketchTest {
 protected:
  void SetUp() override {
    CaptionSketchTest::SetUp();
    EnsureWidgetApplication();
  }
  void TearDown() override {
    // The pick session and the highlight are dropped while the sketch's objects still exist, ahead
    // of the base fixture's own teardown.
    EndPickSession();
    HighlightReferencedObject(nullptr);
    if (OpenCalculator()) {
      // The handle is copied out before the edit ends, because the calculator's state can no
      // longer be asked for it afterwards. The list is then freed here.
      ListHandle list = OpenCalculator()->valueList;
      EndCalculatorEdit(nullptr, nullptr);
      PointerList_Free(&list);
    }
    FreeMenuItemBindings();
    CaptionSketchTest::TearDown();
  }

  // The segment runs from (0, 0) to (length, 0), so its measured length is the argument itself.
  GObj* Length(double length) {
    GObj* a = Point(0, 0);
    GObj* b = Point(length, 0);
    return Make(kSegmentLengthRow, {Make(kSegmentRow, {a, b})});
  }
  // The list handle stays with the open calculator, and TearDown frees it. A pick may add to it
  // meanwhile, so the handle is read back from the state there.
  void Open(const std::vector<GObj*>& values) {
    ListHandle list = 0;
    ASSERT_TRUE(PointerList_FromItems(values, &list));
    ASSERT_EQ(LoadCalculatorTokens(InfixExpression{kFormCalculation, {}}, u"", list, true), 1);
  }
  // A click on the object as the pick session hands it on: false when the
  // session would not take it.
  static bool Pick(CalculatorDialog& dialog, GObj* object) {
    // The same question the session asks before a click: whether this object can be picked in the
    // current mode.
    if (!CalculatorPick_CanPick(object, PickSessionMode(), 0)) return false;
    PickHandler handler = nullptr;
    CalculatorPick_Pick(object, nullptr, PickSessionMode(), 0, &handler);
    // A pick that left no handler is passed on as an empty one, so the dialog is told of the pick
    // either way.
    dialog.ApplyPickedHandler(handler ? SketchPickHandler(handler) : SketchPickHandler());
    return true;
  }
};

TEST_F(CalculatorSketchTest, APickInsertsTheMeasurementsTokenWhereAValueMayStand) {
  GObj* a = Length(3);
  GObj* b = Length(4);
  Open({});
  // Declared before the dialog and therefore ended after it; Pick reads the session's mode while
  // both are alive.
  const CalculatorPickSession session;
  CalculatorDialog dialog(39, 0);
  ASSERT_TRUE(dialog.Prepare());
  EXPECT_TRUE(dialog.PicksAllowed());
  ASSERT_TRUE(Pick(dialog, a));
  // The token carries the measurement's place in the value list. The list was empty, so the first
  // pick becomes value 0 and the second, further down, value 1.
  EXPECT_EQ(OpenCalculator()->tokens, Tokens{token::Make(token::kParentValue, 0)});
  EXPECT_TRUE(dialog.control(kIdOk)->isEnabled()) << "the keys follow the pick";
  EXPECT_FALSE(dialog.PicksAllowed()) << "after a value an operator is due";
  EXPECT_FALSE(Pick(dialog, b));

  // The operator makes room for a value again, and the same measurement that was just refused is
  // now taken.
  QTest::keyClicks(dialog.FormulaBox(), QStringLiteral("+"));
  EXPECT_TRUE(dialog.PicksAllowed());
  ASSERT_TRUE(Pick(dialog, b));
  EXPECT_EQ(OpenCalculator()->tokens,
            (Tokens{token::Make(token::kParentValue, 0), token::kAdd, token::Make(token::kParentValue, 1)}));
  EXPECT_EQ(PointerList_Count(OpenCalculator()->valueList), 2u);
  // With a complete sum the result is shown as a tree and the message stays out of the way.
  EXPECT_NE(dialog.ResultBox()->Tree(), nullptr);
  EXPECT_TRUE(dialog.MessageLabel()->isHidden());
}

TEST_F(CalculatorSketchTest, TheValuesMenuHighlightsTheHoveredValueAndHeadsItWithItsCaption) {
  GObj* a = Length(3);
  Open({a});
  CalculatorDialog dialog(39, 0);
  ASSERT_TRUE(dialog.Prepare());
  bool inspected = false;
  // Press below waits inside the menu's own event loop, so the inspection is queued beforehand and
  // runs once the menu is up.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<CMfsMenu*>(QApplication::activePopupWidget());
    EXPECT_NE(menu, nullptr);
    if (!menu) return;
    const QList<QAction*> actions = menu->actions();
    ASSERT_GE(actions.size(), 3);
    EXPECT_FALSE(actions[0]->isEnabled()) << "the heading is greyed";
    EXPECT_NE(menu->TreeOf(actions[0]), nullptr);
    EXPECT_TRUE(actions[1]->isSeparator());
    QAction* value = nullptr;
    for (QAction* action : actions) {
      // Each item keeps its token as data, which is how the measurement's item is found whatever
      // its caption says.
      if (!action->isSeparator() && action->data().toInt() == token::Make(token::kParentValue, 0)) value = action;
    }
    EXPECT_NE(value, nullptr) << "the measurement is offered";
    if (value) {
      // The signal is emitted directly, so the test does not depend on where the pointer is.
      emit menu->hovered(value);
      EXPECT_TRUE(HasDrawFlag(a, kDrawFlagHighlighted)) << "hovering shows it in the sketch";
      emit menu->hovered(actions[0]);
      EXPECT_FALSE(HasDrawFlag(a, kDrawFlagHighlighted));
      // Hovered once more so that the menu closes with the highlight on; otherwise the check after
      // closing would prove nothing.
      emit menu->hovered(value);
    }
    inspected = true;
    menu->close();
  });
  auto* values = qobject_cast<CMenuButton*>(dialog.control(4));
  ASSERT_NE(values, nullptr) << "the Values button is a menu button";
  values->Press();
  // Shows that the queued inspection ran to its end, and so that its checks were made.
  EXPECT_TRUE(inspected);
  EXPECT_FALSE(HasDrawFlag(a, kDrawFlagHighlighted)) << "the highlight goes with the menu";
  EXPECT_TRUE(OpenCalculator()->tokens.empty()) << "nothing chosen";
}

}  // namespace
}  // namespace vgp::testing
