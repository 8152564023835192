// Vector programs: their shape, folded constants, frozen parents, shared calls, agreement with the scalar evaluator.

#include "VGPCore/values/expressions/vector_program.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <thread>

#include "expression_fixtures.h"

namespace vgp {
namespace {

using testing::FakeParents;

// Builds vector programs from expression text and checks both their shape and their results.
// BuildFor compiles the text and turns it into a program, ProgramText writes the tokens out for
// comparison, and RunOver evaluates the program over a list of inputs. The compiled form is kept
// beside the build so that tests can run the scalar evaluator on the same expression. Later tests
// cover limits on size, malformed input, caching by stamp and use from several threads.
struct Built {
  testing::Compiled compiled;
  VectorBuild build;
};

// The builder gets the same parent list as the compiler, so texts here first mention parents in
// list order, starting at slot 0. The random test instead makes a new list from
// newParents.sources. The empty default list dies on return, so a program must not refer to it
// later.
Built BuildFor(const std::string& text, std::uint32_t kind = kFormFunctionOfX, const FakeParents* parents = nullptr,
               SketchUnits units = {}) {
  FakeParents none;
  const FakeParents& list = parents ? *parents : none;
  Built b;
  b.compiled = testing::Compile(text, kind, &list, units);
  // A gtest ASSERT cannot be used in a function that returns a value, so a text that does not
  // compile throws and fails the calling test.
  if (b.compiled.outcome.result != kCompileOk) throw std::runtime_error("does not compile: " + text);
  b.build = BuildVectorProgram(kind, b.compiled.compiled, list, units);
  return b;
}

// The program's tokens as words: v0 the variable, numbers for constants, t<i>
// temporaries, c<i> calls.
std::string ProgramText(const VectorProgram& p) {
  // Indexed directly by the token's operand, so the order of the names matters. Round has no name
  // here because the builder writes it as adding 0.5 and taking the floor.
  static const char* const kFunctions[] = {"sin",  "cos", "tan", "asin", "acos",  "atan", "abs",
                                           "sqrt", "ln",  "log", "sgn",  "floor", "trunc"};
  static const char* const kOperators[] = {"+", "-", "*", "/", "^", "neg"};
  std::string out;
  for (ExpressionToken t : p.Tokens()) {
    if (!out.empty()) out += ' ';
    std::uint16_t k = token::OperandOf(t);
    switch (token::ClassOf(t)) {
      case token::kConstant:
        // Variables and constants share one numbering, variables first. With one variable, operand
        // 0 prints as v0 and operand 1 is Constants()[0]; in a calculation, which has no variable,
        // operand 0 is already Constants()[0].
        out += k < p.VariableCount()
                   ? "v" + std::to_string(k)
                   : testing::NumberText(p.Constants()[k - static_cast<std::size_t>(p.VariableCount())]);
        break;
      case token::kTemporary:
        out += "t" + std::to_string(k);
        break;
      case token::kFunctionCall:
        out += "c" + std::to_string(k);
        break;
      case token::kOperatorClass:
        out += kOperators[k];
        break;
      case token::kFunctionClass:
        out += kFunctions[k];
        break;
      default:
        out += "?";
    }
  }
  return out;
}

// The false passed to the evaluator means that xs holds every input itself, not a start and a
// step. A validity vector handed in is replaced whole, so its earlier size and contents do not
// matter.
std::vector<double> RunOver(const VectorProgram& p, const std::vector<double>& xs,
                            std::vector<int>* validity = nullptr) {
  std::vector<double> results(xs.size());
  std::vector<int> valid(xs.size());
  EvaluateOverArray(p, xs.size(), xs.data(), false, results.data(), valid.data());
  if (validity) *validity = valid;
  return results;
}

struct ShapeCase {
  const char* text;
  const char* program;
};

// Named by its expression in test listings.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class VectorShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(VectorShapeTest, BuildsTheProgram) {
  const ShapeCase& c = GetParam();
  Built b = BuildFor(c.text);
  // These two stop the test before the program is dereferenced below.
  ASSERT_EQ(b.build.status, VectorBuildStatus::kBuilt);
  ASSERT_TRUE(b.build.program);
  EXPECT_EQ(ProgramText(*b.build.program), c.program) << c.text;
}

// A function name in the text brings its own opening bracket, hence "sqrt 16 )". Constant parts
// fold before anything is emitted: ( 2 * 3 - 1 ) ^ 2 becomes 25, and ( - 8 ) ^ ( 1 / 3 ) becomes
// the real root -2. Neutral operands disappear, but 0 - x keeps its subtraction.
INSTANTIATE_TEST_SUITE_P(
    Simplification, VectorShapeTest,
    ::testing::Values(ShapeCase{"x + 0", "v0"}, ShapeCase{"1 * x", "v0"}, ShapeCase{"x / 1", "v0"},
                      ShapeCase{"x - 0", "v0"}, ShapeCase{"0 + x", "v0"}, ShapeCase{"0 - x", "0 v0 -"},
                      ShapeCase{"1 / x", "1 v0 /"}, ShapeCase{"x * ( 3 - 2 )", "v0"},
                      ShapeCase{"( x ) + ( 2 * 3 - 1 ) ^ 2", "v0 25 +"}, ShapeCase{"- ( 2 + 1 ) * x", "v0 -3 *"},
                      ShapeCase{"sqrt 16 ) + x", "v0 4 +"}, ShapeCase{"round x )", "v0 0.5 + floor"},
                      ShapeCase{"round 2.5 ) + x", "v0 3 +"}, ShapeCase{"abs x )", "v0 abs"},
                      ShapeCase{"( - 8 ) ^ ( 1 / 3 ) * x", "v0 -2 *"},
                      // Numbers go right of + and *, so that they apply to a batch as one value.
                      ShapeCase{"2 * x ^ 3 - 3 * x + 4", "v0 3 ^ 2 * v0 3 * - 4 +"}, ShapeCase{"2 - x", "2 v0 -"},
                      ShapeCase{"2 / x", "2 v0 /"}));

// Definitions of temporaries come first, each one leaving its value in the next temporary, and the
// main expression comes last. So "v0 sin t0 2 * t1 t1 + t0 +" reads as t0 = sin x, t1 = t0 * 2,
// then t1 + t1 + t0. A definition may use only temporaries defined before it.
INSTANTIATE_TEST_SUITE_P(
    CommonSubexpressions, VectorShapeTest,
    ::testing::Values(ShapeCase{"sin x ) + sin x )", "v0 sin t0 t0 +"},
                      ShapeCase{"sin x ) * cos x ) + sin x ) * cos x )", "v0 sin v0 cos * t0 t0 +"},
                      ShapeCase{"( x + 1 ) ^ 2 + ( x + 1 ) * sin x + 1 )", "v0 1 + t0 2 ^ t0 t0 sin * +"},
                      // A part repeated inside an earlier definition is defined before it.
                      ShapeCase{"sin x ) + ( sin x ) + 1 ) * 2 + ( sin x ) + 1 ) * 2",
                                "v0 sin t0 1 + 2 * t0 t1 + t1 +"},
                      // A repeated part that uses a temporary is defined after it.
                      ShapeCase{"sin x ) * 2 + sin x ) * 2 + sin x )", "v0 sin t0 2 * t1 t1 + t0 +"}));

TEST(VectorProgramTest, CalculationWithValidParentsFoldsToOneConstant) {
  FakeParents parents;
  parents.AddValue(2);
  parents.AddValue(5);
  // The square root takes in all of P1 - 1, so the value is 2 * 5 + sqrt 4 = 12.
  Built b = BuildFor("P0 * P1 + sqrt P1 - 1 )", kFormCalculation, &parents);
  ASSERT_TRUE(b.build.program);
  EXPECT_EQ(ProgramText(*b.build.program), "12");
  EXPECT_EQ(b.build.program->VariableCount(), 0);
  std::vector<double> out(3);
  std::vector<int> valid(3);
  // With no variable there is nothing to read, so the input pointer may be null; the one constant
  // still fills all three results.
  EvaluateOverArray(*b.build.program, 3, nullptr, false, out.data(), valid.data());
  EXPECT_EQ(out, (std::vector<double>{12, 12, 12}));
  EXPECT_EQ(valid, (std::vector<int>{1, 1, 1}));
}

TEST(VectorProgramTest, ParentValuesAreFrozenWhenBuilt) {
  FakeParents parents;
  parents.AddValue(2);
  Built b = BuildFor("P0 * x", kFormFunctionOfX, &parents);
  // Changed after the build: the program must go on multiplying by 2.
  parents.slots[0].value = 100;
  EXPECT_EQ(RunOver(*b.build.program, {1, 2, 3}), (std::vector<double>{2, 4, 6}));
}

TEST(VectorProgramTest, InvalidParentMakesEveryResultInvalid) {
  FakeParents parents;
  parents.AddValue(2);
  parents.slots[0].valid = false;
  // Multiplying by 0 must not hide the invalid parent. The build itself succeeds; undefined is
  // reported beside the status, and the program exists but has no tokens.
  Built b = BuildFor("P0 * 0 + x", kFormFunctionOfX, &parents);
  ASSERT_EQ(b.build.status, VectorBuildStatus::kBuilt);
  EXPECT_TRUE(b.build.undefined);
  ASSERT_TRUE(b.build.program);
  EXPECT_FALSE(b.build.program->Defined());
  EXPECT_TRUE(b.build.program->Tokens().empty());
  std::vector<int> valid;
  // 300 inputs are more than one batch of 256, so validity must be written beyond the first batch
  // as well.
  RunOver(*b.build.program, std::vector<double>(300, 1.0), &valid);
  EXPECT_EQ(valid, std::vector<int>(300, 0));
}

TEST(VectorProgramTest, FoldedConstantWithoutANumberMakesTheProgramUndefined) {
  // Each constant part folds to not-a-number, for example 0 / 0 or the root of -1, so no value of
  // x could give a number and the program as a whole is marked.
  for (const char* text : {"x + 0 / 0", "x + sqrt - 1 )", "x * ( - 8 ) ^ 0.5", "x + ln - 2 )", "x + Arcsin 3 )"}) {
    Built b = BuildFor(text);
    EXPECT_TRUE(b.build.undefined) << text;
  }
}

TEST(VectorProgramTest, DegreesBecomeAnExplicitFactor) {
  SketchUnits degrees;
  degrees.angleUnit = kAngleDegrees;
  Built b = BuildFor("sin x )", kFormFunctionOfX, nullptr, degrees);
  EXPECT_EQ(ProgramText(*b.build.program), "v0 0.0174532925199433 * sin");
  // Compared in full because the text above shows the factor with fewer digits.
  EXPECT_EQ(b.build.program->Constants(), (std::vector<double>{0.017453292519943334}));
  // 30 times the factor is about 0.5236 radians, whose sine is 0.5.
  std::vector<double> r = RunOver(*b.build.program, {30, 90});
  EXPECT_NEAR(r[0], 0.5, 1e-15);
  EXPECT_NEAR(r[1], 1.0, 1e-15);

  // For an inverse function the factor comes after the call: atan of -1 is about -0.7854, which
  // becomes -45.
  Built inverse = BuildFor("Arctan x )", kFormFunctionOfX, nullptr, degrees);
  EXPECT_EQ(ProgramText(*inverse.build.program), "v0 atan 57.2957795130822 *");
  EXPECT_NEAR(RunOver(*inverse.build.program, {-1})[0], -45.0, 1e-12);

  // In radians nothing is added; a constant argument is folded in the sketch's unit.
  EXPECT_EQ(ProgramText(*BuildFor("sin x )").build.program), "v0 sin");
  Built folded = BuildFor("sin 30 ) * x", kFormFunctionOfX, nullptr, degrees);
  EXPECT_NEAR(folded.build.program->Constants()[0], 0.5, 1e-15);
  Built angle = BuildFor("30 deg * x", kFormFunctionOfX, nullptr, degrees);
  EXPECT_NEAR(angle.build.program->Constants()[0], 30.0, 1e-12);
  SketchUnits cm;
  cm.distanceUnit = kDistanceCentimetres;
  // A literal in the sketch's own unit keeps its number, so 3 cm stays 3 when the sketch measures
  // in centimetres.
  Built distance = BuildFor("3 cm * x", kFormFunctionOfX, nullptr, cm);
  EXPECT_DOUBLE_EQ(distance.build.program->Constants()[0], 3.0);
}

TEST(VectorProgramTest, SineUsedTwiceIsComputedOnceAndAgreesWithTheScalarEvaluator) {
  Built b = BuildFor("sin x ) ^ 2 + sin x ) / 2");
  ASSERT_TRUE(b.build.program);
  EXPECT_EQ(b.build.program->TemporaryCount(), 1);
  std::vector<double> xs;
  // The inputs run from -5 to 4.99 and fill several batches.
  for (int i = 0; i < 1000; ++i) xs.push_back(-5.0 + 0.01 * i);
  std::vector<double> r = RunOver(*b.build.program, xs);
  FakeParents none;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    double expected;
    ASSERT_TRUE(EvaluateExpression(b.compiled.compiled, none, &xs[i], SketchUnits{}, &expected));
    // Exact equality, not a tolerance: both evaluators must do the same arithmetic in the same
    // order.
    EXPECT_EQ(r[i], expected) << xs[i];
  }
}

