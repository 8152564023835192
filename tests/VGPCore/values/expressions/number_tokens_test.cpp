// Number tokens: parsing numbers, implicit multiplication, and writing values back as tokens that compile to them.

#include "VGPCore/values/expressions/number_tokens.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

#include "VGPCore/values/expressions/implicit_multiplication.h"
#include "expression_fixtures.h"

namespace vgp {
namespace {

using testing::Infix;
using testing::Tokens;

// One row of the parse table. `length` counts tokens taken from the front, not words: "12" is one
// word but two tokens. Rows with `read` false carry zeros in the remaining fields, which the test
// does not compare.
struct NumberCase {
  const char* tokens;
  bool read;
  std::uint32_t length;
  double value;
  ExpressionToken tokenClass;
  bool piOrE;
};

// Named by its expression in test listings.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.tokens << '"'; }

class ParseNumberTest : public ::testing::TestWithParam<NumberCase> {};

// Values are compared exactly, so the expected numbers must be computed with the same constants
// and factors as the parser's; a more precise pi or degree factor in a row would fail.
TEST_P(ParseNumberTest, ReadsTheNumber) {
  const NumberCase& c = GetParam();
  NumberTokens n = ParseNumberTokens(Tokens(c.tokens));
  EXPECT_EQ(n.read, c.read) << c.tokens;
  if (!c.read) return;
  EXPECT_EQ(n.length, c.length) << c.tokens;
  EXPECT_EQ(n.value, c.value) << c.tokens;
  EXPECT_EQ(n.tokenClass, c.tokenClass) << c.tokens;
  EXPECT_EQ(n.piOrE, c.piOrE) << c.tokens;
}

// The rows fix where a number ends: at an operator, at a second point ("1.5.2" stops after 3
// tokens) or at a following constant ("2 pi" reads just the 2). A leading sign and a trailing unit
// belong to the number and count in its length, so "- 2 cm" has length 3 and the value -192 /
// 2.54. A point with no digit on either side is no number.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseNumberTest,
    ::testing::Values(NumberCase{"12", true, 2, 12.0, token::kConstant, false},
                      NumberCase{"12.25 + 1", true, 5, 12.25, token::kConstant, false},
                      NumberCase{".5", true, 2, 0.5, token::kConstant, false},
                      NumberCase{"5.", true, 2, 5.0, token::kConstant, false},
                      NumberCase{"1.5.2", true, 3, 1.5, token::kConstant, false},
                      NumberCase{".", false, 0, 0, 0, false}, NumberCase{". pi", false, 0, 0, 0, false},
                      NumberCase{"+ 2", false, 0, 0, 0, false},
                      NumberCase{"- 2", true, 2, -2.0, token::kConstant, false},
                      NumberCase{"neg 2.5", true, 4, -2.5, token::kConstant, false},
                      NumberCase{"- 0", true, 2, 0.0, token::kConstant, false},
                      NumberCase{"pi", true, 1, 3.1415926535898, token::kConstant, true},
                      NumberCase{"- e", true, 2, -2.7182818284591, token::kConstant, true},
                      NumberCase{"2 pi", true, 1, 2.0, token::kConstant, false},
                      NumberCase{"pi pi", true, 1, 3.1415926535898, token::kConstant, true},
                      NumberCase{"180 deg", true, 4, 180 * 0.017453292519943334, token::kAngleConstant, false},
                      NumberCase{"180 ddeg", true, 4, 180 * 0.017453292519943334, token::kAngleConstant, false},
                      NumberCase{"2 rad", true, 2, 2.0, token::kAngleConstant, false},
                      NumberCase{"7 px", true, 2, 7.0, token::kDistanceConstant, false},
                      NumberCase{"1 in", true, 2, 96.0, token::kDistanceConstant, false},
                      NumberCase{"- 2 cm", true, 3, -2 * 96.0 / 2.54, token::kDistanceConstant, false},
                      NumberCase{"pi deg", true, 2, 3.1415926535898 * 0.017453292519943334, token::kAngleConstant,
                                 true}));

// The table row "- 0" cannot catch a negative zero, because -0.0 == 0.0 holds; the sign bit has to
// be looked at directly.
TEST(ParseNumberTest, NoNegativeZero) {
  NumberTokens n = ParseNumberTokens(Tokens("- 0.0"));
  ASSERT_TRUE(n.read);
  EXPECT_FALSE(std::signbit(n.value));
}

// Digit accumulation: the integer part digit by digit, the fraction as its digits
// over a power of ten; 0.3 is the nearest double, not 3 times 0.1.
TEST(ParseNumberTest, AccumulatesDigits) {
  EXPECT_EQ(ParseNumberTokens(Tokens("0.3")).value, 0.3);
  // 125 / 1000 and the sum are exact in a double, so no rounding may show here.
  EXPECT_EQ(ParseNumberTokens(Tokens("123456789.125")).value, 123456789.125);
  EXPECT_EQ(ParseNumberTokens(Tokens("0.000001")).value, 1e-6);
}

TEST(ParseNumberTest, KeepsThirtyEightFractionDigits) {
  // 37 zeros, then 1 (the 38th digit), then 99 that are read and ignored.
  std::string text = "0." + std::string(37, '0') + "199";
  NumberTokens n = ParseNumberTokens(Tokens(text));
  ASSERT_TRUE(n.read);
  // The text is 42 characters and gives one token each, so the digits past the 38th still have to
  // be consumed though they add nothing to the value.
  EXPECT_EQ(n.length, text.size());
  EXPECT_EQ(n.value, 1.0 / 1e38);

  // 40 fraction digits; the trailing 99 must leave the value equal to that of the first 38 digits.
  std::string forty = "0.1234567890123456789012345678901234567899";
  EXPECT_EQ(ParseNumberTokens(Tokens(forty)).value,
            ParseNumberTokens(Tokens("0.12345678901234567890123456789012345678")).value);
}

// An inch is 96 pixels with the default units, as in the table's "1 in" row; at a resolution of 72
// the same token gives 2 * 72 = 144.
TEST(ParseNumberTest, DistanceFactorFollowsTheResolution) {
  SketchUnits units;
  units.pixelsPerUnit = SketchUnits::PixelsPerUnitAt(72.0);
  EXPECT_EQ(ParseNumberTokens(Tokens("2 in"), units).value, 144.0);
}

// The raw token 0x203 ends the number instead of making the read fail: the 2 stays a plain
// constant of length 1, and the token is left for whoever reads on.
TEST(ParseNumberTest, UnitTokenBeyondTheUnitsIsNotAUnit) {
  NumberTokens n = ParseNumberTokens(Tokens("2 #203"));
  ASSERT_TRUE(n.read);
  EXPECT_EQ(n.length, 1u);
  EXPECT_EQ(n.tokenClass, token::kConstant);
}

// `inserted` is the count the call returns; `after` is the token list it leaves in the expression,
// which is edited in place.
struct ImplicitCase {
  const char* before;
  const char* after;
  std::size_t inserted;
};

// Named by its expression in test listings.
void PrintTo(const ImplicitCase& c, std::ostream* os) { *os << '"' << c.before << '"'; }

class ImplicitMultiplicationTest : public ::testing::TestWithParam<ImplicitCase> {};

TEST_P(ImplicitMultiplicationTest, InsertsAfterNumbers) {
  const ImplicitCase& c = GetParam();
  InfixExpression infix = Infix(c.before, kFormFunctionOfX);
  EXPECT_EQ(InsertImplicitMultiplication(infix), c.inserted);
  EXPECT_EQ(infix.tokens, Tokens(c.after)) << c.before;
}

// A multiplication goes in only behind a written number that an operand follows, and behind its
// unit if it has one: "30 deg sin x )" becomes "30 deg * sin x )". Nothing is inserted after pi,
// x, a closing bracket or a parent value, so "2 sin x ) P0 F1 x )" gains one token, not three.
INSTANTIATE_TEST_SUITE_P(Insertion, ImplicitMultiplicationTest,
                         ::testing::Values(ImplicitCase{"2 x", "2 * x", 1}, ImplicitCase{"12 ( x )", "12 * ( x )", 1},
                                           ImplicitCase{"3 - 2.5 x", "3 - 2.5 * x", 1},
                                           ImplicitCase{"2 pi + 3 e", "2 * pi + 3 * e", 2},
                                           ImplicitCase{"2 sin x ) P0 F1 x )", "2 * sin x ) P0 F1 x )", 1},
                                           ImplicitCase{"4 P0 + 5 F1 x )", "4 * P0 + 5 * F1 x )", 2},
                                           ImplicitCase{"30 deg sin x )", "30 deg * sin x )", 1},
                                           ImplicitCase{"pi x", "pi x", 0}, ImplicitCase{"x 2", "x 2", 0},
                                           ImplicitCase{"2 + 3", "2 + 3", 0}));

// Compiles the text once untouched and once with the multiplications written out. Equal postfix
// tokens show that insertion does not change how the compiler groups the expression.
TEST(ImplicitMultiplicationTest, InsertedFormCompilesAsTheCompilerInfersIt) {
  InfixExpression infix = Infix("2 x + 3 ( x - 1 )", kFormFunctionOfX);
  testing::Compiled implied = testing::Compile("2 x + 3 ( x - 1 )", kFormFunctionOfX);
  InsertImplicitMultiplication(infix);
  CompileRequest request;
  CompiledExpression out;
  CompiledParents parents;
  ASSERT_EQ(CompileExpression(infix, request, out, parents).result, kCompileOk);
  EXPECT_EQ(out.tokens, implied.compiled.tokens);
}

// A parameter's value written as tokens reads back as the same number.
TEST(NumberToInfixTokensTest, WrittenValuesCompileBackToThemselves) {
  // Covers zero, both signs, fractions without a finite binary or decimal form, and magnitudes
  // near the ends of the double range, where the power of ten must neither overflow nor vanish.
  const double values[] = {0.0,
                           1.0,
                           -1.0,
                           1.5,
                           -2.25,
                           100.0,
                           0.1,
                           1e-3,
                           1.25e-5,
                           -3.5e-12,
                           1e16,
                           1.234e20,
                           123456.75,
                           2.0 / 3.0,
                           -1e-300,
                           1.7e308,
                           3.1415926535897931};
  for (double v : values) {
    InfixExpression infix;
    ASSERT_TRUE(NumberToInfixTokens(39, kGenusNumberParameter, v, SketchUnits{}, infix)) << v;
    EXPECT_EQ(infix.kind, kFormCalculation);
    CompiledExpression out;
    CompiledParents parents;
    ASSERT_EQ(CompileExpression(infix, CompileRequest{}, out, parents).result, kCompileOk) << v;
    double back = 0;
    ASSERT_TRUE(EvaluateExpression(out, testing::FakeParents{}, nullptr, SketchUnits{}, &back)) << v;
    // The tolerance is relative, a few units in the last place, since multiplying by a power of
    // ten may round. For 0.0 it is zero, so zero must come back exactly.
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-15) << v;
  }
}

