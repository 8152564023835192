// The sweep rules of the angle-mark rows and the box of a mark's arcs.

#include "VGPCore/kinds/marks/angle_mark_sweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "VGPCore/kinds/points/intersection_geometry.h"

namespace vgp {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;
// A hair below pi, so that an angle that rounding left just short of a
// straight one is still taken for the smaller one.
constexpr double kHalfTurnLimit = 3.141592653275641;
constexpr double kCollinearCross = 0.0004;
constexpr double kDegenerateArm = 0.0004;
constexpr double kRightAngleTolerance = 1e-12;
// Axis directions at pseudo-angles 0, 2, 4 and 6: right, down, left, up.
constexpr std::array<std::pair<int, int>, 4> kAxes{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

double RowSweep(int32_t row, double u) {
  switch (row) {
    case kAngleMarkSmallerRow:
      return u <= kHalfTurnLimit ? u : u - kTwoPi;
    case kAngleMarkLargerRow:
      return u > kHalfTurnLimit ? u : u - kTwoPi;
    case kAngleMarkNegativeRow:
      return u - kTwoPi;
    default:
      return u;
  }
}

double CollinearSweep(int32_t row, bool sameWay) {
  if (sameWay) return row == kAngleMarkLargerRow ? kTwoPi : 0;
  return row == kAngleMarkLargerRow || row == kAngleMarkPositiveRow ? kPi : -kPi;
}

}  // namespace

AngleMarkSweep AngleMark_ComputeSweep(int32_t row, PointD a, PointD b, PointD c) {
  AngleMarkSweep mark;
  const PointD armA{a.x - b.x, a.y - b.y};
  const PointD armC{c.x - b.x, c.y - b.y};
  if (armA.x * armA.x + armA.y * armA.y <= kDegenerateArm) return mark;
  const double cross = armA.x * armC.y - armA.y * armC.x;
  const double dot = armA.x * armC.x + armA.y * armC.y;
  mark.vertex = b;
  mark.startAngle = std::atan2(armA.y, armA.x);
  mark.endAngle = std::atan2(armC.y, armC.x);
  double u = 0;
  if (std::fabs(cross) > kCollinearCross) {
    u = std::atan2(cross, dot);
    if (u + kPi < kHalfTurnLimit) u += kTwoPi;
    u = RowSweep(row, u);
  } else {
    u = CollinearSweep(row, dot > 0);
    mark.endAngle = mark.startAngle + u;
  }
  mark.sweep = u;
  mark.rightAngle = std::fabs(std::fabs(u) - kPi / 2) < kRightAngleTolerance ? 1 : 0;
  double s = PseudoAngle(a, b);
  double e = PseudoAngle(c, b);
  if (u < 0) {
    std::swap(s, e);
    std::swap(mark.startAngle, mark.endAngle);
  }
  if (s > e) e += 8;
  if (s >= 8) {
    s -= 8;
    e -= 8;
  }
  mark.startPseudoAngle = s;
  mark.endPseudoAngle = e;
  mark.defined = true;
  return mark;
}

Rect16 AngleMark_Bounds(const AngleMarkSweep& sweep, double outerRadius) {
  const double r = outerRadius + 0.5;
  const PointD v = sweep.vertex;
  double left = v.x, top = v.y, right = v.x, bottom = v.y;
  if (std::fabs(sweep.sweep) >= kTwoPi) {
    left -= r;
    top -= r;
    right += r;
    bottom += r;
  } else {
    // Each quadrant the range touches widens the box to both of its axes,
    // so that the box holds every arc whatever part of the quadrant it
    // covers.
    const int first = static_cast<int>(std::floor(sweep.startPseudoAngle)) / 2;
    const int last = static_cast<int>(std::floor(sweep.endPseudoAngle)) / 2;
    for (int quadrant = first; quadrant <= last + 1; ++quadrant) {
      const auto [dx, dy] = kAxes[static_cast<size_t>(quadrant) % kAxes.size()];
      left = std::min(left, v.x + dx * r);
      right = std::max(right, v.x + dx * r);
      top = std::min(top, v.y + dy * r);
      bottom = std::max(bottom, v.y + dy * r);
    }
  }
  return {RoundToSketch(left), RoundToSketch(top), RoundToSketch(right), RoundToSketch(bottom)};
}

double AngleMark_BisectorAngle(const AngleMarkSweep& sweep) { return sweep.startAngle + std::fabs(sweep.sweep) / 2; }

}  // namespace vgp
