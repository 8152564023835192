#pragma once
// Which of the two angles between an angle mark's arms it marks, and the
// box its arcs cover. Rows 116 to 119 differ only in the sweep rule.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"

namespace vgp {

inline constexpr int32_t kAngleMarkSmallerRow = 116;
inline constexpr int32_t kAngleMarkLargerRow = 117;
inline constexpr int32_t kAngleMarkNegativeRow = 118;
inline constexpr int32_t kAngleMarkPositiveRow = 119;

struct AngleMarkSweep {
  bool defined = false;
  PointD vertex;
  double startAngle = 0;  // radians, screen coordinates (y down)
  double endAngle = 0;
  double sweep = 0;  // signed; plus or minus 2 pi for a full turn
  // The range in pseudo-angle units (0..8 a turn): start not above end,
  // start below 8.
  double startPseudoAngle = 0;
  double endPseudoAngle = 0;
  int32_t rightAngle = 0;
};

// The sweep of the mark of the row on the arm points a and c around the
// vertex b; undefined when a lies on b.
AngleMarkSweep AngleMark_ComputeSweep(int32_t row, PointD a, PointD b, PointD c);

// The box of arcs up to the outer radius around the vertex.
Rect16 AngleMark_Bounds(const AngleMarkSweep& sweep, double outerRadius);

// The direction halfway through the marked angle (radians).
double AngleMark_BisectorAngle(const AngleMarkSweep& sweep);

}  // namespace vgp
