// Compiling expressions to postfix: constants, errors and their positions, nesting limits and parent numbering.

#include "VGPCore/values/expressions/expression_compiler.h"

#include <gtest/gtest.h>

#include <ostream>

#include "VGPCore/values/expressions/operator_precedence.h"
#include "expression_fixtures.h"

namespace vgp {
namespace {

using testing::Compile;
using testing::FakeParents;
using testing::Infix;
using testing::PostfixText;

// Runs small expressions, written as text with spaces between tokens, through the compiler and
// compares its postfix, constants, error position and parent numbers with expected ones. Infix
// turns the text into tokens, Compile or CompileExpression produces the outcome, and PostfixText
// prints the compiled tokens back as text so that the tables stay readable. Precedence, errors and
// parent renumbering are tables fed to parameterised tests, while limits on depth and on index
// size have tests that build their input in loops. The last tests query the precedence functions
// directly, without compiling.
struct PostfixCase {
  const char* infix;
  std::uint32_t kind;
  const char* postfix;
};

// Named by its expression in test listings.
void PrintTo(const PostfixCase& c, std::ostream* os) { *os << '"' << c.infix << '"'; }

class CompilerPostfixTest : public ::testing::TestWithParam<PostfixCase> {};

TEST_P(CompilerPostfixTest, CompilesToPostfix) {
  const PostfixCase& c = GetParam();
  testing::Compiled r = Compile(c.infix, c.kind);
  ASSERT_EQ(r.outcome.result, kCompileOk) << c.infix;
  // On success the error position is the number of infix tokens, one past the last, so it never
  // points at a token that was read.
  EXPECT_EQ(r.outcome.errorPosition, Infix(c.infix).tokens.size());
  EXPECT_EQ(PostfixText(r.compiled, c.kind), c.postfix) << c.infix;
}

// In the expected text, operands keep their infix order and each operator follows its operands: 1
// + 2 * 3 gives 1 2 3 * + because the product must be ready before the sum. A function token opens
// its own bracket, so sin 1 + 2 ) has one closing bracket and leaves no () marker. The prefix a:
// marks an angle constant, held in radians (30 deg is 30 * pi / 180 = 0.5236), and d: a distance
// constant.
INSTANTIATE_TEST_SUITE_P(
    Precedence, CompilerPostfixTest,
    ::testing::Values(
        // Left associativity of + - and * /; * binds tighter than +.
        PostfixCase{"8 / 2 / 2", kFormCalculation, "8 2 / 2 /"},
        PostfixCase{"8 - 2 + 1", kFormCalculation, "8 2 - 1 +"},
        PostfixCase{"1 + 2 * 3", kFormCalculation, "1 2 3 * +"},
        PostfixCase{"1 * 2 + 3", kFormCalculation, "1 2 * 3 +"},
        PostfixCase{"6 / 2 * 3", kFormCalculation, "6 2 / 3 *"},
        // The power is right-associative and binds tighter than a negation on its left.
        PostfixCase{"2 ^ 3 ^ 2", kFormCalculation, "2 3 2 ^ ^"}, PostfixCase{"- 2 ^ 2", kFormCalculation, "2 2 ^ neg"},
        PostfixCase{"2 ^ - 1", kFormCalculation, "2 1 neg ^"}, PostfixCase{"- 2 * 3", kFormCalculation, "2 neg 3 *"},
        PostfixCase{"2 * - 3", kFormCalculation, "2 3 neg *"}, PostfixCase{"- - 2", kFormCalculation, "2 neg neg"},
        // The infix negation token makes the number itself negative.
        PostfixCase{"neg 2 ^ 2", kFormCalculation, "-2 2 ^"},
        // Brackets leave a marker; doubled brackets around one operand keep one.
        PostfixCase{"( 1 + 2 ) * 3", kFormCalculation, "1 2 + () 3 *"},
        PostfixCase{"( ( x ) )", kFormFunctionOfX, "x ()"}, PostfixCase{"sin 1 + 2 )", kFormCalculation, "1 2 + sin"},
        PostfixCase{"sqrt sin x ) ) ^ 2", kFormFunctionOfX, "x sin sqrt 2 ^"},
        // Implicit multiplication after a number.
        PostfixCase{"2 x", kFormFunctionOfX, "2 x *"}, PostfixCase{"2 ( 3 )", kFormCalculation, "2 3 () *"},
        PostfixCase{"2 pi", kFormCalculation, "2 3.1415926535898 *"},
        PostfixCase{"3 sin x )", kFormFunctionOfX, "3 x sin *"},
        PostfixCase{"1 + 2 x ^ 2", kFormFunctionOfX, "1 2 x 2 ^ * +"},
        // Pool constants are shared; slot 0 of a function is its variable.
        PostfixCase{"x + 1", kFormFunctionOfX, "x 1 +"}, PostfixCase{"2 + 2", kFormCalculation, "2 2 +"},
        // Units make angle and distance constants.
        PostfixCase{"30 deg", kFormCalculation, "a:0.5235987755983"},
        PostfixCase{"2 rad + 1", kFormCalculation, "a:2 1 +"}, PostfixCase{"5 px", kFormCalculation, "d:5"}));

TEST(CompilerTest, PoolHoldsEachConstantOnce) {
  testing::Compiled calc = Compile("2 + 2 * 2 + 3");
  ASSERT_EQ(calc.outcome.result, kCompileOk);
  // The three 2s share slot 0 and 3 takes slot 1. The comparison also fixes the order, which is
  // that of first use.
  EXPECT_EQ(calc.compiled.constants, (std::vector<double>{2, 3}));
  EXPECT_EQ(calc.compiled.tokens[0], token::kConstant + 0);

  testing::Compiled function = Compile("x + 1", kFormFunctionOfX);
  ASSERT_EQ(function.outcome.result, kCompileOk);
  // 0x3000 is constant slot 0, which stands for x in a function. The number 1 therefore goes to
  // slot 1 (0x3001), and 0x1000 is the addition.
  EXPECT_EQ(function.compiled.tokens, (std::vector<ExpressionToken>{0x3000, 0x3001, 0x1000}));
  // Two entries for a single written number: slot 0 is reserved for the variable even though no
  // constant was typed for it.
  ASSERT_EQ(function.compiled.constants.size(), 2u);
  EXPECT_EQ(function.compiled.constants[1], 1.0);
}

TEST(CompilerTest, PiAndEAreTheFourteenDigitValues) {
  testing::Compiled r = Compile("pi + e");
  ASSERT_EQ(r.outcome.result, kCompileOk);
  // The vectors are compared exactly, so pi taken at full double precision would fail here.
  EXPECT_EQ(r.compiled.constants, (std::vector<double>{3.1415926535898, 2.7182818284591}));
}

TEST(CompilerTest, DistanceUnitUsesThePixelsPerUnitGiven) {
  SketchUnits units;
  units.pixelsPerUnit = SketchUnits::PixelsPerUnitAt(120.0);
  testing::Compiled r = Compile("3 cm", kFormCalculation, nullptr, units);
  ASSERT_EQ(r.outcome.result, kCompileOk);
  EXPECT_EQ(r.compiled.tokens[0], token::kDistanceConstant + 0);
  // The constant is stored in pixels, not centimetres: at 120 pixels to the inch, 3 cm is 3 * 120
  // / 2.54, about 141.73.
  EXPECT_DOUBLE_EQ(r.compiled.constants[0], 3 * 120.0 / 2.54);
}

// The position is a token index counted from 0. An error noticed only at the end of the input has
// the token count as its position: ( 1 + 2 has four tokens and reports 4.
struct ErrorCase {
  const char* infix;
  std::uint32_t kind;
  CompileResult result;
  std::uint32_t position;
};

// Named by its expression in test listings.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << '"' << c.infix << '"'; }

class CompilerErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Compiling and checking agree on every error and its position, and a failed
// compilation leaves the infix and the output empty of partial work.
TEST_P(CompilerErrorTest, StopsWithResultAtPosition) {
  const ErrorCase& c = GetParam();
  InfixExpression infix = Infix(c.infix, c.kind);
  // The check receives only the infix, with no request and no parents, yet has to reach the same
  // result and position as the full compilation below.
  CompileOutcome checked = CheckExpressionSyntax(infix);
  EXPECT_EQ(checked.result, c.result) << c.infix;
  EXPECT_EQ(checked.errorPosition, c.position) << c.infix;

  FakeParents parents;
  // Four parents make slots 0 to 3 exist, so that F1 x fails for its missing bracket and not for a
  // parent outside the list.
  for (int i = 0; i < 4; ++i) parents.AddValue(i);
  // The copy is needed because a successful compilation rewrites the parent numbers of the infix
  // in place; a failed one must leave them as they were.
  InfixExpression before = infix;
  CompiledExpression out;
  // Stale tokens are put in first, so the check for an empty output proves that a failure clears
  // it and not merely that nothing was written.
  out.tokens = {1, 2, 3};
  CompiledParents newParents;
  CompileRequest request;
  request.parents = &parents;
  CompileOutcome compiled = CompileExpression(infix, request, out, newParents);
  EXPECT_EQ(compiled.result, c.result) << c.infix;
  EXPECT_EQ(compiled.errorPosition, c.position) << c.infix;
  EXPECT_EQ(infix.tokens, before.tokens);
  EXPECT_TRUE(out.tokens.empty());
  EXPECT_TRUE(out.constants.empty());
  EXPECT_TRUE(newParents.sources.empty());
}

// Which error a closing bracket gives depends on what is due: in 2 ) an operand has just ended, so
// the bracket is unmatched, while a lone ) stands where an operand should start and is unexpected.
// Each digit and point is a token of its own, so in 1.5.2 the second point is token 3.
INSTANTIATE_TEST_SUITE_P(
    Errors, CompilerErrorTest,
    ::testing::Values(ErrorCase{"", kFormCalculation, kCompileEmpty, 0},
                      ErrorCase{"sin", kFormCalculation, kCompileMissingClose, 1},
                      ErrorCase{"( 1 + 2", kFormCalculation, kCompileMissingClose, 4},
                      ErrorCase{"F1 x", kFormFunctionOfX, kCompileMissingClose, 2},
                      ErrorCase{"2 )", kFormCalculation, kCompileUnmatchedClose, 1},
                      ErrorCase{"( 1 ) )", kFormCalculation, kCompileUnmatchedClose, 3},
                      ErrorCase{")", kFormCalculation, kCompileUnexpectedToken, 0},
                      ErrorCase{"2 +", kFormCalculation, kCompileUnexpectedEnd, 2},
                      ErrorCase{"-", kFormCalculation, kCompileUnexpectedEnd, 1},
                      // A point alone is no number.
                      ErrorCase{"2 + .", kFormCalculation, kCompileUnexpectedEnd, 3},
                      ErrorCase{". +", kFormCalculation, kCompileUnexpectedToken, 1},
                      ErrorCase{"1.5.2", kFormCalculation, kCompileUnexpectedToken, 3},
                      // pi and e never start an implicit multiplication.
                      ErrorCase{"pi 2", kFormCalculation, kCompileUnexpectedToken, 1},
                      ErrorCase{"e x", kFormFunctionOfX, kCompileUnexpectedToken, 1},
                      ErrorCase{"x x", kFormFunctionOfX, kCompileUnexpectedToken, 1},
                      ErrorCase{"2 * * 3", kFormCalculation, kCompileUnexpectedToken, 2},
                      ErrorCase{"deg", kFormCalculation, kCompileUnexpectedToken, 0},
                      ErrorCase{"neg ( 2 )", kFormCalculation, kCompileUnexpectedToken, 0},
                      // A calculation has no variable: it would read a constant that is not there.
                      ErrorCase{"x + 1", kFormCalculation, kCompileUnexpectedToken, 0},
                      // The compiler's own classes, postfix-only tokens and unknown codes are refused.
                      ErrorCase{"2 #1007 3", kFormCalculation, kCompileUnexpectedToken, 1},
                      ErrorCase{"2 #1006", kFormCalculation, kCompileUnexpectedToken, 1},
                      ErrorCase{"2 neg 3", kFormCalculation, kCompileUnexpectedToken, 1},
                      ErrorCase{"#1008 2 )", kFormCalculation, kCompileUnexpectedToken, 0},
                      ErrorCase{"#3000", kFormCalculation, kCompileUnexpectedToken, 0},
                      ErrorCase{"#200D 2 )", kFormCalculation, kCompileUnexpectedToken, 0},
                      ErrorCase{"2 #103", kFormCalculation, kCompileUnexpectedToken, 1},
                      ErrorCase{"#9000", kFormCalculation, kCompileUnexpectedToken, 0}));

// 2 3 + is "2" then "3" where an operator is due; the digits form one number 23.
TEST(CompilerTest, AdjacentDigitsAreOneNumber) {
  testing::Compiled r = Compile("2 3 + 1");
  ASSERT_EQ(r.outcome.result, kCompileOk);
  EXPECT_EQ(PostfixText(r.compiled), "23 1 +");
}

TEST(CompilerTest, NestingBeyondTheOperatorStackIsRefused) {
  std::string deep;
  // 23 open brackets are the most accepted here around a single number; one more pair, added
  // below, is refused.
  for (int i = 0; i < 23; ++i) deep += "( ";
  deep += "1";
  for (int i = 0; i < 23; ++i) deep += " )";
  EXPECT_EQ(Compile(deep).outcome.result, kCompileOk);

  std::string deeper = "( " + deep + " )";
  testing::Compiled r = Compile(deeper);
  EXPECT_EQ(r.outcome.result, kCompileTooDeep);
  // The 24 open brackets are tokens 0 to 23, so position 24 is the token just after them, the
  // number 1.
  EXPECT_EQ(r.outcome.errorPosition, 24u);
  EXPECT_EQ(CheckExpressionSyntax(Infix(deeper)).result, kCompileTooDeep);
}

TEST(CompilerTest, PendingOperatorsCountTowardsTheDepth) {
  // 1 + 2 * 3 ^ ... keeps every operator pending until the end.
  std::string chain = "1";
  // The power is right-associative, so no ^ can be applied before the one after it is read, and 30
  // of them pile up without a single bracket.
  for (int i = 0; i < 30; ++i) chain += " ^ 2";
  EXPECT_EQ(Compile(chain).outcome.result, kCompileTooDeep);
  std::string flat = "1";
  // A left-associative + applies the pending + before it waits itself, so the number of waiting
  // operators does not grow with the length, and 300 additions pass.
  for (int i = 0; i < 300; ++i) flat += " + 2";
  EXPECT_EQ(Compile(flat).outcome.result, kCompileOk);
}

TEST(CompilerTest, CheckOnlyAcceptsParentsWithoutAList) {
  // With no list to look in, the check cannot tell whether slots 7 and 9 exist, so it accepts
  // them. An infix that passes the check can still be refused by compilation, as the next test
  // shows.
  EXPECT_EQ(CheckExpressionSyntax(Infix("P7 + F9 x )", kFormFunctionOfX)).result, kCompileOk);
}

TEST(CompilerTest, ParentOutsideTheListIsRefused) {
  FakeParents parents;
  parents.AddValue(1);
  testing::Compiled r = Compile("P0 + P1", kFormCalculation, &parents);
  EXPECT_EQ(r.outcome.result, kCompileUnexpectedToken);
  // P0 is found in slot 0; P1 is token 2, after P0 and the plus sign, and has no slot.
  EXPECT_EQ(r.outcome.errorPosition, 2u);
  EXPECT_EQ(Compile("P0", kFormCalculation, nullptr).outcome.result, kCompileUnexpectedToken);
}

// sources maps each new parent number to the list slot it came from, with kOwnerParentSource for
// the owner. rewrittenInfix is the infix expected after compiling, carrying the same new numbers
// as the postfix.
struct RenumberCase {
  const char* infix;
  bool withOwner;
  const char* postfix;
  std::vector<std::int32_t> sources;
  const char* rewrittenInfix;
};

// Named by its expression in test listings.
void PrintTo(const RenumberCase& c, std::ostream* os) { *os << '"' << c.infix << '"'; }

class ParentRenumberingTest : public ::testing::TestWithParam<RenumberCase> {};

TEST_P(ParentRenumberingTest, NumbersParentsInOrderOfFirstUse) {
  const RenumberCase& c = GetParam();
  FakeParents parents;
  for (int i = 0; i < 8; ++i) parents.AddValue(i);
  InfixExpression infix = Infix(c.infix, kFormFunctionOfX);
  CompileRequest request;
  request.parents = &parents;
  // The key must differ from those of the listed parents: an owner that is also in the list shares
  // parent 0 with its list entry, which would change the expected numbers.
  int ownerObject = 9000;
  if (c.withOwner) request.owner = testing::ObjectKey(ownerObject);
  CompiledExpression out;
  CompiledParents newParents;
  ASSERT_EQ(CompileExpression(infix, request, out, newParents).result, kCompileOk);
  EXPECT_EQ(PostfixText(out, kFormFunctionOfX), c.postfix);
  EXPECT_EQ(newParents.sources, c.sources);
  // The infix was changed in place, so it and the postfix must name each parent by the same
  // number.
  EXPECT_EQ(infix.tokens, Infix(c.rewrittenInfix, kFormFunctionOfX).tokens);
}

// In P5 + P2 + P5, P5 is met first and becomes P0, P2 becomes P1, and the second P5 reuses P0,
// giving sources 5, 2. An owner takes number 0 and moves the others up by one, even when the
// expression names no parent. F3 and P3 refer to the same slot, so a call and a value share one
// number.
INSTANTIATE_TEST_SUITE_P(
    Renumbering, ParentRenumberingTest,
    ::testing::Values(RenumberCase{"P5 + P2 + P5", false, "P0 P1 + P0 +", {5, 2}, "P0 + P1 + P0"},
                      RenumberCase{"P5 + P2 + P5", true, "P1 P2 + P1 +", {kOwnerParentSource, 5, 2}, "P1 + P2 + P1"},
                      RenumberCase{"F3 P3 ) * P1", false, "P0 F0 P1 *", {3, 1}, "F0 P0 ) * P1"},
                      RenumberCase{"x", true, "x", {kOwnerParentSource}, "x"}));

TEST(CompilerTest, SameObjectInTwoSlotsIsOneParent) {
  FakeParents parents;
  parents.AddValue(1);
  parents.AddValue(2);
  parents.slots.push_back(parents.slots[0]);  // slot 2 holds the object of slot 0
  testing::Compiled r = Compile("P2 + P1 + P0", kFormCalculation, &parents);
  ASSERT_EQ(r.outcome.result, kCompileOk);
  EXPECT_EQ(PostfixText(r.compiled), "P0 P1 + P0 +");
  // Parents are matched by object, not by slot. P2 comes first and records slot 2; P0 is the same
  // object, so it reuses number 0 and slot 0 never appears in the sources.
  EXPECT_EQ(r.newParents.sources, (std::vector<std::int32_t>{2, 1}));
}

TEST(CompilerTest, OwnerReferencedThroughTheListIsParentZero) {
  FakeParents parents;
  parents.AddValue(1);
  parents.AddValue(2);
  InfixExpression infix = Infix("F1 x ) + F0 x )", kFormFunctionOfX);
  CompileRequest request;
  request.parents = &parents;
  request.owner = parents.Key(0);
  CompiledExpression out;
  CompiledParents newParents;
  ASSERT_EQ(CompileExpression(infix, request, out, newParents).result, kCompileOk);
  EXPECT_EQ(PostfixText(out, kFormFunctionOfX), "x F1 x F0 +");
  // F1 is met first but still gets number 1, since the owner holds 0 from the start. F0 is the
  // owner's own object, so it becomes parent 0 and adds no second entry.
  EXPECT_EQ(newParents.sources, (std::vector<std::int32_t>{kOwnerParentSource, 1}));
}

// A token holds a 12-bit index: a 4,097th constant would otherwise become an angle
// constant, a 4,097th parent a function call.
TEST(CompilerTest, ConstantIndexAtTheTokenLimitIsRefused) {
  // The numbers must all differ, because equal constants share a slot and a sum of repeated ones
  // would never fill the pool.
  auto sumOfDistinctNumbers = [](int count) {
    std::string text = "1";
    for (int i = 2; i <= count; ++i) text += " + " + std::to_string(i);
    return text;
  };
  testing::Compiled fits = Compile(sumOfDistinctNumbers(4096));
  ASSERT_EQ(fits.outcome.result, kCompileOk);
  EXPECT_EQ(fits.compiled.constants.size(), 4096u);
  // The 4,096 constants take indexes 0 to 4095, and the last of them is 0x3FFF, the highest code
  // that still reads as a plain constant.
  EXPECT_EQ(fits.compiled.tokens.back(), token::kAdd);

  testing::Compiled over = Compile(sumOfDistinctNumbers(4097));
  EXPECT_EQ(over.outcome.result, kCompileTooManyOperands);
  // The 4,097th number starts after 4,096 numbers and 4,096 plus signs.
  EXPECT_EQ(over.outcome.errorPosition, testing::Infix(sumOfDistinctNumbers(4096) + " +").tokens.size());

  // A function reserves slot 0 for its variable, so it holds one constant fewer.
  EXPECT_EQ(Compile(sumOfDistinctNumbers(4095), kFormFunctionOfX).outcome.result, kCompileOk);
  // 4,096 numbers and the reserved slot 0 would need 4,097 places.
  EXPECT_EQ(Compile(sumOfDistinctNumbers(4096), kFormFunctionOfX).outcome.result, kCompileTooManyOperands);
}

TEST(CompilerTest, ParentIndexAtTheTokenLimitIsRefused) {
  FakeParents parents;
  for (int i = 0; i < 4096; ++i) parents.AddValue(i);
  std::string text = "P0";
  for (int i = 1; i < 4096; ++i) text += " + P" + std::to_string(i);
  testing::Compiled fits = Compile(text, kFormCalculation, &parents);
  ASSERT_EQ(fits.outcome.result, kCompileOk);
  EXPECT_EQ(fits.newParents.sources.size(), 4096u);
  EXPECT_EQ(fits.compiled.tokens.back(), token::kAdd);
  // The last token is the final plus sign, so the one before it is the last parent read, at the
  // highest index that fits.
  EXPECT_EQ(fits.compiled.tokens[fits.compiled.tokens.size() - 2], token::kParentValue + 4095);

  // With an owner in slot 0 the last of 4,096 list parents would need index 4,096.
  InfixExpression infix = Infix(text);
  CompileRequest request;
  request.parents = &parents;
  request.owner = testing::ObjectKey(9000);
  CompiledExpression out;
  CompiledParents newParents;
  CompileOutcome over = CompileExpression(infix, request, out, newParents);
  EXPECT_EQ(over.result, kCompileTooManyOperands);
  EXPECT_EQ(over.errorPosition, infix.tokens.size() - 1);
  // The owner moves every list parent up by one, so P0 would have become P1. The failure comes
  // only at the last token, and none of that renumbering may show in the infix.
  EXPECT_EQ(infix.tokens, Infix(text).tokens);
  EXPECT_TRUE(newParents.sources.empty());
}

TEST(CompilerTest, CalculationGetsItsUnits) {
  FakeParents parents;
  parents.AddValue(3, {0, 1, 0});
  testing::Compiled r = Compile("P0 * 2 cm", kFormCalculation, &parents);
  ASSERT_EQ(r.outcome.result, kCompileOk);
  // Units hold exponents, and a product adds them: a parent with distance to the power 1 times 2
  // cm gives distance to the power 2. A function, compiled next, keeps the default units instead.
  EXPECT_EQ(r.compiled.units, (ExpressionUnits{0, 2, 0}));
  testing::Compiled f = Compile("x * 2 cm", kFormFunctionOfX, &parents);
  EXPECT_EQ(f.compiled.units, ExpressionUnits{});
}

// A token that opens a bracket, including each function and each parent call whatever its index,
// shares the class of the open bracket. The power, and a code such as 5, are returned as they are.
TEST(PrecedenceTest, ClassesOfTokens) {
  EXPECT_EQ(PrecedenceClassOfToken(token::kOpenBracket), token::kOpenClass);
  EXPECT_EQ(PrecedenceClassOfToken(token::kTrunc), token::kOpenClass);
  EXPECT_EQ(PrecedenceClassOfToken(token::kFunctionCall + 17), token::kOpenClass);
  EXPECT_EQ(PrecedenceClassOfToken(token::kCloseBracket), token::kCloseClass);
  EXPECT_EQ(PrecedenceClassOfToken(token::kPower), token::kPower);
  EXPECT_EQ(PrecedenceClassOfToken(5), 5);
}

// 0 means left-associative, 1 right-associative, and -1 that the token has no associativity, as
// with brackets and the end mark.
TEST(PrecedenceTest, AssociativityFromTheFlagWords) {
  EXPECT_EQ(OperatorAssociativity(token::kAdd), 0);
  EXPECT_EQ(OperatorAssociativity(token::kDivide), 0);
  EXPECT_EQ(OperatorAssociativity(token::kPower), 1);
  EXPECT_EQ(OperatorAssociativity(token::kNegate), 0);
  EXPECT_EQ(OperatorAssociativity(token::kOpenBracket), -1);
  EXPECT_EQ(OperatorAssociativity(token::kEnd), -1);
  EXPECT_EQ(OperatorAssociativity(7), -1);
}

// Codes that are not operators still get an answer, kPrecedenceReduce. The last line shows that a
// closing bracket matches a function such as sin directly, since the function opened the bracket
// itself.
TEST(PrecedenceTest, StrayTokensNeverIndexPastTheTable) {
  EXPECT_EQ(LookUpPrecedence(token::kAdd, 0x100F), kPrecedenceReduce);
  EXPECT_EQ(LookUpPrecedence(token::kCloseBracket, token::kCloseBracket), kPrecedenceReduce);
  EXPECT_EQ(LookUpPrecedence(0x3000, token::kEnd), kPrecedenceReduce);
  EXPECT_EQ(LookUpPrecedence(token::kCloseBracket, token::kSin), kPrecedenceMatch);
}

}  // namespace
}  // namespace vgp
