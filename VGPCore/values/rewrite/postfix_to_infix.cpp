// The infix printer of rewritten expressions.

#include "VGPCore/values/rewrite/postfix_to_infix.h"

#include <charconv>
#include <new>

#include "VGPCore/values/expressions/operator_precedence.h"
#include "VGPCore/values/expressions/postfix_operands.h"

namespace vgp {
namespace {

// Seven significant digits keep finite numbers well under this cap: "-1.234567e-308" has 14
// characters.
constexpr std::size_t kNumberCharacterLimit = 20;
constexpr int kNumberDigits = 7;
constexpr int kOutOfMemory = 100;

// Slot 0 of the plain constant class is the variable, so it is excluded before the pool is read.
// Angle and distance constants may use any slot. An index beyond the pool counts as not negative.
bool IsNegativeNumberLeaf(const CompiledExpression& c, std::size_t at) {
  const ExpressionToken t = c.tokens[at];
  const ExpressionToken cls = token::ClassOf(t);
  if (cls != token::kConstant && cls != token::kAngleConstant && cls != token::kDistanceConstant) return false;
  const std::size_t k = token::OperandOf(t);
  if (cls == token::kConstant && k == 0) return false;
  return k < c.constants.size() && c.constants[k] < 0;
}

// Pool values are in internal units, so a distance or angle is converted to the shown unit and
// followed by that unit's token. Reading the text back then gives the same quantity to seven
// digits.
void PrintLeaf(const CompiledExpression& c, ExpressionToken t, const SketchUnits& units,
               std::vector<ExpressionToken>& out) {
  const ExpressionToken cls = token::ClassOf(t);
  const std::size_t k = token::OperandOf(t);
  const double value = k < c.constants.size() ? c.constants[k] : 0;
  if (cls == token::kDistanceConstant) {
    AppendNumberTokens(value / PixelsPerDistanceUnit(units, units.distanceUnit), out);
    out.push_back(static_cast<ExpressionToken>(token::kDistanceUnit + units.distanceUnit));
    return;
  }
  if (cls == token::kAngleConstant) {
    double shown = 0;
    if (units.angleUnit == kAngleRadians) {
      shown = value;
    } else if (units.angleUnit == kAngleDegrees || units.angleUnit == kAngleDirectedDegrees) {
      shown = value * kRadiansToDegrees;
    }
    AppendNumberTokens(shown, out);
    // Plain degrees take a fixed unit token. The other angle units index the unit tokens directly.
    out.push_back(units.angleUnit == kAngleDegrees ? static_cast<ExpressionToken>(token::kAngleUnit + 2)
                                                   : static_cast<ExpressionToken>(token::kAngleUnit + units.angleUnit));
    return;
  }
  // Tested after the distance and angle classes, because only in the remaining leaves does slot 0
  // mean the variable.
  if (k == 0) {
    out.push_back(token::kVariable);
  } else if (value == kExpressionPi) {
    // The comparison is exact, so only the true constant becomes the symbol and stays exact when
    // read back. A stored 3.141593 is printed as digits.
    out.push_back(token::kPi);
  } else if (value == kExpressionE) {
    out.push_back(token::kE);
  } else {
    AppendNumberTokens(value, out);
  }
}

}  // namespace

// At the outermost level, or inside the same operator, no brackets are added. Otherwise the
// precedence table decides, with anything but a shift asking for brackets.
bool InfixNeedsBrackets(ExpressionToken op, ExpressionToken enclosing) {
  if (enclosing == 0 || op == enclosing) return false;
  return LookUpPrecedence(op, enclosing) != kPrecedenceShift;
}

// The text comes from to_chars in general format, which switches to an exponent for very large or
// small values. 1234567.89 gives the digits 1234568, while 0.00000015 gives "1.5e-07" and is
// written as (1.5×10^−7).
void AppendNumberTokens(double value, std::vector<ExpressionToken>& out) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, kNumberDigits);
  const std::size_t length = static_cast<std::size_t>(result.ptr - text);
  bool exponent = false;
  for (std::size_t i = 0; i < length; ++i) exponent = exponent || text[i] == 'e';
  // The brackets make mantissa, product and power act as one number inside a surrounding operator.
  if (exponent) out.push_back(token::kOpenBracket);
  bool inExponent = false;
  bool skippingZeros = false;
  for (std::size_t i = 0; i < length && i < kNumberCharacterLimit; ++i) {
    const char ch = text[i];
    // Drops the plus sign and the padding zeros of the exponent, so "e+07" becomes 10^7. In "e+10"
    // the digit 1 ends the skipping, so the zero after it is kept.
    if (skippingZeros && (ch == '0' || ch == '+')) continue;
    if (skippingZeros && ch == '-') {
      // Skipping stays on after the minus sign, so the zero in "e-07" is still dropped.
      out.push_back(token::kSubtract);
      continue;
    }
    skippingZeros = false;
    if (ch == '.') {
      out.push_back(token::kPoint);
    } else if (ch == '-') {
      out.push_back(token::kSubtract);
    } else if (ch >= '0' && ch <= '9') {
      out.push_back(static_cast<ExpressionToken>(ch - '0'));
    } else if (ch == 'e' && !inExponent) {
      out.insert(out.end(), {token::kMultiply, 1, 0, token::kPower});
      inExponent = true;
      skippingZeros = true;
    }
  }
  if (exponent) out.push_back(token::kCloseBracket);
}

