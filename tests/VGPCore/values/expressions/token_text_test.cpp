// The text of expression tokens: characters, operators, functions, variable names and their exchange names.

#include "VGPCore/values/expressions/token_text.h"

#include <gtest/gtest.h>

#include "expression_fixtures.h"

namespace vgp {
namespace {

// Compares the text functions for tokens with fixed strings, one call at a time. GetInfixTokenText
// returns the text and also reports through a pointer whether it is a letter; the first test
// reuses one flag, so the order of its checks matters. Exchange names are checked singly and then
// over their whole table.
TEST(TokenTextTest, CharactersOperatorsAndFunctions) {
  // Starts true so that the next call is seen to write false, not just leave the flag alone.
  bool letter = true;
  EXPECT_EQ(GetInfixTokenText(7, &letter, false), u"7");
  EXPECT_FALSE(letter);
  EXPECT_EQ(GetInfixTokenText(token::kPoint, &letter, false, u','), u",");
  EXPECT_EQ(GetInfixTokenText(token::kOpenBracket, &letter, false), u"(");
  EXPECT_EQ(GetInfixTokenText(token::kPi, &letter, false), u"π");
  EXPECT_TRUE(letter);
  EXPECT_EQ(GetInfixTokenText(token::kE, &letter, false), u"e");
  EXPECT_TRUE(letter);
  // The variable's text is the form's own name, which the caller supplies.
  EXPECT_EQ(GetInfixTokenText(token::kVariable, &letter, false), u"");
  EXPECT_FALSE(letter);
  // The flag pointer may be null when the caller does not need the answer.
  EXPECT_EQ(GetInfixTokenText(token::kPower, nullptr, false), u"^");
  EXPECT_EQ(GetInfixTokenText(token::kNegate, nullptr, false), u"-");
  EXPECT_EQ(GetInfixTokenText(token::kArcsin, nullptr, false), u"Arcsin");
  // With the third argument true a function's name ends in its opening bracket; Arcsin above, with
  // false, has none.
  EXPECT_EQ(GetInfixTokenText(token::kTrunc, nullptr, true), u"trunc(");
  EXPECT_EQ(GetInfixTokenText(token::kParentValue + 2, nullptr, true), u"");
  EXPECT_EQ(GetInfixTokenText(token::kDerivative, nullptr, true), u"");
}

TEST(TokenTextTest, FormVariableNames) {
  std::u16string variable;
  std::u16string result;
  GetFormVariableNames(&variable, kFormFunctionOfX, &result);
  EXPECT_EQ(variable, u"x");
  EXPECT_EQ(result, u"y");
  GetFormVariableNames(&variable, kFormPolarOfTheta, &result);
  EXPECT_EQ(variable, u"θ");
  EXPECT_EQ(result, u"r");
  GetFormVariableNames(nullptr, kFormPolarOfRadius, &result);
  EXPECT_EQ(result, u"θ");
  // The empty text also shows that the θ left by the earlier call is overwritten.
  GetFormVariableNames(&variable, kFormCalculation, nullptr);
  EXPECT_EQ(variable, u"");
}

TEST(TokenTextTest, TextHasOperator) {
  EXPECT_FALSE(TextHasOperator(u"AB"));
  EXPECT_FALSE(TextHasOperator(u""));
  EXPECT_TRUE(TextHasOperator(u"m∠ABC + 1"));
  EXPECT_TRUE(TextHasOperator(u"a-b"));
  EXPECT_TRUE(TextHasOperator(u"x^2"));
  EXPECT_TRUE(TextHasOperator(u"2*a"));
  EXPECT_TRUE(TextHasOperator(u"a/b"));
  // A space alone counts as an operator.
  EXPECT_TRUE(TextHasOperator(u"a b"));
}

TEST(TokenTextTest, ExchangeNames) {
  EXPECT_EQ(ExchangeNameOf(token::kNegate), "!");
  EXPECT_EQ(ExchangeNameOf(token::kSubtract), "-");
  EXPECT_EQ(ExchangeNameOf(token::kRound), "@rond");
  EXPECT_EQ(ExchangeNameOf(token::kLn), "@ln__");
  EXPECT_EQ(ExchangeNameOf(token::kBracketMarker), "");
  for (const TokenExchangeName& entry : kTokenExchangeNames) {
    // Function names are exactly five characters, filled up with underscores where short, as in
    // @ln__; the other names are one character.
    std::size_t expected = token::ClassOf(entry.token) == token::kFunctionClass ? 5u : 1u;
    EXPECT_EQ(entry.name.size(), expected) << entry.name;
  }
}

}  // namespace
}  // namespace vgp
