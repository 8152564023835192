#pragma once
// Unit inference: whether a calculation is an angle, a distance, an area, a plain
// number, or something whose units cannot be stated.

#include "VGPCore/values/expressions/expression_parents.h"
#include "VGPCore/values/expressions/expression_records.h"

namespace vgp {

// Walks the postfix tokens and writes the units of the result into `compiled.units`
// (and answers them). For a function, `variableUnits` are the units of its argument;
// without them the variable is a plain number. Powers that would leave 32 bits make
// the result mixed rather than wrap.
ExpressionUnits InferExpressionUnits(CompiledExpression& compiled, const ExpressionParents& parents,
                                     const ExpressionUnits* variableUnits);

}  // namespace vgp
