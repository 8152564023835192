// Each rule of the rewriter's programs applied once at the root of a buffer:
// the pattern it matches and the replacement it writes.

#include "VGPCore/values/rewrite/rewrite_rules.h"

#include <gtest/gtest.h>

#include <ostream>

#include "rewrite_fixtures.h"

namespace vgp {
namespace {

using rewrite::kModeBottomUp;
using rewrite::kModeLeaf;
using rewrite::kModeTopDown;
using testing::Postfix;
using testing::Text;

// Checks the rewrite rules one at a time, then the inlining of called functions and the layout of
// the rule programs. A RuleCase is parsed by Postfix, passed to ApplyOnce for one match and one
// replacement at the root, and compared as text. The mode in the case decides which rules may
// match, so the same buffer can change in one mode and stay in another. Since a single step is
// taken, the expected text is often not a finished form: "1 2 / 3 +" becomes "6 1 + 2 /", with 6 +
// 1 left for a later step.
struct RuleCase {
  const char* name;
  const char* before;
  std::uint16_t mode;
  const char* after;  // null: no rule applies
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// case. The buffer is printed too, because names such as "fold" occur in several suites.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name << ": " << c.before; }

// The stand-in functions: F0 is x + 3 over no parents, F1 is x * P0 over the
// object 77, F2 is defined by data.
testing::StandInFunctions& Functions() {
  // Built once and shared by the cases, which is possible because the engine reads it through the
  // const interface of RewriteFunctions.
  static testing::StandInFunctions functions = [] {
    testing::StandInFunctions f;
    f.functions[testing::ObjectKey(10)] = {false, Postfix("x 3 +"), {}};
    // P0 in this body counts in the function's own parent list, which holds object 77, and not in
    // the caller's list. Inlining has to translate the index.
    f.functions[testing::ObjectKey(11)] = {false, Postfix("x P0 *"), {testing::ObjectKey(77)}};
    f.functions[testing::ObjectKey(12)] = {true, {}, {}};
    return f;
  }();
  return functions;
}

// The order matters: F0, F1 and F2 in the case strings are positions in this list. A new list is
// returned each time because inlining may append to it.
std::vector<ParentKey> CallParents() {
  return {testing::ObjectKey(10), testing::ObjectKey(11), testing::ObjectKey(12)};
}

// One match and one replacement at the last token.
std::string ApplyOnce(CompiledExpression& buffer, std::vector<ParentKey>& parents, std::uint16_t mode, bool* matched) {
  rewrite::RewriteEngine engine(buffer, parents, &Functions(), nullptr);
  engine.setMode(mode);
  // In postfix the root of the whole expression is its last token, so matching starts there.
  std::ptrdiff_t cursor = static_cast<std::ptrdiff_t>(buffer.tokens.size()) - 1;
  std::ptrdiff_t start = cursor;
  rewrite::RewriteMatch match;
  const rewrite::RuleCode* replacement = engine.ApplyRewriteRules(start, match);
  *matched = replacement != nullptr;
  // A null replacement means that no rule of the token's program matched in this mode; the text is
  // still returned so that the caller can check that matching alone changed nothing.
  if (!replacement) return Text(buffer);
  EXPECT_TRUE(engine.ApplyReplacement(replacement, start, cursor, match));
  // After a replacement the cursor has to stand on the root of the new subtree. Here that subtree
  // is the whole buffer, so it must be the last token, however much the buffer grew or shrank.
  EXPECT_EQ(cursor, static_cast<std::ptrdiff_t>(buffer.tokens.size()) - 1);
  return Text(buffer);
}

class RewriteRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RewriteRuleTest, RewritesPatternIntoReplacement) {
  const RuleCase& c = GetParam();
  CompiledExpression buffer = Postfix(c.before);
  std::vector<ParentKey> parents = CallParents();
  bool matched = false;
  const std::string after = ApplyOnce(buffer, parents, c.mode, &matched);
  // A case without a replacement must also leave the buffer as it was, so the text is compared
  // with a fresh parse of the same words.
  if (!c.after) {
    EXPECT_FALSE(matched) << after;
    EXPECT_EQ(after, Text(Postfix(c.before)));
    return;
  }
  EXPECT_TRUE(matched);
  EXPECT_EQ(after, c.after);
}

constexpr std::uint16_t U = kModeBottomUp;
constexpr std::uint16_t D = kModeTopDown;
constexpr std::uint16_t L = kModeLeaf;

// Sums are sorted with numbers first and then rising powers of x. The cases that expect null
// matter as much as the swaps: if a sorted sum still matched, two rules could swap it back and
// forth and the passes would not settle. In "two fractions", 1/2 + 3/4 becomes (1 * 4 + 3 * 2) /
// 8; the divisor 2 * 4 is folded at once, the numerator is not.
INSTANTIATE_TEST_SUITE_P(
    Addition, RewriteRuleTest,
    ::testing::Values(
        RuleCase{"fold", "2 3 +", U, "5"}, RuleCase{"fold into sum", "x 2 + 3 +", U, "x 5 +"},
        RuleCase{"pi is no plain number", "x pi + 3 +", U, "x 3 + 3.1415926535898 +"},
        RuleCase{"zero left", "0 x +", U, "x"}, RuleCase{"zero right", "x 0 +", U, "x"},
        RuleCase{"twice", "x sin x sin +", U, "x sin 2 *"}, RuleCase{"twice inside a sum", "1 x + x +", U, "1 x 2 * +"},
        RuleCase{"term plus multiple", "x 3 * x +", U, "x 4 *"},
        RuleCase{"multiple plus term", "x x 3 * +", U, "x 4 *"}, RuleCase{"two multiples", "x 2 * x 3 * +", U, "x 5 *"},
        RuleCase{"fraction plus integer", "1 2 / 3 +", U, "6 1 + 2 /"},
        RuleCase{"fraction plus integer only bottom-up", "1 2 / 3 +", D, nullptr},
        RuleCase{"two fractions", "1 2 / 3 4 / +", U, "1 4 * 3 2 * + 8 /"},
        RuleCase{"sum regrouped left", "x x sin x cos + +", U, "x x sin + x cos +"},
        RuleCase{"common divisor", "x 2 / x sin 2 / +", U, "x x sin + 2 /"},
        RuleCase{"degree order", "x 2 ^ x +", U, "x x 2 ^ +"}, RuleCase{"degree order kept", "x x 2 ^ +", U, nullptr},
        RuleCase{"degree order inside a sum", "1 x 2 ^ + x +", U, "1 x + x 2 ^ +"},
        RuleCase{"quotient after plain term", "x 2 / x sin +", U, "x sin x 2 / +"},
        RuleCase{"shorter term first", "x sin x +", U, nullptr},
        RuleCase{"shorter term moves right", "x sin x sin 2 ^ +", U, "x sin 2 ^ x sin +"},
        RuleCase{"x after a number", "x 3 +", U, "3 x +"}));

// Equal operands are caught top-down, before any work is spent inside them. What remains is turned
// bottom-up into a sum with a negated right operand, so the ordering and folding rules for sums
// serve differences as well.
INSTANTIATE_TEST_SUITE_P(Subtraction, RewriteRuleTest,
                         ::testing::Values(RuleCase{"fold", "5 3 -", U, "2"}, RuleCase{"minus zero", "x 0 -", U, "x"},
                                           RuleCase{"same operands", "x sin x sin -", D, "0"},
                                           RuleCase{"zero minus", "0 x -", U, "x neg"},
                                           RuleCase{"as a sum", "x x sin -", U, "x x sin neg +"},
                                           RuleCase{"not top-down", "x x sin -", D, nullptr}));

// Products are ordered the other way round from sums: a plain number goes to the right, so "3 x 2
// ^ *" becomes "x 2 ^ 3 *". Powers of one base are merged by adding exponents. Number exponents
// are folded on the spot, as 3 + 1 = 4 in "power times base", while symbolic ones are left as a
// sum.
INSTANTIATE_TEST_SUITE_P(
    Multiplication, RewriteRuleTest,
    ::testing::Values(RuleCase{"fold", "2 3 *", U, "6"}, RuleCase{"fold into product", "x 2 * 3 *", U, "x 6 *"},
                      RuleCase{"times zero", "x sin 0 *", D, "0"}, RuleCase{"zero times", "0 x sin *", D, "0"},
                      RuleCase{"times one", "x 1 *", U, "x"},
                      RuleCase{"regrouped left", "x x sin x cos * *", U, "x x sin * x cos *"},
                      RuleCase{"square", "x sin x sin *", U, "x sin 2 ^"},
                      RuleCase{"power times base", "x sin 3 ^ x sin *", U, "x sin 4 ^"},
                      RuleCase{"two powers of a base", "x sin x ^ x sin x cos ^ *", U, "x sin x cos x + ^"},
                      RuleCase{"base times power", "x sin x sin 3 ^ *", U, "x sin 4 ^"},
                      RuleCase{"distributed over a right sum", "x sin x 1 + *", U, "1 x sin * x x sin * +"},
                      RuleCase{"distributed over a left sum", "x 1 + x sin *", U, "1 x sin * x x sin * +"},
                      RuleCase{"quotient times", "x sin 2 / x cos *", U, "x sin x cos * 2 /"},
                      RuleCase{"times quotient", "x cos x sin 2 / *", U, "x cos x sin * 2 /"},
                      RuleCase{"number moves right", "3 x 2 ^ *", U, "x 2 ^ 3 *"},
                      RuleCase{"number stays right", "x 2 ^ 3 *", U, nullptr},
                      RuleCase{"functions before x", "x x sin *", U, "x sin x *"},
                      RuleCase{"functions by token", "x sin x cos *", U, "x cos x sin *"},
                      RuleCase{"values before angles", "a:2 P0 *", U, "P0 a:2 *"},
                      RuleCase{"e before pi", "pi e *", U, "2.7182818284591 3.1415926535898 *"},
                      RuleCase{"constant exponent moves right", "a:2 2 ^ a:3 x ^ *", U, "a:3 x ^ a:2 2 ^ *"},
                      RuleCase{"smaller exponent moves left", "a:2 3 ^ a:3 2 ^ *", U, "a:3 2 ^ a:2 3 ^ *"},
                      RuleCase{"ordered inside a product", "x sin 3 * x *", U, "x sin x * 3 *"}));

// Zero over something becomes 0 only when the divisor is neither 0 nor still open to change: "x 1
// *" can be simplified first, so that case waits. In "reduced by a signed divisor" the remainders
// run -6 % 4 = -2 and 4 % -2 = 0, which leaves the divisor -2, and dividing both numbers by it
// gives 3 and -2. Sums over a base are split by summand: (x ^ 2 + 1) / x becomes x + 1 / x.
INSTANTIATE_TEST_SUITE_P(
    Division, RewriteRuleTest,
    ::testing::Values(RuleCase{"over one", "x 1 /", U, "x"}, RuleCase{"zero over normal", "0 x sin /", U, "0"},
                      RuleCase{"zero over zero stays", "0 0 /", U, nullptr},
                      RuleCase{"zero over what still changes", "0 x 1 * /", U, nullptr},
                      RuleCase{"quotient over", "x x sin / x cos /", U, "x x sin x cos * /"},
                      RuleCase{"over quotient", "x x sin x cos / /", U, "x x cos * x sin /"},
                      RuleCase{"over negative number", "x -2 /", U, "x neg 2 /"},
                      RuleCase{"over negative multiple", "x x sin -2 * /", U, "x neg x sin 2 * /"},
                      RuleCase{"reduced", "6 4 /", U, "3 2 /"}, RuleCase{"reduced only bottom-up", "6 4 /", D, nullptr},
                      RuleCase{"coprime kept", "3 4 /", U, nullptr},
                      // Euclid's truncating steps leave the divisor -2 here; a
                      // later pass moves the sign up.
                      RuleCase{"reduced by a signed divisor", "-6 4 /", U, "3 -2 /"},
                      RuleCase{"number over multiple", "6 x 4 * /", U, "3 x 2 * /"},
                      RuleCase{"multiple over multiple", "x 6 * x sin 4 * /", U, "x 3 * x sin 2 * /"},
                      RuleCase{"multiple over number", "x 6 * 4 /", U, "x 3 * 2 /"},
                      RuleCase{"power over base", "x 3 ^ x /", U, "x 2 ^"},
                      RuleCase{"base over base", "x sin x sin /", U, "1"},
                      RuleCase{"one summand collected", "x 2 ^ 1 + x /", U, "x 1 x / +"},
                      RuleCase{"factor of a summand", "x sin x * x /", U, "x sin 1 *"},
                      RuleCase{"divisor keeps other factors", "x 2 ^ x sin x * /", U, "x x sin /"},
                      RuleCase{"symbolic exponents", "x x ^ x 2 ^ /", U, "x x -2 + ^"},
                      RuleCase{"symbolic divisor exponent", "x 3 ^ x P0 ^ /", U, "x 3 P0 neg + ^"},
                      RuleCase{"number over function stays", "2 x sin /", U, nullptr}));

// The fold takes -8 to the power 0.3333333333333333 as a cube root and gives -2, where a plain pow
// would give NaN; for 0.25 there is no real value and NaN itself is stored as the constant.
// Binomials are written out with their coefficients, 1 3 3 1 for the cube, but not for the power
// 15 or a fractional one, which limits how far an expression can grow.
INSTANTIATE_TEST_SUITE_P(
    Power, RewriteRuleTest,
    ::testing::Values(RuleCase{"negative exponent", "x -2 ^", D, "1 x 2 ^ /"}, RuleCase{"fold", "2 3 ^", U, "8"},
                      RuleCase{"fold odd root", "-8 0.3333333333333333 ^", U, "-2"},
                      RuleCase{"fold without a real value", "-8 0.25 ^", U, "nan"},
                      RuleCase{"exponent one", "x 1 ^", U, "x"}, RuleCase{"exponent zero", "x sin 0 ^", D, "1"},
                      RuleCase{"base one", "1 x sin ^", D, "1"},
                      RuleCase{"product power", "x sin x cos * 3 ^", U, "x sin 3 ^ x cos 3 ^ *"},
                      RuleCase{"power of power", "x sin 2 ^ x ^", U, "x sin 2 x * ^"},
                      RuleCase{"negative multiple exponent", "x sin x -2 * ^", U, "1 x sin x 2 * ^ /"},
                      RuleCase{"binomial", "x 1 + 2 ^", U, "x 2 ^ x 1 * 2 * + 1 2 ^ +"},
                      RuleCase{"binomial cube", "x 1 + 3 ^", U, "x 3 ^ x 2 ^ 1 * 3 * + x 1 2 ^ * 3 * + 1 3 ^ +"},
                      RuleCase{"power 15 not expanded", "x 1 + 15 ^", U, nullptr},
                      RuleCase{"fractional power not expanded", "x 1 + 2.5 ^", U, nullptr}));

// Only when the operand is neither a negation, a number nor a sum does the sign become a factor of
// -1. A number takes the sign itself, and a sum passes it on to both terms.
INSTANTIATE_TEST_SUITE_P(Negation, RewriteRuleTest,
                         ::testing::Values(RuleCase{"double", "x neg neg", U, "x"},
                                           RuleCase{"number", "3 neg", U, "-3"},
                                           RuleCase{"sum", "x 1 + neg", U, "x neg 1 neg +"},
                                           RuleCase{"times minus one", "x sin neg", U, "x sin -1 *"}));

// The marker carries no value, so it goes on the way down and the rules that run bottom-up see the
// operand in its place.
INSTANTIATE_TEST_SUITE_P(BracketMarker, RewriteRuleTest,
                         ::testing::Values(RuleCase{"top-down", "x 1 + ()", D, "x 1 +"},
                                           RuleCase{"not bottom-up", "x 1 + ()", U, nullptr}));

// One step takes off the outermost operation and leaves "d/dx" on the operands, even where the
// operand is plain x; later steps finish those. A function defined by data has no expression to
// derive, so it becomes (F2(x + 0.05) - F2(x - 0.05)) / (2 * 0.05), times the derivative of its
// argument. A function with an expression is left alone top-down, so that its call can be inlined
// first.
INSTANTIATE_TEST_SUITE_P(
    Derivative, RewriteRuleTest,
    ::testing::Values(
        RuleCase{"sum", "x x sin + d/dx", U, "x d/dx x sin d/dx +"},
        RuleCase{"product", "x x sin * d/dx", U, "x sin x d/dx * x x sin d/dx * +"},
        RuleCase{"power of x", "x 3 ^ d/dx", U, "3 x 3 1 - ^ *"},
        RuleCase{"general power", "x x ^ d/dx", U, "x d/dx x / x * x ln x d/dx * + x x ^ *"},
        RuleCase{"over a number", "x sin 2 / d/dx", U, "x sin d/dx 2 /"},
        RuleCase{"quotient", "x x sin / d/dx", U, "x sin x d/dx * x sin d/dx x * neg + x sin 2 ^ /"},
        RuleCase{"x", "x d/dx", U, "1"}, RuleCase{"number", "5 d/dx", U, "0"}, RuleCase{"distance", "d:5 d/dx", U, "0"},
        RuleCase{"angle", "a:1 d/dx", U, "0"}, RuleCase{"parent value", "P0 d/dx", U, "0"},
        RuleCase{"cos", "x cos d/dx", U, "x d/dx x sin neg *"}, RuleCase{"sin", "x sin d/dx", U, "x d/dx x cos *"},
        RuleCase{"tan", "x tan d/dx", U, "x d/dx x cos 2 ^ /"}, RuleCase{"abs", "x abs d/dx", U, "x d/dx x sgn *"},
        RuleCase{"ln", "x ln d/dx", U, "x d/dx x /"}, RuleCase{"log", "x log d/dx", U, "x d/dx x 10 ln * /"},
        RuleCase{"negation", "x neg d/dx", U, "x d/dx neg"},
        RuleCase{"Arcsin", "x Arcsin d/dx", U, "x d/dx 1 x 2 ^ - sqrt /"},
        RuleCase{"Arccos", "x Arccos d/dx", U, "x d/dx 1 x 2 ^ - sqrt / neg"},
        RuleCase{"Arctan", "x Arctan d/dx", U, "x d/dx 1 x 2 ^ + /"},
        RuleCase{"sqrt", "x sqrt d/dx", U, "x d/dx x sqrt 2 * /"}, RuleCase{"round", "x round d/dx", D, "0"},
        RuleCase{"sgn", "x sgn d/dx", D, "0"}, RuleCase{"trunc", "x trunc d/dx", U, "0"},
        RuleCase{"data function", "x F2 d/dx", D, "x 0.05 + F2 x 0.05 - F2 - 2 0.05 * / x d/dx *"},
        RuleCase{"function with expression waits", "x F0 d/dx", D, nullptr},
        RuleCase{"not top-down", "x sin d/dx", D, nullptr}));

// These are rules for tokens that are not operators: calls, functions and single constants.
// Inlining puts the argument in place of x, so "x 2 *" passed to x + 3 gives "x 2 * 3 +". A
// decimal becomes a fraction if its reciprocal is a whole number: 0.25 gives 1 / 4, but 0.3 would
// need 1 / 3.33 and stays. 1 is excluded, since "1 1 /" would be reduced straight back to 1.
INSTANTIATE_TEST_SUITE_P(Default, RewriteRuleTest,
                         ::testing::Values(RuleCase{"call inlined", "x 2 * F0", U, "x 2 * 3 +"},
                                           RuleCase{"data call kept", "x F2", U, nullptr},
                                           RuleCase{"ln of power", "x 3 ^ ln", U, "x ln 3 *"},
                                           RuleCase{"log ten", "10 log", U, "1"}, RuleCase{"ln e", "e ln", U, "1"},
                                           RuleCase{"abs of negative", "-3 abs", U, "3"},
                                           RuleCase{"abs of number", "3 abs", U, "3"},
                                           RuleCase{"sqrt", "x sqrt", U, "x 1 2 / ^"},
                                           RuleCase{"reciprocal leaf", "0.25", L, "1 4 /"},
                                           RuleCase{"reciprocal of negative", "-0.5", L, "1 -2 /"},
                                           RuleCase{"reciprocal only at leaves", "0.25", U, nullptr},
                                           RuleCase{"no reciprocal of one", "1", L, nullptr},
                                           RuleCase{"no reciprocal of 0.3", "0.3", L, nullptr}));

// Inlining a function that refers to a parent appends that parent to the list.
TEST(RewriteInline, AppendsTheCalledFunctionsParents) {
  // The list starts with three entries, so object 77 is appended as number 3 and P0 of the called
  // body must come out as P3.
  CompiledExpression buffer = Postfix("x 2 * F1");
  std::vector<ParentKey> parents = CallParents();
  bool matched = false;
  EXPECT_EQ(ApplyOnce(buffer, parents, U, &matched), "x 2 * P3 *");
  ASSERT_EQ(parents.size(), 4u);
  EXPECT_EQ(parents[3], testing::ObjectKey(77));
  // A second inline finds the parent already listed.
  CompiledExpression again = Postfix("x F1");
  EXPECT_EQ(ApplyOnce(again, parents, U, &matched), "x P3 *");
  EXPECT_EQ(parents.size(), 4u);
}

// Constants of the inlined body keep their class and join the rewrite's pool.
TEST(RewriteInline, ReaddsConstantsWithTheirClass) {
  testing::StandInFunctions functions;
  // F0 here refers to the one key in this test's own list. The body brings a distance, an angle
  // and a plain constant, whose slots are numbered in its own pool and have to be replaced by
  // slots of the buffer's pool.
  functions.functions[testing::ObjectKey(20)] = {false, Postfix("x d:7 + a:2 * 5 +"), {}};
  CompiledExpression buffer = Postfix("5 x F0 *");
  std::vector<ParentKey> parents = {testing::ObjectKey(20)};
  rewrite::RewriteEngine engine(buffer, parents, &functions, nullptr);
  engine.setMode(U);
  std::ptrdiff_t start = 2;  // the call, below the product
  rewrite::RewriteMatch match;
  const rewrite::RuleCode* replacement = engine.ApplyRewriteRules(start, match);
  ASSERT_NE(replacement, nullptr);
  std::ptrdiff_t cursor = 2;
  ASSERT_TRUE(engine.ApplyReplacement(replacement, start, cursor, match));
  EXPECT_EQ(Text(buffer), "5 x d:7 + a:2 * 5 + *");
  // The argument x stays at index 1 and the body's remaining six tokens fill 2 to 7. The cursor
  // ends on the sum at 7, with the product that encloses it moved to 8.
  EXPECT_EQ(cursor, 7);
  // 5 was in the pool already and is found again.
  EXPECT_EQ(buffer.constants.size(), 4u);
}

TEST(RewriteRuleTable, ListsTheEightOperatorsThenANullEntry) {
  // The ninth entry has a null program and closes the table, so code walking it can stop there
  // without knowing the length.
  const auto table = rewrite::RewriteRuleTable();
  ASSERT_EQ(table.size(), 9u);
  const ExpressionToken order[] = {token::kAdd,    token::kMultiply, token::kPower,  token::kDerivative,
                                   token::kDivide, token::kSubtract, token::kNegate, token::kBracketMarker};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(table[i].token, order[i]);
    EXPECT_NE(table[i].program, nullptr);
  }
  EXPECT_EQ(table[8].program, nullptr);
  EXPECT_EQ(rewrite::RuleProgramOf(token::kSin), nullptr);
}

// Every program is well formed: rules end, codes are ones the interpreters know,
// and the program ends with the empty mode word.
TEST(RewriteRuleTable, ProgramsAreWellFormed) {
  std::vector<const rewrite::RuleCode*> programs;
  for (const auto& entry : rewrite::RewriteRuleTable())
    if (entry.program) programs.push_back(entry.program);
  // The default program is not listed in the table, so it has to be added by hand to be checked
  // with the others.
  programs.push_back(rewrite::DefaultRuleProgram());
  for (const rewrite::RuleCode* program : programs) {
    const rewrite::RuleCode* code = program;
    int rules = 0;
    // A rule is a mode word, pattern codes up to kPatternEnd, then replacement codes up to
    // kRuleEnd. A mode word of 0 directly followed by kRuleEnd closes the program, which is why
    // two codes are looked at.
    while (!(code[0] == 0 && code[1] == rewrite::kRuleEnd)) {
      EXPECT_NE(code[0] & 0x1, 0) << "a rule that can never apply";
      ++code;
      int length = 0;
      while (*code != rewrite::kPatternEnd) {
        // Reaching the end of the rule while still in the pattern means that its kPatternEnd is
        // absent, and the walk would run on into the next rule.
        EXPECT_NE(*code, rewrite::kRuleEnd);
        ++code;
        // The bound is an ASSERT so that a program without its end mark stops the test instead of
        // letting the loop read past the array.
        ASSERT_LT(++length, 40);
      }
      ++code;
      while (*code != rewrite::kRuleEnd) {
        ++code;
        // The count goes on from the pattern and is not reset, so pattern and replacement together
        // have to stay under 80 codes.
        ASSERT_LT(++length, 80);
      }
      ++code;
      ++rules;
    }
    // A program made up of nothing but its end mark would skip the loop and pass unchecked; this
    // catches it.
    EXPECT_GT(rules, 0);
  }
}

}  // namespace
}  // namespace vgp
