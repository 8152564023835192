// Evaluating a compiled expression for its parents' current values.

#include "VGPCore/values/expressions/expression_evaluator.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "VGPCore/values/expressions/expression_math.h"

namespace vgp {

namespace {

// A function called several times at the same argument in one evaluation is
// computed once; five entries cover the expressions people write.
class CallMemo {
 public:
  // Matches by exact equality on both function slot and argument, so a not-a-number argument finds
  // no entry and the call is made again.
  const double* Find(std::uint16_t function, double x) const {
    for (int i = 0; i < count_; ++i) {
      if (entries_[static_cast<std::size_t>(i)].function == function && entries_[static_cast<std::size_t>(i)].x == x) {
        return &entries_[static_cast<std::size_t>(i)].result;
      }
    }
    return nullptr;
  }
  void Add(std::uint16_t function, double x, double result) {
    // Once five results are held, later ones are dropped rather than replacing older ones; the
    // evaluator still uses them, it just computes them again if they recur.
    if (count_ < kEntries) entries_[static_cast<std::size_t>(count_++)] = {function, x, result};
  }

 private:
  static constexpr int kEntries = 5;
  struct Entry {
    std::uint16_t function;
    double x;
    double result;
  };
  std::array<Entry, kEntries> entries_{};
  int count_ = 0;
};

}  // namespace

// `x` arrives by value, so `result` may point at the very stack slot the argument came from, as
// EvaluateExpression does.
bool ApplyExpressionFunction(ExpressionToken function, double x, int angleUnit, double* result) {
  switch (function) {
    case token::kSin:
      *result = std::sin(AngleToRadians(angleUnit, x));
      return true;
    case token::kCos:
      *result = std::cos(AngleToRadians(angleUnit, x));
      return true;
    case token::kTan:
      *result = std::tan(AngleToRadians(angleUnit, x));
      return true;
    // Outside -1 to 1 arcsin and arccos give not-a-number and still answer true. The evaluator's
    // last check turns that into a failure, unless a later step such as sgn has made a number of
    // it.
    case token::kArcsin:
      *result = RadiansToAngleUnits(std::asin(x), true, angleUnit);
      return true;
    case token::kArccos:
      *result = RadiansToAngleUnits(std::acos(x), true, angleUnit);
      return true;
    case token::kArctan:
      *result = RadiansToAngleUnits(std::atan(x), true, angleUnit);
      return true;
    case token::kAbs:
      *result = std::fabs(x);
      return true;
    case token::kSqrt:
    case token::kLn:
    case token::kLog:
      // The comparison alone would let not-a-number through, hence the second test. Zero passes:
      // its logarithm is minus infinity, which counts as a result.
      if (x < 0.0 || std::isnan(x)) return false;
      *result = function == token::kSqrt ? std::sqrt(x) : function == token::kLn ? std::log(x) : std::log10(x);
      return true;
    case token::kSgn:
      *result = SignScalar(x);
      return true;
    case token::kRound:
      *result = RoundHalfUp(x);
      return true;
    case token::kTrunc:
      *result = TruncateTowardZero(x);
      return true;
    default:
      *result = x;
      return true;
  }
}

// Runs the postfix tokens left to right on a small operand stack: operands push, operators and
// functions replace what they consume. `result` is written only after the last check, so each
// early return leaves it untouched.
bool EvaluateExpression(const CompiledExpression& compiled, const ExpressionParents& parents, const double* argument,
                        const SketchUnits& units, double* result) {
  std::array<double, kEvaluationStackDepth> stack;
  int depth = 0;
  CallMemo memo;
  const std::vector<double>& pool = compiled.constants;
  // Refuses to write past the fixed array; every caller turns that refusal into a failed
  // evaluation.
  auto push = [&](double v) {
    if (depth >= kEvaluationStackDepth) return false;
    stack[static_cast<std::size_t>(depth++)] = v;
    return true;
  };

  for (ExpressionToken t : compiled.tokens) {
    std::uint16_t k = token::OperandOf(t);
    switch (token::ClassOf(t)) {
      case token::kConstant:
        // With an argument, slot 0 means the variable and the pool is not read. Without one, slot
        // 0 is an ordinary constant.
        if (argument != nullptr && k == 0) {
          if (!push(*argument)) return false;
        } else {
          if (k >= pool.size() || !push(pool[k])) return false;
        }
        break;
      case token::kAngleConstant: {
        if (k >= pool.size()) return false;
        double v = pool[k];
        // The pool holds radians while the stack works in the sketch's angle unit. A typed 90
        // degrees is stored as about 1.5708 and goes on the stack as 90; sin later turns it back
        // into radians.
        if (units.angleUnit == kAngleDegrees || units.angleUnit == kAngleDirectedDegrees) v *= kRadiansToDegrees;
        if (!push(v)) return false;
        break;
      }
      case token::kDistanceConstant:
        // Pixels become the sketch's distance unit here: at 40 pixels to the unit, a stored 120 is
        // pushed as 3. The index test must come first because it guards the pool read.
        if (k >= pool.size() || !push(pool[k] / PixelsPerDistanceUnit(units, units.distanceUnit))) return false;
        break;
      case token::kParentValue: {
        double v;
        if (k >= parents.Count() || !parents.Value(k, &v) || !push(v)) return false;
        break;
      }
      case token::kFunctionCall: {
        if (depth < 1 || k >= parents.Count()) return false;
        // The call consumes one operand and leaves one, so it works on the top slot in place and
        // the depth stays the same.
        double& top = stack[static_cast<std::size_t>(depth - 1)];
        if (const double* known = memo.Find(k, top)) {
          top = *known;
          break;
        }
        // The argument is copied because `top` is overwritten before the memo entry, which needs
        // the old value, is added.
        double x = top;
        double y;
        if (!parents.Call(k, x, &y)) return false;
        top = y;
        memo.Add(k, x, y);
        break;
      }
      case token::kOperatorClass:
        if (token::IsBinaryOperator(t)) {
          if (depth < 2) return false;
          // The right operand was pushed last, so it comes off first; the left one is overwritten
          // with the answer. For 8 3 - this gives b = 3, a = 8 and leaves 5.
          double b = stack[static_cast<std::size_t>(--depth)];
          double& a = stack[static_cast<std::size_t>(depth - 1)];
          switch (t) {
            case token::kAdd:
              a += b;
              break;
            case token::kSubtract:
              a -= b;
              break;
            case token::kMultiply:
              a *= b;
              break;
            case token::kDivide:
              a /= b;
              break;
            default:
              // For (-8)^(2/3) the denominator 3 fits with numerator 2, which is even, so the
              // answer is about +4. When no odd denominator up to 11 fits, the whole evaluation
              // fails.
              if (!PowerWithOddRoots(a, b, &a)) return false;
              break;
          }
        } else if (t == token::kNegate) {
          if (depth < 1) return false;
          stack[static_cast<std::size_t>(depth - 1)] = -stack[static_cast<std::size_t>(depth - 1)];
        }
        break;
      case token::kFunctionClass: {
        if (depth < 1) return false;
        double& top = stack[static_cast<std::size_t>(depth - 1)];
        if (!ApplyExpressionFunction(t, top, units.angleUnit, &top)) return false;
        break;
      }
      // Infix-only tokens such as digits, brackets and unit suffixes, and the temporaries of
      // vector programs, have no meaning here and end the run.
      default:
        return false;
    }
  }
  if (depth < 1) return false;
  double value = stack[static_cast<std::size_t>(depth - 1)];
  // Catches what the steps let through, such as 0/0 or arcsin(2). Infinity passes this test.
  if (std::isnan(value)) return false;
  *result = value;
  return true;
}

}  // namespace vgp