TEST(VectorProgramTest, ProgressionContinuesAcrossBatchesByRepeatedAddition) {
  Built b = BuildFor("x");
  const std::size_t n = 1000;
  // With the flag set to true, the input array is just a start and a step, whatever the count.
  double progression[2] = {0.0, 0.1};
  std::vector<double> r(n);
  std::vector<int> valid(n);
  EvaluateOverArray(*b.build.program, n, progression, true, r.data(), valid.data());
  double x = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    // Each batch of 256 begins from start + step * index, and only the values inside it come from
    // repeated addition. Rounding errors therefore build up over at most 255 additions. The
    // expected values follow the same scheme, since the comparison is exact.
    if (i % 256 == 0) {
      x = 0.0 + 0.1 * static_cast<double>(i);
    } else {
      x += 0.1;
    }
    ASSERT_EQ(r[i], x) << i;
  }
  // The first value of the second batch is a product, not the sum of 256 steps.
  EXPECT_EQ(r[256], 0.1 * 256);
  EXPECT_EQ(valid, std::vector<int>(n, 1));
}

TEST(VectorProgramTest, DomainErrorsPassThroughAsInvalid) {
  // The factors of 0 must not be simplified away. At 4 the sum is 2 + 0 + 0. At -4 the root is not
  // a number and stays so through the product. At 0 the logarithm is minus infinity, and that
  // times 0 is not a number either.
  Built b = BuildFor("sqrt x ) + ln x ) * 0 + x ^ 0.5 * 0");
  std::vector<int> valid;
  std::vector<double> r = RunOver(*b.build.program, {4, -4, 0}, &valid);
  EXPECT_EQ(valid, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(r[0], 2.0);
  // Infinity is a valid result.
  Built inverse = BuildFor("1 / x");
  std::vector<int> inverseValid;
  EXPECT_EQ(RunOver(*inverse.build.program, {0}, &inverseValid)[0], INFINITY);
  EXPECT_EQ(inverseValid[0], 1);
}

// Cubes are products in every evaluator, a constant exponent, a computed one
// and a folded one alike.
TEST(VectorProgramTest, CubesAgreeWithTheScalarEvaluatorAndFolding) {
  Built constant = BuildFor("2 * x ^ 3 - x ^ 2 + 1");
  // The exponent always comes to 3 but depends on x, so it is known only when the program runs.
  Built computed = BuildFor("x ^ ( x * 0 + 3 )");
  std::vector<double> xs;
  // The small quadratic term gives inputs with many digits, so that a cube computed in some other
  // way would be likely to round differently.
  for (int i = 0; i < 600; ++i) xs.push_back(-3.0 + 0.01 * i + 1e-7 * i * i);
  std::vector<double> a = RunOver(*constant.build.program, xs);
  std::vector<double> c = RunOver(*computed.build.program, xs);
  FakeParents none;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const double x = xs[i];
    double expected;
    ASSERT_TRUE(EvaluateExpression(constant.compiled.compiled, none, &xs[i], SketchUnits{}, &expected));
    EXPECT_EQ(a[i], expected) << x;
    EXPECT_EQ(a[i], 2 * (x * x * x) - x * x + 1) << x;
    EXPECT_EQ(c[i], x * x * x) << x;
  }
  EXPECT_EQ(ProgramText(*BuildFor("1.1 ^ 3 + x").build.program), "v0 " + testing::NumberText(1.1 * 1.1 * 1.1) + " +");
}

