// The measurement table and its formulas over the parents' geometry.

#include "VGPCore/values/objects/measurement_table.h"

#include <cmath>
#include <limits>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/circles/arc_kinds.h"
#include "VGPCore/kinds/circles/arc_path.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"
#include "VGPCore/kinds/polygons/polygon_path.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "VGPCore/values/expressions/expression_evaluator.h"
#include "VGPCore/values/objects/sketch_expression_parents.h"
#include "VGPCore/values/objects/value_records.h"

namespace vgp {
namespace {

// Computes the quantities a sketch can measure from the geometry of an object's parents. An
// object's construction row gives an index into one table, whose entry holds the unit powers, the
// name code and the formula. The formulas share one signature: they check the parents' count and
// kinds, read geometry in pixels and radians, and convert the result to the sketch's units or to
// those of a coordinate system. False tells the caller that there is no valid value. Nothing is
// kept here between calls, though the perimeter formula refreshes lengths cached with the shapes.
constexpr double kTwoPi = 2 * kExpressionPi;
// Ratio and Radius return this together with true: an infinite result is a valid value, unlike one
// that cannot be computed.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Below this squared length a direction is taken for none.
constexpr double kDegenerate = 0.0004;

PointD At(const GObj* point) { return ParentPointPosition(point); }
double Length(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

bool IsPoint(const GObj* object) { return object->kind == kPointKind; }

// The signed angle from the ray to `from` to the ray to `to` about `centre`,
// counter-clockwise on the screen positive. False when a ray has no direction.
bool AngleAbout(PointD centre, PointD from, PointD to, double& radians) {
  // Both rays are taken relative to the centre, so only directions and lengths matter from here
  // on.
  const double fx = from.x - centre.x, fy = from.y - centre.y;
  const double tx = to.x - centre.x, ty = to.y - centre.y;
  if (fx * fx + fy * fy < kDegenerate) return false;
  // Dot and cross product are both near zero only when one ray has almost no length, whatever the
  // angle between them. The first ray has already passed, so this catches `to` lying on the
  // centre.
  if (std::fabs(fx * tx + fy * ty) <= kDegenerate && std::fabs(fx * ty - fy * tx) <= kDegenerate) return false;
  int side = 0;
  double angle = 0;
  ProjectPointOnLine(to, centre, from, &side, nullptr, nullptr, &angle);
  // The projection gives the size of the angle and the side on which `to` lies; the side supplies
  // the sign.
  radians = side == 0 ? angle : -angle;
  return true;
}

// The stored direction is preferred, turned into units by the scale: dx 30, dy 40 at 10 pixels per
// unit gives 50 / 10 = 5. When neither the line nor its two end points can supply a length, the
// measuring object itself is marked undefined, which no other formula here does directly.
bool SegmentLength(GObj* object, GObj* const* parents, size_t count, const MeasureContext& context, double& value) {
  if (count < 1) return false;
  const GObj* segment = parents[0];
  const LineRecord* line = StraightLineRecordOf(segment);
  if (segment->defined && line) {
    value = Length(line->dx, line->dy) / context.scale;
    return true;
  }
  // A segment between two points that coincide has length 0, not none.
  size_t ends = 0;
  GObj* const* points = ParentsOf(segment, &ends);
  // Both end points must themselves be defined; otherwise a segment lost with its parents would
  // read as 0.
  if (segment->constraint == kSegmentRow && ends == 2 && points[0]->defined && points[1]->defined) {
    value = 0;
    return true;
  }
  object->defined = 0;
  return false;
}

// Measures perpendicularly to the line extended without end, since the returned line type is not
// looked at. Through (0,0) with dx 4, dy 3 the slope m is 0.75, so the point (0,5) is 5 / 1.25 = 4
// away.
bool DistanceToLine(PointD p, const GObj* straight, double& value) {
  LineRecord line;
  LineType type;
  bool isArc = false;
  if (!GetLineRecord(straight, &line, &type, &isArc)) return false;
  if (line.dx != 0) {
    const double m = line.dy / line.dx;
    value = std::fabs((p.x - line.p0.x) * m + (line.p0.y - p.y)) / std::sqrt(m * m + 1);
  } else {
    // A vertical line has no finite slope, so the horizontal offset is the distance.
    value = std::fabs(line.p0.x - p.x);
  }
  return true;
}

// Takes its two parents in either order: the first one that is a point is measured from, and the
// other may be a point, a straight object or an axis. Division by the scale comes last, for both
// cases.
bool Distance(GObj*, GObj* const* parents, size_t count, const MeasureContext& context, double& value) {
  if (count < 2) return false;
  const GObj* point = IsPoint(parents[0]) ? parents[0] : parents[1];
  const GObj* other = point == parents[0] ? parents[1] : parents[0];
  if (!IsPoint(point)) return false;
  if (IsPoint(other)) {
    const PointD a = At(point), b = At(other);
    value = Length(a.x - b.x, a.y - b.y);
  } else if (other->kind == kStraightKind || other->kind == kAxisKind) {
    if (!DistanceToLine(At(point), other, value)) return false;
  } else {
    return false;
  }
  value /= context.scale;
  return true;
}

// Lengths live in a cache beside the path, so the cache is brought up to date before it is read.
// An arc interior gives the length of its whole outline, not of the arc alone.
bool Perimeter(GObj*, GObj* const* parents, size_t count, const MeasureContext& context, double& value) {
  if (count < 1) return false;
  const GObj* shape = parents[0];
  if (shape->kind == kPolygonKind) {
    const PolygonPathGeometry path = Polygon_PathGeometry(shape);
    if (!path.cache) return false;
    PolygonPath_UpdateLengths(path);
    value = path.cache->perimeter / context.scale;
    return true;
  }
  if (shape->kind == kArcInteriorKind) {
    const ArcPathGeometry path = Arc_PathGeometry(shape);
    if (!path.cache) return false;
    ArcPath_UpdateLengths(path);
    value = path.cache->outlineLength / context.scale;
    return true;
  }
  return false;
}

bool Circumference(GObj*, GObj* const* parents, size_t count, const MeasureContext& context, double& value) {
  CircleLike circle;
  if (count < 1 || !GetCircleLike(parents[0], circle)) return false;
  value = 2 * kExpressionPi * circle.radius / context.scale;
  return true;
}

bool Angle(GObj*, GObj* const* parents, size_t count, const MeasureContext& context, double& value) {
  if (count < 3) return false;
  double radians = 0;
  if (!AngleAbout(At(parents[1]), At(parents[0]), At(parents[2]), radians)) return false;
  value = ConvertMeasuredAngle(radians, context.units.angleUnit);
  return true;
}

// Sweep from start to end in the direction of growing angle. Only one full turn is added, so the
// two angles must lie within a turn of each other: start 5.5 and end 0.5 give -5 + 6.283 = 1.283.
double SweepOf(const ArcGeometry& arc) {
  double theta = arc.endAngle - arc.startAngle;
  if (theta < 0) theta += kTwoPi;
  return theta;
}

// Areas shrink with the square of the scale, so the radius is divided before squaring and the
// polygon sum is divided twice.
bool Area(GObj*, GObj* const* parents, size_t count, const MeasureContext& context, double& value) {
  if (count < 1) return false;
  const GObj* shape = parents[0];
  const double scale = context.scale;
  if (shape->kind == kCircleKind || shape->kind == kCircleInteriorKind) {
    CircleLike circle;
    if (!GetCircleLike(shape, circle)) return false;
    const double r = circle.radius / scale;
    value = kExpressionPi * r * r;
    return true;
  }
  if (shape->kind == kPolygonKind) {
    const PolygonObject* polygon = PolygonOf(shape);
    if (!polygon || !polygon->vertices) return false;
    double sum = 0;
    const size_t n = polygon->vertexCount;
    for (size_t i = 0; i < n; ++i) {
      // The modulo joins the last vertex to the first. The corners (0,0), (4,0), (4,3), (0,3) sum
      // to 24, and half of that is the area 12; at 2 pixels per unit the result is 3.
      const PointD a = polygon->vertices[i], b = polygon->vertices[(i + 1) % n];
      sum += a.x * b.y - b.x * a.y;
    }
    // The sum is negative for one direction of travel round the polygon, so the absolute value
    // makes the vertex order irrelevant.
    value = std::fabs(sum) / 2 * (1 / scale) * (1 / scale);
    return true;
  }
  if (shape->kind == kArcInteriorKind) {
    const ArcObject* arc = ArcOf(shape);
    if (!arc) return false;
    const double theta = SweepOf(arc->arc);
    const double r = arc->arc.radius / scale;
    // A circular segment is the sector less the triangle on its chord. For theta = pi/2 and r = 2
    // the sector has 3.142 and the segment 3.142 - 2 = 1.142.
    value = Arc_OutlineKindOf(shape) == ArcOutlineKind::kCircularSegment ? (theta * r * r - std::sin(theta) * r * r) / 2
                                                                         : theta * r * r / 2;
    return true;
  }
  return false;
}

// The arc on a circle from P to Q, through M when there is a third point.
bool ArcAngleOnCircle(GObj* const* parents, size_t count, double& radians) {
  // Parents are the circle, P and Q, or the circle, P, M and Q. The caller must have checked that
  // there are at least three.
  CircleLike circle;
  if (!GetCircleLike(parents[0], circle)) return false;
  const PointD p = At(parents[1]);
  const PointD q = At(parents[count == 4 ? 3 : 2]);
  double b = 0;
  if (!AngleAbout(circle.centre, p, q, b)) return false;
  if (count < 4) {
    radians = b;
    return true;
  }
  double d = 0;
  if (!AngleAbout(circle.centre, p, At(parents[2]), d)) return false;
  // b leads from P to Q and d from P to M. M lies on the direct way only if both turn the same way
  // and d is the smaller; otherwise the arc runs round the other side with the opposite sign. In
  // degrees, b = 90 with d = 30 stays 90, while d = 120 or d = -40 gives 90 - 360 = -270.
  if ((d < 0) == (b < 0)) {
    radians = std::fabs(b) > std::fabs(d) ? b : (b < 0 ? b + kTwoPi : b - kTwoPi);
  } else {
    radians = b < 0 ? b + kTwoPi : b - kTwoPi;
  }
  return true;
}

bool IsArcLike(const GObj* object) { return object->kind == kArcKind || object->kind == kArcInteriorKind; }

// An arc supplies its own signed sweep; a circle needs the points on it. The sign survives up to
// the conversion, which keeps or drops it according to the angle unit.
bool ArcAngle(GObj*, GObj* const* parents, size_t count, const MeasureContext& context, double& value) {
  if (count < 1) return false;
  double radians = 0;
  if (IsArcLike(parents[0])) {
    radians = ArcOf(parents[0])->arc.sweep;
  } else if (count < 3 || !ArcAngleOnCircle(parents, count, radians)) {
    return false;
  }
  value = ConvertMeasuredAngle(radians, context.units.angleUnit);
  return true;
}

// The circle is read here for its radius, which ArcAngleOnCircle does not hand back. The angle
// must be in radians for radius times angle to be a length: radius 50, angle -1.5 and scale 25
// give 75 / 25 = 3.
bool ArcLength(GObj*, GObj* const* parents, size_t count, const MeasureContext& context, double& value) {
  if (count < 1) return false;
  if (IsArcLike(parents[0])) {
    value = ArcOf(parents[0])->arc.arcLength / context.scale;
    return true;
  }
  double radians = 0;
  CircleLike circle;
  if (count < 3 || !GetCircleLike(parents[0], circle) || !ArcAngleOnCircle(parents, count, radians)) return false;
  value = std::fabs(circle.radius * radians) / context.scale;
  return true;
}

// Screen y grows downward, so the sign is turned to make a line rising to the right positive: dx
// 2, dy -1 gives 0.5. A vertical line has no slope value rather than an infinite one.
bool Slope(GObj*, GObj* const* parents, size_t count, const MeasureContext&, double& value) {
  LineRecord line;
  LineType type;
  bool isArc = false;
  if (count < 1 || !GetLineRecord(parents[0], &line, &type, &isArc) || line.dx == 0) return false;
  value = -(line.dy / line.dx);
  return true;
}

bool Radius(GObj*, GObj* const* parents, size_t count, const MeasureContext& context, double& value) {
  if (count < 1) return false;
  const GObj* shape = parents[0];
  if (IsArcLike(shape)) {
    const ArcGeometry& arc = ArcOf(shape)->arc;
    // An arc with no orientation or no finite radius counts as having an infinite radius, and the
    // measurement stays valid.
    value = arc.orientation == 0 || !std::isfinite(arc.radius) ? kInfinity : arc.radius / context.scale;
    return true;
  }
  CircleLike circle;
  if (!GetCircleLike(shape, circle)) return false;
  value = circle.radius / context.scale;
  return true;
}

// With two parents this is a ratio of lengths, with three or more a signed position along a line.
// No scale is applied, because it would cancel.
bool Ratio(GObj*, GObj* const* parents, size_t count, const MeasureContext&, double& value) {
  if (count == 2) {
    const LineRecord* a = StraightLineRecordOf(parents[0]);
    const LineRecord* b = StraightLineRecordOf(parents[1]);
    if (!a || !b) return false;
    const double top = a->dx * a->dx + a->dy * a->dy;
    const double bottom = b->dx * b->dx + b->dy * b->dy;
    // Something over nothing is infinite; nothing over nothing has no value.
    if (bottom == 0) {
      value = kInfinity;
      return top != 0;
    }
    // One root of the quotient replaces two roots: squared lengths 100 and 25 give the root of 4,
    // which is 2.
    value = std::sqrt(top / bottom);
    return true;
  }
  if (count < 3) return false;
  const PointD a = At(parents[0]), b = At(parents[1]), c = At(parents[2]);
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double along = dx * dx + dy * dy;
  if (along == 0) {
    if (c.x == a.x && c.y == a.y) return false;
    value = kInfinity;
    return true;
  }
  // C is projected on the line from A to B, so its offset across the line does not count. With A
  // (0,0), B (4,0) and C (-2,5) the result is -8 / 16 = -0.5, negative because C lies behind A.
  value = ((c.x - a.x) * dx + (c.y - a.y) * dy) / along;
  return true;
}

// The formula is the object's own compiled expression; the adaptor lets the evaluator read the
// parents' values by position.
bool Calculation(GObj* object, GObj* const* parents, size_t count, const MeasureContext& context, double& value) {
  const ValueObject* record = ValueObjectOf(object);
  if (!record || !record->compiled) return false;
  const SketchExpressionParents adaptor(parents, count);
  return EvaluateExpression(*record->compiled, adaptor, nullptr, context.units, &value);
}

// The point's coordinates in the system: x right, y up, in the axes' units.
bool Coordinates(GObj* const* parents, size_t count, size_t point, size_t system, double& x, double& y,
                 double* xScale = nullptr, double* yScale = nullptr) {
  if (count <= point || count <= system) return false;
  PointD origin;
  double xs = 0, ys = 0;
  // An axis whose unit has no length would mean division by zero, so the whole system is refused.
  if (!ObjectKindServicesInUse().CoordinateFrame(parents[system], origin, xs, ys) || xs == 0 || ys == 0) return false;
  const PointD p = At(parents[point]);
  // Adding 0 turns a negative zero positive, so that a point on the negative
  // x axis lies at 180 degrees, not -180.
  x = (p.x - origin.x) / xs + 0.0;
  // Screen y grows downward while the system's y grows upward, hence the minus.
  y = -(p.y - origin.y) / ys + 0.0;
  if (xScale) *xScale = xs;
  if (yScale) *yScale = ys;
  return true;
}

// Coordinates fills both results at once; the one not wanted goes into a local.
bool CoordinateX(GObj*, GObj* const* parents, size_t count, const MeasureContext&, double& value) {
  double y = 0;
  return Coordinates(parents, count, 0, 1, value, y);
}

bool CoordinateY(GObj*, GObj* const* parents, size_t count, const MeasureContext&, double& value) {
  double x = 0;
  return Coordinates(parents, count, 0, 1, x, value);
}

bool PolarDistance(GObj*, GObj* const* parents, size_t count, const MeasureContext&, double& value) {
  double x = 0, y = 0;
  if (!Coordinates(parents, count, 0, 1, x, y)) return false;
  value = std::sqrt(y * y + x * x);
  return true;
}

bool PolarAngle(GObj*, GObj* const* parents, size_t count, const MeasureContext& context, double& value) {
  double x = 0, y = 0;
  if (!Coordinates(parents, count, 0, 1, x, y)) return false;
  // The origin itself gives angle 0, since both coordinates are then positive zeros.
  value = RadiansToAngleUnits(std::atan2(y, x), true, context.units.angleUnit);
  return true;
}

// Parents are two points and then the system. Each axis is divided by its own unit before the
// root, so axes with different units count properly: 30 by 80 pixels with units of 10 and 20
// becomes 3 by 4, distance 5.
bool CoordinateDistance(GObj*, GObj* const* parents, size_t count, const MeasureContext&, double& value) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!Coordinates(parents, count, 0, 2, x1, y1) || !Coordinates(parents, count, 1, 2, x2, y2)) return false;
  value = std::sqrt((y1 - y2) * (y1 - y2) + (x1 - x2) * (x1 - x2));
  return true;
}

bool CoordinateSlope(GObj*, GObj* const* parents, size_t count, const MeasureContext&, double& value) {
  LineRecord line;
  LineType type;
  bool isArc = false;
  PointD origin;
  double xs = 0, ys = 0;
  if (count < 2 || !GetLineRecord(parents[0], &line, &type, &isArc) || line.dx == 0) return false;
  if (!ObjectKindServicesInUse().CoordinateFrame(parents[1], origin, xs, ys) || ys == 0) return false;
  // Rise is counted in y units and run in x units, which turns the pixel slope by xs / ys. With dx
  // 20, dy -40, xs 10 and ys 20 the result is 2 * 0.5 = 1.
  value = -(line.dy / line.dx) * (xs / ys);
  return true;
}

// The path's own parameter range is mapped to 0 to 1, so positions on different kinds of path
// compare: t = 3 in the range 2 to 6 gives 0.25. An empty range has no position.
bool PointOnPath(GObj*, GObj* const* parents, size_t count, const MeasureContext&, double& value) {
  if (count < 2) return false;
  ObjectKindServices& services = ObjectKindServicesInUse();
  double t = 0, low = 0, high = 0;
  PointD onPath;
  if (!services.PathNearestParameter(parents[1], At(parents[0]), t, onPath)) return false;
  if (!services.PathParameterRange(parents[1], nullptr, low, high) || high == low) return false;
  value = (t - low) / (high - low);
  return true;
}

bool MarkedAngle(GObj*, GObj* const* parents, size_t count, const MeasureContext& context, double& value) {
  double sweep = 0;
  if (count < 1 || !ReadAngleMarkSweep(parents[0], sweep)) return false;
  // The mark's sweep runs opposite to the sign used by the measurement. Plain degrees hide this,
  // since they drop the sign.
  value = ConvertMeasuredAngle(-sweep, context.units.angleUnit);
  return true;
}

// Powers packed as unitFlags expects: distance in the low 16 bits, angle in the high 16.
constexpr uint32_t kDistance = 1;
constexpr uint32_t kAngleUnits = 1u << 16;
constexpr uint32_t kArea = 2;

// The position in this table is the index that MeasureIndexOf returns, so rows must not be moved:
// kMeasureIndexCalculation and kMeasureIndexFunction name rows 12 and 17. The function row has no
// formula. Measurements in a coordinate system carry no distance power, because their values are
// already counted in axis units.
constexpr MeasureComputeEntry kMeasureTable[kMeasureTableRows] = {
    {kDistance, 0, &SegmentLength},
    {kDistance, 1, &Distance},
    {kDistance, 2, &Distance},
    {kDistance, 3, &Perimeter},
    {kDistance, 4, &Circumference},
    {kAngleUnits, 5, &Angle},
    {kArea, 7, &Area},
    {kAngleUnits, kMeasureCodeByParents, &ArcAngle},
    {kDistance, kMeasureCodeByParents, &ArcLength},
    {0, 14, &Slope},
    {kDistance, 15, &Radius},
    {0, kMeasureCodeByParents, &Ratio},
    {0, 32, &Calculation},
    {0, 28, &CoordinateX},
    {0, 29, &CoordinateY},
    {0, 30, &PolarDistance},
    {kAngleUnits, 31, &PolarAngle},
    {0, 35, nullptr},
    {0, 1, &CoordinateDistance},
    {0, 14, &CoordinateSlope},
    {0, 33, &PointOnPath},
    {kAngleUnits, 6, &MarkedAngle},
};

struct CodeByParents {
  int32_t row;
  uint32_t parentCount;
  uint16_t code;
};

// The parent counts follow the cases the formulas tell apart: an arc alone, or a circle with two
// or three points; two segments, or three points.
constexpr CodeByParents kCodesByParents[] = {
    {51, 1, 8}, {51, 3, 9}, {51, 4, 10}, {52, 1, 11}, {52, 3, 12}, {52, 4, 13}, {55, 2, 16}, {55, 3, 17},
};

}  // namespace

