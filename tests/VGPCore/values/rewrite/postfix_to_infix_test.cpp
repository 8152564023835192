// Printing rewritten expressions back into infix tokens: numbers, units,
// brackets, operand order, and infix that compiles back to the same value.

#include "VGPCore/values/rewrite/postfix_to_infix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "VGPCore/values/rewrite/rewrite_driver.h"
#include "rewrite_fixtures.h"

namespace vgp {
namespace {

using testing::Postfix;
using testing::Tokens;

std::vector<ExpressionToken> Number(double v) {
  std::vector<ExpressionToken> out;
  AppendNumberTokens(v, out);
  return out;
}

struct NumberCase {
  double value;
  const char* tokens;
};

class NumberTokensTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTokensTest, WritesSevenSignificantDigits) {
  EXPECT_EQ(Number(GetParam().value), Tokens(GetParam().tokens)) << GetParam().value;
}

// Seven digits are the limit for plain notation: 1234567 is written out, while 12345678 is rounded
// to 1.234568 and scaled by a power of ten. The scaled form brings its own brackets, because it is
// a product and would otherwise be split by a power or division next to it. A plain negative
// number gets none here; the printer adds them where needed.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberTokensTest,
    ::testing::Values(NumberCase{0.123456789, "0.1234568"}, NumberCase{3, "3"}, NumberCase{-3, "- 3"},
                      NumberCase{2.5, "2.5"}, NumberCase{1234567, "1234567"}, NumberCase{1.5e-8, "( 1.5 * 10 ^ - 8 )"},
                      NumberCase{12345678, "( 1.234568 * 10 ^ 7 )"}, NumberCase{-2e21, "( - 2 * 10 ^ 21 )"},
                      NumberCase{1e100, "( 1 * 10 ^ 100 )"}, NumberCase{0.0001, "0.0001"}, NumberCase{0, "0"}));

// A value that is not finite writes no digits, so the infix around it never compiles.
TEST(NumberTokens, InfinityWritesNothingThatReadsAsANumber) {
  EXPECT_TRUE(Number(std::numeric_limits<double>::infinity()).empty());
  // The sign is written before the digits are found to be missing, so a lone minus remains.
  EXPECT_EQ(Number(-std::numeric_limits<double>::infinity()), Tokens("-"));
  EXPECT_TRUE(Number(std::nan("")).empty());
}

struct PrintCase {
  const char* postfix;
  const char* infix;
};

class PrintTest : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintTest, PrintsInfix) {
  const CompiledExpression c = Postfix(GetParam().postfix);
  // The form is set beforehand; the printer fills in the tokens.
  InfixExpression infix{kFormFunctionOfX, {}};
  ASSERT_EQ(PostfixToInfixExpression(c, SketchUnits{}, infix), 0);
  EXPECT_EQ(infix.tokens, Tokens(GetParam().infix)) << GetParam().postfix;
}

// Sums and products print their right operand first, at each level: in the second case x ^ 2 is
// the outer right operand, then 2 * x, then 1. Quotients and powers keep their order. A function
// token includes its opening bracket, so sin and F2 are followed only by a closing one. A negative
// base is bracketed, since - 2 ^ x would read as the negative of 2 ^ x, while a negative exponent
// needs no brackets.
INSTANTIATE_TEST_SUITE_P(
    Order, PrintTest,
    ::testing::Values(PrintCase{"x 2 ^ 3 *", "3 * x ^ 2"}, PrintCase{"1 x 2 * + x 2 ^ +", "x ^ 2 + 2 * x + 1"},
                      PrintCase{"x 1 + 2 *", "2 * ( 1 + x )"}, PrintCase{"x 2 * 1 +", "1 + 2 * x"},
                      PrintCase{"x 1 + x 2 + /", "( 1 + x ) / ( 2 + x )"}, PrintCase{"x 2 / 3 *", "3 * ( x / 2 )"},
                      PrintCase{"x 2 ^ 3 /", "x ^ 2 / 3"}, PrintCase{"x 1 + ()", "( 1 + x )"},
                      PrintCase{"x 1 + sin", "sin 1 + x )"}, PrintCase{"x F2", "F2 x )"}, PrintCase{"P1 x *", "x * P1"},
                      PrintCase{"pi x * e +", "e + x * pi"}, PrintCase{"x -2 ^", "x ^ - 2"},
                      PrintCase{"-2 x ^", "( - 2 ) ^ x"}, PrintCase{"-0.5 x 2 ^ ^", "( - 0.5 ) ^ x ^ 2"},
                      PrintCase{"x -1 *", "- 1 * x"}, PrintCase{"x 3 - 2 *", "2 * ( 3 - x )"}));

