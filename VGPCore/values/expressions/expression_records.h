#pragma once
// The two forms of an expression and the units of a value.

#include <cstdint>
#include <vector>

#include "VGPCore/values/expressions/expression_token.h"

namespace vgp {

// The expression's form: which variable it has, if any.
enum ExpressionForm : std::uint32_t {
  kFormFunctionOfX = 0,    // y = f(x)
  kFormFunctionOfY = 1,    // x = f(y)
  kFormPolarOfTheta = 2,   // r = f(θ)
  kFormPolarOfRadius = 3,  // θ = f(r)
  kFormCalculation = 4,    // no variable
};

// Forms 0 to 3 have a variable, which takes slot 0 of the constant pool.
constexpr bool FormHasVariable(std::uint32_t kind) { return kind <= kFormPolarOfRadius; }

// The powers of angle and distance a value carries; `mixed` is 1 when they cannot be stated.
struct ExpressionUnits {
  std::int32_t anglePower = 0;
  std::int32_t distancePower = 0;
  std::int32_t mixed = 0;
  friend bool operator==(const ExpressionUnits&, const ExpressionUnits&) = default;
};

// The expression as edited: tokens in reading order.
struct InfixExpression {
  std::uint32_t kind = kFormCalculation;
  std::vector<ExpressionToken> tokens;
};

// The expression as run: postfix tokens over a pool of constants. For forms with a
// variable, pool slot 0 is reserved for it and never read when an argument is given.
// `units` is where unit inference leaves its answer for a calculation.
struct CompiledExpression {
  std::vector<ExpressionToken> tokens;
  std::vector<double> constants;
  ExpressionUnits units;
};

}  // namespace vgp
