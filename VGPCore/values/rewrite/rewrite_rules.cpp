// The rule programs of the rewriter, as data in the rule-program format.

#include "VGPCore/values/rewrite/rewrite_rules.h"

#include <array>

namespace vgp::rewrite {
namespace {

// Short names keep each rule on one line: P_ pattern codes, R_ replacement
// codes, literal tokens by their operator or function.
constexpr RuleCode ADD = token::kAdd, SUB = token::kSubtract, MUL = token::kMultiply, DIV = token::kDivide,
                   POW = token::kPower, NEG = token::kNegate, SIN = token::kSin, COS = token::kCos, TAN = token::kTan,
                   ASIN = token::kArcsin, ACOS = token::kArccos, ATAN = token::kArctan, ABS = token::kAbs,
                   SQRT = token::kSqrt, LN = token::kLn, LOG = token::kLog, SGN = token::kSgn, ROUND = token::kRound,
                   TRUNC = token::kTrunc, DX = token::kDerivative, X = token::kConstant;
// A program is a run of rules, each a leading number, a pattern, THEN, a replacement and END, and
// a zero followed by END closes it. Patterns read the postfix tokens backwards from the operator,
// so the first capture is the right operand, while replacements are written forwards. The operator
// that selected the program is consumed but not spelled in the pattern. In x 2 ADD 3 ADD the first
// addition rule takes 3, the optional ADD and 2, then writes 5 and that ADD again, giving x 5 ADD.
// Without the optional ADD, 2 3 ADD becomes just 5.
constexpr RuleCode THEN = kPatternEnd, END = kRuleEnd;

namespace p = pattern;
namespace r = replacement;

// clang-format off
constexpr RuleCode kAdditionProgram[] = {
    0x000B, p::kPlain0, p::kOptionalAdd, p::kPlain1, THEN, r::kSum, r::kOptionalOperator, END,
    0x000B, p::kA, p::kZero, THEN, r::kA, END,
    0x000B, p::kZero, THEN, END,
    0x000B, p::kA, p::kOptionalAdd, p::kSameA, THEN, r::kA, r::kTwo, MUL, r::kOptionalOperator, END,
    0x000B, p::kA, p::kOptionalAdd, MUL, p::kPlain0, p::kSameA, THEN, r::kA, r::kOnePlus, MUL, r::kOptionalOperator, END,
    0x000B, MUL, p::kPlain0, p::kA, p::kOptionalAdd, p::kSameA, THEN, r::kA, r::kOnePlus, MUL, r::kOptionalOperator, END,
    0x000B, MUL, p::kPlain0, p::kA, p::kOptionalAdd, MUL, p::kPlain1, p::kSameA, THEN,
        r::kA, r::kSum, MUL, r::kOptionalOperator, END,
    0x0009, p::kIsInteger, p::kPlain0, p::kOptionalAdd, DIV, p::kIsInteger, p::kPlain1, p::kIsInteger, p::kNumber2, THEN,
        r::kProduct, r::kNumber2, ADD, r::kNumber1, DIV, r::kOptionalOperator, END,
    0x000B, DIV, p::kIsInteger, p::kPlain0, p::kIsInteger, p::kNumber2, p::kOptionalAdd, DIV, p::kIsInteger, p::kPlain1,
        p::kIsInteger, THEN,
        r::kNumber0, MUL, r::kNumber2, r::kNumber1, MUL, ADD, r::kProduct, DIV, r::kOptionalOperator, END,
    0x000B, ADD, p::kA, p::kB, THEN, r::kB, ADD, r::kA, ADD, END,
    0x000B, DIV, p::kA, p::kB, p::kOptionalAdd, DIV, p::kSameA, p::kC, THEN,
        r::kC, r::kB, ADD, r::kA, DIV, r::kOptionalOperator, END,
    0x000B, p::kDegree1, p::kOptionalAdd, p::kIsNotAdd, p::kDegree0, p::kSumOutOfOrder, THEN,
        r::kB, r::kOptionalOperator, r::kA, ADD, END,
    0x0000, END,
};

// The right operand is captured first, so kZero followed by kA is a - 0, and kA followed by kZero
// is 0 - a. The last rule fits any two operands and must stay last. It turns b - a into b + (-a),
// which hands what is left to the addition rules.
constexpr RuleCode kSubtractionProgram[] = {
    0x000B, p::kPlain0, p::kPlain1, THEN, r::kDifference, END,
    0x000B, p::kZero, p::kA, THEN, r::kA, END,
    0x000F, p::kA, p::kSameA, THEN, r::kZero, END,
    0x000B, p::kA, p::kZero, THEN, r::kA, NEG, END,
    0x000B, p::kA, p::kB, THEN, r::kB, r::kA, NEG, ADD, END,
    0x0000, END,
};

// The MUL, kA, kB rule regroups c*(b*a) as (c*b)*a, so that equal factors become neighbours the
// optional-multiply rules can merge: y*x*x becomes y*x^2, and x*x^2 becomes x^3. The final swap
// must keep its kProductOutOfOrder test. A node is rewritten until nothing matches, so an
// unconditional swap would keep undoing itself.
constexpr RuleCode kMultiplicationProgram[] = {
    0x000B, p::kPlain0, p::kOptionalMultiply, p::kPlain1, THEN, r::kProduct, r::kOptionalOperator, END,
    0x000F, p::kZero, p::kAny, THEN, r::kZero, END,
    0x000F, p::kAny, p::kZero, THEN, r::kZero, END,
    0x000B, p::kOne, p::kA, THEN, r::kA, END,
    0x000B, MUL, p::kA, p::kB, THEN, r::kB, MUL, r::kA, MUL, END,
    0x000B, p::kA, p::kOptionalMultiply, p::kSameA, THEN, r::kA, r::kTwo, POW, r::kOptionalOperator, END,
    0x000B, p::kA, p::kOptionalMultiply, POW, p::kPlain0, p::kSameA, THEN,
        r::kA, r::kOnePlus, POW, r::kOptionalOperator, END,
    0x000B, POW, p::kB, p::kA, p::kOptionalMultiply, POW, p::kC, p::kSameA, THEN,
        r::kA, r::kB, r::kC, ADD, POW, r::kOptionalOperator, END,
    0x000B, POW, p::kPlain0, p::kA, p::kOptionalMultiply, p::kSameA, THEN,
        r::kA, r::kOnePlus, POW, r::kOptionalOperator, END,
    0x000B, ADD, p::kB, p::kC, p::kA, THEN, r::kB, r::kA, MUL, r::kC, r::kA, MUL, ADD, END,
    0x000B, p::kA, ADD, p::kB, p::kC, THEN, r::kB, r::kA, MUL, r::kC, r::kA, MUL, ADD, END,
    0x000B, p::kA, DIV, p::kB, THEN, r::kA, MUL, r::kB, DIV, END,
    0x000B, DIV, p::kB, p::kA, THEN, r::kA, MUL, r::kB, DIV, END,
    0x000B, p::kTerm1, p::kOptionalMultiply, p::kIsNotMultiply, p::kTerm0, p::kProductOutOfOrder, THEN,
        r::kB, r::kOptionalOperator, r::kA, MUL, END,
    0x0000, END,
};

// Some rules leave the dividend where it stands and rewrite only the tokens after it: a/b/c
// becomes a/(b*c), a/(b/c) becomes a*c/b, and x/(-2) becomes (-x)/2. The kReduce rules write two
// numbers and a DIV again instead of one value. Their output has the shape they match, so kReduce
// has to fail on an already reduced pair or the node would never settle.
constexpr RuleCode kDivisionProgram[] = {
    0x000B, p::kOne, p::kA, THEN, r::kA, END,
    0x000B, p::kIsNormal, p::kA, p::kZero, THEN, r::kZero, END,
    0x000B, p::kC, DIV, THEN, r::kC, MUL, DIV, END,
    0x000B, DIV, p::kC, p::kB, THEN, r::kC, MUL, r::kB, DIV, END,
    0x000B, p::kNegativeNumber, THEN, NEG, r::kNegated, DIV, END,
    0x000B, MUL, p::kNegativeNumber, p::kA, THEN, NEG, r::kA, r::kNegated, MUL, DIV, END,
    0x0009, p::kPlain0, p::kPlain1, p::kReduce, THEN, r::kNumber1, r::kNumber0, DIV, END,
    0x0009, MUL, p::kPlain0, p::kA, p::kPlain1, p::kReduce, THEN, r::kNumber1, r::kA, r::kNumber0, MUL, DIV, END,
    0x0009, MUL, p::kPlain0, p::kA, MUL, p::kPlain1, p::kReduce, THEN,
        r::kNumber1, MUL, r::kA, r::kNumber0, MUL, DIV, END,
    0x0009, p::kPlain0, MUL, p::kPlain1, p::kReduce, THEN, r::kNumber1, MUL, r::kNumber0, DIV, END,
    0x000B, p::kA, p::kB, p::kShareFactor, THEN, r::kCollect, END,
    0x0000, END,
};

// The exponent comes first in these patterns and the base second. A negative exponent moves below
// a fraction line, so x^(-2) becomes 1/x^2, and x^(a*(-2)) becomes 1/x^(a*2). kBinomial applies
// only to a sum whose exponent is a number that passes kIsSmallPower.
constexpr RuleCode kPowerProgram[] = {
    0x000D, p::kNegativeNumber, p::kA, THEN, r::kOne, r::kA, r::kNegated, POW, DIV, END,
    0x000B, p::kPlain0, p::kPlain1, THEN, r::kPower, END,
    0x000B, p::kOne, p::kA, THEN, r::kA, END,
    0x000F, p::kZero, p::kAny, THEN, r::kOne, END,
    0x000F, p::kAny, p::kOne, THEN, r::kOne, END,
    0x000B, p::kA, MUL, p::kB, p::kC, THEN, r::kC, r::kA, POW, r::kB, r::kA, POW, MUL, END,
    0x000B, p::kA, POW, p::kB, p::kC, THEN, r::kC, r::kB, r::kA, MUL, POW, END,
    0x000B, MUL, p::kNegativeNumber, p::kA, p::kB, THEN, r::kOne, r::kB, r::kA, r::kNegated, MUL, POW, DIV, END,
    0x000B, p::kPlain0, p::kIsSmallPower, ADD, p::kA, p::kB, THEN, r::kBinomial, END,
    0x0000, END,
};

// For -(b + a) only the ADD and a are matched. b stays in place and receives the NEG written
// first, giving (-b) + (-a). The last rule accepts any operand and writes a*(-1), so a rule placed
// after it would be reached only if this one did not apply.
constexpr RuleCode kNegationProgram[] = {
    0x000B, NEG, p::kA, THEN, r::kA, END,
    0x000B, p::kPlain0, THEN, r::kNegated, END,
    0x000B, ADD, p::kA, THEN, NEG, r::kA, NEG, ADD, END,
    0x000B, p::kA, THEN, r::kA, r::kMinusOne, MUL, END,
    0x0000, END,
};

// Drops the marker and keeps its operand, since no other pattern in these programs allows for a
// marker between tokens.
constexpr RuleCode kBracketMarkerProgram[] = {
    0x0007, p::kA, THEN, r::kA, END,
    0x0000, END,
};

// Each DX written here sits on a smaller operand than the one matched, so derivatives move inwards
// until they reach x, which gives 1, or a constant, which gives 0. Order matters for powers: x^3
// takes the earlier rule and becomes 3*x^(3-1), whereas the general rule would bring in a division
// by the base and its logarithm. For u/n only the divisor is matched, and u stays in place to
// receive the DX. A kDataCall has no symbolic derivative here, so it becomes the central
// difference (f(a+h) - f(a-h))/(2h) times the derivative of a, with kStep as h.
constexpr RuleCode kDerivativeProgram[] = {
    0x000B, ADD, p::kA, p::kB, THEN, r::kB, DX, r::kA, DX, ADD, END,
    0x000B, MUL, p::kA, p::kB, THEN, r::kA, r::kB, DX, MUL, r::kB, r::kA, DX, MUL, ADD, END,
    0x000B, POW, p::kPlain0, X, THEN, r::kNumber0, X, r::kNumber0, r::kOne, SUB, POW, MUL, END,
    0x000B, POW, p::kA, p::kB, THEN,
        r::kB, DX, r::kB, DIV, r::kA, MUL, r::kB, LN, r::kA, DX, MUL, ADD, r::kB, r::kA, POW, MUL, END,
    0x000B, DIV, p::kNumber0, THEN, DX, r::kNumber0, DIV, END,
    0x000B, DIV, p::kB, p::kA, THEN,
        r::kB, r::kA, DX, MUL, r::kB, DX, r::kA, MUL, NEG, ADD, r::kB, r::kTwo, POW, DIV, END,
    0x000B, X, THEN, r::kOne, END,
    0x000B, p::kNumber0, THEN, r::kZero, END,
    0x000B, p::kDistance, THEN, r::kZero, END,
    0x000B, p::kAngle, THEN, r::kZero, END,
    0x000B, p::kIsValue, p::kAny, THEN, r::kZero, END,
    0x000B, COS, p::kA, THEN, r::kA, DX, r::kA, SIN, NEG, MUL, END,
    0x000B, SIN, p::kA, THEN, r::kA, DX, r::kA, COS, MUL, END,
    0x000B, TAN, p::kA, THEN, r::kA, DX, r::kA, COS, r::kTwo, POW, DIV, END,
    0x000B, ABS, p::kA, THEN, r::kA, DX, r::kA, SGN, MUL, END,
    0x000B, LN, p::kA, THEN, r::kA, DX, r::kA, DIV, END,
    0x000B, LOG, p::kA, THEN, r::kA, DX, r::kA, r::kTen, LN, MUL, DIV, END,
    0x000B, NEG, p::kA, THEN, r::kA, DX, NEG, END,
    0x000B, ASIN, p::kA, THEN, r::kA, DX, r::kOne, r::kA, r::kTwo, POW, SUB, SQRT, DIV, END,
    0x000B, ACOS, p::kA, THEN, r::kA, DX, r::kOne, r::kA, r::kTwo, POW, SUB, SQRT, DIV, NEG, END,
    0x000B, ATAN, p::kA, THEN, r::kA, DX, r::kOne, r::kA, r::kTwo, POW, ADD, DIV, END,
    0x000B, SQRT, p::kA, THEN, r::kA, DX, r::kA, SQRT, r::kTwo, MUL, DIV, END,
    0x000F, ROUND, p::kA, THEN, r::kZero, END,
    0x000F, SGN, p::kA, THEN, r::kZero, END,
    0x000F, TRUNC, p::kA, THEN, r::kZero, END,
    0x0007, p::kDataCall, THEN,
        r::kA, r::kStep, ADD, r::kCallToken, r::kA, r::kStep, SUB, r::kCallToken, SUB, r::kTwo, r::kStep, MUL, DIV,
        r::kA, DX, MUL, END,
    0x0000, END,
};

// These patterns spell out the root token themselves, because this program is not tied to one
// operator. The negative case of ABS must come before the plain one, which writes the number back
// as it is: |-3| has to become 3 through kNegated. SQRT turns into a power of 1/2, which brings
// roots under the power rules.
constexpr RuleCode kDefaultProgram[] = {
    0x000B, p::kCall, THEN, r::kInline, END,
    0x000B, LN, POW, p::kA, p::kB, THEN, r::kB, LN, r::kA, MUL, END,
    0x000B, LOG, p::kTen, THEN, r::kOne, END,
    0x000B, LN, p::kConstantE, THEN, r::kOne, END,
    0x000B, ABS, p::kNegativeNumber, THEN, r::kNegated, END,
    0x000B, ABS, p::kPlain0, THEN, r::kNumber0, END,
    0x000B, SQRT, p::kA, THEN, r::kA, r::kOne, r::kTwo, DIV, POW, END,
    0x0001, p::kPlain0, p::kReciprocal, THEN, r::kOne, r::kNumber0, DIV, END,
    0x0000, END,
};

// The size counts the closing null entry, so a new program needs the 9 raised as well. A token
// should appear once, as the lookup returns the first entry that fits.
constexpr std::array<RewriteRuleEntry, 9> kRuleTable = {{
    {token::kAdd, kAdditionProgram},
    {token::kMultiply, kMultiplicationProgram},
    {token::kPower, kPowerProgram},
    {token::kDerivative, kDerivativeProgram},
    {token::kDivide, kDivisionProgram},
    {token::kSubtract, kSubtractionProgram},
    {token::kNegate, kNegationProgram},
    {token::kBracketMarker, kBracketMarkerProgram},
    {0, nullptr},
}};
// clang-format on

}  // namespace

// The span covers the closing entry too, so a caller walking it must expect a null program. It
// points into static storage and stays valid.
std::span<const RewriteRuleEntry> RewriteRuleTable() { return kRuleTable; }

// A linear search that returns null for a token without a program of its own, such as kSin. It
// does not fall back to the default program, which has to be fetched through DefaultRuleProgram.
const RuleCode* RuleProgramOf(ExpressionToken t) {
  for (const RewriteRuleEntry& entry : kRuleTable) {
    if (entry.program && entry.token == t) return entry.program;
  }
  return nullptr;
}

const RuleCode* DefaultRuleProgram() { return kDefaultProgram; }

}  // namespace vgp::rewrite
