#pragma once
// Data functions (construction row 101): a function read off the top edge of
// a drawing in a coordinate system. The object keeps a table of samples in
// place of a compiled expression, sampled again only when the drawing or the
// system moved (or the smoothing changed); expressions, plots and sound look
// values up in it.

#include <cstddef>
#include <memory>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/values/expressions/vector_program.h"

namespace vgp {

// The solver of row 101; parents: the drawing, the coordinate system.
void DataFunction_Solve(GObj* object, GObj* const* parents, size_t count);
// The function at x from the object's table; false for an object without one.
bool DataFunction_EvaluateAt(const GObj* object, double& out, double x);
// A vector program over a copy of the table as it is now: the table may be
// sampled again while a plot's workers still read the copy.
std::shared_ptr<const VectorProgram> DataFunction_BuildProgram(const GObj* object);

}  // namespace vgp