TEST(VectorProgramTest, OddRootsAsTheScalarEvaluator) {
  Built b = BuildFor("x ^ ( 1 / 3 )");
  std::vector<int> valid;
  // With exponent 1 / 3 a negative base has a real root, so -8 gives -2 and -27 gives -3; with
  // exponent 0.5 below, -8 has none.
  std::vector<double> r = RunOver(*b.build.program, {-8, 8, -27}, &valid);
  EXPECT_DOUBLE_EQ(r[0], -2.0);
  EXPECT_DOUBLE_EQ(r[1], 2.0);
  EXPECT_DOUBLE_EQ(r[2], -3.0);
  Built even = BuildFor("x ^ 0.5");
  RunOver(*even.build.program, {-8}, &valid);
  EXPECT_EQ(valid[0], 0);
}

TEST(VectorProgramTest, SignOfNotANumberStaysInvalid) {
  Built b = BuildFor("sgn x )");
  std::vector<int> valid;
  std::vector<double> r = RunOver(*b.build.program, {NAN, -0.0, 0.0, 3, -3}, &valid);
  EXPECT_EQ(valid[0], 0);
  // Negative zero equals zero in a comparison, so its sign has to be tested by itself.
  EXPECT_TRUE(std::signbit(r[1]));
  EXPECT_EQ(r[2], 0.0);
  EXPECT_EQ(r[3], 1.0);
  EXPECT_EQ(r[4], -1.0);
  // The scalar evaluator answers -1 for the same input.
  double scalar;
  double nan = NAN;
  ASSERT_TRUE(EvaluateExpression(b.compiled.compiled, FakeParents{}, &nan, SketchUnits{}, &scalar));
  EXPECT_EQ(scalar, -1.0);
}

