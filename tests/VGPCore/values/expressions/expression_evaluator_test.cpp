// Evaluating compiled expressions: arithmetic, odd roots, every function, angle units, parents, calls and bad programs.

#include "VGPCore/values/expressions/expression_evaluator.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <optional>

#include "expression_fixtures.h"

namespace vgp {
namespace {

using testing::FakeParents;

// The value of a calculation or of a function at x; nothing when evaluation fails.
std::optional<double> Evaluate(const std::string& text, std::optional<double> x = std::nullopt, SketchUnits units = {},
                               const FakeParents* parents = nullptr) {
  FakeParents none;
  const FakeParents& list = parents ? *parents : none;
  testing::Compiled c = testing::Compile(text, x ? kFormFunctionOfX : kFormCalculation, &list, units);
  if (c.outcome.result != kCompileOk) throw std::runtime_error("does not compile: " + text);
  double result = -12345.0;
  double argument = x.value_or(0.0);
  if (!EvaluateExpression(c.compiled, list, x ? &argument : nullptr, units, &result)) {
    EXPECT_EQ(result, -12345.0) << "a failed evaluation must leave the result alone";
    return std::nullopt;
  }
  return result;
}

SketchUnits Degrees() {
  SketchUnits u;
  u.angleUnit = kAngleDegrees;
  return u;
}

struct ValueCase {
  const char* text;
  std::optional<double> expected;  // nothing: evaluation fails
};

// Named by its expression in test listings.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class EvaluatorValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(EvaluatorValueTest, Evaluates) {
  const ValueCase& c = GetParam();
  std::optional<double> v = Evaluate(c.text);
  ASSERT_EQ(v.has_value(), c.expected.has_value()) << c.text;
  if (v) {
    EXPECT_DOUBLE_EQ(*v, *c.expected) << c.text;
  }
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Arithmetic, EvaluatorValueTest,
                         ::testing::Values(ValueCase{"1 + 2 * 3", 7.0}, ValueCase{"8 / 2 / 2", 2.0},
                                           ValueCase{"2 ^ 3 ^ 2", 512.0}, ValueCase{"- 2 ^ 2", -4.0},
                                           ValueCase{"neg 2 ^ 2", 4.0}, ValueCase{"2 ^ - 1", 0.5},
                                           ValueCase{"( 1 + 2 ) * 3", 9.0}, ValueCase{"1 / 0", kInf},
                                           ValueCase{"- 1 / 0", -kInf}, ValueCase{"0 / 0", std::nullopt},
                                           // A NaN on the way is fine as long as the result is a number.
                                           ValueCase{"( 0 / 0 ) ^ 0", 1.0}));

// The odd-root rule for negative bases.
INSTANTIATE_TEST_SUITE_P(
    OddRoots, EvaluatorValueTest,
    ::testing::Values(ValueCase{"( - 8 ) ^ ( 1 / 3 )", -2.0}, ValueCase{"( - 8 ) ^ ( 2 / 3 )", 4.0},
                      ValueCase{"( - 8 ) ^ ( - 1 / 3 )", -0.5}, ValueCase{"( - 8 ) ^ 0.5", std::nullopt},
                      ValueCase{"( - 2 ) ^ 3", -8.0}, ValueCase{"( - 32 ) ^ 0.2", -2.0},
                      ValueCase{"( - 32 ) ^ 0.4", 4.0}, ValueCase{"( - 2 ) ^ ( 1 / 11 )", -std::pow(2.0, 1.0 / 11)},
                      ValueCase{"( - 2 ) ^ ( 1 / 13 )", std::nullopt}, ValueCase{"( - 4 ) ^ ( 3 / 2 )", std::nullopt}));

// Every function of the token table, in radians.
INSTANTIATE_TEST_SUITE_P(
    Functions, EvaluatorValueTest,
    ::testing::Values(ValueCase{"sin 0.5 )", std::sin(0.5)}, ValueCase{"cos 0.5 )", std::cos(0.5)},
                      ValueCase{"tan 0.5 )", std::tan(0.5)}, ValueCase{"Arcsin 0.5 )", std::asin(0.5)},
                      ValueCase{"Arccos 0.5 )", std::acos(0.5)}, ValueCase{"Arctan 2 )", std::atan(2.0)},
                      ValueCase{"Arcsin 2 )", std::nullopt}, ValueCase{"abs - 3 )", 3.0},
                      ValueCase{"sqrt 2 )", std::sqrt(2.0)}, ValueCase{"sqrt - 1 )", std::nullopt},
                      ValueCase{"sqrt 0 )", 0.0}, ValueCase{"ln e )", std::log(2.7182818284591)},
                      ValueCase{"ln 0 )", -kInf}, ValueCase{"ln - 1 )", std::nullopt}, ValueCase{"log 1000 )", 3.0},
                      ValueCase{"log - 0.1 )", std::nullopt}, ValueCase{"sqrt 0 / 0 )", std::nullopt},
                      ValueCase{"sgn - 3 )", -1.0}, ValueCase{"sgn 0.2 )", 1.0}, ValueCase{"sgn 0 )", 0.0},
                      ValueCase{"round 2.5 )", 3.0}, ValueCase{"round - 2.5 )", -2.0}, ValueCase{"round - 2.6 )", -3.0},
                      ValueCase{"trunc - 2.7 )", -2.0}, ValueCase{"trunc 2.7 )", 2.0}));

TEST(EvaluatorTest, SignOfNotANumberIsMinusOne) {
  EXPECT_EQ(Evaluate("sgn 0 / 0 )"), -1.0);
  // sgn of zero keeps the zero's sign.
  std::optional<double> minusZero = Evaluate("sgn - 0 * 1 )");
  ASSERT_TRUE(minusZero);
  EXPECT_TRUE(std::signbit(*minusZero));
}

TEST(EvaluatorTest, FunctionOfTheVariable) {
  EXPECT_EQ(Evaluate("x ^ 2 + 1", 3.0), 10.0);
  EXPECT_EQ(Evaluate("2 x", -1.5), -3.0);
}

TEST(EvaluatorTest, TrigonometryFollowsTheAngleUnit) {
  EXPECT_NEAR(*Evaluate("sin 30 )", std::nullopt, Degrees()), 0.5, 1e-15);
  EXPECT_NEAR(*Evaluate("Arcsin 0.5 )", std::nullopt, Degrees()), 30.0, 1e-12);
  // Directed degrees convert alike; inverse functions give signed angles in both.
  SketchUnits directed;
  directed.angleUnit = kAngleDirectedDegrees;
  EXPECT_NEAR(*Evaluate("Arctan - 1 )", std::nullopt, directed), -45.0, 1e-12);
  EXPECT_NEAR(*Evaluate("Arctan - 1 )", std::nullopt, Degrees()), -45.0, 1e-12);
  // The degree factor is that of the fourteen-digit pi, so cos 60 is 0.5 only to 2e-15.
  EXPECT_NEAR(*Evaluate("cos 60 )", std::nullopt, directed), 0.5, 3e-15);
  EXPECT_EQ(*Evaluate("cos 60 )", std::nullopt, directed), std::cos(60 * 0.017453292519943334));
  EXPECT_NEAR(*Evaluate("sin 30 )"), std::sin(30.0), 0.0);
  EXPECT_NEAR(*Evaluate("Arcsin 0.5 )"), std::asin(0.5), 0.0);
}

TEST(EvaluatorTest, AngleAndDistanceConstantsShowInTheSketchUnits) {
  EXPECT_NEAR(*Evaluate("30 deg", std::nullopt, Degrees()), 30.0, 1e-12);
  SketchUnits directed;
  directed.angleUnit = kAngleDirectedDegrees;
  EXPECT_NEAR(*Evaluate("30 deg", std::nullopt, directed), 30.0, 1e-12);
  EXPECT_NEAR(*Evaluate("- 30 deg", std::nullopt, Degrees()), -30.0, 1e-12);
  EXPECT_DOUBLE_EQ(*Evaluate("30 deg"), 30 * 0.017453292519943334);
  // Sine of an angle constant: the constant shows as 30, and sin reads 30 degrees.
  EXPECT_NEAR(*Evaluate("sin 30 deg )", std::nullopt, Degrees()), 0.5, 1e-15);

  SketchUnits cm;
  cm.distanceUnit = kDistanceCentimetres;
  EXPECT_DOUBLE_EQ(*Evaluate("3 cm", std::nullopt, cm), 3.0);
  EXPECT_DOUBLE_EQ(*Evaluate("3 cm"), 3 * 96.0 / 2.54);
  SketchUnits inches;
  inches.distanceUnit = kDistanceInches;
  EXPECT_DOUBLE_EQ(*Evaluate("1 in + 2.54 cm", std::nullopt, inches), 2.0);
}

TEST(EvaluatorTest, ParentValuesAndValidity) {
  FakeParents parents;
  parents.AddValue(2.5);
  parents.AddValue(4.0);
  EXPECT_EQ(Evaluate("P0 * P1 + P0", std::nullopt, {}, &parents), 12.5);
  parents.slots[1].valid = false;
  EXPECT_EQ(Evaluate("P0 * P1 + P0", std::nullopt, {}, &parents), std::nullopt);
  EXPECT_EQ(Evaluate("P0 + 1", std::nullopt, {}, &parents), 3.5);
}

TEST(EvaluatorTest, CallsParentFunctions) {
  auto square = testing::MakeFunction("x ^ 2");
  FakeParents parents;
  parents.AddFunction(square);
  EXPECT_EQ(Evaluate("F0 3 ) + F0 x )", 2.0, {}, &parents), 13.0);

  // A called function that fails fails the caller.
  auto root = testing::MakeFunction("sqrt x )");
  FakeParents rooted;
  rooted.AddFunction(root);
  EXPECT_EQ(Evaluate("F0 x ) + 1", 4.0, {}, &rooted), 3.0);
  EXPECT_EQ(Evaluate("F0 x ) + 1", -4.0, {}, &rooted), std::nullopt);

  // A parent of another kind called as a function gives its argument.
  FakeParents other;
  other.AddValue(0).valueObject = false;
  other.slots[0].function = nullptr;
  EXPECT_EQ(Evaluate("F0 x + 1 )", 2.0, {}, &other), 3.0);
}

TEST(EvaluatorTest, MemoisesTheFirstFiveCalls) {
  auto f = testing::MakeFunction("x + 1");
  FakeParents parents;
  parents.AddFunction(f);
  std::string six = "F0 1 ) + F0 2 ) + F0 3 ) + F0 4 ) + F0 5 ) + F0 6 )";
  EXPECT_EQ(Evaluate(six + " + " + six, std::nullopt, {}, &parents), 54.0);
  // Six distinct arguments are computed; the first five are remembered, the sixth is
  // computed again when it comes back.
  EXPECT_EQ(f->scalarCalls, 7);
}

TEST(EvaluatorTest, DataFunctionsAreLookedUp) {
  struct Doubling final : SampledFunction {
    bool Lookup(double x, double* y) const override {
      if (x < 0) return false;
      *y = 2 * x;
      return true;
    }
  };
  auto f = std::make_shared<testing::FakeFunction>();
  f->table = std::make_shared<Doubling>();
  FakeParents parents;
  parents.AddFunction(f);
  EXPECT_EQ(Evaluate("F0 x ) + 1", 3.0, {}, &parents), 7.0);
  EXPECT_EQ(Evaluate("F0 x ) + 1", -3.0, {}, &parents), std::nullopt);
}

// Compiled programs come from other places too (the rewriter, older documents); one
// that does not fit the pool, the parent list or the stack fails without reading past
// any of them.
TEST(EvaluatorTest, MalformedProgramsFail) {
  FakeParents parents;
  parents.AddValue(1);
  double result = 0;
  auto run = [&](std::vector<ExpressionToken> tokens, std::vector<double> pool) {
    CompiledExpression c;
    c.tokens = std::move(tokens);
    c.constants = std::move(pool);
    return EvaluateExpression(c, parents, nullptr, SketchUnits{}, &result);
  };
  EXPECT_FALSE(run({0x3001}, {1.0}));
  EXPECT_FALSE(run({0x4000}, {}));
  EXPECT_FALSE(run({0x6001}, {}));
  EXPECT_FALSE(run({0x7000}, {}));
  EXPECT_FALSE(run({0x1000}, {}));
  EXPECT_FALSE(run({0x3000, 0x1000}, {1.0}));
  EXPECT_FALSE(run({0x2000}, {}));
  EXPECT_FALSE(run({0x8000}, {}));
  EXPECT_FALSE(run({}, {}));
  std::vector<ExpressionToken> tooDeep(26, 0x3000);
  EXPECT_FALSE(run(tooDeep, {1.0}));
  // Operator codes without meaning and the derivative operator do nothing.
  EXPECT_TRUE(run({0x3000, 0x1006, 0x1009, 0x200D}, {5.0}));
  EXPECT_EQ(result, 5.0);
}

}  // namespace
}  // namespace vgp
