// The calculator's model: one at a time, tokens inserted over the selection,
// and brackets closed when the edit is handed back.

#include "VGPCore/interaction/calculator/calculator_state.h"
#include "VGPCore/interaction/calculator/calculator_editing.h"

#include <gtest/gtest.h>

#include "../../values/expressions/expression_fixtures.h"

namespace vgp::testing {
namespace {

// Drives the calculator's model directly, without menus or typing, from LoadCalculatorTokens
// through InsertCalculatorToken to EndCalculatorEdit. The model is global and reached through
// OpenCalculator, so each load has to be paired with an end before the next one can succeed.
class CalculatorModelTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so no open model makes the next test's load fail. Ending
  // when nothing is open does no harm.
  void TearDown() override { EndCalculatorEdit(nullptr, nullptr); }
};

TEST_F(CalculatorModelTest, OneModelAtATimeWithTheCaretAtTheEnd) {
  EXPECT_EQ(OpenCalculator(), nullptr);
  ASSERT_EQ(LoadCalculatorTokens(Infix("1 + 2", kFormFunctionOfX), u"f", 0, true), 1);
  CalculatorState* state = OpenCalculator();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->form, kFormFunctionOfX);
  EXPECT_EQ(state->name, u"f");
  EXPECT_TRUE(state->named);
  // The caret counts gaps between tokens: after the three tokens of "1 + 2" it stands at 3.
  EXPECT_EQ(state->selectionStart, 3u);
  EXPECT_EQ(state->selectionEnd, 3u);
  EXPECT_EQ(LoadCalculatorTokens(Infix("4"), u"", 0, false), 0) << "a second model while one is open";
  EXPECT_EQ(OpenCalculator()->tokens, Tokens("1 + 2"));

  InfixExpression out;
  // Starts false, so the true expected below must have been written by the call.
  bool named = false;
  EndCalculatorEdit(&out, &named);
  EXPECT_EQ(OpenCalculator(), nullptr);
  EXPECT_EQ(out.kind, kFormFunctionOfX);
  EXPECT_EQ(out.tokens, Tokens("1 + 2"));
  EXPECT_TRUE(named);
}

TEST_F(CalculatorModelTest, InsertingReplacesTheSelectionAndMovesTheCaret) {
  ASSERT_EQ(LoadCalculatorTokens(Infix("1 + 2 * 3"), u"", 0, false), 1);
  CalculatorState& state = *OpenCalculator();
  state.selectionStart = 5;  // "2 * 3" selected backwards from the end
  state.selectionEnd = 2;
  // Positions 2 to 5 cover "2 * 3", whichever end comes first. The new token goes in at the lower
  // end, 2, and the caret moves behind it to 3.
  InsertCalculatorToken(7);
  EXPECT_EQ(state.tokens, Tokens("1 + 7"));
  EXPECT_EQ(state.selectionStart, 3u);
  EXPECT_EQ(state.selectionEnd, 3u);
  state.selectionStart = state.selectionEnd = 0;
  // With both ends equal nothing is removed. At this level an opening bracket brings no closing
  // one with it.
  InsertCalculatorToken(token::kOpenBracket);
  EXPECT_EQ(state.tokens, Tokens("( 1 + 7"));
  EXPECT_EQ(state.selectionStart, 1u);
}

TEST_F(CalculatorModelTest, HandingBackClosesOnlyMissingBrackets) {
  struct Case {
    const char* typed;
    const char* handed;
  };
  const Case cases[] = {
      {"( 1 + sqrt 4", "( 1 + sqrt 4 ) )"},
      {"sin x ) * ( 2", "sin x ) * ( 2 )"},
      {"1 + 2", "1 + 2"},
      // Missing an operand is not a missing bracket: nothing is added.
      {"( 1 +", "( 1 +"},
  };
  // Functions open a bracket as well: "( 1 + sqrt 4" has two open and gets two, while "sin x ) * (
  // 2" has already closed the first and gets one.
  for (const Case& c : cases) {
    ASSERT_EQ(LoadCalculatorTokens(Infix(c.typed, kFormFunctionOfX), u"", 0, false), 1);
    InfixExpression out;
    EndCalculatorEdit(&out, nullptr);
    EXPECT_EQ(out.tokens, Tokens(c.handed)) << c.typed;
  }
}

TEST_F(CalculatorModelTest, EndingWithoutAnOutputDropsTheEdit) {
  ASSERT_EQ(LoadCalculatorTokens(Infix("5"), u"", 0, false), 1);
  InsertCalculatorToken(6);
  EndCalculatorEdit(nullptr, nullptr);
  EXPECT_EQ(OpenCalculator(), nullptr);
  InsertCalculatorToken(7);  // no model: nothing to insert into
  EXPECT_EQ(OpenCalculator(), nullptr);
}

}  // namespace
}  // namespace vgp::testing
