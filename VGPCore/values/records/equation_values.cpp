// The numbers and forms of coordinate and equation texts.

#include "VGPCore/values/records/equation_values.h"

#include <cmath>

#include "VGPCore/values/expressions/unit_conversion.h"

namespace vgp {
namespace {

// Turns points and radii given in pixels into the numbers an equation text shows. Each routine
// moves its input into the coordinate system's own units through InFrame, fills the value slots
// and picks the form that tells the caption how to read them. Scales must not be zero, since they
// are divisors.
constexpr double kSnap = 1e-10;
// Scales closer than this make a circle rather than an ellipse.
constexpr double kEqualScales = 1e-13;

// Adding 0 turns a negative zero positive: a point on the negative x axis
// lies at 180 degrees, not -180.
PointD InFrame(PointD p, const EquationFrame& f) {
  // The y difference is negated because pixel rows grow downwards while the shown y axis points
  // up.
  return {(p.x - f.origin.x) / f.xScale + 0.0, -(p.y - f.origin.y) / f.yScale + 0.0};
}

EquationValues WithPrecision(int32_t precision) {
  EquationValues v;
  for (int32_t& p : v.precisions) p = precision;
  return v;
}

}  // namespace

void SnapToValue(double target, double* value) {
  if (std::fabs(*value - target) < kSnap) *value = target;
}

EquationValues PointCoordinateValues(PointD point, const EquationFrame& frame, int32_t precision) {
  EquationValues v = WithPrecision(precision);
  const PointD c = InFrame(point, frame);
  v.values[0] = c.x;
  v.values[1] = c.y;
  v.form = kFormPoint;
  return v;
}

EquationValues PolarCoordinateValues(PointD point, const EquationFrame& frame, int32_t angleUnit, int32_t precision,
                                     int32_t anglePrecision) {
  EquationValues v = WithPrecision(precision);
  const PointD c = InFrame(point, frame);
  const double r = std::sqrt(c.x * c.x + c.y * c.y);
  v.values[0] = r;
  v.values[1] = r != 0 ? RadiansToAngleUnits(std::atan2(c.y, c.x), true, angleUnit) : 0;
  v.precisions[1] = anglePrecision;
  v.form = kFormPolar;
  return v;
}

EquationValues LineEquationValues(PointD first, PointD second, const EquationFrame& frame, int32_t precision) {
  EquationValues v = WithPrecision(precision);
  const PointD a = InFrame(first, frame);
  const PointD b = InFrame(second, frame);
  // Tested before the slope is formed, which would divide by zero here.
  if (b.x - a.x == 0) {
    v.values[0] = a.x;
    v.form = kFormLineVertical;
    return v;
  }
  double m = (b.y - a.y) / (b.x - a.x);
  double intercept = b.y - b.x * m;
  SnapToValue(0, &intercept);
  // A slope of 0.99999999995 is shown as 1. The intercept was already computed from the unrounded
  // slope, so snapping does not shift it.
  SnapToValue(1, &m);
  SnapToValue(-1, &m);
  SnapToValue(0, &m);
  v.values[0] = m;
  v.values[1] = intercept;
  // Relies on the snapping above: a slope of 1e-11 has become exactly 0 and gives the horizontal
  // form.
  v.form = m == 0 ? kFormLineHorizontal : kFormLineSlope;
  return v;
}

EquationValues CircleEquationValues(PointD centre, double radius, const EquationFrame& frame, int32_t precision) {
  EquationValues v = WithPrecision(precision);
  const PointD c = InFrame(centre, frame);
  const double h = c.x, k = c.y;
  // The centre is stored negated, as the equation adds it: a centre at (3, -2) gives -3 and 2.
  v.values[0] = -h;
  v.values[1] = -k;
  v.values[2] = radius / frame.xScale;
  if (std::fabs(frame.xScale - frame.yScale) >= kEqualScales) {
    v.values[3] = radius / frame.yScale;
    v.form = kFormEllipse;
  } else if (h != 0 && k != 0) {
    v.form = kFormCircle;
  } else if (h != 0) {
    v.form = kFormCircleOnXAxis;
  } else if (k != 0) {
    v.form = kFormCircleOnYAxis;
  } else {
    v.form = kFormCircleAtOrigin;
  }
  return v;
}

}  // namespace vgp
