// Expression captions: brackets by precedence and side, fractions, powers and
// roots by depth, functions, parents, constants and units.

#include "VGPCore/text/captions/expression_caption.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../styled/mfs_test_support.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/values/expressions/postfix_operands.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

using namespace token;

// Compares expression captions built from hand-written postfix token lists with expected markup.
// Caption() builds a tree from tokens and constants, normalises it and prints it; Canon() sends
// the expected markup through the same normaliser and printer, so how texts are split into nodes
// doesn't matter. The last three tests skip this path and call the bracket rule, the equation
// builder and the operand length directly. Caption depth is state kept outside the context:
// Caption() sets it just before a build and returns it to 0 afterwards.
constexpr ExpressionToken A = Make(kParentValue, 0);
constexpr ExpressionToken B = Make(kParentValue, 1);
constexpr ExpressionToken C = Make(kParentValue, 2);
constexpr ExpressionToken D = Make(kParentValue, 3);
// Constant slot 0 is written as the variable's name when the context has one, which is why the
// constant lists below keep a 0 in front and put real constants from slot 1 on.
constexpr ExpressionToken kX = Make(kConstant, 0);

// Stands in for the captions of parent objects: index 0 gives "a", so Make(kParentValue, 2) reads
// as "c" and a function call to parent 1 reads as "b".
MfsNode* Letter(void*, size_t index) {
  const char16_t name[2] = {static_cast<char16_t>(u'a' + index), 0};
  return CreateTextNode(nullptr, name);
}

// The caption normalised, so that neighbouring texts read as one.
std::string Caption(std::vector<ExpressionToken> tokens, std::vector<double> constants = {0},
                    std::u16string_view variable = {}, int32_t depth = 0) {
  CompiledExpression expression;
  expression.tokens = std::move(tokens);
  expression.constants = std::move(constants);
  ExpressionCaptionContext context;
  // The context only points at the expression, so the expression has to outlive the build call.
  context.expression = &expression;
  context.parentCaption = &Letter;
  context.variable = variable;
  SetCaptionDepth(depth);
  MfsNode* caption = BuildWholeExpressionCaption(context, nullptr);
  // Reset before the null check, so that a program without a caption can't leave its depth to the
  // next build.
  SetCaptionDepth(0);
  if (!caption) return "(none)";
  Tree tree(NormalizeMfsTree(caption, nullptr));
  return PrintUtf8(tree.get());
}

// A parse failure gives an empty string, which differs from the "(none)" of a failed build, so two
// failures can't pass as a match.
std::string Canon(std::string_view mfs) {
  Tree tree = ParseOk(mfs);
  Tree normal(tree ? NormalizeMfsTree(tree.release(), nullptr) : nullptr);
  return normal ? PrintUtf8(normal.get()) : "";
}

class ExpressionCaptionTest : public MfsTest {};

// Here what names the expression in failure messages, tokens is its postfix program, and mfs is
// the markup before normalising.
struct Case {
  const char* what;
  std::vector<ExpressionToken> tokens;
  std::string mfs;
};

