#pragma once
// The scalar evaluator: runs a compiled expression once, for the current state of
// its parents, with or without a value for the variable.

#include "VGPCore/values/expressions/expression_parents.h"
#include "VGPCore/values/expressions/expression_records.h"
#include "VGPCore/values/expressions/unit_conversion.h"

namespace vgp {

// Operand stack of the evaluator; the compiler's operator-stack limit keeps every
// expression it makes within it.
inline constexpr int kEvaluationStackDepth = 25;

// Answers true and writes the value, or false and leaves `result` untouched: an
// invalid parent, a square root or logarithm of a negative number, a negative base
// without a fitting odd root, a failing called function, a malformed program, or a
// result that is not a number. Infinities are results. `argument` is the variable's
// value, or null for a calculation.
bool EvaluateExpression(const CompiledExpression& compiled, const ExpressionParents& parents, const double* argument,
                        const SketchUnits& units, double* result);

// One of the thirteen functions as the scalar evaluator applies it, trigonometry in
// the given angle unit. False on a domain error; other function codes (the
// rewriter's derivative among them) leave x as it is.
bool ApplyExpressionFunction(ExpressionToken function, double x, int angleUnit, double* result);

}  // namespace vgp
