// The kinds' answers to the core, with the value objects' own.

#include "VGPCore/values/objects/value_kind_services.h"

#include "VGPCore/values/objects/parameters.h"

namespace vgp {

bool ValueKindServices::IsParameter(const GObj* value) {
  return ValueObjectOf(value) ? vgp::IsParameter(value) : ObjectKindServices::IsParameter(value);
}

int32_t* ValueKindServices::FunctionNotationFlag(GObj* value) {
  ValueObject* record = ValueObjectOf(value);
  return record ? &record->functionNotation : nullptr;
}

bool ValueKindServices::ParameterValue(const GObj* value, double& out) {
  const ValueObject* record = ValueObjectOf(value);
  if (!record || !vgp::IsParameter(value)) return false;
  out = record->value.value;
  return true;
}

bool ValueKindServices::SetParameterValue(GObj* value, double number) {
  return vgp::IsParameter(value) && vgp::SetParameterValue(value, number);
}

SampleTable* ValueKindServices::DataFunctionSamples(GObj* value) {
  ValueObject* record = ValueObjectOf(value);
  return record ? record->samples : nullptr;
}

void InstallValueKindServices() {
  static ValueKindServices services;
  InstallObjectKindServices(&services);
}

}  // namespace vgp