TEST(VectorProgramTest, CalledFunctionsAreSharedSubPrograms) {
  // Gives 2 at 1, 5 at 2, 10 at 3 and 17 at 4, the numbers that the sums at the end are made of.
  auto square = testing::MakeFunction("x * x + 1");
  FakeParents parents;
  parents.AddFunction(square);
  Built b = BuildFor("F0 x ) + F0 2 x ) + F0 3 )", kFormFunctionOfX, &parents);
  ASSERT_TRUE(b.build.program);
  const VectorProgram& p = *b.build.program;
  // Three calls of one function share a single sub-program, so each of them appears as c0 in the
  // text.
  ASSERT_EQ(p.SubPrograms().size(), 1u);
  // The sub-program is the function's own cached program, not a copy.
  EXPECT_EQ(p.SubPrograms()[0].get(), parents.Program(0).get());
  // Calls are never folded, even at a constant argument.
  EXPECT_EQ(ProgramText(p), "v0 c0 v0 2 * c0 + 3 c0 +");
  std::vector<double> r = RunOver(p, {1, 2, -1});
  EXPECT_EQ(r, (std::vector<double>{2 + 5 + 10, 5 + 17 + 10, 2 + 5 + 10}));
}

TEST(VectorProgramTest, CalledFunctionWithoutAProgramMakesTheCallerUndefined) {
  FakeParents parents;
  parents.AddValue(1);  // not a function: it has no program
  Built b = BuildFor("F0 x ) + 1", kFormFunctionOfX, &parents);
  EXPECT_TRUE(b.build.undefined);
}