TEST(PrintTest, ApproximateStartReadsAsCentralDifference) {
  CompiledExpression c;
  ASSERT_EQ(CopyCompiledExpression(ApproximateStartRecord(), c), 0);
  InfixExpression infix{kFormFunctionOfX, {}};
  ASSERT_EQ(PostfixToInfixExpression(c, SketchUnits{}, infix), 0);
  // F0 opens its own bracket, so of the two closing brackets in a row the first ends the call and
  // the second the difference. The divisor 0.01 is the distance between the two sample points: for
  // a square at x = 1 it gives (1.010025 - 0.990025) / 0.01 = 2.
  EXPECT_EQ(infix.tokens, Tokens("( F0 x + 0.005 ) - F0 x - 0.005 ) ) / 0.01"));
}

TEST(PrintTest, UnitsAreThoseOfTheSketch) {
  SketchUnits units;
  units.distanceUnit = kDistanceCentimetres;
  units.angleUnit = kAngleDegrees;
  CompiledExpression c = Postfix("d:1 a:2 +");
  // Constants are held in pixels and radians whatever the sketch shows, and the printer converts
  // them: this one is 3 cm, the next pi / 6 or 30 degrees.
  c.constants[1] = 3 * units.pixelsPerUnit[1];
  c.constants[2] = kExpressionPi / 6;
  InfixExpression infix;
  ASSERT_EQ(PostfixToInfixExpression(c, units, infix), 0);
  // Degrees are written with the unit token 0x102.
  EXPECT_EQ(infix.tokens, Tokens("30 ddeg + 3 cm"));

  // The compiled expression stays as it was and only the units change, so the same length now
  // prints as 3 / 2.54 = 1.181102 inches.
  units.angleUnit = kAngleRadians;
  units.distanceUnit = kDistanceInches;
  ASSERT_EQ(PostfixToInfixExpression(c, units, infix), 0);
  EXPECT_EQ(infix.tokens, Tokens("0.5235988 rad + 1.181102 in"));
}

// What the printer writes compiles back to an expression of the same value.
TEST(PrintTest, PrintedInfixCompilesToTheSameValue) {
  // Sums and differences print their right operand first, so a difference
  // reads back reversed; the rules leave none in their results.
  const char* const cases[] = {"x 2 ^ 3 *",     "-2 x ^",       "x 1 + x 2 + /", "1.5e-8 x * 1 +",
                               "x sin 2 ^ x /", "-0.5 x 2 ^ ^", "x -1 * 2 ^"};
  for (const char* text : cases) {
    const CompiledExpression c = Postfix(text);
    InfixExpression infix{kFormFunctionOfX, {}};
    ASSERT_EQ(PostfixToInfixExpression(c, SketchUnits{}, infix), 0);
    CompiledExpression back;
    CompiledParents newParents;
    ASSERT_EQ(CompileExpression(infix, CompileRequest{}, back, newParents).result, kCompileOk) << text;
    testing::FakeParents none;
    // Whole numbers, because a negative base such as -2 has no real value at most fractional
    // powers; 0 and -2 are left out as they would divide by zero.
    for (double x : {2.0, 3.0, -1.0}) {
      double a = 0;
      double b = 0;
      ASSERT_TRUE(EvaluateExpression(c, none, &x, SketchUnits{}, &a)) << text;
      ASSERT_TRUE(EvaluateExpression(back, none, &x, SketchUnits{}, &b)) << text;
      // Printing keeps seven digits, hence the relative tolerance. At x = -1 the quotient (1 + x)
      // / (2 + x) is 0 and so is the tolerance, so there the two must agree exactly.
      EXPECT_NEAR(a, b, 1e-6 * std::fabs(a)) << text << " at " << x;
    }
  }
}

// The first argument is the operator inside, the second the one around it, with 0 for none. A
// product under a division needs brackets because 12 / (2 * 3) is 2 while 12 / 2 * 3 is 18. A
// power under a minus sign needs none, as the power binds first.
TEST(PrintTest, BracketsFollowThePrecedenceTable) {
  EXPECT_FALSE(InfixNeedsBrackets(token::kAdd, 0));
  EXPECT_FALSE(InfixNeedsBrackets(token::kAdd, token::kAdd));
  EXPECT_TRUE(InfixNeedsBrackets(token::kAdd, token::kMultiply));
  EXPECT_FALSE(InfixNeedsBrackets(token::kMultiply, token::kAdd));
  EXPECT_TRUE(InfixNeedsBrackets(token::kMultiply, token::kDivide));
  EXPECT_TRUE(InfixNeedsBrackets(token::kDivide, token::kMultiply));
  EXPECT_FALSE(InfixNeedsBrackets(token::kPower, token::kMultiply));
  EXPECT_TRUE(InfixNeedsBrackets(token::kMultiply, token::kPower));
  EXPECT_FALSE(InfixNeedsBrackets(token::kPower, token::kNegate));
  EXPECT_TRUE(InfixNeedsBrackets(token::kAdd, token::kNegate));
}

}  // namespace
}  // namespace vgp
