#pragma once
// The numbers of coordinate and equation texts: a point's coordinates and
// polar coordinates, the equation of a straight object and of a circle in a
// coordinate system, each with the form (the template alternative) that shows
// them. The captions that show them are built over these.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"

namespace vgp {

enum EquationForm : int32_t {
  kFormPoint = 0,           // (x, y): values x, y
  kFormPolar = 1,           // (r, θ): values r, θ
  kFormLineSlope = 2,       // y = m x + b: values m, b
  kFormLineVertical = 3,    // x = c: value c
  kFormLineHorizontal = 4,  // y = b: value b
  kFormCircle = 5,          // (x - h)² + (y - k)² = r²: values -h, -k, r
  kFormCircleOnYAxis = 6,   // x² + (y - k)² = r²: values -h (0), -k, r
  kFormCircleOnXAxis = 7,   // (x - h)² + y² = r²: values -h, -k (0), r
  kFormCircleAtOrigin = 8,  // x² + y² = r²: value r in the third place
  kFormEllipse = 9,         // values -h, -k, x radius, y radius
};

struct EquationFrame {
  PointD origin;
  double xScale = 1;  // pixels per unit
  double yScale = 1;
};

struct EquationValues {
  double values[4] = {};
  int32_t precisions[4] = {};
  int32_t form = kFormPoint;
};

// Replaces the value by the target when they differ by less than 1e-10.
void SnapToValue(double target, double* value);

EquationValues PointCoordinateValues(PointD point, const EquationFrame& frame, int32_t precision);
// θ in the angle unit, signed, with the angle precision; 0 at the origin.
EquationValues PolarCoordinateValues(PointD point, const EquationFrame& frame, int32_t angleUnit, int32_t precision,
                                     int32_t anglePrecision);
EquationValues LineEquationValues(PointD first, PointD second, const EquationFrame& frame, int32_t precision);
EquationValues CircleEquationValues(PointD centre, double radius, const EquationFrame& frame, int32_t precision);

}  // namespace vgp
