#pragma once
// Printing a postfix expression back into the infix tokens the editors show and
// the compiler reads. Sums and products are printed right operand first: the
// rewrite rules sort them for that order, and the approximate derivative's
// start expression relies on it.

#include <vector>

#include "VGPCore/values/expressions/expression_records.h"
#include "VGPCore/values/expressions/unit_conversion.h"

namespace vgp {

// Whether a subexpression with operator `op` needs brackets inside `enclosing`
// (0 for none).
bool InfixNeedsBrackets(ExpressionToken op, ExpressionToken enclosing);

// Appends a number as infix tokens: seven significant digits, an exponent
// written as a bracketed product with a power of ten.
void AppendNumberTokens(double value, std::vector<ExpressionToken>& out);

// Appends the infix tokens of the subtree that ends at `last`.
void PostfixToInfix(const CompiledExpression& compiled, std::size_t last, ExpressionToken enclosing,
                    const SketchUnits& units, std::vector<ExpressionToken>& out);

// Replaces the infix tokens by the infix form of the compiled expression;
// 0, or 100 when memory is short (the infix is then unchanged).
int PostfixToInfixExpression(const CompiledExpression& compiled, const SketchUnits& units, InfixExpression& infix);

}  // namespace vgp
