// Typing names into the calculator: case-sensitive completion against the
// functions, pi, the variable, the units and the keypad's characters.

#include "VGPCore/interaction/calculator/calculator_typing.h"

#include "VGPCore/interaction/calculator/calculator_display.h"
#include "calculator_fixture.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

using CalculatorTypingTest = CalculatorTest;

// Types the characters; answers the tokens inserted, in order.
std::vector<ExpressionToken> Type(std::u16string_view text) {
  std::vector<ExpressionToken> inserted;
  for (char16_t c : text) {
    ExpressionToken t = 0xFFFF;
    if (TypeCalculatorCharacter(c, nullptr, &t)) inserted.push_back(t);
  }
  return inserted;
}

TEST_F(CalculatorTypingTest, TheLetterSOffersThreeFunctionsAndSIInsertsTheSine) {
  CalculatorState& state = Load("");
  std::array<CalculatorCandidate, 4> found;
  ASSERT_EQ(FindCalculatorCandidates(u"s", found.data(), found.size()), 3u);
  EXPECT_EQ(found[0].text, u"sin");
  EXPECT_EQ(found[1].text, u"sqrt");
  EXPECT_EQ(found[2].text, u"sgn");
  EXPECT_EQ(found[2].token, token::kSgn);

  EXPECT_TRUE(Type(u"s").empty());
  EXPECT_EQ(state.typed, u"s");
  EXPECT_EQ(state.completionCount, 3u);
  EXPECT_EQ(Type(u"i"), std::vector<ExpressionToken>{token::kSin});
  EXPECT_EQ(Now(), Tokens("sin )")) << "at the end the bracket comes too";
  EXPECT_EQ(state.selectionStart, 1u);
  EXPECT_TRUE(state.typed.empty());
  EXPECT_EQ(state.completionCount, 0u);
  EXPECT_TRUE(platform.beeps.empty());
}

TEST_F(CalculatorTypingTest, NamesAreComparedCaseSensitively) {
  struct Case {
    uint32_t form;
    const char* before;
    std::u16string typed;
    const char* after;
  };
  const Case cases[] = {
      {kFormCalculation, "", u"a", "abs )"},
      {kFormCalculation, "", u"Arct", "Arctan )"},
      {kFormCalculation, "", u"p", "pi"},
      {kFormCalculation, "", u"P", "pi"},
      {kFormCalculation, "", u"e", "e"},
      {kFormCalculation, "", u"12.5", "12.5"},
      {kFormCalculation, "2", u"*(", "2 * ( )"},
      {kFormCalculation, "", u"-", "-"},
      {kFormFunctionOfX, "", u"x", "x"},
      {kFormFunctionOfX, "2", u"^x", "2 ^ x"},
      {kFormPolarOfTheta, "", u"\u03B8", "x"},
      {kFormPolarOfTheta, "", u"th", "x"},
      {kFormPolarOfTheta, "", u"T", "x"},
      // The distance and angle unit names of the sketch's texts.
      {kFormCalculation, "3", u"\u5398", "3 cm"},
      {kFormCalculation, "3", u"\u5EA6", "3 deg"},
  };
  for (const Case& c : cases) {
    Load(c.before, c.form);
    Type(c.typed);
    EXPECT_EQ(Now(), Tokens(c.after)) << c.before << " typed " << std::string(c.typed.begin(), c.typed.end());
    EXPECT_TRUE(platform.beeps.empty()) << c.after;
    EndCalculatorEdit(nullptr, nullptr);
  }
}

// A name typed in full gives the function it spells, whatever letter made it
// the only candidate: the letters after that spell it out and start nothing
// else, and what is typed next goes into its brackets.
TEST_F(CalculatorTypingTest, EveryFunctionNameTypedInFullGivesThatFunction) {
  for (int i = 0; i < token::kFunctionCount; ++i) {
    const std::u16string name = GetListString(14, i);
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    ASSERT_FALSE(name.empty());
    Load("");
    Type(name + u"2");
    const auto function = static_cast<ExpressionToken>(token::kSin + i);
    EXPECT_EQ(Now(), (std::vector<ExpressionToken>{function, 2, token::kCloseBracket}));
    EXPECT_EQ(OpenCalculator()->selectionStart, 2u) << "the caret stays inside the brackets";
    EXPECT_TRUE(platform.beeps.empty());
    EndCalculatorEdit(nullptr, nullptr);
  }
}