TEST(VectorProgramTest, InvalidResultsOfACallBecomeNotANumber) {
  auto root = testing::MakeFunction("sqrt x )");
  FakeParents parents;
  parents.AddFunction(root);
  // The call fails at -4, and the not-a-number it leaves must survive * 0 + 1 instead of turning
  // into 1.
  Built b = BuildFor("F0 x ) * 0 + 1", kFormFunctionOfX, &parents);
  std::vector<int> valid;
  std::vector<double> r = RunOver(*b.build.program, {4, -4}, &valid);
  EXPECT_EQ(r[0], 1.0);
  EXPECT_EQ(valid, (std::vector<int>{1, 0}));
}

// A table that ends at 10: beyond it the lookup reports failure and leaves *y untouched.
struct Table final : SampledFunction {
  bool Lookup(double x, double* y) const override {
    if (x > 10) return false;
    *y = x * 10;
    return true;
  }
};

TEST(VectorProgramTest, DataFunctionsLookUpTheirTable) {
  auto program = MakeDataFunctionProgram(std::make_shared<Table>());
  EXPECT_EQ(program->VariableCount(), 1);
  // Start 9 and step 1 give the inputs 9, 10 and 11; the last one is past the end of the table.
  double progression[2] = {9, 1};
  std::vector<double> r(3);
  std::vector<int> valid(3);
  EvaluateOverArray(*program, 3, progression, true, r.data(), valid.data());
  EXPECT_EQ(r[0], 90);
  EXPECT_EQ(r[1], 100);
  EXPECT_EQ(valid, (std::vector<int>{1, 1, 0}));

  // The same table again, now reached through a call from another expression: 2 gives 20 + 1, and
  // 11 stays invalid in the caller.
  auto f = std::make_shared<testing::FakeFunction>();
  f->table = std::make_shared<Table>();
  FakeParents parents;
  parents.AddFunction(f);
  Built b = BuildFor("F0 x ) + 1", kFormFunctionOfX, &parents);
  EXPECT_EQ(RunOver(*b.build.program, {2, 11}, &valid)[0], 21);
  EXPECT_EQ(valid, (std::vector<int>{1, 0}));
}