// One expression is reused throughout, so each successful call must replace the earlier tokens
// rather than append to them.
TEST(NumberToInfixTokensTest, WritesDigitsUnitAndPowerOfTen) {
  SketchUnits units;
  units.angleUnit = kAngleDegrees;
  units.distanceUnit = kDistanceCentimetres;
  InfixExpression infix;
  ASSERT_TRUE(NumberToInfixTokens(39, kGenusNumberParameter, -2.5, units, infix));
  EXPECT_EQ(infix.tokens, Tokens("- 2.5"));
  // The value is taken to be in the sketch's unit already: 30 is written as "30 deg" with no
  // conversion from radians.
  ASSERT_TRUE(NumberToInfixTokens(39, kGenusAngleParameter, 30, units, infix));
  EXPECT_EQ(infix.tokens, Tokens("30 deg"));
  ASSERT_TRUE(NumberToInfixTokens(39, kGenusDistanceParameter, 1.5e-7, units, infix));
  // The unit stands directly behind the digits, where the number parser looks for it, and the
  // power of ten follows as a separate plain factor.
  EXPECT_EQ(infix.tokens, Tokens("1.5 cm * 10 ^ - 7"));
  ASSERT_TRUE(NumberToInfixTokens(39, kGenusNumberParameter, 2e21, units, infix));
  EXPECT_EQ(infix.tokens, Tokens("2 * 10 ^ 21"));
  // Negative zero is written without a sign.
  ASSERT_TRUE(NumberToInfixTokens(39, kGenusNumberParameter, -0.0, units, infix));
  EXPECT_EQ(infix.tokens, Tokens("0"));
}

