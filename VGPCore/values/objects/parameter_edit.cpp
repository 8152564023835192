// In-place editing of parameters' values, and parameters of older documents.

#include "VGPCore/values/objects/parameter_edit.h"

#include <vector>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/text/styled/numbers/evaluate_number_text.h"
#include "VGPCore/text/styled/numbers/number_text.h"
#include "VGPCore/values/expressions/number_tokens.h"
#include "VGPCore/values/objects/parameter_steps.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/objects/sketch_expression_parents.h"
#include "VGPCore/values/objects/value_objects.h"

namespace vgp {
namespace {

// Turns a parameter's value into edit text and back, and makes free parameters from bare numbers.
// A commit evaluates the text, records the old value for undo, writes the new one and then
// recomputes the parameter before its dependents.
constexpr int kEditTextCapacity = 256;
constexpr size_t kParameterTokenCapacity = 39;
constexpr int32_t kUnitClassCalculation = 12;

}  // namespace

std::u16string BuildParameterEditText(const GObj* parameter) {
  const ValuePart* part = ValuePartOf(parameter);
  if (!part) return {};
  return FormatNumberText(part->value, kEditTextCapacity, part->precision);
}

int CommitParameterEditText(GObj* parameter, std::u16string_view text) {
  const ValuePart* part = ValuePartOf(parameter);
  double value = 0;
  if (!part || !IsParameter(parameter) || text.empty() || !EvaluateNumberText(text, &value, nullptr)) return 0;
  // An unchanged value succeeds without an undo step or any recomputing.
  if (value == part->value) return 1;
  const std::vector<GObj*> one = {parameter};
  // Undo has to be recorded first, while the parameter still holds the old value; 0 means it was
  // recorded.
  if (RecordParameterValuesUndo(one) != 0 || !SetParameterValue(parameter, value)) return 0;
  RecomputeObject(parameter, nullptr, false);
  RecomputeDependents(parameter);
  return 1;
}

GObj* LoadLegacyParameter(double value) {
  ValueObjectParams params;
  InfixExpression infix;
  if (!NumberToInfixTokens(kParameterTokenCapacity, kParameterGenus, value, CurrentSketchUnits(), infix)) {
    return nullptr;
  }
  params.tokens = std::move(infix.tokens);
  params.precision = GetDefaultPrecision(kUnitClassCalculation);
  uint16_t flags = 0;
  GObj* object = CreateFreeValueObject(&params, &flags);
  if (!object) return nullptr;
  // Precision -1 means none was given, which makes the default step of a plain number 1. The
  // settings come after creation because they are stored in the object's value record.
  DefaultParameterSettings(object, -1);
  RecomputeObject(object, nullptr, false);
  return object;
}

}  // namespace vgp
