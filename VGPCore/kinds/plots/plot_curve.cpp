// Mapping a plot's parameters and values to the screen, and its exact point at one parameter.

#include "VGPCore/kinds/plots/plot_curve.h"

#include <cmath>

namespace vgp {

namespace {

PointD ToScreen(const PlotMapping& m, double x, double y) {
  return {m.originX + m.scaleX * x, m.originY - m.scaleY * y};
}

// One value of a program; false where it has none or it is not finite.
bool ValueAt(const VectorProgram& program, double x, double& value) {
  int valid = 0;
  EvaluateOverArray(program, 1, &x, false, &value, &valid);
  return valid != 0 && std::isfinite(value);
}

}  // namespace

PointD PlotCurve_MapFunction(const PlotCurve& curve, double t, double value) {
  switch (curve.form) {
    case kPlotXOfY:
      return ToScreen(curve.mapping, value, t);
    case kPlotRadiusOfAngle:
      return ToScreen(curve.mapping, value * std::cos(t), value * std::sin(t));
    case kPlotAngleOfRadius: {
      const double angle = value / curve.angleUnitsPerRadian;
      return ToScreen(curve.mapping, t * std::cos(angle), t * std::sin(angle));
    }
    default:
      return ToScreen(curve.mapping, t, value);
  }
}

PointD PlotCurve_MapParametric(const PlotCurve& curve, double a, double b) {
  if (curve.form == kPlotRadiusOfAngle) return ToScreen(curve.mapping, a * std::cos(b), a * std::sin(b));
  return ToScreen(curve.mapping, a, b);
}

bool PlotCurve_EvaluateAt(const PlotCurve& curve, double t, PointD& point) {
  if (!curve.first) return false;
  double a = 0;
  if (curve.second) {
    double b = 0;
    if (!ValueAt(*curve.first, t, a) || !ValueAt(*curve.second, t, b)) return false;
    point = PlotCurve_MapParametric(curve, a, b);
    return true;
  }
  const double x = curve.form == kPlotRadiusOfAngle ? t * curve.angleUnitsPerRadian : t;
  if (!ValueAt(*curve.first, x, a)) return false;
  point = PlotCurve_MapFunction(curve, t, a);
  return true;
}

}  // namespace vgp
