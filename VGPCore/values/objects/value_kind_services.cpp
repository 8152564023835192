// The kinds' answers to the core, with the value objects' own.

#include "VGPCore/values/objects/value_kind_services.h"

#include <algorithm>

#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/styled/numbers/number_caption.h"
#include "VGPCore/values/objects/parameters.h"

namespace vgp {

// Answers the core's questions about an object by looking for its value record first. Objects
// without one get the geometric kinds' answer where there is one, as for parameters and text
// references, and otherwise null or false.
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

void ValueKindServices::ClearTextReferences(GObj* object) {
  if (ValuePart* value = ValuePartOf(object)) {
    if (value->captionReferences) {
      // Only the slots are emptied; their number stays, so positions in the list keep their
      // meaning.
      std::fill(value->captionReferences->slots.begin(), value->captionReferences->slots.end(), nullptr);
    }
    // A value ends here even when it holds no references, so the text routine sees only objects
    // without a value part.
    return;
  }
  Text_ClearReferences(object);
}

void InstallValueKindServices() {
  // Static because the core keeps using the installed pointer after this function returns.
  static ValueKindServices services;
  InstallObjectKindServices(&services);
}

}  // namespace vgp
