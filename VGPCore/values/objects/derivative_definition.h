#pragma once
// The definitions of derivative objects: the exact derivative of a function
// (rewritten symbolically) or the approximate one (a central difference of
// step 0.005), as infix tokens over a parent list of their own, and putting
// such a definition in place of a derivative's current one.

#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/values/expressions/expression_records.h"
#include "VGPCore/values/rewrite/rewrite_engine.h"

namespace vgp {

// The derivative's genus by its definition.
inline constexpr int32_t kExactDerivativeGenus = 58;

// The functions of the sketch as the rewriter sees them: value objects with
// infix tokens have an expression, the rest (data functions) have none.
class SketchRewriteFunctions final : public rewrite::RewriteFunctions {
 public:
  const CompiledExpression* ExpressionOf(ParentKey function) const override;
  std::vector<ParentKey> ParentsOf(ParentKey function) const override;
};

// The infix tokens of the exact (derivative true) or approximate derivative
// of a function, with the parent list they index (the function first).
// Answers 0, 100, 134 or 136; on failure `parents` is empty.
int RewriteFunctionExpression(GObj* function, InfixExpression& infix, std::vector<GObj*>& parents, bool derivative,
                              rewrite::RewriteCancellation* cancellation);

// Replaces a derivative object's definition by the exact (or approximate)
// derivative of its first parent. A data function gets the approximate one.
// 0 on success; 100, 134 or 136 with the definition unchanged. A result that
// does not compile (a number too large to print, nesting too deep) is 134.
int RedefineDerivative(bool derivative, GObj* object, rewrite::RewriteCancellation* cancellation);

}  // namespace vgp