TEST_F(CalculatorTypingTest, NamesSpelledOutOneAfterAnotherGiveEachTheirOwnToken) {
  struct Case {
    uint32_t form;
    std::u16string typed;
    const char* after;
  };
  const Case cases[] = {
      {kFormCalculation, u"trunccos", "trunc cos ) )"},
      {kFormCalculation, u"sqrtsqrt9", "sqrt sqrt 9 ) )"},
      {kFormCalculation, u"pi*2", "pi * 2"},
      {kFormCalculation, u"Pi+1", "pi + 1"},
      {kFormPolarOfTheta, u"theta+1", "x + 1"},
      {kFormCalculation, u"abs3", "abs 3 )"},
      // A letter that does not go on with the name starts a new one.
      {kFormCalculation, u"sqs", "sqrt )"},
  };
  for (const Case& c : cases) {
    Load("", c.form);
    Type(c.typed);
    EXPECT_EQ(Now(), Tokens(c.after)) << std::string(c.typed.begin(), c.typed.end());
    EndCalculatorEdit(nullptr, nullptr);
  }
  // A caret move ends the spelling: the same letter then starts a name.
  Load("");
  Type(u"sq");
  MoveCalculatorCaret(2, false, nullptr);
  MoveCalculatorCaret(3, false, nullptr);
  EXPECT_EQ(Type(u"r"), Tokens("round")) << "r alone names round";
  ASSERT_GE(Now().size(), 2u);
  EXPECT_EQ(Now()[1], Tokens("round")[0]);
  EndCalculatorEdit(nullptr, nullptr);
}

TEST_F(CalculatorTypingTest, WhatTheKeypadRefusesCannotBeTypedEither) {
  struct Case {
    const char* before;
    std::u16string typed;
  };
  const Case cases[] = {
      {"", u"S"},          // no name starts with a capital S
      {"", u"*"},          // no operand yet
      {"", u")"},          // nothing to close
      {"2 +", u"\u5398"},  // a unit needs a number
      {"", u"x"},          // a calculation has no variable
      {"pi", u"4"},        // a digit cannot follow pi
  };
  for (const Case& c : cases) {
    Load(c.before);
    platform.beeps.clear();
    EXPECT_TRUE(Type(c.typed).empty()) << c.before;
    EXPECT_EQ(Now(), Tokens(c.before)) << c.before;
    EXPECT_EQ(platform.beeps, std::vector<unsigned>{0}) << c.before;
    EndCalculatorEdit(nullptr, nullptr);
  }
}

TEST_F(CalculatorTypingTest, ANameThatLeadsNowhereIsDroppedAndTheCharacterTriedAlone) {
  CalculatorState& state = Load("");
  Type(u"s");
  EXPECT_EQ(Type(u"1"), std::vector<ExpressionToken>{1});
  EXPECT_TRUE(state.typed.empty());
  EXPECT_EQ(Now(), Tokens("1"));
  EXPECT_TRUE(platform.beeps.empty());

  Type(u"s");
  EXPECT_TRUE(Type(u"\t").empty()) << "three candidates are left: Tab cannot choose";
  EXPECT_EQ(platform.beeps.size(), 1u);
  EXPECT_TRUE(state.typed.empty());
}

TEST_F(CalculatorTypingTest, TheCompletionListIsDueAfterAQuarterSecond) {
  CalculatorState& state = Load("");
  platform.tickCount = 10'000;
  state.previewRefresh = false;
  Type(u"s");
  platform.tickCount = 10'249;
  EXPECT_FALSE(TickCalculator(nullptr));
  EXPECT_FALSE(state.completionShown);
  platform.tickCount = 10'250;
  EXPECT_TRUE(TickCalculator(nullptr));
  EXPECT_TRUE(state.completionShown);
  Type(u"q");
  EXPECT_FALSE(state.completionShown) << "inserting sqrt ends the completion";
  EXPECT_EQ(Now(), Tokens("sqrt )"));
}

}  // namespace
}  // namespace vgp::testing
