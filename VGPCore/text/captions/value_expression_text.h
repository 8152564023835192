#pragma once
// The plain text of a value object's expression, as construction descriptions
// quote it: a calculation reads "AB*2", a function "f(x)=x^2".

#include <string>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// A function is preceded by its own notation and "="; an approximate
// derivative reads as the derivative of its function instead of its
// difference quotient. Objects that are not value objects give nothing.
std::u16string ValueObject_ExpressionText(GObj* object);

}  // namespace vgp