// The index must be below kMeasureTableRows. kMeasureIndexNone equals that count, so it has to be
// ruled out first.
const MeasureComputeEntry& MeasureEntry(size_t index) { return kMeasureTable[index]; }

// A free object has no construction row to ask, so its expression class decides; without a value
// record it counts as a function.
int32_t MeasureIndexOf(const GObj* object) {
  if (object->constraint == kFreeRow) {
    const ValueObject* value = ValueObjectOf(object);
    return value && value->expressionClass == kFormCalculation ? kMeasureIndexCalculation : kMeasureIndexFunction;
  }
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
  if (!row) return kMeasureIndexNone;
  return RawValue(row->measurement);
}

// Row 51 with 3 parents gives 9. A combination not listed comes back as 34, still unresolved.
uint16_t ResolveMeasureCode(int32_t constraintRow, size_t parentCount, uint32_t code) {
  if (code != kMeasureCodeByParents) return static_cast<uint16_t>(code);
  for (const CodeByParents& entry : kCodesByParents) {
    if (entry.row == constraintRow && entry.parentCount == parentCount) return entry.code;
  }
  return static_cast<uint16_t>(code);
}

ExpressionUnits MeasurementUnits(const GObj* object) {
  const int32_t index = MeasureIndexOf(object);
  if (index == kMeasureIndexCalculation) {
    const ValueObject* value = ValueObjectOf(object);
    if (value) return value->units;
  }
  if (index < 0 || index >= static_cast<int32_t>(kMeasureTableRows)) return {};
  const uint32_t flags = kMeasureTable[index].unitFlags;
  // The high half comes first in the result: kArea becomes {0, 2, 0} and an angle row {1, 0, 0}.
  return ExpressionUnits{static_cast<int32_t>(flags >> 16), static_cast<int32_t>(flags & 0xFFFF), 0};
}

// For -pi/2 the result is -1.571 in radians, 90 in plain degrees and -90 in directed degrees.
double ConvertMeasuredAngle(double radians, int angleUnit) {
  switch (angleUnit) {
    case kAngleRadians:
      return radians;
    case kAngleDegrees:
      return std::fabs(radians * kRadiansToDegrees);
    case kAngleDirectedDegrees:
      return radians * kRadiansToDegrees;
    default:
      return 0;
  }
}

}  // namespace vgp
