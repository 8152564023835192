// Many generated expressions over many inputs: the vector evaluator gives what the
// scalar evaluator gives, except where the two are meant to differ (domain errors
// that the scalar evaluator refuses and the vector one passes through as
// not-a-number, and sgn of not-a-number).

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "expression_fixtures.h"

namespace vgp {
namespace {

using testing::FakeParents;

// Generates random expression texts, compiles each one, and runs it through both the vector and
// the scalar evaluator on the same inputs. The generator also records whether a text contains
// parts on which the two may disagree, and the test uses these marks to judge each mismatch. This
// table stands behind one of the callable functions: a staircase in steps of a quarter that fails
// above 5. Counters kept along the way make sure at the end that enough was really compared.
struct Table final : SampledFunction {
  bool Lookup(double x, double* y) const override {
    if (x > 5) return false;
    *y = std::floor(x * 4) / 4;
    return true;
  }
};

// Builds text recursively and keeps every compound part of the current expression for reuse, so
// that repeated subexpressions really occur. The marks are set while the text grows, and Next
// clears them together with the list of parts.
class ExpressionGenerator {
 public:
  explicit ExpressionGenerator(std::uint64_t seed) : rng_(seed) {}

  struct Expression {
    std::string text;
    bool domainChecked = false;  // has a part the scalar evaluator may refuse
    bool usesSign = false;
  };

  Expression Next() {
    expression_ = Expression{};
    reusable_.clear();
    expression_.text = Node(5);
    return expression_;
  }

 private:
  // Needs n to be at least 1, which is why Node checks that the list is not empty before picking
  // from it.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

  std::string Leaf() {
    // x is listed four times among 21 entries, so about one leaf in five depends on the input.
    static const char* const kLeaves[] = {"x",  "x",      "x",    "0.5",    "2", "3",     "1.5",
                                          "7",  "0.25",   "10",   "pi",     "e", "P0",    "P1",
                                          "P2", "30 deg", "2 cm", "1.5 in", "x", "neg 2", "( 1 / 3 )"};
    return kLeaves[Pick(static_cast<int>(std::size(kLeaves)))];
  }

  std::string Node(int depth) {
    // A reused part ignores the depth that is left, so nesting can go beyond five levels and the
    // compiler may refuse the text as too deep.
    if (!reusable_.empty() && Chance(0.3))
      return reusable_[static_cast<std::size_t>(Pick(static_cast<int>(reusable_.size())))];
    // Depth 0 must end in a leaf, or the recursion would not stop.
    if (depth == 0 || Chance(0.25)) return Leaf();
    std::string text;
    switch (Pick(6)) {
      case 0:
      case 1: {
        static const char* const kOperators[] = {"+", "-", "*", "/", "^"};
        int op = Pick(5);
        if (op == 4) expression_.domainChecked = true;
        // Exponents mostly come from a short list, so that squares, cubes and odd roots turn up
        // often.
        std::string right = op == 4 && Chance(0.6) ? Exponent() : Node(depth - 1);
        text = "( " + Node(depth - 1) + " " + kOperators[op] + " " + right + " )";
        break;
      }
      case 2:
        text = "- ( " + Node(depth - 1) + " )";
        break;
      case 3:
      case 4: {
        static const char* const kFunctions[] = {"sin",  "cos", "tan", "Arcsin", "Arccos", "Arctan", "abs",
                                                 "sqrt", "ln",  "log", "sgn",    "round",  "trunc"};
        int f = Pick(13);
        if (f >= 7 && f <= 9) expression_.domainChecked = true;
        if (f == 10) expression_.usesSign = true;
        text = std::string(kFunctions[f]) + " " + Node(depth - 1) + " )";
        break;
      }
      default: {
        // The functions occupy parent slots 3 to 5, hence the offset in the name.
        int call = Pick(3);
        if (call != 0) expression_.domainChecked = true;  // F1 and F2 can fail
        text = "F" + std::to_string(call + 3) + " " + Node(depth - 1) + " )";
        break;
      }
    }
    // Added after its children, so both the small parts and the larger ones around them can be
    // repeated. Leaves return earlier and are not kept.
    reusable_.push_back(text);
    return text;
  }

  std::string Exponent() {
    static const char* const kExponents[] = {"2", "3", "0.5", "( 1 / 3 )", "( 2 / 3 )", "- 1", "( 1 / 5 )", "x"};
    return kExponents[Pick(static_cast<int>(std::size(kExponents)))];
  }

