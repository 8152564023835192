// The calculator dialog around the model: keypad keys insert tokens, the
// keys and OK follow the model's key states, the form decides which keys
// exist, and the preview shows in the result box.

#include "dialogs/calculator/calculator_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <vector>

#include "VGPCore/interaction/calculator/calculator_state.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "dialogs/register_dialogs.h"
#include "dialogs/widgets/mfs_button.h"
#include "platform/bridge/dialog_runners.h"
#include "support/qt_widget_application.h"
#include "support/recording_platform.h"

namespace vgp {
namespace {

class CalculatorDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::EnsureWidgetApplication(); }
  void TearDown() override {
    EndCalculatorEdit(nullptr, nullptr);
    FreeMenuItemBindings();
  }
  static void Load(uint32_t form) { ASSERT_EQ(LoadCalculatorTokens(InfixExpression{form, {}}, u"f", 0, true), 1); }
  static void Click(CalculatorDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.control(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
  }

  testing::ScopedRecordingPlatform platform_;
};

TEST_F(CalculatorDialogTest, TheKeypadInsertsTokensAndOkFollowsTheExpression) {
  Load(kFormCalculation);
  CalculatorDialog dialog(39, 0);
  ASSERT_TRUE(dialog.Prepare());
  EXPECT_FALSE(dialog.control(kIdOk)->isEnabled()) << "an empty expression";
  EXPECT_FALSE(dialog.control(1093)->isEnabled()) << "no operator before an operand";
  Click(dialog, 1082);
  Click(dialog, 1093);
  EXPECT_FALSE(dialog.control(kIdOk)->isEnabled()) << "2 + is not finished";
  EXPECT_TRUE(dialog.control(1094)->isEnabled()) << "a minus can start the operand";
  Click(dialog, 1091);
  Click(dialog, 1083);
  EXPECT_EQ(OpenCalculator()->tokens,
            (std::vector<ExpressionToken>{2, token::kAdd, token::kOpenBracket, 3, token::kCloseBracket}));
  EXPECT_TRUE(dialog.control(kIdOk)->isEnabled());
  Click(dialog, 1098);
  EXPECT_EQ(OpenCalculator()->tokens,
            (std::vector<ExpressionToken>{2, token::kAdd, token::kOpenBracket, token::kCloseBracket}));
  ASSERT_NE(dialog.ResultBox(), nullptr);
  EXPECT_NE(dialog.ResultBox()->Tree(), nullptr) << "the preview is shown";
}

TEST_F(CalculatorDialogTest, ACalculationHasNoVariableKeyAndNoEquationMenu) {
  Load(kFormCalculation);
  CalculatorDialog calculation(39, 0);
  ASSERT_TRUE(calculation.Prepare());
  EXPECT_TRUE(calculation.control(1099)->isHidden());
  EXPECT_TRUE(calculation.control(7)->isHidden());
  EndCalculatorEdit(nullptr, nullptr);

  Load(kFormFunctionOfX);
  CalculatorDialog function(40, 41);
  ASSERT_TRUE(function.Prepare());
  EXPECT_FALSE(function.control(1099)->isHidden());
  EXPECT_FALSE(function.control(7)->isHidden());
  Click(function, 1099);
  EXPECT_EQ(OpenCalculator()->tokens, std::vector<ExpressionToken>{token::kVariable});
  EXPECT_FALSE(function.windowTitle().isEmpty());
}

TEST_F(CalculatorDialogTest, TheShellRegistersTheCalculatorForTheCore) {
  RegisterCalculatorDialog(nullptr);
  RegisterDialogs();
  EXPECT_NE(FindCalculatorDialog(), nullptr);
  RegisterCalculatorDialog(nullptr);
}

}  // namespace
}  // namespace vgp