TEST(VectorProgramTest, WorkDepthCoversTemporariesAndOperands) {
  // Nested to the right so that every operand is stacked before the first addition takes place.
  Built b = BuildFor("sin x ) + ( x + ( x + ( x + sin x ) ) ) )");
  const VectorProgram& p = *b.build.program;
  EXPECT_EQ(p.TemporaryCount(), 1);
  // t0 stays in slot 0; the main expression stacks five more.
  EXPECT_EQ(ProgramText(p), "v0 sin t0 v0 v0 v0 t0 + + + +");
  EXPECT_EQ(p.WorkDepth(), 6);
}

// A single value with a small program runs on the stack; large ones on the heap.
TEST(VectorProgramTest, SingleValuesAndLargeCounts) {
  Built b = BuildFor("x * 2 + 1");
  EXPECT_EQ(RunOver(*b.build.program, {3}), (std::vector<double>{7}));
  std::vector<double> xs(100000);
  for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<double>(i);
  std::vector<double> r = RunOver(*b.build.program, xs);
  // 997 shares no factor with 256, so the samples fall at varying places within the batches.
  for (std::size_t i = 0; i < xs.size(); i += 997) ASSERT_EQ(r[i], 2.0 * static_cast<double>(i) + 1) << i;
  EXPECT_EQ(r.back(), 2.0 * 99999 + 1);
}

TEST(VectorProgramTest, TooManyConstantsForATokenIsRefused) {
  // Parent values become program constants: 4,095 of them and the variable fit; one
  // more does not.
  FakeParents parents;
  // The values are all different and none is 0 or 1, so no two parents can share a constant and no
  // factor drops out as neutral.
  for (int i = 0; i < 4096; ++i) parents.AddValue(i + 0.5);
  auto sum = [](int count) {
    std::string text = "x";
    for (int i = 0; i < count; ++i) text += " * P" + std::to_string(i);
    return text;
  };
  Built fits = BuildFor(sum(4095), kFormFunctionOfX, &parents);
  EXPECT_EQ(fits.build.status, VectorBuildStatus::kBuilt);
  Built over = BuildFor(sum(4096), kFormFunctionOfX, &parents);
  EXPECT_EQ(over.build.status, VectorBuildStatus::kTooLarge);
  // A refused build leaves no program, so callers have to look at the status before using the
  // pointer.
  EXPECT_FALSE(over.build.program);
}

