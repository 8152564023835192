#pragma once
// A function plot or parametric curve as the samplers see it: its compiled
// programs, how a parameter and a value become a point, and the coordinate
// system that puts that point on the screen. Evaluating it only reads the
// programs, so worker threads may evaluate one curve at once.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/values/expressions/vector_program.h"

namespace vgp {

// How (t, value) becomes a point: y of x, x of y, the polar radius of the
// angle, the polar angle of the radius. Parametric curves use the first
// (x(t), y(t)) and the third (r(t), angle(t) in radians).
enum PlotForm : int32_t {
  kPlotYOfX = 0,
  kPlotXOfY = 1,
  kPlotRadiusOfAngle = 2,
  kPlotAngleOfRadius = 3,
};

// The coordinate system's mapping: screen x = originX + scaleX X, screen
// y = originY - scaleY Y.
struct PlotMapping {
  double originX = 0;
  double originY = 0;
  double scaleX = 1;
  double scaleY = 1;
};

struct PlotCurve {
  const VectorProgram* first = nullptr;
  // The second function of a parametric curve; null for a function plot.
  const VectorProgram* second = nullptr;
  int32_t form = kPlotYOfX;
  PlotMapping mapping;
  // Angle units per radian of the sketch (1, or 180/pi for degrees): a
  // function of the polar angle receives its angle in these units, and a
  // polar angle given by a function of the radius comes in them.
  double angleUnitsPerRadian = 1;
};

// Sample coordinates outside [-32768, 32767) cannot be stored in a plot.
inline constexpr double kPlotScreenLow = -32768.0;
inline constexpr double kPlotScreenHigh = 32767.0;

// The screen point of (t, value) by the curve's form, for a function plot.
PointD PlotCurve_MapFunction(const PlotCurve& curve, double t, double value);
// The screen point of a parametric curve's two values at one parameter.
PointD PlotCurve_MapParametric(const PlotCurve& curve, double a, double b);

// The exact point of the curve at t; false where a function has no finite
// value there.
bool PlotCurve_EvaluateAt(const PlotCurve& curve, double t, PointD& point);

}  // namespace vgp
