// A plot's samples, their analysis and the plot's bounds.

#include "VGPCore/kinds/plots/plot_computation.h"

#include <algorithm>

namespace vgp {

namespace {

// Samples a plot into the caller's array, then has the samples joined and bounded. Sampling comes
// first because the analysis reads the sample states and widens the same bounds; the line's margin
// is added last. The callback here lets the analysis evaluate exact points between samples.
bool EvaluatePlot(void* context, double t, PointD& point) {
  return PlotCurve_EvaluateAt(*static_cast<const PlotCurve*>(context), t, point);
}

}  // namespace

PlotResult Plot_Compute(const PlotCurve& curve, const PlotDomain& domain, int32_t endType, PointLocusSample* samples) {
  PlotResult result;
  Rect16 bounds;
  if (!Plot_SampleCurve(curve, domain, samples, bounds) || RectIsEmpty(bounds)) return result;
  CurveInput input;
  input.samples = samples;
  input.count = domain.count;
  // The domain may run backwards: 5 to -5 becomes start -5 and end 5, which keeps the analysis's
  // span from being negative.
  input.start = std::min(domain.start, domain.end);
  input.end = std::max(domain.start, domain.end);
  input.endType = endType;
  input.evaluate = &EvaluatePlot;
  PlotCurve evaluated = curve;
  input.context = &evaluated;
  Curve_Analyse(input, bounds, result.ends);
  // Room for the line's width; sides already at the limit stay there.
  if (bounds.left > -32763) bounds.left = static_cast<int16_t>(bounds.left - 5);
  if (bounds.top > -32763) bounds.top = static_cast<int16_t>(bounds.top - 5);
  if (bounds.right < 32762) bounds.right = static_cast<int16_t>(bounds.right + 5);
  if (bounds.bottom < 32762) bounds.bottom = static_cast<int16_t>(bounds.bottom + 5);
  result.bounds = bounds;
  result.defined = true;
  return result;
}

}  // namespace vgp