// In postfix the operator follows its operands: A B C × + reduces b × c first and then adds a.
// Equal precedence needs brackets only on the right of a minus, so (a − b) − c loses them and a −
// (b − c) keeps them. A bracket marker adds no second pair where precedence already asks for one.
TEST_F(ExpressionCaptionTest, OperatorsTakeBracketsOnlyWherePrecedenceAndSideAskForThem) {
  const std::vector<Case> cases = {
      {"a + b × c", {A, B, C, kMultiply, kAdd}, "<H<T'a + b'><!d7><T'c'>>"},
      {"(a + b) × c", {A, B, kAdd, C, kMultiply}, "<H<(<H<T'a + b'>>><!d7><T'c'>>"},
      {"a − b − c", {A, B, kSubtract, C, kSubtract}, "<H<T'a '><!103><T' b '><!103><T' c'>>"},
      {"a − (b − c)", {A, B, C, kSubtract, kSubtract}, "<H<T'a '><!103><T' '><(<H<T'b '><!103><T' c'>>>>"},
      {"a − (b + c)", {A, B, C, kAdd, kSubtract}, "<H<T'a '><!103><T' '><(<H<T'b + c'>>>>"},
      {"a + b − c", {A, B, kAdd, C, kSubtract}, "<H<T'a + b '><!103><T' c'>>"},
      {"a × (−b)", {A, B, kNegate, kMultiply}, "<H<T'a'><!d7><(<H<!103><T'b'>>>>"},
      {"−a × b", {A, kNegate, B, kMultiply}, "<H<!103><T'a'><!d7><T'b'>>"},
      {"−(a + b)", {A, B, kAdd, kNegate}, "<H<!103><(<H<T'a + b'>>>>"},
      {"−(−a)", {A, kNegate, kNegate}, "<H<!103><(<H<!103><T'a'>>>>"},
      {"marker: (a + b) once", {A, B, kAdd, kBracketMarker, C, kMultiply}, "<H<(<H<T'a + b'>>><!d7><T'c'>>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Caption(c.tokens), Canon(c.mfs)) << c.what;
}

// A fraction bar already groups its parts, so a sum in the denominator has no brackets even with a
// marker. The base of a power is bracketed when it is itself a power, quotient, sum or negation,
// while an exponent that is a power stands bare.
TEST_F(ExpressionCaptionTest, QuotientsAndPowersAreStructuresOutsideTemplatesAndInlineDeepInside) {
  const std::vector<Case> outside = {
      {"a / b", {A, B, kDivide}, "</<T'a'><T'b'>>"},
      {"a / (b + c) drops the marker", {A, B, C, kAdd, kBracketMarker, kDivide}, "</<T'a'><H<T'b + c'>>>"},
      {"a ^ b ^ c", {A, B, C, kPower, kPower}, "<+<T'a'><+<T'b'><T'c'>>>"},
      {"(a ^ b) ^ c", {A, B, kPower, C, kPower}, "<+<(<+<T'a'><T'b'>>><T'c'>>"},
      {"(a / b) ^ c", {A, B, kDivide, C, kPower}, "<+<(</<T'a'><T'b'>>><T'c'>>"},
      {"(−a) ^ b", {A, kNegate, B, kPower}, "<+<(<H<!103><T'a'>>><T'b'>>"},
      {"(a + b) ^ c", {A, B, kAdd, C, kPower}, "<+<(<H<T'a + b'>>><T'c'>>"},
  };
  for (const Case& c : outside) EXPECT_EQ(Caption(c.tokens), Canon(c.mfs)) << c.what;
  // Inside a template a quotient is inline with a slash.
  EXPECT_EQ(Caption({A, B, kDivide}, {0}, {}, 1), Canon("<H<T'a / b'>>"));
  // Written with a slash, the quotient has no bar to group its numerator, so the sum gets its
  // brackets back.
  EXPECT_EQ(Caption({A, B, kAdd, C, kDivide}, {0}, {}, 1), Canon("<H<(<H<T'a + b'>>><T' / c'>>"));
  // A tower of three powers: two superscripts, the third inline.
  EXPECT_EQ(Caption({A, B, C, D, kPower, kPower, kPower}, {0}, {}, 1), Canon("<+<T'a'><+<T'b'><H<T'c ^ d'>>>>"));
}

// Bars and the radical enclose their argument, so a + b needs no brackets inside them; a named
// function puts its argument in one pair. Names are read from string list 14, so the expected text
// follows the table.
TEST_F(ExpressionCaptionTest, FunctionsBecomeBarsRadicalsOrANameWithItsArgument) {
  const std::u16string sine = GetListString(14, 0);
  // Copies each UTF-16 unit into one char, which keeps the name intact only while it is ASCII.
  const std::string sin(sine.begin(), sine.end());
  const std::vector<Case> cases = {
      {"|a + b|", {A, B, kAdd, kAbs}, "<|<H<T'a + b'>>>"},
      {"√a", {A, kSqrt}, "<R<T'a'>>"},
      {"sin(a)", {A, kSin}, "<H<T'" + sin + "'><(<T'a'>>>"},
      {"sin(a + b) × c", {A, B, kAdd, kSin, C, kMultiply}, "<H<T'" + sin + "'><(<H<T'a + b'>>><!d7><T'c'>>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Caption(c.tokens), Canon(c.mfs)) << c.what;
  // From depth 3 on a root is written by its name.
  const std::u16string root = GetListString(14, 7);
  EXPECT_EQ(Caption({A, kSqrt}, {0}, {}, 3), Canon("<H<T'" + std::string(root.begin(), root.end()) + "'><(<T'a'>>>"));
  // A parent called as a function: its caption and the argument.
  EXPECT_EQ(Caption({A, Make(kFunctionCall, 1)}), Canon("<H<T'b'><(<T'a'>>>"));
}

// Slot 1 holds the constant under test. A recognised value becomes a styled symbol, while 2.5 is
// printed as a plain number.
TEST_F(ExpressionCaptionTest, ConstantsShowPiEVariablesAndUnits) {
  EXPECT_EQ(Caption({Make(kConstant, 1)}, {0, 3.1415926535898}), Canon("<SS2<!70>>"));
  EXPECT_EQ(Caption({Make(kConstant, 1)}, {0, 2.7182818284591}), Canon("<SS2<T'e'>>"));
  EXPECT_EQ(Caption({Make(kConstant, 1)}, {0, 2.5}), Canon("<T'2.5'>"));
  // Only the stored value of pi is pi.
  EXPECT_EQ(Caption({Make(kConstant, 1)}, {0, 3.14159}), Canon("<T'3.14159'>"));
  EXPECT_EQ(Caption({kX, Make(kConstant, 1), kMultiply}, {0, 2}, u"x"), Canon("<H<T'x'><!d7><T'2'>>"));
}

// In turn: an addition with one operand, two values left with no operator to join them, constant
// index 5 in a list of one, and an empty program. Each must end in a null caption.
TEST_F(ExpressionCaptionTest, MalformedProgramsGiveNoCaption) {
  EXPECT_EQ(Caption({A, kAdd}), "(none)");
  EXPECT_EQ(Caption({A, B}), "(none)");
  EXPECT_EQ(Caption({Make(kConstant, 5)}, {0}), "(none)");
  EXPECT_EQ(Caption({}), "(none)");
}

// Here op is the operator at the root of an operand, and side tells where that operand stands
// under parent.
struct BracketCase {
  ExpressionToken parent;
  int side;
  ExpressionToken op;
  bool brackets;
};

// At equal precedence the side decides: minus brackets its right operand, power its left one,
// since a ^ b ^ c groups from the right. The rule answers false for a negation to the right of ×,
// though the caption of a × (−b) shows brackets, so that pair doesn't come from this answer.
TEST_F(ExpressionCaptionTest, BracketRuleFollowsThePrecedenceTable) {
  const BracketCase cases[] = {
      {kMultiply, kLeftOperand, kAdd, true},          {kMultiply, kRightOperand, kAdd, true},
      {kAdd, kLeftOperand, kMultiply, false},         {kAdd, kRightOperand, kMultiply, false},
      {kSubtract, kLeftOperand, kSubtract, false},    {kSubtract, kRightOperand, kSubtract, true},
      {kSubtract, kRightOperand, kAdd, true},         {kSubtract, kLeftOperand, kAdd, false},
      {kPower, kLeftOperand, kPower, true},           {kPower, kRightOperand, kPower, false},
      {kDivide, kRightOperand, kMultiply, true},      {kDivide, kLeftOperand, kMultiply, false},
      {kPower, kLeftOperand, kNegate, true},          {kPower, kRightOperand, kNegate, false},
      {kNegate, kRightOperand, kAdd, true},           {kMultiply, kRightOperand, kNegate, false},
      {kNoParentOperator, kLeftOperand, kAdd, false}, {kAdd, kLeftOperand, kSin, false},
  };
  for (const BracketCase& c : cases) {
    EXPECT_EQ(ExpressionNeedsBrackets(c.parent, c.side, c.op), c.brackets)
        << std::hex << c.parent << " side " << c.side << " op " << c.op;
  }
}

TEST_F(ExpressionCaptionTest, AnEquationPutsTheFunctionNotationBeforeTheExpression) {
  CompiledExpression expression;
  expression.tokens = {kX, A, kAdd};
  expression.constants = {0};
  ExpressionCaptionContext context;
  context.expression = &expression;
  context.parentCaption = &Letter;
  context.variable = u"x";
  // Takes ownership of the caption and frees it after printing, so it suits only captions built
  // without a parent.
  auto plain = [](MfsNode* caption) {
    Tree tree(caption);
    return tree ? PrintMfsPlainText(tree.get(), 0) : std::string("(none)");
  };
  EXPECT_EQ(plain(BuildEquationCaption(context, u"f", u"x", nullptr)), "f(x) = x + a");
  // With both name and variable empty, the notation and the equals sign are left out together.
  EXPECT_EQ(plain(BuildEquationCaption(context, u"", u"", nullptr)), "x + a");
  // Appended to a parent, and nothing for an expression without tokens.
  Tree row(CreateMfsNode(kMfsRow, nullptr, 0));
  // The row owns this equation, so it stays a bare pointer; a Tree of its own would free it twice.
  MfsNode* equation = BuildEquationCaption(context, u"g", u"t", row.get());
  ASSERT_NE(equation, nullptr);
  EXPECT_EQ(equation->parent, row.get());
  // The context still points at this expression, so clearing the tokens here reaches the next
  // build.
  expression.tokens.clear();
  EXPECT_EQ(BuildEquationCaption(context, u"f", u"x", nullptr), nullptr);
}

// The length counts the tokens of the subtree that ends at the given position. At 2, kAdd takes A
// and B: 1 + 1 + 1 = 3. At 4, kSin takes C: 2. At 6, kNegate covers the product: 1 + (1 + 3 + 2) =
// 7. A result of 0 means there is no complete operand.
TEST(PostfixOperandsTest, SubtreeLengthsCountOperandsBackward) {
  const std::vector<ExpressionToken> tokens = {A, B, kAdd, C, kSin, kMultiply, kNegate};
  EXPECT_EQ(PostfixOperandLength(tokens, 0), 1u);
  EXPECT_EQ(PostfixOperandLength(tokens, 2), 3u);
  EXPECT_EQ(PostfixOperandLength(tokens, 4), 2u);
  EXPECT_EQ(PostfixOperandLength(tokens, 6), 7u);
  // Missing operands and positions past the end.
  EXPECT_EQ(PostfixOperandLength({A, kAdd}, 1), 0u);
  EXPECT_EQ(PostfixOperandLength(tokens, 7), 0u);
}

}  // namespace
}  // namespace vgp::testing
