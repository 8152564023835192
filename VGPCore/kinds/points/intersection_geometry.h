#pragma once
// The meeting points of straight objects, circles and arcs. The point
// constructions, the path intersections, the arc outline and the construction
// tools all take their meeting points from here, so that an intersection point
// and the tool that previews it can never disagree.

#include <cstdint>
#include <span>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

// The line type of a straight object is the representative genus of its genus
// row; an axis extends both ways like a line.
enum LineType : int32_t {
  kLineTypeLine = 12,
  kLineTypeRay = 13,
  kLineTypeSegment = 14,
  kLineTypeAxis = 33,
};

// The first fields of a straight object: t = 0 at p0, t = 1 at p1.
struct LineRecord {
  PointD p0;
  PointD p1;
  double dx = 0;  // p1 - p0
  double dy = 0;
  double slope = 0;  // dy / dx; +infinity for a vertical line
};

void MakeLineRecord(PointD start, PointD end, LineRecord& out);
LineRecord MakeLineRecord(PointD start, PointD end);

// Two numbers that an intersection reports besides the point: the parameters
// on both lines, or a line parameter and an angle on a circle.
struct ParameterPair {
  double first = 0;
  double second = 0;
};

// Circles, circle interiors, circular arcs and arc interiors, read through
// their centre and radius; arcs also through their orientation and their
// pseudo-angle range (the end raised by 8 when below the start).
enum class CircleLikeKind : int32_t { kCircle, kCircleInterior, kArc, kArcInterior };

struct CircleLike {
  PointD centre;
  double radius = 0;
  CircleLikeKind kind = CircleLikeKind::kCircle;
  int32_t orientation = 1;
  double startPseudoAngle = 0;
  double endPseudoAngle = 8;
};

// Near-parallel lines (|det| below this) do not meet.
inline constexpr double kParallelTolerance = 1e-8;
// A line within this of the radius touches a circle.
inline constexpr double kTangentTolerance = 0.0002;

// The meeting point of two lines, each limited by its type (a segment to
// [0, 1], a ray to t >= 0, with a tolerance that lets end-to-end segments meet
// in spite of rounding). The pair receives the parameters on l1 and l2. Note
// the order: each record is followed by its own type.
bool IntersectLines(const LineRecord& l1, LineType type1, const LineRecord& l2, LineType type2, PointD* point,
                    ParameterPair* pair);

// One root (+1 or -1) of a line and a circle-like object. Root +1 of a circle
// is the meeting point with the smaller line parameter; an arc's orientation
// reverses that, so the same root follows the arc's direction. A tangent line
// gives its one point for both roots. The pair receives the line parameter and
// the root's angle on the circle measured upwards, in [0, 2 pi). A root outside
// a ray or segment, or off an arc, gives false; there is no fallback here.
bool IntersectLineCircle(const LineRecord& line, const CircleLike& circle, LineType type, int root, PointD* point,
                         ParameterPair* pair);

// One meeting point of two circle-like objects: root 1 lies on the left of the
// direction from a's centre to b's centre as seen on the screen, any other root
// on the right. Touching circles give their touching point for both roots;
// concentric ones give none.
bool IntersectCircles(const CircleLike& a, const CircleLike& b, int root, PointD* point);

// The nearest point where the ray from p0 through p1 crosses the closed
// polygon's boundary, ignoring a crossing at p0 itself. bounds is the box of
// the polygon's rounded vertices.
bool IntersectLineWithPolyline(const LineRecord& line, std::span<const PointD> vertices, const Rect16& bounds,
                               PointD* point);

// When two straight objects share an end point (exact coordinates): the first
// points are always tried; a segment's second point may be the shared one too.
// The outputs receive the other end of l2, the shared point and the other end
// of l1.
bool FindSharedEndpoint(const LineRecord& l1, int32_t genus1, const LineRecord& l2, int32_t genus2, PointD* otherEnd2,
                        PointD* shared, PointD* otherEnd1);

// A number in [0, 8) that grows with the screen angle of p - centre (from +x
// towards +y, clockwise as seen): right 0, down 2, left 4, up 6. A point on
// the centre has no direction and answers 0.
double PseudoAngle(PointD p, PointD centre);

// Whether a direction with pseudo-angle p lies on an arc whose pseudo-angle
// range runs from start to end (end raised by 8 when below start).
bool Arc_ContainsPseudoAngle(double startPseudoAngle, double endPseudoAngle, double p);
// The direction of the point about the centre lies on the arc.
bool Arc_ContainsDirection(double startPseudoAngle, double endPseudoAngle, PointD p, PointD centre);

}  // namespace vgp
