// Inferring the units of a calculation from its tokens and its parents.

#include "VGPCore/values/expressions/expression_units.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace vgp {

namespace {

// This is 2^30 - 1. A 32-bit power times an exponent below it stays under 2^61, so the
// multiplication for a power cannot overflow 64 bits before FromWide checks it.
constexpr double kExponentLimit = 1073741823.0;

// Sets the flag but keeps the powers, so later steps still compute with them.
ExpressionUnits Mixed(ExpressionUnits u) {
  u.mixed = 1;
  return u;
}

// Powers are kept in 32 bits; a result outside them has no statable units.
ExpressionUnits FromWide(std::int64_t angle, std::int64_t distance, std::int32_t mixed) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  // The range test must precede the narrowing casts. On overflow the powers are dropped to zero
  // and only the mixed flag remains.
  if (angle < lo || angle > hi || distance < lo || distance > hi) return {0, 0, 1};
  return {static_cast<std::int32_t>(angle), static_cast<std::int32_t>(distance), mixed};
}

// Looks at the powers alone; callers that care about the mixed flag test it separately.
bool HasUnit(const ExpressionUnits& u) { return u.anglePower != 0 || u.distancePower != 0; }

}  // namespace

// Mirrors the evaluator's walk, but the stack holds units instead of numbers. For 3 cm times 2 cm
// it pushes distance power 1 twice and the multiplication leaves 2, an area.
ExpressionUnits InferExpressionUnits(CompiledExpression& compiled, const ExpressionParents& parents,
                                     const ExpressionUnits* variableUnits) {
  std::vector<ExpressionUnits> stack;
  stack.reserve(compiled.tokens.size());
  // A malformed program that pops more than it pushed cannot be stated either.
  auto pop = [&stack]() {
    if (stack.empty()) return ExpressionUnits{0, 0, 1};
    ExpressionUnits top = stack.back();
    stack.pop_back();
    return top;
  };
  // True only while the token just handled was a whole-number constant, whose value is then in
  // `exponent`. It is cleared at every token, so a 2 followed by a negate token no longer counts
  // as a known exponent.
  bool integerExponent = false;
  std::int64_t exponent = 0;

  for (ExpressionToken t : compiled.tokens) {
    bool integerBefore = integerExponent;
    integerExponent = false;
    std::uint16_t k = token::OperandOf(t);
    switch (token::ClassOf(t)) {
      case token::kConstant:
        if (variableUnits != nullptr && k == 0) {
          stack.push_back(*variableUnits);
        } else {
          stack.push_back({});
          if (k < compiled.constants.size()) {
            double c = compiled.constants[k];
            // Infinity equals its own floor, so the limit is also what keeps it out of the integer
            // cast.
            if (c == std::floor(c) && std::fabs(c) < kExponentLimit) {
              integerExponent = true;
              exponent = static_cast<std::int64_t>(c);
            }
          }
        }
        break;
      case token::kAngleConstant:
        stack.push_back({1, 0, 0});
        break;
      case token::kDistanceConstant:
        stack.push_back({0, 1, 0});
        break;
      case token::kParentValue:
        // A slot beyond the parent list gives mixed units instead of stopping the walk.
        stack.push_back(k < parents.Count() ? parents.Units(k) : ExpressionUnits{0, 0, 1});
        break;
      case token::kFunctionCall: {
        ExpressionUnits argument = pop();
        stack.push_back(k < parents.Count() ? parents.CallUnits(k, argument) : ExpressionUnits{0, 0, 1});
        break;
      }
      case token::kOperatorClass:
        if (token::IsBinaryOperator(t)) {
          ExpressionUnits b = pop();
          ExpressionUnits a = pop();
          std::int32_t mixed = a.mixed | b.mixed;
          switch (t) {
            case token::kAdd:
            case token::kSubtract:
              // Both powers must agree. A distance plus a plain number is marked mixed and carries
              // on with the left operand's powers.
              stack.push_back(a.anglePower == b.anglePower && a.distancePower == b.distancePower
                                  ? ExpressionUnits{a.anglePower, a.distancePower, mixed}
                                  : Mixed(a));
              break;
            case token::kMultiply:
              stack.push_back(FromWide(std::int64_t{a.anglePower} + b.anglePower,
                                       std::int64_t{a.distancePower} + b.distancePower, mixed));
              break;
            case token::kDivide:
              stack.push_back(FromWide(std::int64_t{a.anglePower} - b.anglePower,
                                       std::int64_t{a.distancePower} - b.distancePower, mixed));
              break;
            default:  // power
              if (integerBefore) {
                // The exponent is a plain constant here, so only the base can bring in the mixed
                // flag. A length squared gets distance power 2, and an exponent of 0 leaves no
                // unit.
                stack.push_back(FromWide(a.anglePower * exponent, a.distancePower * exponent, a.mixed));
              } else if (HasUnit(a) || a.mixed) {
                // With a computed or fractional exponent the resulting power is unknown, so a base
                // with units becomes mixed.
                stack.push_back(Mixed(a));
              } else {
                // A plain base stays plain only if the exponent is plain too; 2 raised to a
                // distance is mixed.
                stack.push_back({0, 0, (HasUnit(b) || b.mixed) ? 1 : 0});
              }
              break;
          }
        }
        // Negation, the bracket marker and the compiler's own classes keep the top.
        break;
      case token::kFunctionClass: {
        ExpressionUnits a = pop();
        switch (t) {
          case token::kSin:
          case token::kCos:
          case token::kTan:
          case token::kSgn:
            // The result is a plain number whatever went in, so an earlier mixed flag is cleared
            // as well.
            a = {};
            break;
          case token::kArcsin:
          case token::kArccos:
          case token::kArctan:
            a = {1, 0, 0};
            break;
          case token::kSqrt:
            // Powers are whole numbers, so only even ones can be halved: an area (2) becomes a
            // distance (1), while a single distance (1) turns mixed. The remainder test also works
            // for negative powers.
            if (a.anglePower % 2 == 0 && a.distancePower % 2 == 0) {
              a.anglePower /= 2;
              a.distancePower /= 2;
            } else {
              a.mixed = 1;
            }
            break;
          case token::kLn:
          case token::kLog:
            if (HasUnit(a)) a.mixed = 1;
            break;
          default:  // abs, round, trunc and the rewriter's own functions keep the units
            break;
        }
        stack.push_back(a);
        break;
      }
      default:
        break;
    }
  }
  // An empty program counts as a plain number.
  compiled.units = stack.empty() ? ExpressionUnits{} : stack.back();
  return compiled.units;
}

}  // namespace vgp
