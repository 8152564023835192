#pragma once
// A plot's samples from its curve and domain: sampled, analysed, and bounded
// with the margin its line needs. The plot solver of the point-array kind
// calls this with the programs and coordinate system of the plot's parents.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/kinds/plots/curve_analysis.h"
#include "VGPCore/kinds/plots/plot_sampling.h"

namespace vgp {

struct PlotResult {
  bool defined = false;
  // The bounds of the defined samples and end marks, 5 pixels wider on each
  // side that is not at the limit; empty when the plot is undefined.
  Rect16 bounds = kEmptyRect16;
  CurveEnds ends;
};

// Samples `samples` (domain.count of them) and joins them. A plot none of
// whose samples can be stored, or that could not be sampled, is undefined.
PlotResult Plot_Compute(const PlotCurve& curve, const PlotDomain& domain, int32_t endType, PointLocusSample* samples);

}  // namespace vgp
