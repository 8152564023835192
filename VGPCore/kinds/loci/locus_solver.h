#pragma once
// The locus solver: a locus is computed by really moving its driver along
// its path, recomputing the chain after every step and keeping a copy of the
// traced object as one sample. The driver and so the whole chain are put
// back exactly as they were when the solver ends. The chain is recomputed on
// the calling thread only: objects of the sketch are shared state.

#include <cstddef>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/paths/path_methods.h"

namespace vgp {

// The solver of rows 42, 108 and 115.
void Locus_Solve(GObj* object, GObj* const* parents, size_t count);

// The exact point of a locus of a point, a plot or a parametric curve at t.
// A locus leaves its driver and chain moved: the caller saves the driver
// first and puts it back afterwards (Locus_RestoreChain).
bool PointArray_EvaluateAt(GObj* object, double t, PointD& point, bool& defined);

// Puts a locus's driver back into the saved state and recomputes its chain.
struct DriverState;
void Locus_RestoreChain(GObj* object, const DriverState& state);
// The same pair in the form the path intersections keep between
// evaluations; nothing happens for objects without a driver.
void Locus_SaveCurveDriver(const GObj* object, CurveDriverState& state);
void Locus_RestoreCurveDriver(const GObj* object, const CurveDriverState& state);
// The driver of a path locus (its point) or of a parameter locus (its
// parameter); null for other objects.
GObj* Locus_Driver(const GObj* object);

// Plots and parametric curves are evaluated by the plot sampling, which
// installs the routine; without it they have no point anywhere.
using PlotPointEvaluator = bool (*)(GObj* plot, double t, PointD& point);
void SetPlotPointEvaluator(PlotPointEvaluator evaluator);

}  // namespace vgp