TEST(VectorProgramTest, MalformedCompiledProgramsAreRefused) {
  FakeParents none;
  // Token lists made by hand go straight to the builder without passing through the compiler,
  // which lets the test give it sequences that are not well formed.
  auto build = [&](std::vector<ExpressionToken> tokens, std::vector<double> pool) {
    CompiledExpression c;
    c.tokens = std::move(tokens);
    c.constants = std::move(pool);
    return BuildVectorProgram(kFormFunctionOfX, c, none, SketchUnits{}).status;
  };
  EXPECT_EQ(build({0x3005}, {0}), VectorBuildStatus::kMalformed);
  EXPECT_EQ(build({0x1000}, {0}), VectorBuildStatus::kMalformed);
  EXPECT_EQ(build({0x3000, 0x3000}, {0}), VectorBuildStatus::kMalformed);
  EXPECT_EQ(build({0x8000}, {0}), VectorBuildStatus::kMalformed);
  EXPECT_EQ(build({}, {0}), VectorBuildStatus::kMalformed);
  // This list is accepted, which shows that the refusals above come from their tokens and not from
  // how the helper sets up the expression.
  EXPECT_EQ(build({0x3000, 0x1006, 0x200D}, {0}), VectorBuildStatus::kBuilt);
}

TEST(VectorProgramCacheTest, RebuildsOnlyWhenTheStampChanges) {
  testing::Compiled c = testing::Compile("x + 1", kFormFunctionOfX);
  FakeParents none;
  VectorProgramCache cache;
  // Counts actual builds; the cache should run the callable only when the stamp differs from the
  // one it holds.
  int builds = 0;
  auto build = [&] {
    ++builds;
    return BuildVectorProgram(kFormFunctionOfX, c.compiled, none, SketchUnits{});
  };
  std::shared_ptr<const VectorProgram> first = cache.Get(7, build).program;
  // The same stamp must give back the very same object, so pointers are compared, not contents.
  EXPECT_EQ(cache.Get(7, build).program, first);
  EXPECT_EQ(builds, 1);
  std::shared_ptr<const VectorProgram> second = cache.Get(8, build).program;
  EXPECT_NE(second, first);
  EXPECT_EQ(builds, 2);
  // The holder of the old program keeps it alive after the cache moved on.
  EXPECT_EQ(RunOver(*first, {1})[0], 2.0);

  // A failed build is remembered too.
  auto failing = [&] {
    ++builds;
    return VectorBuild{VectorBuildStatus::kOutOfMemory, nullptr, false};
  };
  EXPECT_EQ(cache.Get(9, failing).status, VectorBuildStatus::kOutOfMemory);
  // The second request with stamp 9 must not try again, so the count rises only from 2 to 3.
  EXPECT_EQ(cache.Get(9, failing).status, VectorBuildStatus::kOutOfMemory);
  EXPECT_EQ(builds, 3);
}

TEST(VectorProgramTest, WorkerThreadsShareOneProgram) {
  // The shared program contains a call, so the threads run its sub-program at the same time too.
  auto inner = testing::MakeFunction("sin x ) + x");
  FakeParents parents;
  parents.AddFunction(inner);
  Built b = BuildFor("F0 x ) * F0 x ) + cos x )", kFormFunctionOfX, &parents);
  std::shared_ptr<const VectorProgram> program = b.build.program;
  constexpr std::size_t n = 5000;
  std::vector<double> xs(n);
  for (std::size_t i = 0; i < n; ++i) xs[i] = -10 + 0.004 * static_cast<double>(i);
  // Computed on one thread beforehand, as the reference for the others.
  std::vector<double> expected = RunOver(*program, xs);

  // Sized in full before any thread starts, so no vector moves while workers hold references. Each
  // worker writes only its own row and has its own validity array; the inputs and the program are
  // only read.
  std::vector<std::vector<double>> results(4, std::vector<double>(n));
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w) {
    workers.emplace_back([program, &xs, &results, w] {
      std::vector<int> valid(n);
      for (int round = 0; round < 5; ++round) {
        EvaluateOverArray(*program, n, xs.data(), false, results[static_cast<std::size_t>(w)].data(), valid.data());
      }
    });
  }
  // All workers must have finished before their results are read and before the vectors they refer
  // to go away.
  for (std::thread& t : workers) t.join();
  for (const std::vector<double>& r : results) EXPECT_EQ(r, expected);
}

}  // namespace
}  // namespace vgp
