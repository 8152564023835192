// Joining the plot sampling to the point-array kind: the plot solver, the
// exact point of a plot, the analysis of locus samples and the reader that
// shows the path code a point array's samples.

#include <algorithm>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/kind_registration.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/kinds/loci/locus_sampling.h"
#include "VGPCore/kinds/loci/locus_solver.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/paths/sampled_curve_view.h"
#include "VGPCore/kinds/plots/curve_analysis.h"
#include "VGPCore/kinds/plots/plot_domain_drag.h"
#include "VGPCore/kinds/plots/plot_solver.h"

namespace vgp {

namespace {

bool IsPlot(const GObj* object) {
  const int32_t row = object->constraint;
  return row == kFunctionPlotRow || row == kParametricCurveRow || row == kPolarCurveRow;
}

// Samples packed with a colour word cannot be read as plain point samples.
PointLocusSample* PointSamplesOf(const PointArrayObject& array) {
  if (array.sampledKind != kPointKind || !array.samples || array.stride != sizeof(PointLocusSample)) return nullptr;
  return reinterpret_cast<PointLocusSample*>(array.samples);
}

// The analysis may call this from a worker: any plot in the chain is then
// sampled without the pool.
bool EvaluateLocus(void* context, double t, PointD& point) {
  PlotSerialScope serial;
  bool defined = false;
  return PointArray_EvaluateAt(static_cast<GObj*>(context), t, point, defined) && defined;
}

bool AnalyseLocusSamples(GObj* object, Rect16& bounds) {
  PointArrayObject* array = PointArrayOf(object);
  PointLocusSample* samples = array ? PointSamplesOf(*array) : nullptr;
  if (!samples) return false;
  CurveInput input;
  input.samples = samples;
  input.count = array->sampleCount;
  input.start = std::min(array->rangeStart, array->rangeEnd);
  input.end = std::max(array->rangeStart, array->rangeEnd);
  input.endType = array->endType;
  input.evaluate = &EvaluateLocus;
  input.context = object;
  CurveEnds ends;
  if (!Curve_Analyse(input, bounds, ends)) return false;
  array->startEndState = ends.startState;
  array->endEndState = ends.endState;
  array->startDirection = ends.startDirection;
  array->endDirection = ends.endDirection;
  return true;
}

bool PointAtSample(const GObj* object, double t, PointD& point) {
  GObj* curve = const_cast<GObj*>(object);
  if (IsPlot(object)) return Plot_EvaluateAt(curve, t, point);
  bool defined = false;
  return PointArray_EvaluateAt(curve, t, point, defined) && defined;
}

bool ReadPointArrayCurve(const GObj* object, SampledCurveView& view) {
  const PointArrayObject* array = PointArrayOf(object);
  const PointLocusSample* samples = array ? PointSamplesOf(*array) : nullptr;
  if (!samples || !object->defined) return false;
  view = SampledCurveView{};
  view.samples = samples;
  view.count = array->sampleCount;
  view.endType = array->endType;
  const bool plot = IsPlot(object);
  // A plot is sampled from the smaller end of its domain whichever way the
  // record holds it.
  view.start = plot ? std::min(array->rangeStart, array->rangeEnd) : array->rangeStart;
  view.end = plot ? std::max(array->rangeStart, array->rangeEnd) : array->rangeEnd;
  view.plotForm = plot ? array->plotForm : kPlotFormNone;
  view.pointAt = &PointAtSample;
  if (Locus_Driver(object)) view.driver = {&Locus_SaveCurveDriver, &Locus_RestoreCurveDriver};
  return true;
}

}  // namespace

void RegisterPlotSolver() {
  RegisterSolver(SolverId::Plot_Solve, &Plot_Solve);
  SetPlotPointEvaluator(&Plot_EvaluateAt);
  SetPointSampleAnalysis(&AnalyseLocusSamples);
  SetSampledCurveReader(&ReadPointArrayCurve);
  RegisterPlotDomainUndo();
}

}  // namespace vgp
