// The marker's angle gesture: its preview from a point or from a straight,
// and the mark it leaves.

#include "VGPCore/interaction/tools/marker_gesture.h"
#include "VGPCore/base/pointer_list_arena.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <vector>

#include "VGPCore/construction/commands/object_batch.h"
#include "VGPCore/construction/graph/construction_order_moves.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/tools/marker_directions.h"
#include "VGPCore/kinds/lines/straight_kinds.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "VGPCore/kinds/marks/mark_defaults.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/shapes/line_widths.h"

namespace vgp {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;
// Guards both ends of the range: spans below this, or within this of a full turn, are refused as
// angles.
constexpr double kLeastSpan = 1e-8;
constexpr int32_t kStraightGenus = 7;
// The pointer must be this far beyond the vertex's point (pixels) before an
// angle shows, and this far from the pressed straight (beyond its pen).
constexpr double kVertexClearance = 5;
constexpr double kStraightClearance = 10;
// Beyond this distance from the vertex a wide arc follows the pointer; it
// opens fully over the same distance again, to a hair short of a full turn.
constexpr double kWideArcDistance = 120;
constexpr double kWideArcHalfSpan = 3.110176727053902;
constexpr double kWideArcRadiusFactor = 1.5;
// Past this share of the arc from its start, the arrow points at the end.
constexpr double kArrowAtEndShare = 0.6;
// The points of a straight angle's vertex lie strictly inside this share of
// the way from the press to the pointer.
constexpr double kVertexShareLow = 0.1;
constexpr double kVertexShareHigh = 0.9;
constexpr double kOnLineSquared = 0.01;
// Points on a straight are reused from 10 pixels beyond the vertex; new ones
// go 2.5 mark pen widths beyond it.
constexpr double kReuseDistance = 10;
constexpr double kNewPointPenWidths = 2.5;

// fmod keeps the sign of its argument, so a negative remainder is lifted by a turn: -π/2 becomes
// 3π/2.
double Modulo2Pi(double v) {
  double r = std::fmod(v, kTwoPi);
  if (r < 0) r += kTwoPi;
  return r;
}

// Brings an angle into the range above -π up to and including π. The end -π is turned into π so
// that one direction does not have two values when angles are compared.
double NormalAngle(double a) {
  a = Modulo2Pi(a + kPi) - kPi;
  return a == -kPi ? kPi : a;
}

double MarkRadius() { return AngleMark_FirstRadius(GlobalPreferences().currentStyles[2]); }
double MarkPenWidth() { return LineWidthForCode(GlobalPreferences().currentStyles[1]); }

void Collect(const MarkerDirection& direction, void* context) {
  static_cast<std::vector<MarkerDirection>*>(context)->push_back(direction);
}

std::vector<MarkerDirection> DirectionsThrough(PointD p) {
  std::vector<MarkerDirection> directions;
  VisitDirectionsThrough(p, &Collect, &directions);
  return directions;
}

// The crossing of two straights within both extents: parameters on each.
bool CrossStraights(const LineRecord& a, LineType typeA, const LineRecord& b, LineType typeB, double& ta, double& tb) {
  // The cross product of the directions; it is near zero for parallel straights and zero when one
  // has no length, and then there is no single crossing. For a from (0,0) along (10,0) and b from
  // (5,-5) along (0,10) it is 100, and both parameters come out as 0.5.
  const double det = a.dx * b.dy - a.dy * b.dx;
  if (std::fabs(det) < 1e-12) return false;
  const double ex = b.p0.x - a.p0.x, ey = b.p0.y - a.p0.y;
  ta = (ex * b.dy - ey * b.dx) / det;
  tb = (ex * a.dy - ey * a.dx) / det;
  return ParameterOnStraight(typeA, ta, 1e-9) && ParameterOnStraight(typeB, tb, 1e-9);
}

PointD At(const LineRecord& line, double t) { return {line.p0.x + t * line.dx, line.p0.y + t * line.dy}; }

GObj* FirstParent(const GObj* o) {
  size_t count = 0;
  GObj* const* parents = ParentsOf(o, &count);
  return count > 0 ? parents[0] : nullptr;
}

bool IsLiveStraight(const GObj* o, LineRecord& line, LineType& type) {
  return o->defined && o->visibility == kObjectShown && Straight_LineRecordOf(o, line, type);
}

bool IsLivePoint(const GObj* o) { return o->kind == kPointKind && o->defined; }

// The side of the line the point lies on: +1, -1, or 0 on it.
int32_t SideOf(const LineRecord& line, PointD p) {
  // For a line running right on the screen, a point below it has a positive cross product and so
  // side +1, since y grows downwards.
  const double cross = line.dx * (p.y - line.p0.y) - line.dy * (p.x - line.p0.x);
  return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

double DistanceFromLine(const LineRecord& line, PointD p) {
  const double length = std::hypot(line.dx, line.dy);
  // Without a direction the line is only its p0, so the distance to that point is used and the
  // division by zero avoided.
  if (!(length > 0)) return std::hypot(p.x - line.p0.x, p.y - line.p0.y);
  return std::fabs(line.dx * (p.y - line.p0.y) - line.dy * (p.x - line.p0.x)) / length;
}

// A straight crosses another one along which a direction leaves the crossing.
bool StraightCrossesAnother(GObj* s) {
  LineRecord a, b;
  LineType typeA, typeB;
  if (!Straight_LineRecordOf(s, a, typeA)) return false;
  const Sketch* sketch = CurrentSketch();
  for (GObj* o = sketch ? sketch->firstObject : nullptr; o && o != kNoLink; o = o->nextInOrder) {
    double ta = 0, tb = 0;
    if (o == s || !IsLiveStraight(o, b, typeB) || !CrossStraights(a, typeA, b, typeB, ta, tb)) continue;
    // The null visit only counts. A segment 6 pixels long crossed in its middle has both ends
    // within 4 pixels, gives no direction and so does not count as a crossing partner.
    if (VisitStraightDirections(b, typeB, o, At(a, ta), nullptr, nullptr) > 0) return true;
  }
  return false;
}

void SetPreviewRays(MarkerStroke& r, const MarkerRay& start, const MarkerRay& end) {
  // The rays are kept for CreateAngleMark and their angles for the drawn preview; setting both
  // here keeps the mark equal to what was shown.
  r.start = start;
  r.end = end;
  r.preview.start = start.angle;
  r.preview.end = end.angle;
}

// Nearest direction strictly below the angle (going round downwards), and
// nearest at or above it; -1 when there is none.
int32_t NearestBelow(const std::vector<MarkerDirection>& d, double a, double& gap) {
  int32_t best = -1;
  for (size_t i = 0; i < d.size(); ++i) {
    double g = Modulo2Pi(a - d[i].angle);
    // A direction exactly at the angle counts as a full turn below it, because NearestAtOrAbove
    // already takes it with gap 0. For the angle 0 and directions at 0 and 1 this picks the one at
    // 1, with gap 2π - 1.
    if (g == 0) g = kTwoPi;
    if (best < 0 || g < gap) {
      best = static_cast<int32_t>(i);
      gap = g;
    }
  }
  return best;
}
int32_t NearestAtOrAbove(const std::vector<MarkerDirection>& d, double a, double& gap) {
  int32_t best = -1;
  for (size_t i = 0; i < d.size(); ++i) {
    const double g = Modulo2Pi(d[i].angle - a);
    if (best < 0 || g < gap) {
      best = static_cast<int32_t>(i);
      gap = g;
    }
  }
  return best;
}

MarkerRay RayOf(const MarkerDirection& d, double angle) { return MarkerRay{angle, d.straight, d.point}; }

// The angle shown is the one the pointer lies in: the nearest directions on either side of the
// pointer's own direction become its rays. With directions at 0 and π/2 and the pointer at π/4,
// the arc runs from 0 to π/2.
bool PreviewFromPoint(MarkerStroke& r, PointD p) {
  const PointD v = PointPosition(r.vertexPoint);
  const double d = std::hypot(p.x - v.x, p.y - v.y);
  if (d < PointStyleSizeOf(r.vertexPoint->style[2]).radius + kVertexClearance) return false;
  const double a = std::atan2(p.y - v.y, p.x - v.x);
  const std::vector<MarkerDirection> directions = DirectionsThrough(v);
  double below = 0, above = 0;
  double low = a, high = a;
  if (d > kWideArcDistance) {
    // The arc opens in step with the distance: at 180 pixels the share is 0.5 and the half span
    // about 1.555, and from 240 pixels on it stays at its greatest. Directions inside the arc are
    // swallowed, so the search starts from its two edges and larger angles can be reached.
    const double l = std::min((d - kWideArcDistance) / kWideArcDistance, 1.0) * kWideArcHalfSpan;
    low = a - l;
    high = a + l;
    // Both edges move by the same turn, which leaves the width of the arc alone and keeps high
    // above low.
    if (low <= -kPi) {
      low += kTwoPi;
      high += kTwoPi;
    }
  }
  const int32_t first = NearestBelow(directions, low, below);
  const int32_t second = NearestAtOrAbove(directions, high, above);
  if (first < 0 || second < 0) return false;
  if (d > kWideArcDistance) {
    // One direction found from both edges cannot bound an angle.
    if (first == second) return false;
    r.preview.wideRadius = kWideArcRadiusFactor * MarkRadius();
    r.preview.wideStart = low;
    r.preview.wideEnd = high;
  }
  // The gaps are taken off and added without wrapping, so end stays above start and may pass π;
  // the arc is read as running upwards from start to end.
  const double start = low - below;
  const double end = high + above;
  const double span = end - start;
  // A single direction through the vertex gives gaps that add up to a full turn. With the wide
  // arc, a turn or more also results when no direction is left outside it and the two searches go
  // past each other.
  if (span >= kTwoPi - kLeastSpan || span < kLeastSpan) return false;
  SetPreviewRays(r, RayOf(directions[static_cast<size_t>(first)], start),
                 RayOf(directions[static_cast<size_t>(second)], end));
  r.vertex = v;
  // A pointer at 70 percent of the arc puts the arrow at the end, one at 50 percent leaves it at
  // the start.
  r.arrowAtEnd = (a - start) / span > kArrowAtEndShare;
  return true;
}

// The straight T under the pointer crossing S: the rays along T towards the
// pointer and along S back towards the press.
bool CrossingPreview(MarkerStroke& r, GObj* t, PointD p) {
  LineRecord s, other;
  LineType typeS, typeT;
  if (!Straight_LineRecordOf(r.straight, s, typeS) || !Straight_LineRecordOf(t, other, typeT)) return false;
  double v = 0, tv = 0;
  if (!CrossStraights(s, typeS, other, typeT, v, tv)) return false;
  const PointD vertex = At(s, v);
  const double tp = LineParameterOf(other, p);
  // At the crossing itself the pointer favours neither way along T, so no ray can be chosen.
  if (tp == tv) return false;
  const double toward = tp > tv ? 1 : -1;
  std::vector<MarkerDirection> along;
  VisitStraightDirections(other, typeT, t, vertex, &Collect, &along);
  const MarkerDirection* ray = nullptr;
  for (const MarkerDirection& d : along) {
    // The dot product with T's direction tells which way a visited direction runs; the one going
    // the pointer's way is kept. There is none when a segment ends within 4 pixels of the crossing
    // on that side, and then no angle is shown.
    if ((std::cos(d.angle) * other.dx + std::sin(d.angle) * other.dy) * toward > 0) ray = &d;
  }
  if (!ray) return false;
  const double p0 = r.pressParameter;
  double back = std::atan2(s.dy, s.dx);
  // The ray along S must lead from the crossing back to the press. With S running right, the press
  // at 0.2 and the crossing at 0.7, S's own direction leads away, so half a turn is added and the
  // ray points left. NormalAngle keeps it comparable with the other ray's angle.
  if (!(v < p0)) back = NormalAngle(back + kPi);
  MarkerRay first{ray->angle, t, nullptr};
  MarkerRay second{back, r.straight, nullptr};
  if (second.angle < first.angle) std::swap(first, second);
  // True when the press and the place where the pointer last passed over S lie on opposite sides
  // of the vertex, meaning the pointer went round it. With the press at 0.2, the vertex at 0.5 and
  // the passage at 0.8 the signs differ.
  const bool inverted = r.crossings > 0 && ((v - p0) < 0) != ((v - r.crossingParameter) < 0);
  // The arc of at most half a turn is the usual choice, and going round the vertex asks for the
  // other one. Rays at -3 and 3 are 6 apart, so without going round they are exchanged and the arc
  // runs from 3 to about 3.28.
  const bool otherWay = (second.angle - first.angle > kPi) != inverted;
  r.arrowAtEnd = (inverted == (r.side == 1)) == (v < p0);
  r.reversed = otherWay;
  if (otherWay) {
    const MarkerRay oldFirst = first;
    first = second;
    second = oldFirst;
    // The former first ray is now the end and must lie above the start again, hence the added
    // turn.
    second.angle += kTwoPi;
    r.arrowAtEnd = !r.arrowAtEnd;
  }
  SetPreviewRays(r, first, second);
  r.vertex = vertex;
  // Drops a vertex point that an earlier StraightAnglePreview may have left; CrossingVertex would
  // otherwise return it instead of looking at this crossing.
  r.vertexPoint = nullptr;
  return true;
}

// The pointer back on S itself: a straight angle at the point of S that lies
// furthest along from the press towards the pointer, within the middle of
// the way.
bool StraightAnglePreview(MarkerStroke& r, PointD p) {
  LineRecord s;
  LineType type;
  if (!Straight_LineRecordOf(r.straight, s, type)) return false;
  const double p0 = r.pressParameter;
  const double tp = LineParameterOf(s, p);
  // The share below divides by this difference.
  if (tp == p0) return false;
  GObj* best = nullptr;
  double bestShare = 0;
  const Sketch* sketch = CurrentSketch();
  for (GObj* o = sketch ? sketch->firstObject : nullptr; o && o != kNoLink; o = o->nextInOrder) {
    if (!IsLivePoint(o)) continue;
    const PointD q = PointPosition(o);
    double tq = 0;
    if (!PointOnStraight(s, type, q, &tq)) continue;
    // 0 at the press and 1 at the pointer, whichever way the pointer went: a press at 0.8, pointer
    // at 0.2 and point at 0.5 give 0.5, as the two signs cancel.
    const double share = (tq - p0) / (tp - p0);
    if (share > kVertexShareLow && share < kVertexShareHigh && (!best || share > bestShare)) {
      best = o;
      bestShare = share;
    }
  }
  if (!best) return false;
  double start = std::atan2(s.dy, s.dx);
  // Unturned, the arc starts along S's direction, so an arrow at the start points along S and one
  // at the end against it; the choice follows the way from the press to the pointer.
  r.arrowAtEnd = tp < p0;
  if (r.side == 1) {
    start += kPi;
    // Turning the arc by half a turn exchanges which way its start and end point, so the arrow
    // changes ends to keep pointing from the press towards the pointer.
    r.arrowAtEnd = !r.arrowAtEnd;
  }
  SetPreviewRays(r, MarkerRay{start, r.straight, nullptr}, MarkerRay{start + kPi, r.straight, nullptr});
  r.vertex = PointPosition(best);
  r.vertexPoint = best;
  r.reversed = false;
  // A straight angle is given an arrow whatever the defaults say; PreviewFromStraight sets the
  // flag from the defaults again before its next hit test.
  r.directed = true;
  return true;
}

// The hit test's post filter does more than choose: it fills the stroke with the preview for the
// candidate and accepts the candidate only if that worked. The data word carries the stroke. S
// itself leads to a straight angle, another straight to a crossing.
int StraightUnderPointer(GObj* object, uint32_t* point, intptr_t data) {
  auto* r = reinterpret_cast<MarkerStroke*>(data);
  const SketchPoint at = UnpackPoint(*point);
  const PointD p{static_cast<double>(at.x), static_cast<double>(at.y)};
  LineRecord line;
  LineType type;
  if (!Straight_LineRecordOf(object, line, type)) return 0;
  const bool found = object == r->straight ? StraightAnglePreview(*r, p) : CrossingPreview(*r, object, p);
  if (found) r->other = object;
  return found ? 1 : 0;
}

bool PreviewFromStraight(MarkerStroke& r, SketchPoint at) {
  LineRecord s;
  LineType type;
  if (!Straight_LineRecordOf(r.straight, s, type)) return false;
  const PointD p{static_cast<double>(at.x), static_cast<double>(at.y)};
  // Until the pointer has once moved clear of S nothing is shown, so a small movement after the
  // press makes no angle. Afterwards the flag stays set, which lets the pointer come back to S for
  // a straight angle.
  if (!r.leftStraight) {
    if (!(DistanceFromLine(s, p) > ObjectLineWidth(r.straight) + kStraightClearance)) return false;
    r.leftStraight = true;
    r.side = SideOf(s, p);
    r.crossings = 0;
    r.lastPointer = p;
  } else {
    const int32_t side = SideOf(s, p);
    // A pointer exactly on S has side 0 and changes nothing, so resting there is not taken for a
    // passage to the other side.
    if (side != 0 && side != r.side) {
      ++r.crossings;
      r.side = side;
      const LineRecord track = MakeLineRecord(r.lastPointer, p);
      double ts = 0, tt = 0;
      // S is taken as an endless line, so passing beyond the end of a segment counts too. For S
      // from (0,0) to (100,0) and a pointer going from (60,-20) to (80,20) the parameter is 0.7.
      // If no crossing can be computed, the press parameter stands in.
      r.crossingParameter = CrossStraights(s, kLineTypeLine, track, kLineTypeSegment, ts, tt) ? ts : r.pressParameter;
    }
    // Only positions off S are remembered, so the track to the next position on the other side
    // really crosses the line.
    if (side != 0) r.lastPointer = p;
  }
  r.directed = (AngleMarkDefaults().flags & kAngleMarkArrowFlag) != 0;
  HitFilter filter;
  filter.genus = kStraightGenus;
  filter.postFilter = &StraightUnderPointer;
  filter.userData = reinterpret_cast<intptr_t>(&r);
  // Cleared before the test, so that a straight accepted on an earlier move does not linger when
  // nothing is found now.
  r.other = nullptr;
  return HitTest_AtPoint(at, nullptr, true, nullptr, &filter) != nullptr;
}

void SetOriginHighlight(MarkerStroke& r, bool on) {
  if (r.origin) SetObjectDrawFlag(r.origin, kDrawFlagHighlighted, on);
}

// --- making the mark --------------------------------------------------------

GObj* Build(int32_t visibility, int32_t row, std::initializer_list<GObj*> parents, void* data, ListHandle block,
            ListHandle* editList) {
  ListHandle list = 0;
  if (!PointerList_FromItems(std::vector<GObj*>(parents), &list) || !list) {
    // CreateConstrainedObject has not been given the block yet, so it must be freed here; after
    // the call below Build no longer touches it.
    PointerList_Free(&block);
    return nullptr;
  }
  uint16_t flags = kCreatedNew;
  GObj* object = CreateConstrainedObject(visibility, ConstraintRow{row}, list, data, block, true, false, &flags);
  if (!object) return nullptr;
  // The entry in the edit list is what lets CreateAngleMark roll back the points it built when a
  // later step fails.
  if (!EditList_Add(editList, object, flags)) return nullptr;
  return object;
}

// A point of the straight on the ray's side: the best existing one from 10
// pixels beyond the vertex, or a new hidden one 2.5 mark pen widths beyond.
GObj* RayPoint(const MarkerRay& ray, PointD vertex, ListHandle* editList) {
  // The side of a polygon brings its neighbouring vertex along, which already lies on the ray.
  if (ray.point) return ray.point;
  LineRecord line;
  LineType type;
  if (!ray.straight || !Straight_LineRecordOf(ray.straight, line, type)) return nullptr;
  // One pixel in parameter units, measured along the line's larger component. For a direction of
  // (200,100) it is 1/200, so 10 pixels are 0.05 of the parameter, which is 10 pixels across and 5
  // down.
  const double unit = 1 / std::max(std::fabs(line.dx), std::fabs(line.dy));
  const double tv = LineParameterOf(line, vertex);
  // Tells whether the ray runs with the line's parameter or against it; all comparisons below are
  // multiplied by it so that one test serves both ways.
  const double sign = std::cos(ray.angle) * line.dx + std::sin(ray.angle) * line.dy > 0 ? 1 : -1;
  const double place = tv + sign * kReuseDistance * unit;
  GObj* best = nullptr;
  int32_t bestRank = -1;
  double bestGap = 0;
  const Sketch* sketch = CurrentSketch();
  for (GObj* o = sketch ? sketch->firstObject : nullptr; o && o != kNoLink; o = o->nextInOrder) {
    if (!IsLivePoint(o)) continue;
    const PointD q = PointPosition(o);
    double tq = 0;
    if (!PointOnStraight(line, type, q, &tq)) continue;
    // Leaves out points behind the vertex as well as those too close to it on the ray's side.
    if (sign * (tq - place) < 0) continue;
    const bool related =
        SharesParentLineage(ray.straight, o) || (o->constraint == kPointOnPathRow && FirstParent(o) == ray.straight);
    // The weights make the criteria strict in order: a related point that is hidden and unlabelled
    // scores 4 and still beats an unrelated one that is shown and labelled, at 3. Equal ranks are
    // settled by the smaller gap to the preferred place.
    const int32_t rank = (related ? 4 : 0) + (o->visibility == kObjectShown ? 2 : 0) + (o->label.shown ? 1 : 0);
    const double gap = std::fabs(tq - place);
    if (best && IsAncestor(best, o)) continue;
    if (!best || rank > bestRank || (rank == bestRank && gap < bestGap)) {
      best = o;
      bestRank = rank;
      bestGap = gap;
    }
  }
  if (best) return best;
  double t = tv + sign * kNewPointPenWidths * MarkPenWidth() * unit;
  // Near an end the step could leave the segment: from 0.9 a step of 0.2 would reach 1.1 and is
  // held at 1. The point may then come to lie close to the vertex or on it, which CreateAngleMark
  // checks for.
  if (type == kLineTypeSegment) t = std::clamp(t, 0.0, 1.0);
  if (type == kLineTypeRay) t = std::max(t, 0.0);
  const PathMethods* methods = PathMethodsOf(ray.straight);
  if (!methods) return nullptr;
  const ListHandle block = MakeParameterBlockList(MakeSingleParameterBlock(t), methods->parameterWords);
  if (!block) return nullptr;
  // The new point is only a helper of the mark, so it is created hidden.
  return Build(kObjectHiddenByUser, kPointOnPathRow, {ray.straight}, nullptr, block, editList);
}

// The vertex where S and T cross: a point already there, or their
// intersection.
GObj* CrossingVertex(const MarkerStroke& r, ListHandle* editList) {
  // Set when the gesture began at a point or ended in a straight angle; only a crossing of S and T
  // goes on from here.
  if (r.vertexPoint) return r.vertexPoint;
  const Sketch* sketch = CurrentSketch();
  for (GObj* o = sketch ? sketch->firstObject : nullptr; o && o != kNoLink; o = o->nextInOrder) {
    // Reusing a point within 0.1 pixel of the crossing avoids a second point in the same place.
    if (IsLivePoint(o) && SquaredDistance(PointPosition(o), r.vertex) <= kOnLineSquared) return o;
  }
  return Build(kObjectShown, kLineLineRow, {r.straight, r.other}, nullptr, 0, editList);
}

}  // namespace

bool CanStartAngleGesture(GObj* object, SketchPoint) {
  if (!object || !object->defined) return false;
  // An angle needs two rays, so a point with fewer than two directions leaving it cannot begin the
  // gesture.
  if (object->kind == kPointKind) return VisitDirectionsThrough(PointPosition(object), nullptr, nullptr) >= 2;
  LineRecord line;
  LineType type;
  return Straight_LineRecordOf(object, line, type) && StraightCrossesAnother(object);
}

// On success the stroke belongs to the caller, who ends it with FreeMarkerStroke; on failure *out
// is null and no preview has been shown.
bool CreateMarkerStroke(bool directed, GObj* object, MarkerStroke** out, SketchPoint point) {
  if (out) *out = nullptr;
  if (!CanStartAngleGesture(object, point)) return false;
  auto* r = new (std::nothrow) MarkerStroke;
  if (!r) return false;
  r->directed = directed;
  r->origin = object;
  r->preview.radius = MarkRadius();
  r->preview.penWidth = MarkPenWidth();
  r->preview.color = object->color;
  if (object->kind == kPointKind) {
    r->vertexPoint = object;
  } else {
    LineRecord line;
    LineType type;
    // The answer needs no test, since CanStartAngleGesture has just found the object to be a
    // straight.
    Straight_LineRecordOf(object, line, type);
    r->straight = object;
    // The press is kept as a place along S rather than in pixels, because the previews compare it
    // with the parameters of crossings and points.
    r->pressParameter = LineParameterOf(line, PointD{static_cast<double>(point.x), static_cast<double>(point.y)});
    r->crossingParameter = r->pressParameter;
  }
  ShowAnglePreview(r->preview);
  if (out) *out = r;
  return true;
}

bool UpdateAngleGesture(SketchPoint point, MarkerStroke* r) {
  if (!r) return false;
  // Only the far branch of PreviewFromPoint sets the wide arc, so it has to be cleared on each
  // move or it would stay after the pointer came closer.
  r->preview.wideRadius = 0;
  bool valid = false;
  if (r->straight) {
    valid = PreviewFromStraight(*r, point);
  } else if (r->vertexPoint) {
    valid = PreviewFromPoint(*r, PointD{static_cast<double>(point.x), static_cast<double>(point.y)});
  }
  r->preview.valid = valid;
  r->preview.vertex = r->vertex;
  // 0 means no arrow, 1 an arrow at the end ray and -1 one at the start ray.
  r->preview.arrow = !r->directed ? 0 : (r->arrowAtEnd ? 1 : -1);
  // PreviewFromPoint may set the wide arc and still refuse the angle because of its span.
  if (!valid) r->preview.wideRadius = 0;
  RefreshAnglePreview(r->preview);
  SetOriginHighlight(*r, valid);
  return valid;
}

GObj* CreateAngleMark(ListHandle* editList, MarkerStroke* r) {
  // The mark is built from the rays of the last UpdateAngleGesture, so that call must have found a
  // valid angle.
  if (!r || !r->preview.valid || !editList) return nullptr;
  // Remembers how long the list was on entry, so that a failure removes just what this call added
  // and leaves the caller's earlier entries.
  const size_t kept = PointerList_Count(*editList);
  // Each step runs only if the one before gave a point; a failure leaves the rest null and ends in
  // the roll back below.
  GObj* first = RayPoint(r->start, r->vertex, editList);
  GObj* second = first ? RayPoint(r->end, r->vertex, editList) : nullptr;
  GObj* vertex = second ? CrossingVertex(*r, editList) : nullptr;
  GObj* mark = nullptr;
  // Reused or clamped points may coincide, and an angle needs three different ones.
  if (vertex && first != vertex && second != vertex && first != second) {
    AngleMarkParameters parameters{AngleMarkDefaults().strokeCount, r->directed ? kAngleMarkArrowFlag : 0};
    // The arc runs upwards from the start ray to the end ray; a mark points
    // at its third point, so an arrow at the start takes the points the other
    // way round and sweeps downwards over the same arc.
    const bool backwards = r->directed && !r->arrowAtEnd;
    mark = backwards ? Build(kObjectShown, kAngleMarkNegativeRow, {second, vertex, first}, &parameters, 0, editList)
                     : Build(kObjectShown, kAngleMarkPositiveRow, {first, vertex, second}, &parameters, 0, editList);
  }
  // A mark that was created but is not defined is withdrawn too, together with the helper points
  // made for it.
  if (!mark || !mark->defined) {
    EditList_RollBack(kept, editList);
    return nullptr;
  }
  return mark;
}

void FreeMarkerStroke(MarkerStroke* r) {
  if (!r) return;
  // The highlight and the preview are taken away first, since both are reached through the stroke
  // that is deleted next.
  SetOriginHighlight(*r, false);
  HideAnglePreview(r->preview);
  delete r;
}

}  // namespace vgp
