#pragma once
// The shared vector program through which plots, function loci and sound read
// a value object's expression, built once per update of the object.

#include <memory>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/plots/plot_functions.h"
#include "VGPCore/values/expressions/vector_program.h"

namespace vgp {

// The object's program, built again only when the object was recomputed or
// its expression changed since the last call. A failed build is kept as well
// and reported through `status` each time, so the same failure is not rebuilt
// until the object changes. A data function's program reads a copy of its
// sample table. Null for other kinds and for a failed build.
std::shared_ptr<const VectorProgram> ValueObject_GetEvaluator(GObj* object, VectorBuildStatus* status);

// The plots' source of their functions (SetPlotFunctionSource): the program,
// the expression's form and the sketch's angle unit; false for an object
// that is no function or whose program cannot be built.
bool ValueObject_PlotFunction(GObj* object, PlotFunction& out);

}  // namespace vgp
