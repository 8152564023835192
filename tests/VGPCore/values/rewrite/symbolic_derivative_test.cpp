// Exact derivatives of whole functions: the rewritten expression, and the infix
// printed from it, agree with a central difference of the function.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "VGPCore/values/rewrite/postfix_to_infix.h"
#include "VGPCore/values/rewrite/rewrite_driver.h"
#include "rewrite_fixtures.h"

namespace vgp {
namespace {

// Derives whole functions symbolically and compares the results with numeric differences or with
// expected infix. Derive compiles an infix function, registers it as a callable function and
// rewrites the derivative start expression, which calls it. Value and CentralDifference then
// evaluate the derivative and the source kept beside it. The printed infix is also compiled again
// and evaluated, so a fault in the rewriter and one in the printer show up separately.
struct Derived {
  int result = -1;
  CompiledExpression derivative;
  CompiledExpression source;
};

// The derivative of the infix function `text` (calls F0.. refer to `callees`).
Derived Derive(const std::string& text, testing::StandInFunctions functions = {}, std::vector<ParentKey> callees = {}) {
  Derived d;
  // The callees stand in the compile's parent list in the order of their calls.
  testing::FakeParents slots;
  for (size_t i = 0; i < callees.size(); ++i) slots.AddValue(0);
  testing::Compiled f = testing::Compile(text, kFormFunctionOfX, callees.empty() ? nullptr : &slots);
  EXPECT_EQ(f.outcome.result, kCompileOk) << text;
  d.source = f.compiled;
  const ParentKey self = testing::ObjectKey(500);
  // The function is registered under its own key and is the first parent, so the start
  // expression's call refers to it and the rewriter inlines it like any other callee. The map was
  // passed by value, so the caller's copy does not gain this entry.
  functions.functions[self] = {false, f.compiled, callees};
  std::vector<ParentKey> parents{self};
  // The rewrite works in place, so the start record is copied and stays usable for the next
  // derivation.
  EXPECT_EQ(CopyCompiledExpression(DerivativeStartRecord(), d.derivative), 0);
  d.result = RewriteExpression(parents, &functions, nullptr, d.derivative);
  return d;
}

double Value(const CompiledExpression& c, double x) {
  testing::FakeParents none;
  // If the evaluation fails and leaves y unset, the NaN makes a later EXPECT_NEAR fail as well,
  // where a 0 could match by chance.
  double y = std::nan("");
  EXPECT_TRUE(EvaluateExpression(c, none, &x, SketchUnits{}, &y)) << testing::Text(c) << " at " << x;
  return y;
}

double CentralDifference(const CompiledExpression& f, double x) {
  // The step balances two errors: the truncation error shrinks with h squared, about 1e-10, while
  // rounding grows as 1 / h, about 1e-11 for values near 1. Both are far below the tolerance used.
  const double h = 1e-5;
  return (Value(f, x + h) - Value(f, x - h)) / (2 * h);
}

struct DerivativeCase {
  const char* function;
  std::vector<double> at;
};

void PrintTo(const DerivativeCase& c, std::ostream* os) { *os << c.function; }

class SymbolicDerivativeTest : public ::testing::TestWithParam<DerivativeCase> {};

TEST_P(SymbolicDerivativeTest, AgreesWithCentralDifference) {
  const DerivativeCase& c = GetParam();
  Derived d = Derive(c.function);
  ASSERT_EQ(d.result, kRewriteResultOk) << c.function;
  for (ExpressionToken t : d.derivative.tokens) {
    ASSERT_NE(token::ClassOf(t), token::kFunctionCall) << testing::Text(d.derivative);
    ASSERT_NE(t, token::kDerivative) << testing::Text(d.derivative);
    // The rules turn differences into sums with a negated or negative term, so a leftover minus
    // means that the rewrite stopped early.
    ASSERT_NE(t, token::kSubtract) << testing::Text(d.derivative);
  }
  InfixExpression printed{kFormFunctionOfX, {}};
  ASSERT_EQ(PostfixToInfixExpression(d.derivative, SketchUnits{}, printed), 0);
  CompiledExpression back;
  CompiledParents newParents;
  // Compiling the printed form again shows that it can be read back; evaluating it below would
  // reveal a bracket lost in printing.
  ASSERT_EQ(CompileExpression(printed, CompileRequest{}, back, newParents).result, kCompileOk)
      << testing::Text(d.derivative);
  for (double x : c.at) {
    const double expected = CentralDifference(d.source, x);
    // The tolerance is absolute for small slopes and relative for large ones. For (x + 1) ^ 14 at
    // 0.9 the slope is about 58,874, which allows an error of about 0.59.
    const double tolerance = 1e-5 * std::max(1.0, std::fabs(expected));
    EXPECT_NEAR(Value(d.derivative, x), expected, tolerance) << c.function << " at " << x;
    EXPECT_NEAR(Value(back, x), expected, tolerance) << c.function << " printed, at " << x;
  }
}

// A function name opens its own bracket, so "sin x )" is balanced. The points keep clear of places
// where the difference is meaningless, such as the steps of round, the jump of sgn at 0, and x = 1
// where x - 1 is the divisor.
INSTANTIATE_TEST_SUITE_P(
    Functions, SymbolicDerivativeTest,
    ::testing::Values(DerivativeCase{"x ^ 2 + 3 * x", {-2, 0.5, 3}}, DerivativeCase{"x ^ 3", {-1.5, 2}},
                      DerivativeCase{"sin x ) * cos x )", {0.3, 1.1, -2}}, DerivativeCase{"x * ln x )", {0.4, 2.5}},
                      DerivativeCase{"e ^ x", {-1, 0, 1.5}}, DerivativeCase{"1 / ( 1 + x ^ 2 )", {-1, 0.2, 2}},
                      DerivativeCase{"sqrt x ^ 2 + 1 )", {-1, 0.5, 3}}, DerivativeCase{"Arctan 2 * x )", {-0.7, 0.3}},
                      DerivativeCase{"tan x ) / x", {0.4, 1.2}}, DerivativeCase{"( x + 1 ) ^ 14", {-1.5, 0.1, 0.9}},
                      DerivativeCase{"x ^ x", {0.5, 2}}, DerivativeCase{"log x ) * abs x )", {0.5, 3}},
                      DerivativeCase{"2 ^ x", {-1, 2}}, DerivativeCase{"Arcsin x / 2 )", {-0.9, 0.4}},
                      DerivativeCase{"Arccos x )", {0.3}}, DerivativeCase{"( x - 1 ) / ( x + 1 )", {0.3, 2}},
                      DerivativeCase{"x ^ 0.5", {0.7, 4}}, DerivativeCase{"- 3 * x + 7", {0, 4}},
                      DerivativeCase{"5", {1}}, DerivativeCase{"( x ^ 2 - 1 ) / ( x - 1 )", {2, 3}},
                      DerivativeCase{"sin cos x ) ^ 2 )", {0.4, 1.7}}, DerivativeCase{"x / 3 + x / 5", {1, 2}},
                      DerivativeCase{"round x ) + sgn x ) * x", {0.3, 2.2}}));

// d/dx of x ^ 3 is printed 3 × x ^ 2; of x ^ 2 + 3x, 2x + 3.
TEST(SymbolicDerivative, ReadableResults) {
  struct Case {
    const char* function;
    const char* printed;
  };
  const Case cases[] = {{"x ^ 3", "3 * x ^ 2"},
                        {"x ^ 2 + 3 * x", "2 * x + 3"},
                        {"x * x + x", "2 * x + 1"},
                        {"sin x )", "cos x )"},
                        {"7", "0"}};
  for (const Case& c : cases) {
    Derived d = Derive(c.function);
    ASSERT_EQ(d.result, kRewriteResultOk) << c.function;
    InfixExpression printed{kFormFunctionOfX, {}};
    ASSERT_EQ(PostfixToInfixExpression(d.derivative, SketchUnits{}, printed), 0);
    // Tokens are compared and not values, so the order counts: the rewritten sum is kept as "3 x 2
    // * +", yet it has to be printed with the higher power first, as 2 * x + 3.
    EXPECT_EQ(printed.tokens, testing::Tokens(c.printed)) << c.function << ": " << testing::Text(d.derivative);
  }
}

// A function that calls another function defined by an expression is derived
// through the inlined body; one defined by data through a central difference.
TEST(SymbolicDerivative, CalledFunctionsAreInlinedOrDifferenced) {
  testing::StandInFunctions functions;
  const ParentKey g = testing::ObjectKey(501);
  const ParentKey table = testing::ObjectKey(502);
  functions.functions[g] = {false, testing::Compile("x ^ 2", kFormFunctionOfX).compiled, {}};
  functions.functions[table] = {true, {}, {}};
  // F0 is g, so F0(3 * x) is 9 * x ^ 2 with the derivative 18 * x. F1 has no expression and is
  // replaced by a difference of two calls, which is where the expected count of 2 comes from.
  Derived d = Derive("F0 3 * x ) + F1 x )", functions, {g, table});
  ASSERT_EQ(d.result, kRewriteResultOk);
  InfixExpression printed{kFormFunctionOfX, {}};
  ASSERT_EQ(PostfixToInfixExpression(d.derivative, SketchUnits{}, printed), 0);
  // The data function stays called; the squared call became 18x.
  int calls = 0;
  for (ExpressionToken t : d.derivative.tokens)
    if (token::ClassOf(t) == token::kFunctionCall) ++calls;
  EXPECT_EQ(calls, 2);
  bool has18 = false;
  // Looking in the pool is enough, because a finished rewrite drops constants that no token uses.
  // The result cannot be evaluated with Value, which supplies no parents for the remaining calls.
  for (double v : d.derivative.constants) has18 = has18 || v == 18;
  EXPECT_TRUE(has18) << testing::Text(d.derivative);
}

TEST(SymbolicDerivative, LargePowerIsExpandedWithinLimits) {
  Derived d = Derive("( x + 1 ) ^ 14");
  ASSERT_EQ(d.result, kRewriteResultOk);
  // At x = 1 the exact slope is 14 * 2 ^ 13 = 114,688, so this check needs no numeric difference.
  EXPECT_NEAR(Value(d.derivative, 1), 14 * std::pow(2.0, 13), 1e-6);
}

}  // namespace
}  // namespace vgp
