// Solving function plots and parametric curves into their point arrays.

#include "VGPCore/kinds/plots/plot_solver.h"

#include <algorithm>
#include <cmath>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/plots/plot_computation.h"

namespace vgp {

namespace {

// Turns a plot object and its parents into a PlotCurve and stores the solved samples, bounds and
// end states in the object. Plot_Solve and Plot_EvaluateAt both go through Plot_ReadCurve, so
// samples and exact points come from the same programs and mapping. The thread's scope depth
// decides whether Plot_Solve calls Plot_Compute or samples on the calling thread. It is a counter,
// so that leaving an inner scope does not end an outer one.
thread_local int t_serialDepth = 0;

bool IsDefinedParent(const GObj* parent) { return parent && parent->defined; }

// Sampling without the pool and without the analysis: every sample is state
// 1 or 0, which is all a chain evaluated for another curve reads of a plot.
PlotResult SampleSerially(const PlotCurve& curve, const PlotDomain& domain, PointLocusSample* samples) {
  PlotResult result;
  const double low = std::min(domain.start, domain.end);
  // Needs a count of at least 2, which Plot_Solve checks before calling.
  const double step = (std::max(domain.start, domain.end) - low) / (domain.count - 1);
  Rect16 bounds = kEmptyRect16;
  for (int32_t i = 0; i < domain.count; ++i) {
    const double t = i + 1 == domain.count ? std::max(domain.start, domain.end) : low + i * step;
    PointD p;
    PointLocusSample& s = samples[i];
    s = PointLocusSample{0, 0, t, 0};
    // Written as negated comparisons so that a NaN coordinate is rejected as well, before anything
    // is rounded to 16 bits.
    if (!PlotCurve_EvaluateAt(curve, t, p) || !(p.x >= kPlotScreenLow && p.x < kPlotScreenHigh) ||
        !(p.y >= kPlotScreenLow && p.y < kPlotScreenHigh)) {
      continue;
    }
    s = PointLocusSample{p.x, p.y, t, 1};
    const auto x = static_cast<int16_t>(std::lround(p.x));
    const auto y = static_cast<int16_t>(std::lround(p.y));
    bounds.left = std::min(bounds.left, x);
    bounds.top = std::min(bounds.top, y);
    // Right and bottom lie one past the pixel, held at 32767 so that they still fit 16 bits: x =
    // 100 gives left 100 and right 101.
    bounds.right = std::max(bounds.right, static_cast<int16_t>(std::min(x + 1, 32767)));
    bounds.bottom = std::max(bounds.bottom, static_cast<int16_t>(std::min(y + 1, 32767)));
  }
  result.defined = !RectIsEmpty(bounds);
  result.bounds = bounds;
  return result;
}

}  // namespace

PlotSerialScope::PlotSerialScope() { ++t_serialDepth; }
PlotSerialScope::~PlotSerialScope() { --t_serialDepth; }
bool PlotSerialScope::Active() { return t_serialDepth > 0; }

bool Plot_ReadCurve(GObj* object, GObj* const* parents, size_t count, PlotCurveOfObject& out) {
  const PointArrayObject* array = PointArrayOf(object);
  if (!array) return false;
  const int32_t row = object->constraint;
  const bool parametric = row == kParametricCurveRow || row == kPolarCurveRow;
  if (row != kFunctionPlotRow && !parametric) return false;
  // Parents come as function, system for a function plot and as first function, second function,
  // system for a parametric or polar curve.
  const size_t systemIndex = parametric ? 2 : 1;
  if (count <= systemIndex) return false;
  for (size_t i = 0; i <= systemIndex; ++i) {
    if (!IsDefinedParent(parents[i])) return false;
  }
  const CoordinateSystemObject* system = CoordinateSystemOf(parents[systemIndex]);
  if (!system) return false;
  if (!ReadPlotFunction(parents[0], out.first)) return false;
  if (parametric && !ReadPlotFunction(parents[1], out.second)) return false;
  out.curve = PlotCurve{};
  // The curve holds bare pointers; the shared programs in out.first and out.second keep them
  // valid, so the curve must not outlive them.
  out.curve.first = out.first.program.get();
  out.curve.second = parametric ? out.second.program.get() : nullptr;
  out.curve.form = row == kFunctionPlotRow ? out.first.form : (row == kPolarCurveRow ? kPlotRadiusOfAngle : kPlotYOfX);
  out.curve.mapping = PlotMapping{system->origin.x, system->origin.y, system->xUnit, system->yUnit};
  out.curve.angleUnitsPerRadian = out.first.angleUnitsPerRadian;
  return true;
}

void Plot_Solve(GObj* object, GObj* const* parents, size_t count) {
  PointArrayObject* array = PointArrayOf(object);
  if (!array) return;
  // Cleared first, so that the early returns below leave the object undefined.
  object->defined = 0;
  PlotCurveOfObject source;
  if (!Plot_ReadCurve(object, parents, count, source)) return;
  if (object->constraint == kFunctionPlotRow) array->plotForm = source.curve.form;
  // The domain is kept in ascending order, so that the path class's
  // parameters and the samples run the same way.
  if (array->rangeStart > array->rangeEnd) std::swap(array->rangeStart, array->rangeEnd);
  // The stride is checked before the buffer is viewed as PointLocusSample; another record size
  // would put the writes at wrong offsets.
  if (array->sampleCount < 2 || array->stride != sizeof(PointLocusSample) || !PointArray_EnsureSamples(*array)) return;
  auto* samples = reinterpret_cast<PointLocusSample*>(array->samples);
  const PlotDomain domain{array->rangeStart, array->rangeEnd, array->sampleCount};
  const PlotResult result = PlotSerialScope::Active() ? SampleSerially(source.curve, domain, samples)
                                                      : Plot_Compute(source.curve, domain, array->endType, samples);
  // The end states are stored even when the result is undefined; bounds and extent then keep their
  // earlier values.
  array->startEndState = result.ends.startState;
  array->endEndState = result.ends.endState;
  array->startDirection = result.ends.startDirection;
  array->endDirection = result.ends.endDirection;
  if (!result.defined) return;
  object->bounds = result.bounds;
  object->extent = result.bounds;
  object->defined = 1;
}

bool Plot_EvaluateAt(GObj* plot, double t, PointD& point) {
  size_t count = 0;
  GObj* const* parents = ParentsOf(plot, &count);
  PlotCurveOfObject source;
  // source holds the programs until the evaluation is done. t is not limited to the domain here.
  return Plot_ReadCurve(plot, parents, count, source) && PlotCurve_EvaluateAt(source.curve, t, point);
}

}  // namespace vgp
