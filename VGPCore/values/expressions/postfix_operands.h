#pragma once
// The extent of a subexpression in postfix order, for code that walks a
// compiled expression from its last token back to its leaves.

#include <cstddef>
#include <vector>

#include "VGPCore/values/expressions/expression_token.h"

namespace vgp {

// How many operands the token takes: 2 for the binary operators, 1 for
// negation, the bracket marker, functions (the derivative included) and
// calls, 0 for leaves.
int PostfixOperandCount(ExpressionToken t);

// The number of tokens of the subtree that ends at `last`; 0 when the tokens
// before it do not hold the operands it needs.
size_t PostfixOperandLength(const std::vector<ExpressionToken>& tokens, size_t last);

}  // namespace vgp
