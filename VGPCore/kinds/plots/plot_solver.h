#pragma once
// The solver of function plots and parametric curves (point arrays of rows
// 86, 121 and 122): their functions and coordinate system become a
// PlotCurve, whose samples, bounds and end states go into the point array.

#include <cstddef>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/plots/plot_curve.h"
#include "VGPCore/kinds/plots/plot_functions.h"

namespace vgp {

// The curve of a plot object, with the programs it points to kept alive.
struct PlotCurveOfObject {
  PlotFunction first;
  PlotFunction second;
  PlotCurve curve;
};

// False when a parent is missing or undefined, or a function has no program.
bool Plot_ReadCurve(GObj* object, GObj* const* parents, size_t count, PlotCurveOfObject& out);

void Plot_Solve(GObj* object, GObj* const* parents, size_t count);

// The exact point of a plot at t (the plot point evaluator of point arrays).
bool Plot_EvaluateAt(GObj* plot, double t, PointD& point);

// Set while this thread evaluates a sampled curve on behalf of the curve
// analysis, which may run on a worker: a plot solved then is sampled on the
// calling thread, since only the main thread may reserve workers.
class PlotSerialScope {
 public:
  PlotSerialScope();
  ~PlotSerialScope();
  PlotSerialScope(const PlotSerialScope&) = delete;
  PlotSerialScope& operator=(const PlotSerialScope&) = delete;
  static bool Active();
};

}  // namespace vgp
