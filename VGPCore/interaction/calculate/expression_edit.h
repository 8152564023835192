#pragma once
// Changing the definition of an existing calculation, function or parameter
// as one undo step: the objects the calculator made for it are recorded
// first, the new definition replaces the old one, and every derivative taken
// of the function, directly or through other functions, is derived again
// from it. Undo puts back all the old definitions at once.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/values/expressions/expression_records.h"
#include "VGPCore/values/objects/construction_swap_undo.h"

namespace vgp {

// A definition as the calculator hands it back: infix tokens whose parent
// values and calls index `values`.
struct ExpressionDefinition {
  InfixExpression infix;
  std::vector<GObj*> values;
  bool named = true;  // a function shown as f(x) = ...
};

// The definition compiled for `object`: the entry holds the new tokens, the
// parents the expression uses and the compiled form, owned by the entry.
// Answers 0, 100 when memory is short, or 134 when the expression does not
// compile (nothing is then owned).
int32_t BuildDefinitionEntry(GObj* object, ExpressionDefinition& definition, ConstructionSwapEntry& entry);

// The derivatives that depend on the function, directly or through other
// functions, in an order where each comes after what it derives: their
// current definitions copied into `entries`, and the objects in `derivatives`.
// False when memory is short (nothing is then owned).
bool CollectDependentFunctions(GObj* function, std::vector<ConstructionSwapEntry>& entries,
                               std::vector<GObj*>& derivatives);

// 0 on success; otherwise the object is unchanged: 100 when memory is short,
// 134 when the definition does not compile.
int32_t CommitExpressionEdit(GObj* object, ExpressionDefinition& definition);

}  // namespace vgp
