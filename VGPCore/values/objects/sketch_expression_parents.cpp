// The sketch's objects as the parents of expressions, and reading their values.

#include "VGPCore/values/objects/sketch_expression_parents.h"

#include <iterator>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/values/expressions/expression_evaluator.h"
#include "VGPCore/values/objects/data_function.h"
#include "VGPCore/values/objects/measurement_table.h"
#include "VGPCore/values/objects/value_evaluator.h"
#include "VGPCore/values/objects/value_records.h"

namespace vgp {

bool ReadObjectValueOf(const GObj* object, double& value) {
  const ValuePart* part = object ? ValuePartOf(object) : nullptr;
  if (!part || !object->defined || !part->valueValid) return false;
  value = part->value;
  return true;
}

bool ValueObject_EvaluateAt(const GObj* object, double& out, double x) {
  const ValueObject* record = ValueObjectOf(object);
  if (record && !record->compiled && record->samples) return DataFunction_EvaluateAt(object, out, x);
  if (!record || !record->compiled) return false;
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  const SketchExpressionParents adaptor(parents, count);
  const bool hasVariable = FormHasVariable(record->expressionClass);
  return EvaluateExpression(*record->compiled, adaptor, hasVariable ? &x : nullptr, CurrentSketchUnits(), &out);
}

bool SketchExpressionParents::Value(std::size_t slot, double* value) const {
  return slot < count_ && ReadObjectValueOf(parents_[slot], *value);
}

// A called function's program comes from its own cache, so a plot of f(g(x))
// shares g's program with a plot of g.
std::shared_ptr<const VectorProgram> SketchExpressionParents::Program(std::size_t slot) const {
  if (slot >= count_) return nullptr;
  return ValueObject_GetEvaluator(parents_[slot], nullptr);
}

bool SketchExpressionParents::Call(std::size_t slot, double x, double* result) const {
  if (slot >= count_) return false;
  const GObj* parent = parents_[slot];
  const ValueObject* function = ValueObjectOf(parent);
  if (!function || !FormHasVariable(function->expressionClass)) {
    *result = x;
    return true;
  }
  return parent->defined && ValueObject_EvaluateAt(parent, *result, x);
}

ExpressionUnits SketchExpressionParents::Units(std::size_t slot) const {
  return slot < count_ ? MeasurementUnits(parents_[slot]) : ExpressionUnits{};
}

ExpressionUnits SketchExpressionParents::CallUnits(std::size_t slot, const ExpressionUnits& argument) const {
  // A function of a plain number answers plain numbers; its units for other
  // arguments cannot be stated without inferring them afresh.
  if (slot >= count_) return {};
  const ValueObject* function = ValueObjectOf(parents_[slot]);
  if (!function || !FormHasVariable(function->expressionClass)) return argument;
  return argument == ExpressionUnits{} ? ExpressionUnits{} : ExpressionUnits{0, 0, 1};
}

}  // namespace vgp
