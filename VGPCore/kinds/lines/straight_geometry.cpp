// The drawn segment of straight objects and the defining points of perpendiculars, parallels and bisectors.

#include "VGPCore/kinds/lines/straight_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vgp {

namespace {

// Both unit directions of a bisector are scaled to this squared length, so the
// bisector's second point lies well away from the vertex.
constexpr double kBisectorLengthSquared = 9000;
// A bisector that ends this close to its vertex belongs to a straight angle.
constexpr double kStraightAngleTolerance = 0.01;

Rect16 BoxOf(SketchPoint a, SketchPoint b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

SketchPoint Rounded(PointD p) { return {RoundToSketch(p.x), RoundToSketch(p.y)}; }

// Where the line leaves the square, going from a (rounded: from) through b.
// The slope and its inverse are worked out apart, so that a steep line
// needs no division after the slope's: in a chain of lines built on each
// other every line is clipped, and divisions one after another would hold
// each link up. The coordinate on the side it leaves by is the side's own,
// so only the other one is rounded.
SketchPoint Exit(const LineRecord& line, double inverseSlope, PointD a, SketchPoint from, PointD b) {
  const Rect16& r = kStraightClipRect;
  if (a.x == b.x) {
    if (a.y == b.y || !std::isfinite(a.x)) return from;
    return {RoundToSketch(a.x), b.y < a.y ? r.top : r.bottom};
  }
  if (a.y == b.y) {
    if (!std::isfinite(a.y)) return from;
    return {b.x < a.x ? r.left : r.right, RoundToSketch(a.y)};
  }
  const int16_t side = b.x < a.x ? r.left : r.right;
  const double y = a.y + line.slope * (side - a.x);
  if (!(y < r.top || y > r.bottom)) {
    // A slope of 0 for a sloping line, or one that is not finite, gives no point.
    if (std::isnan(y)) return from;
    return {side, RoundToSketch(y)};
  }
  const int16_t edge = b.y < a.y ? r.top : r.bottom;
  const double x = a.x + (edge - a.y) * inverseSlope;
  if (!std::isfinite(x)) return from;
  return {RoundToSketch(x), edge};
}

}  // namespace

bool StraightObject_UpdateScreenGeometry(LineRecord& line, LineType type, StraightScreen& screen) {
  line.dx = line.p1.x - line.p0.x;
  line.dy = line.p1.y - line.p0.y;
  if (line.dx == 0 && line.dy == 0) return false;
  line.slope = line.dx != 0 ? line.dy / line.dx : std::numeric_limits<double>::infinity();
  const double inverseSlope = line.dy != 0 ? line.dx / line.dy : std::numeric_limits<double>::infinity();
  // Each end is rounded once: a segment in a long chain spends much of its
  // recompute here.
  const SketchPoint first = Rounded(line.p0);
  const SketchPoint second = Rounded(line.p1);
  switch (type) {
    case kLineTypeRay:
      screen.start = first;
      screen.end = Exit(line, inverseSlope, line.p0, first, line.p1);
      break;
    case kLineTypeSegment:
      screen.start = first;
      screen.end = second;
      break;
    default:
      screen.start = Exit(line, inverseSlope, line.p0, first, line.p1);
      screen.end = Exit(line, inverseSlope, line.p1, second, line.p0);
      break;
  }
  screen.extent = BoxOf(first, second);
  screen.bounds = type == kLineTypeSegment ? screen.extent : BoxOf(screen.start, screen.end);
  return true;
}

int32_t Straight_ScreenPieces(SketchPoint start, SketchPoint end, int32_t side, Rect16* out, int32_t room) {
  const double dx = static_cast<double>(end.x) - start.x, dy = static_cast<double>(end.y) - start.y;
  const double narrow = std::min(std::abs(dx), std::abs(dy));
  const int32_t count = side > 0 ? static_cast<int32_t>(std::min<double>(room, std::floor(narrow / side))) : 0;
  if (count < 2) return 0;
  // Each box is rounded outwards from the exact points that part the
  // segment, so that neighbours share them and no stretch falls between.
  auto at = [&](int32_t i) { return PointD{start.x + dx * i / count, start.y + dy * i / count}; };
  PointD from = at(0);
  for (int32_t i = 0; i < count; ++i) {
    const PointD to = i + 1 == count ? PointD{static_cast<double>(end.x), static_cast<double>(end.y)} : at(i + 1);
    out[i] = Rect16{static_cast<int16_t>(std::floor(std::min(from.x, to.x))),
                    static_cast<int16_t>(std::floor(std::min(from.y, to.y))),
                    static_cast<int16_t>(std::ceil(std::max(from.x, to.x))),
                    static_cast<int16_t>(std::ceil(std::max(from.y, to.y)))};
    from = to;
  }
  return count;
}

void Straight_PerpendicularPoints(PointD p, double dx, double dy, PointD& first, PointD& second) {
  first = {p.x + dy / 2, p.y - dx / 2};
  second = {p.x - dy / 2, p.y + dx / 2};
}

void Straight_ParallelPoints(PointD p, double dx, double dy, PointD& first, PointD& second) {
  first = {p.x - dx / 2, p.y - dy / 2};
  second = {p.x + dx / 2, p.y + dy / 2};
}

bool Straight_BisectorPoints(PointD a, PointD b, PointD c, PointD& first, PointD& second) {
  if (PointsEqual(a, b) || PointsEqual(c, b)) return false;
  const double ax = a.x - b.x, ay = a.y - b.y, cx = c.x - b.x, cy = c.y - b.y;
  const double ka = std::sqrt(kBisectorLengthSquared / (ax * ax + ay * ay));
  const double kc = std::sqrt(kBisectorLengthSquared / (cx * cx + cy * cy));
  const PointD tip{b.x + (ax * ka + cx * kc) / 2, b.y + (ay * ka + cy * kc) / 2};
  if (std::fabs(tip.x - b.x) <= kStraightAngleTolerance && std::fabs(tip.y - b.y) <= kStraightAngleTolerance) {
    return false;
  }
  first = b;
  second = tip;
  return true;
}

}  // namespace vgp
