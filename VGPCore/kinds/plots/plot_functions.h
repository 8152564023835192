#pragma once
// How a plot reaches the functions it draws. The functions are value objects,
// a layer above the kinds; the value kinds install the source that hands out
// a function's vector program and its form.

#include <cstdint>
#include <memory>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/values/expressions/vector_program.h"

namespace vgp {

struct PlotFunction {
  std::shared_ptr<const VectorProgram> program;
  int32_t form = 0;  // the expression's form: y of x, x of y, r of the angle, the angle of r
  // The sketch's angle units per radian (1, or 180/pi for degrees), in which
  // a function of the angle takes its variable.
  double angleUnitsPerRadian = 1;
};

// False when the object is no function or its program cannot be built.
using PlotFunctionSource = bool (*)(GObj* function, PlotFunction& out);
// Null removes the source.
void SetPlotFunctionSource(PlotFunctionSource source);
bool ReadPlotFunction(GObj* function, PlotFunction& out);

}  // namespace vgp