// Walks the postfix tree recursively from its root at `last`. An operand's root lies directly
// before its operator, and a left operand is found by stepping back over the length of the right
// one.
void PostfixToInfix(const CompiledExpression& c, std::size_t last, ExpressionToken enclosing, const SketchUnits& units,
                    std::vector<ExpressionToken>& out) {
  const ExpressionToken t = c.tokens[last];
  const ExpressionToken cls = token::ClassOf(t);
  if (cls == token::kParentValue) {
    out.push_back(t);
    return;
  }
  if (cls == token::kFunctionClass || cls == token::kFunctionCall) {
    out.push_back(t);
    // The function token is followed directly by its argument and a closing bracket. Enclosing 0
    // is passed because the call already delimits the argument, so a sum inside gets no second
    // pair.
    if (last > 0) PostfixToInfix(c, last - 1, 0, units, out);
    out.push_back(token::kCloseBracket);
    return;
  }
  if (cls != token::kOperatorClass) {
    PrintLeaf(c, t, units, out);
    return;
  }
  // An operator at index 0 has no operand before it, and `last - 1` would wrap around.
  if (last == 0) return;
  const std::size_t right = last - 1;
  if (t == token::kBracketMarker) {
    out.push_back(token::kOpenBracket);
    PostfixToInfix(c, right, t, units, out);
    out.push_back(token::kCloseBracket);
    return;
  }
  const bool bracket = InfixNeedsBrackets(t, enclosing);
  if (bracket) out.push_back(token::kOpenBracket);
  if (t == token::kNegate) {
    out.push_back(token::kNegate);
    PostfixToInfix(c, right, t, units, out);
  } else {
    const std::size_t rightLength = PostfixOperandLength(c.tokens, right);
    const std::size_t left = right >= rightLength ? right - rightLength : 0;
    // The right operand goes out first, for subtraction too: the postfix 0.005, x, subtract prints
    // as x − 0.005.
    if (t == token::kAdd || t == token::kSubtract || t == token::kMultiply) {
      PostfixToInfix(c, right, t, units, out);
      out.push_back(t);
      PostfixToInfix(c, left, t, units, out);
    } else if (t == token::kPower) {
      // A negative number as the base would read back as the negation of the
      // power; as the exponent it follows '^' and reads right.
      const bool negativeBase = IsNegativeNumberLeaf(c, left);
      if (negativeBase) out.push_back(token::kOpenBracket);
      // The brackets around a negative base are already written, so 0 keeps the recursive call
      // from adding its own.
      PostfixToInfix(c, left, negativeBase ? 0 : t, units, out);
      if (negativeBase) out.push_back(token::kCloseBracket);
      out.push_back(t);
      PostfixToInfix(c, right, t, units, out);
    } else {
      PostfixToInfix(c, left, t, units, out);
      out.push_back(t);
      PostfixToInfix(c, right, t, units, out);
    }
  }
  if (bracket) out.push_back(token::kCloseBracket);
}

// Prints into a local list and moves it in at the end, so running out of memory leaves `infix` as
// it was. An empty expression gives an empty token list.
int PostfixToInfixExpression(const CompiledExpression& compiled, const SketchUnits& units, InfixExpression& infix) {
  try {
    std::vector<ExpressionToken> out;
    if (!compiled.tokens.empty()) PostfixToInfix(compiled, compiled.tokens.size() - 1, 0, units, out);
    infix.tokens = std::move(out);
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  return 0;
}

}  // namespace vgp
