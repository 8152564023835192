// Inferring the unit of an expression from its parents, variables, called functions and powers.

#include "VGPCore/values/expressions/expression_units.h"

#include <gtest/gtest.h>

#include <ostream>

#include "expression_fixtures.h"

namespace vgp {
namespace {

using testing::FakeParents;

constexpr ExpressionUnits kNumber{0, 0, 0};
constexpr ExpressionUnits kAngle{1, 0, 0};
constexpr ExpressionUnits kDistance{0, 1, 0};
constexpr ExpressionUnits kArea{0, 2, 0};

struct UnitsCase {
  const char* text;
  std::uint32_t kind;
  ExpressionUnits expected;
};

// Named by its expression in test listings.
void PrintTo(const UnitsCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

// P0 is a distance, P1 an angle, P2 a plain number, P3 a value of mixed units.
FakeParents UnitParents() {
  FakeParents parents;
  parents.AddValue(2, kDistance);
  parents.AddValue(0.5, kAngle);
  parents.AddValue(3, kNumber);
  parents.AddValue(1, {0, 1, 1});
  return parents;
}

class UnitsTest : public ::testing::TestWithParam<UnitsCase> {};

TEST_P(UnitsTest, Infers) {
  const UnitsCase& c = GetParam();
  FakeParents parents = UnitParents();
  testing::Compiled r = testing::Compile(c.text, c.kind, &parents);
  ASSERT_EQ(r.outcome.result, kCompileOk) << c.text;
  // Infer over the compiled parent list (renumbered in order of first use).
  FakeParents used;
  for (std::int32_t s : r.newParents.sources) used.slots.push_back(parents.slots[static_cast<std::size_t>(s)]);
  ExpressionUnits units = InferExpressionUnits(r.compiled, used, nullptr);
  EXPECT_EQ(units, c.expected) << c.text;
  EXPECT_EQ(r.compiled.units, c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Calculations, UnitsTest,
    ::testing::Values(
        UnitsCase{"P0 + P1", kFormCalculation, {0, 1, 1}}, UnitsCase{"P0 + 2 cm", kFormCalculation, kDistance},
        UnitsCase{"P0 - P0", kFormCalculation, kDistance}, UnitsCase{"P0 ^ 2", kFormCalculation, kArea},
        UnitsCase{"P0 ^ 2.5", kFormCalculation, {0, 1, 1}}, UnitsCase{"P0 ^ - 2", kFormCalculation, {0, 1, 1}},
        UnitsCase{"P2 ^ P1", kFormCalculation, {0, 0, 1}}, UnitsCase{"P2 ^ P2", kFormCalculation, kNumber},
        UnitsCase{"P0 * P0 / P1", kFormCalculation, {-1, 2, 0}},
        UnitsCase{"sqrt P0 * P0 )", kFormCalculation, kDistance}, UnitsCase{"sqrt P0 )", kFormCalculation, {0, 1, 1}},
        UnitsCase{"Arcsin P2 )", kFormCalculation, kAngle}, UnitsCase{"Arctan P0 )", kFormCalculation, kAngle},
        UnitsCase{"sin P1 ) * P0", kFormCalculation, kDistance}, UnitsCase{"sgn P3 )", kFormCalculation, kNumber},
        UnitsCase{"abs P0 ) + round P0 ) + trunc P0 )", kFormCalculation, kDistance},
        UnitsCase{"ln P2 )", kFormCalculation, kNumber}, UnitsCase{"log P0 )", kFormCalculation, {0, 1, 1}},
        UnitsCase{"P3 * P2", kFormCalculation, {0, 1, 1}}, UnitsCase{"30 deg * 2", kFormCalculation, kAngle},
        UnitsCase{"- P0", kFormCalculation, kDistance}, UnitsCase{"( P0 )", kFormCalculation, kDistance}));

TEST(UnitsTest, VariableUnitsComeFromTheCaller) {
  testing::Compiled f = testing::Compile("x ^ 2 + 1 cm * x", kFormFunctionOfX);
  ASSERT_EQ(f.outcome.result, kCompileOk);
  FakeParents none;
  EXPECT_EQ(InferExpressionUnits(f.compiled, none, &kDistance), (ExpressionUnits{0, 2, 0}));
  EXPECT_EQ(InferExpressionUnits(f.compiled, none, nullptr), (ExpressionUnits{0, 0, 1}));
  // A distance to the power x is mixed whatever x is.
  testing::Compiled g = testing::Compile("1 cm ^ x", kFormFunctionOfX);
  EXPECT_EQ(InferExpressionUnits(g.compiled, none, &kNumber), (ExpressionUnits{0, 1, 1}));
  // Without argument units the variable is still no integer exponent.
  EXPECT_EQ(InferExpressionUnits(g.compiled, none, nullptr), (ExpressionUnits{0, 1, 1}));
}

TEST(UnitsTest, CalledFunctionsInferTheirUnitsForTheArgument) {
  auto square = testing::MakeFunction("x * x");
  FakeParents parents;
  parents.AddValue(2, kDistance);
  parents.AddFunction(square);
  testing::Compiled r = testing::Compile("F1 P0 ) + 1 cm ^ 2", kFormCalculation, &parents);
  ASSERT_EQ(r.outcome.result, kCompileOk);
  EXPECT_EQ(r.compiled.units, kArea);
  // The called function keeps the units it had for this argument.
  EXPECT_EQ(square->compiled.units, kArea);

  // A data function gives a plain number.
  auto table = std::make_shared<testing::FakeFunction>();
  struct Identity final : SampledFunction {
    bool Lookup(double x, double* y) const override {
      *y = x;
      return true;
    }
  };
  table->table = std::make_shared<Identity>();
  FakeParents withTable;
  withTable.AddValue(2, kDistance);
  withTable.AddFunction(table);
  EXPECT_EQ(testing::Compile("F1 P0 )", kFormCalculation, &withTable).compiled.units, kNumber);
}

// Powers are 32-bit; repeated integer powers must not wrap around into a wrong unit.
TEST(UnitsTest, PowersBeyondThirtyTwoBitsAreMixed) {
  FakeParents parents;
  parents.AddValue(2, kDistance);
  testing::Compiled r = testing::Compile("( ( P0 ^ 100000 ) ^ 100000 ) ^ 1", kFormCalculation, &parents);
  ASSERT_EQ(r.outcome.result, kCompileOk);
  EXPECT_EQ(r.compiled.units.mixed, 1);
  testing::Compiled fits = testing::Compile("( P0 ^ 1000 ) ^ 1000", kFormCalculation, &parents);
  EXPECT_EQ(fits.compiled.units, (ExpressionUnits{0, 1000000, 0}));
}

TEST(UnitsTest, MalformedProgramIsMixedNotACrash) {
  CompiledExpression c;
  c.tokens = {token::kAdd, token::kSin, token::kFunctionCall + 3, token::kParentValue + 9};
  FakeParents none;
  ExpressionUnits u = InferExpressionUnits(c, none, nullptr);
  EXPECT_EQ(u.mixed, 1);
}

}  // namespace
}  // namespace vgp
