// The precedence and associativity of the expression compiler's operators.

#include "VGPCore/values/expressions/operator_precedence.h"

namespace vgp {

namespace {

// The row or column of a precedence class, or -1 outside the table.
int PrecedenceIndex(ExpressionToken t) {
  ExpressionToken c = PrecedenceClassOfToken(t);
  if (c < token::kAdd || c > token::kCloseClass) return -1;
  return c - token::kAdd;
}

}  // namespace

ExpressionToken PrecedenceClassOfToken(ExpressionToken t) {
  if (token::OpensBracket(t)) return token::kOpenClass;
  if (t == token::kCloseBracket) return token::kCloseClass;
  return t;
}

PrecedenceAction LookUpPrecedence(ExpressionToken incoming, ExpressionToken top) {
  int row = PrecedenceIndex(incoming);
  int column = PrecedenceIndex(top);
  if (row < 0 || column < 0 || column >= kPrecedenceColumns) return kPrecedenceReduce;
  return static_cast<PrecedenceAction>(kOperatorPrecedenceTable[static_cast<size_t>(row)][static_cast<size_t>(column)]);
}

int OperatorAssociativity(ExpressionToken t) {
  int index = PrecedenceIndex(t);
  if (index < 0) return -1;
  std::uint8_t flags = kOperatorFlags[static_cast<size_t>(index)];
  if (flags & kOperatorUnary) return 0;
  if (flags & kOperatorBinary) return (flags & kOperatorRightAssociative) ? 1 : 0;
  return -1;
}

}  // namespace vgp