  std::mt19937_64 rng_;
  Expression expression_;
  std::vector<std::string> reusable_;
};

TEST(VectorRandomTest, VectorResultsEqualScalarResults) {
  // Fixed seeds make a run repeatable, but the standard leaves the distributions' algorithms open,
  // so another library may produce other expressions.
  std::mt19937_64 rng(0x5EED1234);
  ExpressionGenerator generator(0xC0FFEE);

  // Slots 0..2 values, 3..5 functions: F0 always defined, F1 fails for negative
  // arguments, F2 is a sample table that ends at 5.
  auto f0 = testing::MakeFunction("x * x - 1");
  auto f1 = testing::MakeFunction("sqrt x ) + 1");
  auto f2 = std::make_shared<testing::FakeFunction>();
  f2->table = std::make_shared<Table>();
  FakeParents all;
  all.AddValue(1.7);
  all.AddValue(-2.3);
  all.AddValue(0.4);
  all.AddFunction(f0);
  all.AddFunction(f1);
  all.AddFunction(f2);

  const int kExpressions = 4000;
  const std::size_t kValues = 300;  // more than one batch
  int compared = 0;
  int bothInvalid = 0;
  int skipped = 0;
  int undefinedPrograms = 0;
  int oppositeInfinities = 0;
  int withTemporaries = 0;
  int withNestedTemporaries = 0;

  for (int e = 0; e < kExpressions; ++e) {
    ExpressionGenerator::Expression expression = generator.Next();
    const std::string& text = expression.text;
    SketchUnits units;
    units.angleUnit = static_cast<int>(rng() % 3);
    units.distanceUnit = static_cast<int>(rng() % 3);
    all.units = units;
    // The units have just changed. A new stamp is what makes a cached program be built again, so
    // the two functions written as formulas move on with them.
    ++f0->updateStamp;
    ++f1->updateStamp;

    testing::Compiled c = testing::Compile(text, kFormFunctionOfX, &all, units);
    // Too much nesting is the one compile failure allowed; any other stops the test.
    if (c.outcome.result == kCompileTooDeep) {
      ++skipped;
      continue;
    }
    ASSERT_EQ(c.outcome.result, kCompileOk) << text;
    FakeParents used;
    used.units = units;
    // The compiled expression numbers its parents anew, and sources gives the old slot of each.
    // With sources 3, 0 the new slot 0 is f0 and slot 1 is the value 1.7.
    for (std::int32_t s : c.newParents.sources) used.slots.push_back(all.slots[static_cast<std::size_t>(s)]);

    VectorBuild build = BuildVectorProgram(kFormFunctionOfX, c.compiled, used, units);
    ASSERT_EQ(build.status, VectorBuildStatus::kBuilt) << text;
    if (build.undefined) ++undefinedPrograms;
    if (build.program->TemporaryCount() > 0) ++withTemporaries;
    if (build.program->TemporaryCount() > 1) ++withNestedTemporaries;

    std::vector<double> xs(kValues);
    for (std::size_t i = 0; i < kValues; ++i) {
      // Every tenth input is a whole number from -6 to 6, which reaches zeros and domain edges
      // that random reals hardly ever hit. The remainder is made an int before 6 is taken off,
      // because rng returns an unsigned number.
      xs[i] = i % 10 == 0 ? static_cast<double>(static_cast<int>(rng() % 13) - 6)
                          : std::uniform_real_distribution<double>(-6, 6)(rng);
    }
    std::vector<double> results(kValues);
    std::vector<int> validity(kValues);
    EvaluateOverArray(*build.program, kValues, xs.data(), false, results.data(), validity.data());

    for (std::size_t i = 0; i < kValues; ++i) {
      double scalar = 0;
      bool scalarOk = EvaluateExpression(c.compiled, used, &xs[i], units, &scalar);
      bool vectorOk = validity[i] != 0;
      // A result is valid exactly when it is a number or an infinity.
      ASSERT_EQ(vectorOk, !std::isnan(results[i]));
      if (scalarOk && vectorOk) {
        if (scalar != results[i]) {
          // x + 0 holds x alone, so a negative zero on the way may keep its sign
          // where the scalar evaluator made it positive: only 1/±0 shows it.
          ASSERT_TRUE(std::isinf(scalar) && std::isinf(results[i]))
              << text << " at x = " << xs[i] << ": scalar " << scalar << ", vector " << results[i];
          ++oppositeInfinities;
        }
        ++compared;
      } else if (scalarOk) {
        // The scalar evaluator alone may answer where sgn turned not-a-number into -1, or where a
        // constant part made the whole program undefined.
        ASSERT_TRUE(expression.usesSign || build.undefined)
            << text << " at x = " << xs[i] << ": scalar " << scalar << ", vector invalid";
      } else if (vectorOk) {
        ASSERT_TRUE(expression.domainChecked)
            << text << " at x = " << xs[i] << ": scalar failed, vector " << results[i];
      } else {
        ++bothInvalid;
      }
    }
  }
  // The comparison must have had substance.
  EXPECT_GT(compared, kExpressions * static_cast<int>(kValues) / 3);
  EXPECT_LT(skipped, kExpressions / 20);
  EXPECT_LT(oppositeInfinities, compared / 1000);
  // Repeated subexpressions were hoisted, some of them inside one another.
  EXPECT_GT(withTemporaries, kExpressions / 20);
  EXPECT_GT(withNestedTemporaries, kExpressions / 100);
  std::printf(
      "compared %d, both invalid %d, undefined programs %d, skipped %d, opposite infinities %d, with temporaries %d "
      "(several %d)\n",
      compared, bothInvalid, undefinedPrograms, skipped, oppositeInfinities, withTemporaries, withNestedTemporaries);
}

}  // namespace
}  // namespace vgp
