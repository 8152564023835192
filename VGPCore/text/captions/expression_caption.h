#pragma once
// Compiled expressions written as mathematics: fractions, powers, radicals
// and absolute values as structures, brackets only where precedence asks for
// them, parents named by a callback; and the caption depth that decides how
// much structure a caption inside another caption may use.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/values/expressions/expression_records.h"

namespace vgp {

// The caption nesting depth: 0 outside object templates, 1 while one is
// parsed, one more inside each superscript or radical built there. From 3 on
// powers and roots are written inline.
int32_t CaptionDepth();
void SetCaptionDepth(int32_t depth);

// Raises the depth for its life (only from 1 on when `onlyInsideTemplates`).
class CaptionDepthScope {
 public:
  explicit CaptionDepthScope(bool onlyInsideTemplates = false);
  ~CaptionDepthScope();
  CaptionDepthScope(const CaptionDepthScope&) = delete;
  CaptionDepthScope& operator=(const CaptionDepthScope&) = delete;

 private:
  int32_t saved_;
};

// The caption of parent slot `index` (owned by the caller), or null.
using ExpressionParentCaption = MfsNode* (*)(void* userData, size_t index);

struct ExpressionCaptionContext {
  const CompiledExpression* expression = nullptr;
  // The expression's parent list; when given, a value parent that names
  // itself by what it measures is bracketed like any compound caption.
  GObj* const* parents = nullptr;
  size_t parentCount = 0;
  ExpressionParentCaption parentCaption = nullptr;
  void* userData = nullptr;
  // The name of the variable (constant 0); empty when the expression has none.
  std::u16string_view variable;
};

// No parent operator: the operand stands alone.
inline constexpr ExpressionToken kNoParentOperator = 0;
inline constexpr int kLeftOperand = 0;
inline constexpr int kRightOperand = 1;

// Whether an operand whose own operator is `op` needs brackets as the `side`
// operand of `parentOperator`.
bool ExpressionNeedsBrackets(ExpressionToken parentOperator, int side, ExpressionToken op);

// The caption of the subexpression that ends at postfix token `last`,
// appended to `parent` when one is given. `negative` (may be null) tells
// whether the caption begins with a minus. Null when memory is short or the
// tokens are malformed.
MfsNode* BuildExpressionCaption(size_t last, MfsNode* parent, ExpressionToken parentOperator, int side, bool* negative,
                                const ExpressionCaptionContext& context);
// The whole expression's caption; null for an expression without tokens.
MfsNode* BuildWholeExpressionCaption(const ExpressionCaptionContext& context, MfsNode* parent);

// The expression caption behind "name(variable) = " in one row when a name
// or a variable is given; normalised and appended to `parent`.
MfsNode* BuildEquationCaption(const ExpressionCaptionContext& context, std::u16string_view name,
                              std::u16string_view variable, MfsNode* parent);

}  // namespace vgp
