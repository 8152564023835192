// Mapping each kind's geometry through a point transform, and the output transform on points.

#include "VGPCore/kinds/transforms/kind_transforms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vgp {

namespace {

// Maps lines, polygons, circles and arcs through a point transform, applies the output offset and
// scale to points, and tests a point's box against a rectangle. The transforms share one calling
// form, in which the count tells what is passed: a positive count means coordinate pairs, 0 a
// length and -1 an angle. Arcs need the most care, because a reflection or a negative scaled
// radius also changes their angles.
constexpr double kHalfTurn = 3.1415926535898;

// Turns an angle by half a turn and brings it back into range, given one between minus and plus
// half a turn: 1.0 becomes about -2.14, while -1.0 first becomes -4.14 and then 2.14.
double Turned(double angle) {
  angle -= kHalfTurn;
  if (angle < -kHalfTurn) angle += 2 * kHalfTurn;
  return angle;
}

int16_t Clamp16(double v) {
  // Written as a negated comparison so that NaN also lands here; casting NaN or an out-of-range
  // double to int16_t would be undefined.
  if (!(v > INT16_MIN)) return INT16_MIN;
  if (v > INT16_MAX) return INT16_MAX;
  return static_cast<int16_t>(v);
}

}  // namespace

void Straight_TransformGeometry(const LineRecord& source, LineRecord& destination, const TransformParams& params,
                                PointTransform transform) {
  // Both ends are copied out before either is written, so source and destination may be the same
  // record.
  double points[4] = {source.p0.x, source.p0.y, source.p1.x, source.p1.y};
  transform(points, points, 2, params);
  destination.p0 = {points[0], points[1]};
  destination.p1 = {points[2], points[3]};
}

void Polygon_TransformGeometry(std::span<const PointD> source, std::span<PointD> destination,
                               const TransformParams& params, PointTransform transform) {
  // The shorter span sets the limit; further destination points keep their values.
  const size_t n = std::min(source.size(), destination.size());
  for (size_t i = 0; i < n; ++i) destination[i] = TransformPoint(transform, source[i], params);
}

void Circle_TransformGeometry(PointD centre, double radius, const TransformParams& params, PointTransform transform,
                              PointD& newCentre, double& newRadius) {
  newCentre = TransformPoint(transform, centre, params);
  double length = radius;
  transform(&length, &length, 0, params);
  // A transform may hand back a negative length, and a circle keeps only its size.
  newRadius = std::fabs(length);
}

ArcGeometry Arc_TransformGeometry(const ArcGeometry& source, uint32_t transformType, const TransformParams& params,
                                  ArcOutlineKind kind) {
  const PointTransform transform = PointTransformFor(transformType);
  ArcGeometry arc = source;
  // An unknown transform type returns the arc unchanged, without updating its screen form.
  if (!transform) return arc;
  // Orientation 0 marks a straight arc, whose fields hold two end points: the first in centre, the
  // second in radius and startAngle. Both are computed before any field is overwritten.
  if (arc.orientation == 0) {
    const PointD first = TransformPoint(transform, StraightArc_First(arc), params);
    const PointD second = TransformPoint(transform, StraightArc_Second(arc), params);
    arc.centre = first;
    arc.radius = second.x;
    arc.startAngle = second.y;
  } else {
    arc.centre = TransformPoint(transform, arc.centre, params);
    transform(&arc.radius, &arc.radius, 0, params);
    transform(&arc.startAngle, &arc.startAngle, -1, params);
    transform(&arc.endAngle, &arc.endAngle, -1, params);
    // A reflection reverses the direction of travel, so the ends change places and the orientation
    // changes sign.
    if (transformType == kTransformReflect) {
      std::swap(arc.startAngle, arc.endAngle);
      arc.orientation = -arc.orientation;
    } else if (arc.radius < 0) {
      // A negative radius points to the opposite side, so half a turn keeps the same points:
      // radius -2 at angle 1.0 becomes radius 2 at about -2.14.
      arc.radius = -arc.radius;
      arc.startAngle = Turned(arc.startAngle);
      arc.endAngle = Turned(arc.endAngle);
    }
  }
  Arc_UpdateScreen(arc, true, kind);
  return arc;
}

PointD OutputTransform_Apply(const OutputTransform& output, PointD p) {
  // The offset is added before scaling: 10 with offset 5 and scale 2 gives 30, not 25.
  return {(p.x + output.offsetX) * output.scale, (p.y + output.offsetY) * output.scale};
}

SketchPoint OutputTransform_Apply16(const OutputTransform& output, SketchPoint p) {
  return {RoundToSketch((p.x + output.offsetX) * output.scale), RoundToSketch((p.y + output.offsetY) * output.scale)};
}

bool Point_IntersectsRectGeometry(PointD p, double radius, const Rect16& rect) {
  // Rounds outwards so the box covers the full radius: x = 10.3 with radius 2 spans 8 to 13.
  const Rect16 box{Clamp16(std::floor(p.x - radius)), Clamp16(std::floor(p.y - radius)),
                   Clamp16(std::ceil(p.x + radius)), Clamp16(std::ceil(p.y + radius))};
  return RectsOverlap(box, rect);
}

}  // namespace vgp
