// The keypad's nine flags: what may follow the tokens before the caret, the
// caret's place and whether the expression can be accepted.

#include "VGPCore/interaction/calculator/calculator_key_states.h"

#include "VGPCore/interaction/calculator/calculator_editing.h"
#include "calculator_fixture.h"

namespace vgp::testing {
namespace {

using CalculatorKeyStatesTest = CalculatorTest;

// Flags as letters in key order: digits, point, operators, minus, closing
// bracket, values, units, caret not at the start, acceptable.
std::string Letters(const CalculatorKeyStates& keys) {
  std::string s;
  for (bool k : keys) s += k ? 'T' : 'F';
  return s;
}

TEST_F(CalculatorKeyStatesTest, TheGroupsOfferOnlyWhatCanStillMakeAnExpression) {
  struct Case {
    const char* tokens;
    uint32_t form;
    size_t caret;
    const char* flags;
  };
  const Case cases[] = {
      {"", kFormCalculation, 0, "TTFTFTFFF"},
      {"2 +", kFormCalculation, 2, "TTFTFTFTF"},
      {"2", kFormCalculation, 1, "TTTTFTTTT"},
      // A missing bracket leaves the expression acceptable.
      {"( 2", kFormCalculation, 2, "TTTTTTTTT"},
      {"x", kFormFunctionOfX, 1, "FFTTFFFTT"},
      // A calculation has no variable: the error lies before the caret.
      {"x", kFormCalculation, 1, "TTTTTTTTF"},
      // The tokens after the caret do not decide the keypad, only acceptance.
      {"2 + 3", kFormCalculation, 2, "TTFTFTFTT"},
      {"2 + 3", kFormCalculation, 0, "TTFTFTFFT"},
      // Broken before the caret: nothing after it can be judged.
      {"2 ) 4", kFormCalculation, 3, "TTTTTTTTF"},
      {"2 + + 4", kFormCalculation, 4, "TTTTTTTTF"},
      // Broken after the caret: the prefix still decides.
      {"2 + + 4", kFormCalculation, 1, "TTTTFTTTF"},
  };
  for (const Case& c : cases) {
    Load(c.tokens, c.form);
    Caret(c.caret);
    CalculatorKeyStates keys{};
    bool values = false;
    GetCalculatorKeyStates(&keys, &values);
    EXPECT_EQ(Letters(keys), c.flags) << c.tokens << " caret " << c.caret;
    EXPECT_EQ(values, keys[kCalculatorValues]) << c.tokens;
    EndCalculatorEdit(nullptr, nullptr);
  }
}

TEST_F(CalculatorKeyStatesTest, TheErrorPositionIsWhereTheWholeExpressionStops) {
  struct Case {
    const char* tokens;
    int32_t result;
    int32_t position;
  };
  const Case cases[] = {
      {"1 + 2", 0, 3}, {"( 1 + 2", 1, 4}, {"1 + + 2", 4, 2}, {"1 +", 3, 2}, {"1 ) + 2", 2, 1}, {"", 6, 0},
  };
  for (const Case& c : cases) {
    CalculatorState& state = Load(c.tokens);
    EXPECT_EQ(state.compileResult, c.result) << c.tokens;
    EXPECT_EQ(state.errorPosition, c.position) << c.tokens;
    EndCalculatorEdit(nullptr, nullptr);
  }
}

TEST_F(CalculatorKeyStatesTest, TheChangedFlagIsRaisedByChangesAndClearedByReading) {
  Load("1 + 23");
  CalculatorKeyStates keys{};
  EXPECT_TRUE(GetCalculatorKeyStates(&keys, nullptr)) << "a loaded calculator refreshes its keypad";
  EXPECT_FALSE(GetCalculatorKeyStates(&keys, nullptr));
  MoveCalculatorCaret(kCalculatorLeft, false, nullptr);  // inside the 23: the same groups
  EXPECT_FALSE(GetCalculatorKeyStates(&keys, nullptr));
  MoveCalculatorCaret(kCalculatorLeft, false, nullptr);  // after the +: no operator
  EXPECT_TRUE(GetCalculatorKeyStates(&keys, nullptr));
  EXPECT_FALSE(keys[kCalculatorOperators]);
  EXPECT_FALSE(GetCalculatorKeyStates(nullptr, nullptr));
}

TEST_F(CalculatorKeyStatesTest, WithoutACalculatorEveryFlagIsOff) {
  CalculatorKeyStates keys;
  keys.fill(true);
  bool values = true;
  EXPECT_FALSE(GetCalculatorKeyStates(&keys, &values));
  EXPECT_EQ(Letters(keys), "FFFFFFFFF");
  EXPECT_FALSE(values);
}

}  // namespace
}  // namespace vgp::testing
