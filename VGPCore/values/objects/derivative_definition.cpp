// Exact and approximate derivatives as value-object definitions.

#include "VGPCore/values/objects/derivative_definition.h"

#include <new>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/values/expressions/expression_compiler.h"
#include "VGPCore/values/objects/construction_swap_undo.h"
#include "VGPCore/values/objects/sketch_expression_parents.h"
#include "VGPCore/values/objects/value_records.h"
#include "VGPCore/values/records/current_sketch_units.h"
#include "VGPCore/values/rewrite/postfix_to_infix.h"
#include "VGPCore/values/rewrite/rewrite_driver.h"

namespace vgp {
namespace {

// Builds the definition of a derivative and installs it in a derivative object. A start record is
// copied, rewritten symbolically if it asks for that, and printed as infix tokens; those tokens
// are then compiled against their parent list and exchanged with the current definition through a
// one-entry swap section. The rewriter looks up functions of the sketch by key through
// SketchRewriteFunctions. The new definition is complete before the swap, so an earlier failure
// leaves the object as it was.
const ValueObject* FunctionRecord(ParentKey key) {
  const auto* object = static_cast<const GObj*>(key);
  return object ? ValueObjectOf(object) : nullptr;
}

}  // namespace

// The result still belongs to the value object. An object without tokens answers null even if it
// holds a compiled expression.
const CompiledExpression* SketchRewriteFunctions::ExpressionOf(ParentKey function) const {
  const ValueObject* value = FunctionRecord(function);
  if (!value || value->tokenCount == 0 || !value->compiled) return nullptr;
  return value->compiled;
}

std::vector<ParentKey> SketchRewriteFunctions::ParentsOf(ParentKey function) const {
  std::vector<ParentKey> keys;
  const auto* object = static_cast<const GObj*>(function);
  size_t count = 0;
  // The qualifier is needed because this method hides the free function of the same name. A null
  // key leaves a null pointer and a zero count, which gives an empty list.
  GObj* const* items = object ? vgp::ParentsOf(object, &count) : nullptr;
  keys.assign(items, items + count);
  return keys;
}

int RewriteFunctionExpression(GObj* function, InfixExpression& infix, std::vector<GObj*>& parents, bool derivative,
                              rewrite::RewriteCancellation* cancellation) {
  parents.clear();
  const ValueObject* source = ValueObjectOf(function);
  if (!source) return kRewriteResultOutOfMemory;
  infix.kind = source->expressionClass;
  infix.tokens.clear();
  try {
    // The function comes first, as the start records refer to it by position. The list is copied
    // out only after rewriting, so the indexes in the printed tokens match it.
    std::vector<ParentKey> list{function};
    CompiledExpression work;
    const RewriteStartRecord& start = derivative ? DerivativeStartRecord() : ApproximateStartRecord();
    int result = CopyCompiledExpression(start, work);
    if (result == kRewriteResultOk && start.rewrite) {
      const SketchRewriteFunctions functions;
      result = RewriteExpression(list, &functions, cancellation, work);
    }
    if (result == kRewriteResultOk) result = PostfixToInfixExpression(work, CurrentSketchUnits(), infix);
    // The output list has not been filled yet, so it is still empty on this return.
    if (result != kRewriteResultOk) return result;
    for (ParentKey key : list) parents.push_back(static_cast<GObj*>(const_cast<void*>(key)));
  } catch (const std::bad_alloc&) {
    // Memory may run out halfway through copying the list; a partial one must not reach the
    // caller.
    parents.clear();
    return kRewriteResultOutOfMemory;
  }
  return kRewriteResultOk;
}

int RedefineDerivative(bool derivative, GObj* object, rewrite::RewriteCancellation* cancellation) {
  ValueObject* target = object ? ValueObjectOf(object) : nullptr;
  GObj* source = object ? static_cast<GObj*>(PointerList_At(object->parents, 0)) : nullptr;
  const ValueObject* sourceValue = source ? ValueObjectOf(source) : nullptr;
  if (!target || !sourceValue) return kRewriteResultOutOfMemory;
  // Without tokens there is no expression to differentiate. The flag is changed here, before the
  // rewrite, because it also picks the genus stored further down.
  if (sourceValue->tokenCount == 0) derivative = false;

  InfixExpression infix;
  std::vector<GObj*> work;
  const int result = RewriteFunctionExpression(source, infix, work, derivative, cancellation);
  if (result != kRewriteResultOk) return result;

  const SketchExpressionParents adaptor(work.data(), work.size());
  CompileRequest request;
  request.parents = &adaptor;
  // The source function is the owner, so the compiler can report it with the owner marker instead
  // of an index into the work list.
  request.owner = source;
  request.units = CurrentSketchUnits();
  auto* compiled = new (std::nothrow) CompiledExpression;
  if (!compiled) return kRewriteResultOutOfMemory;
  CompiledParents newParents;
  // A printed result the compiler refuses (a number that printed as no digits,
  // nesting deeper than the compiler's stack) is no derivative: the caller
  // keeps the approximate definition and says so.
  if (CompileExpression(infix, request, *compiled, newParents).result != kCompileOk) {
    delete compiled;
    return kRewriteResultTooComplex;
  }
  // The object's parents are those the compiled expression uses, in the compiler's order. With a
  // work list of f, a, b and sources 0 and 2, the new parents are f and b.
  std::vector<GObj*> used;
  used.reserve(newParents.sources.size());
  for (const int32_t s : newParents.sources)
    used.push_back(s == kOwnerParentSource ? source : work[static_cast<size_t>(s)]);

  auto* tokens = new (std::nothrow) ExpressionToken[infix.tokens.size()];
  ListHandle list = 0;
  // The list is built only once the tokens exist, so when either step fails just the tokens and
  // the compiled expression need freeing.
  if (!tokens || !PointerList_FromItems(used, &list)) {
    delete[] tokens;
    delete compiled;
    return kRewriteResultOutOfMemory;
  }
  std::copy(infix.tokens.begin(), infix.tokens.end(), tokens);

  struct {
    ConstructionSwapSection header;
    ConstructionSwapEntry entry;
  } section;
  section.header.edited = object;
  section.header.count = 1;
  // The entry takes over the tokens, the parent list and the compiled expression. After this point
  // they are released through the section alone; deleting them here as well would free them twice.
  ConstructionSwapEntry& e = section.entry;
  e.object = object;
  // The swap exchanges every field of the entry, so values that should stay the same, such as the
  // row and the precision, must be filled from the object or they would be replaced by the entry's
  // defaults.
  e.row = object->constraint;
  e.form = infix.kind;
  e.tokenCount = static_cast<uint32_t>(infix.tokens.size());
  e.tokens = tokens;
  e.parents = list;
  e.compiled = compiled;
  e.units = compiled->units;
  e.functionNotation = sourceValue->functionNotation;
  e.genus = derivative ? kExactDerivativeGenus : kApproximateDerivativeGenus;
  e.precision = target->value.precision;
  const int32_t swapped = SwapConstructionUndo(&section.header, false);
  // The section now holds the old definition (or, when the swap failed, the new one).
  FreeConstructionUndo(&section.header);
  return swapped == 0 ? kRewriteResultOk : kRewriteResultOutOfMemory;
}

}  // namespace vgp
