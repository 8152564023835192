#pragma once
// The default label of a function plot: its equation, such as "y = f(x)".

#include <string>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// The dependent variable's name, " = ", the function's label and the
// independent variable's name in parentheses. The cartesian forms name the
// variables after the labels of the coordinate system's axes when it has
// them; otherwise, and always for the polar forms, the forms' own letters
// are used. At most 256 characters.
std::u16string FunctionPlot_EquationText(const GObj* plot);

}  // namespace vgp