// Room is measured against the full 17-character digit text plus 5 more tokens, not against the
// shortened result: 1.5 ends up as three tokens, yet 21 is refused and 22 accepted. A refused call
// must leave the old definition, here "7", untouched.
TEST(NumberToInfixTokensTest, RefusesWhatDoesNotFit) {
  InfixExpression infix = Infix("7");
  // "1.500000000000000" is 17 characters: 22 tokens of room are needed.
  EXPECT_FALSE(NumberToInfixTokens(21, kGenusNumberParameter, 1.5, SketchUnits{}, infix));
  EXPECT_EQ(infix.tokens, Tokens("7"));
  EXPECT_TRUE(NumberToInfixTokens(22, kGenusNumberParameter, 1.5, SketchUnits{}, infix));
}

// Infinite and not-a-number values have no token form; the definition stays as it was.
TEST(NumberToInfixTokensTest, RefusesValuesWithoutAWrittenForm) {
  const double values[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  for (double v : values) {
    InfixExpression infix = Infix("7");
    // With room for 1000 tokens, the refusal can come from the value alone and not from lack of
    // space.
    EXPECT_FALSE(NumberToInfixTokens(1000, kGenusNumberParameter, v, SketchUnits{}, infix));
    EXPECT_EQ(infix.tokens, Tokens("7"));
  }
}

}  // namespace
}  // namespace vgp
