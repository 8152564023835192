// Hit tests of points, lines, circle outlines and disks with the pick tolerance.

#include "VGPCore/kinds/shapes/hit_tests.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/style_metrics_scale.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/shapes/line_widths.h"
#include "platform/services/whiteboard_state.h"

namespace vgp {

namespace {

constexpr int32_t kPickRadiusMin = 1;
constexpr int32_t kPickRadiusMax = 9;

// Squared distances of 16-bit points: exact in 64 bits.
int64_t SquaredDistance(SketchPoint a, SketchPoint b) {
  const int64_t dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// The reach of a line of width w: tolerance + (w + 1) / 2 with integer halving.
int32_t Reach(int32_t width, int32_t tolerance) { return tolerance + (width + 1) / 2; }

}  // namespace

int32_t GetHitTolerance() {
  // A finger or a board pen is less precise than a mouse.
  const int32_t boardAllowance = IsBoardConnected() ? 4 : 0;
  return std::clamp(GlobalPreferences().pickRadius, kPickRadiusMin, kPickRadiusMax) + boardAllowance;
}

int32_t HitMargin() {
  double widest = 0;
  for (int32_t code = 0; code <= 3; ++code) widest = std::max(widest, LineWidthForCode(code) * StyleMetricsScale());
  return static_cast<int32_t>(std::ceil(widest / 2));
}

Rect16 ToleranceSquare(SketchPoint point) {
  Rect16 square{point.x, point.y, point.x, point.y};
  // A point's bounds are its one rounded pixel, yet its drawn disk and its
  // hit test reach out by its radius: only the widest reach of any style
  // keeps a thick point's whole disk within the square.
  const int reach = GetHitTolerance() + static_cast<int>(std::ceil(LargestStyleExtent()));
  Rect16_InsetSaturating(square, -reach, -reach);
  return square;
}

bool Point_HitTestAt(PointD p, double radius, double penWidth, SketchPoint q, int32_t tolerance) {
  const double dx = p.x - q.x, dy = p.y - q.y;
  const double reach = penWidth / 2 + radius + tolerance + 1;
  return dx * dx + dy * dy <= reach * reach;
}

bool IsPointNearLine(int32_t width, const LineRecord& line, SketchPoint q, int32_t tolerance) {
  const double c = Reach(width, tolerance);
  const double ux = line.p1.x - line.p0.x, uy = line.p1.y - line.p0.y;
  const double cross = ux * (q.y - line.p0.y) - uy * (q.x - line.p0.x);
  return cross * cross < (ux * ux + uy * uy) * c * c;
}

bool IsPointNearSegment16(int32_t width, SketchPoint p, SketchPoint q, SketchPoint click, int32_t tolerance) {
  const int32_t c = Reach(width, tolerance);
  if (click.x < std::min(p.x, q.x) - c || click.x > std::max(p.x, q.x) + c) return false;
  if (click.y < std::min(p.y, q.y) - c || click.y > std::max(p.y, q.y) + c) return false;
  // The cross product of 16-bit differences fits 34 bits; its square is
  // compared in doubles, which are exact enough far beyond the pick distances.
  const double ux = p.x - q.x, uy = p.y - q.y;
  const double cross = ux * (click.y - q.y) - uy * (click.x - q.x);
  return cross * cross < (ux * ux + uy * uy) * static_cast<double>(c) * c;
}

bool Straight_HitTestGeometry(SketchPoint q, const Rect16& bounds, const LineRecord& line, double lineWidth,
                              int32_t tolerance) {
  const int32_t grow = tolerance + static_cast<int32_t>(lineWidth) / 2;
  if (q.x < bounds.left - grow || q.x > bounds.right + grow) return false;
  if (q.y < bounds.top - grow || q.y > bounds.bottom + grow) return false;
  return IsPointNearLine(static_cast<int32_t>(std::ceil(lineWidth)), line, q, tolerance);
}

bool HitTest_CircleOutline(int32_t width, SketchPoint q, SketchPoint centre, int32_t radius, int32_t tolerance) {
  const int32_t a = (width + 1) / 2;
  // A small circle's reach may pass its centre; a negative inner radius
  // squared would then turn the middle of the circle into a miss.
  const int64_t inner = std::max<int64_t>(radius - a - tolerance, 0);
  const int64_t outer = radius + a + tolerance;
  const int64_t ax = std::abs(q.x - centre.x), ay = std::abs(q.y - centre.y);
  // A cheap octagonal estimate of the distance rejects most misses first.
  const int64_t estimate = ax + ay - std::min(ax, ay) / 2;
  if (estimate < inner || estimate > 9 * outer) return false;
  const int64_t d2 = SquaredDistance(q, centre);
  return inner * inner <= d2 && d2 <= outer * outer;
}

bool CircleInterior_HitTestGeometry(SketchPoint q, SketchPoint centre, int32_t radius) {
  return SquaredDistance(q, centre) < int64_t{radius} * radius;
}

bool Circle_IntersectsRectGeometry(const Rect16& rect, SketchPoint centre, int32_t radius, bool outlineOnly) {
  if (RectIsEmpty(rect)) return false;
  const SketchPoint nearest{std::clamp(centre.x, rect.left, rect.right), std::clamp(centre.y, rect.top, rect.bottom)};
  const int64_t r2 = int64_t{radius} * radius;
  if (SquaredDistance(nearest, centre) >= r2) return false;
  if (!outlineOnly) return true;
  const SketchPoint corners[] = {
      {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
  return !std::all_of(std::begin(corners), std::end(corners),
                      [&](SketchPoint c) { return SquaredDistance(c, centre) <= r2; });
}

}  // namespace vgp
