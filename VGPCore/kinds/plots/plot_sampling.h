#pragma once
// Sampling a function plot or parametric curve over its domain: the values
// are computed through the vector programs in blocks, the blocks shared out
// among the worker pool.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/kinds/plots/plot_curve.h"
#include "VGPCore/kinds/shapes/shape_samples.h"

namespace vgp {

// Parameters a function plot evaluates at once; a parametric curve evaluates
// half as many, for each of its two functions.
inline constexpr int32_t kPlotBlock = 1024;

struct PlotDomain {
  double start = 0;
  double end = 0;
  int32_t count = 0;  // samples, at least 2
};

// The distance between the parameters of two neighbouring samples, (end -
// start) / (count - 1); sample i lies at start + i x step, the last sample
// exactly at the end.
double PlotDomain_Step(const PlotDomain& domain);

// Fills count samples with x, y, t and state 1 (a finite point within the
// storable range) or 0; a domain whose start exceeds its end is swept from
// the smaller end, and answers the bounds of the defined samples
// (right and bottom one past the largest rounded coordinate; the empty
// rectangle when none is defined). Samples are computed in fixed blocks
// of the domain, and each block always starts from its own first
// parameter, so the results do not depend on how many workers the pool
// grants. False when no share could be reserved (nothing sampled) or the
// curve has no program.
bool Plot_SampleCurve(const PlotCurve& curve, const PlotDomain& domain, PointLocusSample* samples, Rect16& bounds);

// Diagnostics of the last Plot_SampleCurve on this thread: the shares the
// pool granted.
int32_t Plot_LastShareCount();

}  // namespace vgp
