#pragma once
// A fresh creation record of a value object: the one-token expression "0" and
// the display defaults of a value that shows its label. Readers and tool code
// that must make a value with nothing stored for it start from this record.

#include <cstdint>

#include "VGPCore/values/records/value_records.h"

namespace vgp {

// Fills `params` for an expression of `expressionClass`; false when memory is
// short (the record is then left empty).
bool ValueObject_InitParams(uint32_t expressionClass, ValueObjectParams* params);

}  // namespace vgp
