// Subtree extents of postfix expressions.

#include "VGPCore/values/expressions/postfix_operands.h"

namespace vgp {

int PostfixOperandCount(ExpressionToken t) {
  if (token::IsBinaryOperator(t)) return 2;
  if (t == token::kNegate || t == token::kBracketMarker) return 1;
  const ExpressionToken cls = token::ClassOf(t);
  if (cls == token::kFunctionClass || cls == token::kFunctionCall) return 1;
  return 0;
}

size_t PostfixOperandLength(const std::vector<ExpressionToken>& tokens, size_t last) {
  if (last >= tokens.size()) return 0;
  // Walk down until every operand asked for has been found.
  size_t needed = 1;
  size_t i = last + 1;
  while (needed > 0) {
    if (i == 0) return 0;
    --i;
    needed += static_cast<size_t>(PostfixOperandCount(tokens[i]));
    --needed;
  }
  return last + 1 - i;
}

}  // namespace vgp
