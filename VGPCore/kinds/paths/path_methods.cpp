// The PathMethods record of each path class, reading the path object and handing the work to its geometry.

#include "VGPCore/kinds/paths/path_methods.h"

#include <algorithm>
#include <cstring>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/circles/arc_path.h"
#include "VGPCore/kinds/circles/circle_path.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/lines/straight_path.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/points/point_parameter_stream.h"

namespace vgp {

namespace {

// Writes only when AsPoint gives a record, so any other object passes through unchanged. The
// defined flag is not touched here; each placing function decides that for itself.
void SetPointCoordinates(GObj* point, PointD p) {
  if (PointObject* record = AsPoint(point)) {
    record->x = p.x;
    record->y = p.y;
  }
}

// --- shared defaults ---------------------------------------------------------------------
// The default PlacePoint: PointAt at the block's double, its validity written
// into the point's defined flag.
template <bool (*PointAtFn)(const GObj*, double, PointD&)>
void Default_PlacePoint(const GObj* path, GObj* point) {
  ParameterBlock block;
  ReadParameterBlock(point, block);
  // p starts at the point's present position because PointAtFn leaves it alone when it refuses the
  // parameter. The write below then puts the same coordinates back, and only the defined flag
  // records the failure.
  PointD p = PointPosition(point);
  const bool valid = PointAtFn(path, ParameterBlock_Double(block, 0), p);
  SetPointCoordinates(point, p);
  point->defined = valid ? 1 : 0;
}

// The path is ignored because the block is nothing but t itself, so a parameter can be encoded
// even while the path's geometry cannot be read.
ParameterBlock Default_EncodeParameter(const GObj*, double t) { return MakeSingleParameterBlock(t); }

// Returns the path parameter unchanged, so it suits only a class whose normalised scale is that
// parameter. When the path cannot be read, the caller gets 0 and the point of a default
// PathNearest, with no sign of failure.
template <PathNearest (*NearestFn)(const GObj*, PointD)>
double Default_NearestNormalized(const GObj* path, PointD p, PointD& onPath) {
  const PathNearest nearest = NearestFn(path, p);
  onPath = nearest.point;
  return nearest.t;
}

// The range is asked for without a rectangle, so a t that lies on the path but out of view is
// still within it. The visible rectangle limits only the random replacement, which is handed over
// as a callback. Only t is taken from that draw, hence no block is requested.
template <PathInterval (*RangeFn)(const GObj*, const Rect16*),
          RandomPathPoint (*RandomFn)(const GObj*, bool, const Rect16*, bool)>
void Default_RangeOrRandom(const GObj* path, double* t, PathInterval* range) {
  const Rect16 visible = CurrentVisibleRect();
  PathDefault_RangeOrRandom(RangeFn(path, nullptr), t, range, [&] { return RandomFn(path, true, &visible, false).t; });
}

// The length from parameter 0 to 1 is the scale for the whole answer, and the end type tells
// PathDefault_IntervalBetween how the path ends. Both template arguments must describe the same
// class.
template <int32_t (*EndTypeFn)(const GObj*), double (*LengthFn)(const GObj*, double, double)>
PathDistance Default_IntervalBetween(const GObj* path, double t1, double t2) {
  return PathDefault_IntervalBetween(EndTypeFn(path), t1, t2, LengthFn(path, 0, 1));
}

// The two bounds travel in the point's coordinates, low as x and high as y: a domain from 0 to 1
// comes back as the point (0, 1). The status keeps its default.
NormalizedPoint DomainAnswer(PathInterval domain) {
  NormalizedPoint result;
  result.point = {domain.low, domain.high};
  return result;
}

// Only the status is set, so a caller has to test it before using the point.
NormalizedPoint InvalidAnswer() {
  NormalizedPoint result;
  result.status = kNormalizedInvalid;
  return result;
}

// --- straight objects: segments, rays, lines, axes ---------------------------------------
bool Straight_PointAt(const GObj* path, double t, PointD& point) {
  // The geometry is read afresh on each call, so a moved object is followed at once. There is no
  // range check: once the object reads, any t gives a point and true, and keeping t on a segment
  // or ray is the caller's part.
  StraightPathGeometry g;
  if (!ReadStraightPath(path, g)) return false;
  point = StraightPath_PointAt(g, t);
  return true;
}

RandomPathPoint Straight_RandomPoint(const GObj* path, bool constrained, const Rect16* rect, bool) {
  StraightPathGeometry g;
  if (!ReadStraightPath(path, g)) return {};
  return StraightPath_RandomPoint(g, constrained, rect);
}

// t and the block are made from the same number and must stay in step, since a point is later
// placed from the block alone. An unreadable path gives t = 0 with a default block.
PathNearest Straight_Nearest(const GObj* path, PointD p) {
  PathNearest nearest;
  StraightPathGeometry g;
  if (!ReadStraightPath(path, g)) return nearest;
  nearest.t = StraightPath_NearestParameter(g, p, nearest.point);
  nearest.block = MakeSingleParameterBlock(nearest.t);
  return nearest;
}

PathInterval Straight_Range(const GObj* path, const Rect16* rect) {
  StraightPathGeometry g;
  if (!ReadStraightPath(path, g)) {
    // An undefined object still has to answer with an interval, so the range comes from the traits
    // of its class, and from 0 to 1 when the class has none.
    const PathClassTraits* traits = PathClassTraitsOf(PathClassOfGenus(path->genus));
    return traits ? traits->range : PathInterval{0, 1};
  }
  return StraightPath_ParameterRange(g, rect);
}

// Used by rays, lines and axes, while segments take the shared default. An unreadable path returns
// without writing either output, so the caller must have set *t and *range beforehand.
void Straight_RangeOrRandom(const GObj* path, double* t, PathInterval* range) {
  StraightPathGeometry g;
  if (!ReadStraightPath(path, g)) return;
  StraightPath_RangeOrRandom(g, t, range, CurrentVisibleRect());
}

void Straight_Sample(const GObj* path, int count, const PathInterval* interval, PathSampleCallback callback,
                     void* user) {
  StraightPathGeometry g;
  // A straight object is sampled over the given interval only, so a null interval means no
  // callback at all. The polygon, circle and arc versions ignore the interval and accept null.
  if (!interval || !ReadStraightPath(path, g)) return;
  StraightPath_Sample(g, count, *interval, callback, user);
}

// Segments, rays and lines share the same geometry functions; the end type is fixed by the method
// record and not read from the object.
int32_t Segment_EndType(const GObj*) { return kPathEndSegment; }
int32_t Ray_EndType(const GObj*) { return kPathEndRay; }
int32_t Line_EndType(const GObj*) { return kPathEndLine; }

// The 0 for an unreadable path also becomes the scale in Default_IntervalBetween.
double Straight_Length(const GObj* path, double t1, double t2) {
  StraightPathGeometry g;
  if (!ReadStraightPath(path, g)) return 0;
  return StraightPath_LengthBetween(g, t1, t2);
}

NormalizedPoint Straight_PointAtNormalized(const GObj* path, const double* u) {
  StraightPathGeometry g;
  if (!ReadStraightPath(path, g)) {
    if (u) return InvalidAnswer();
    // The domain can be asked of an undefined object, so only the line type is filled in, from the
    // genus, and the rest of g keeps its defaults. A real u needs the geometry and has already
    // been turned away above.
    g.type = LineTypeOfGenus(path->genus);
    return DomainAnswer(StraightPath_NormalizedDomain(g));
  }
  if (!u) return DomainAnswer(StraightPath_NormalizedDomain(g));
  return StraightPath_PointAtNormalized(g, *u);
}

bool Straight_PointAndDirection(const GObj* path, double t, PointD& point, PointD& direction) {
  StraightPathGeometry g;
  if (!ReadStraightPath(path, g)) return false;
  return StraightPath_PointAndDirection(g, t, point, direction);
}

void Straight_IntersectSegment(const GObj* path, const LineRecord& segment, PathHits& hits) {
  StraightPathGeometry g;
  if (ReadStraightPath(path, g)) StraightPath_IntersectSegment(g, segment, hits);
}

// The initialisers are positional and must follow the field order of PathIntersectionOps. A
// straight object has no driver to save and is met whole through its segment test, so the driver
// and edge slots are null.
constexpr PathIntersectionOps kStraightOps{
    {nullptr, nullptr}, &Straight_PointAndDirection, &Straight_IntersectSegment, nullptr, nullptr};
const PathIntersectionOps* Straight_Ops(const GObj*) { return &kStraightOps; }

// --- polygon perimeters --------------------------------------------------------------------
bool Polygon_PointAt(const GObj* path, double t, PointD& point) {
  PolygonPathGeometry g;
  if (!ReadPolygonPath(path, g)) return false;
  return PolygonPath_PointAtFraction(g, t, point, nullptr);
}

// A polygon without a perimeter has no place for the point: it becomes
// undefined instead of taking a position computed from 0 / 0.
void Polygon_PlacePoint(const GObj* path, GObj* point) {
  PolygonPathGeometry g;
  ParameterBlock block;
  ReadParameterBlock(point, block);
  PointD p;
  // The order matters: the geometry may be used only after the read succeeds. Either failure
  // leaves the old coordinates in place, and success does not set the defined flag back to 1.
  if (!ReadPolygonPath(path, g) || !PolygonPath_PlacePoint(g, block, p)) {
    point->defined = 0;
    return;
  }
  SetPointCoordinates(point, p);
}

// wantBlock has to be passed on as given: it decides how many random numbers an undefined polygon
// draws, and so which numbers later draws receive.
RandomPathPoint Polygon_RandomPoint(const GObj* path, bool constrained, const Rect16* rect, bool wantBlock) {
  PolygonPathGeometry g;
  if (!ReadPolygonPath(path, g)) return {};
  return PolygonPath_RandomPoint(g, constrained, rect, wantBlock);
}

PathNearest Polygon_Nearest(const GObj* path, PointD p) {
  PathNearest nearest;
  PolygonPathGeometry g;
  if (!ReadPolygonPath(path, g)) return nearest;
  const PolygonNearest found = PolygonPath_NearestParameter(g, p);
  nearest.point = found.point;
  nearest.t = found.t;
  // The block is taken from the search result and not rebuilt from t, because a polygon point's
  // block is four words long and a single double fills only two of them.
  nearest.block = found.block;
  return nearest;
}

// Shared by polygons and arcs. The rectangle is ignored, so the answer is the whole path even when
// part of it is out of view.
PathInterval Unit_Range(const GObj*, const Rect16*) { return {0, 1}; }

void Polygon_Sample(const GObj* path, int count, const PathInterval*, PathSampleCallback callback, void* user) {
  PolygonPathGeometry g;
  if (ReadPolygonPath(path, g)) PolygonPath_Sample(g, count, callback, user);
}

int32_t Closed_EndType(const GObj*) { return kPathEndClosed; }

double Polygon_Length(const GObj* path, double t1, double t2) {
  PolygonPathGeometry g;
  if (!ReadPolygonPath(path, g)) return 0;
  return PolygonPath_LengthBetween(g, t1, t2);
}

ParameterBlock Polygon_Encode(const GObj* path, double t) {
  PolygonPathGeometry g;
  if (!ReadPolygonPath(path, g)) {
    // With nothing to measure the polygon reads as undefined, and an
    // undefined polygon's block never looks at its edges.
    PolygonEdgeCache none;
    // g only borrows this local cache, so g must not be kept beyond the call below. Clearing the
    // defined flag is what keeps the empty cache from being searched for edges.
    g.cache = &none;
    g.defined = false;
    return PolygonPath_EncodeParameter(g, t);
  }
  return PolygonPath_EncodeParameter(g, t);
}

PathDistance Polygon_Interval(const GObj* path, double t1, double t2) {
  PolygonPathGeometry g;
  if (!ReadPolygonPath(path, g)) return {};
  return PolygonPath_IntervalBetween(g, t1, t2);
}

NormalizedPoint Polygon_PointAtNormalized(const GObj* path, const double* u) {
  // The domain is the same for each polygon, so it is answered before anything is read and works
  // for an undefined one too. Circles and arcs do the same.
  if (!u) return DomainAnswer(kUnitDomain);
  PolygonPathGeometry g;
  if (!ReadPolygonPath(path, g)) return InvalidAnswer();
  return PolygonPath_PointAtNormalized(g, *u);
}

bool Polygon_PointAndDirection(const GObj* path, double t, PointD& point, PointD& direction) {
  PolygonPathGeometry g;
  if (!ReadPolygonPath(path, g)) return false;
  return PolygonPath_PointAndDirection(g, t, point, direction);
}

void Polygon_WalkEdges(const GObj* path, PolygonEdgeVisitor visitor, void* argument) {
  PolygonPathGeometry g;
  if (ReadPolygonPath(path, g)) PolygonPath_WalkEdges(g, visitor, argument);
}

// Takes an edge index as handed out by Polygon_WalkEdges with the local parameter on that edge.
// The 0 returned for an unreadable polygon is also a real parameter, so it cannot serve as a test
// for failure.
double Polygon_EdgeToPerimeter(const GObj* path, int edge, double x) {
  PolygonPathGeometry g;
  if (!ReadPolygonPath(path, g)) return 0;
  return PolygonPath_EdgeToPerimeter(g, edge, x);
}

// A polygon is met piece by piece: the segment slot is null, and the edge walk with its conversion
// back to a path parameter takes its place.
constexpr PathIntersectionOps kPolygonOps{
    {nullptr, nullptr}, &Polygon_PointAndDirection, nullptr, &Polygon_WalkEdges, &Polygon_EdgeToPerimeter};
const PathIntersectionOps* Polygon_Ops(const GObj*) { return &kPolygonOps; }

// --- circles and circle interiors ----------------------------------------------------------
bool Circle_PointAt(const GObj* path, double t, PointD& point) {
  CirclePathGeometry g;
  if (!ReadCirclePath(path, g)) return false;
  point = CirclePath_PointAt(g, t);
  return true;
}

// The stored (cos, sin) keeps the point's direction when the circle is
// moved or dilated; the defined flag is the solver's.
void Circle_PlacePoint(const GObj* path, GObj* point) {
  CirclePathGeometry g;
  // Only an unreadable circle changes the flag, and then the coordinates stay as they were.
  // Default_PlacePoint, in contrast, writes the flag both ways.
  if (!ReadCirclePath(path, g)) {
    point->defined = 0;
    return;
  }
  ParameterBlock block;
  ReadParameterBlock(point, block);
  SetPointCoordinates(point, CirclePath_PlacePoint(g, block));
}

RandomPathPoint Circle_RandomPoint(const GObj* path, bool constrained, const Rect16* rect, bool) {
  CirclePathGeometry g;
  if (!ReadCirclePath(path, g)) return {};
  return CirclePath_RandomPoint(g, constrained, rect);
}

PathNearest Circle_Nearest(const GObj* path, PointD p) {
  PathNearest nearest;
  CirclePathGeometry g;
  if (!ReadCirclePath(path, g)) return nearest;
  const CircleNearest found = CirclePath_NearestParameter(g, p);
  nearest.point = found.point;
  nearest.t = found.t;
  nearest.block = found.block;
  return nearest;
}

// The circle's parameter runs up to its own bound, kCircleRangeHigh, while its normalised scale
// uses kUnitDomain; the two must not be mixed.
PathInterval Circle_Range(const GObj*, const Rect16*) { return {0, kCircleRangeHigh}; }

void Circle_Sample(const GObj* path, int count, const PathInterval*, PathSampleCallback callback, void* user) {
  CirclePathGeometry g;
  if (ReadCirclePath(path, g)) CirclePath_Sample(g, count, callback, user);
}

double Circle_Length(const GObj* path, double t1, double t2) {
  CirclePathGeometry g;
  if (!ReadCirclePath(path, g)) return 0;
  return CirclePath_LengthBetween(g, t1, t2);
}

// The block depends on t alone, so no circle is read and encoding works for an undefined one.
ParameterBlock Circle_Encode(const GObj*, double t) { return CirclePath_EncodeParameter(t); }

PathDistance Circle_Interval(const GObj* path, double t1, double t2) {
  CirclePathGeometry g;
  if (!ReadCirclePath(path, g)) return {};
  return CirclePath_IntervalBetween(g, t1, t2);
}

// Has its own version because the shared default would return the path parameter where a
// normalised value is wanted. When the circle cannot be read, the answer is 0 and onPath is not
// written.
double Circle_NearestNormalized(const GObj* path, PointD p, PointD& onPath) {
  CirclePathGeometry g;
  if (!ReadCirclePath(path, g)) return 0;
  return CirclePath_NearestNormalized(g, p, onPath);
}

NormalizedPoint Circle_PointAtNormalized(const GObj* path, const double* u) {
  if (!u) return DomainAnswer(kUnitDomain);
  CirclePathGeometry g;
  if (!ReadCirclePath(path, g)) return InvalidAnswer();
  return CirclePath_PointAtNormalized(g, *u);
}

// Point and tangent are taken at the same t from one reading of the circle, so they belong
// together. Any t is accepted once the circle reads.
bool Circle_PointAndTangent(const GObj* path, double t, PointD& point, PointD& tangent) {
  CirclePathGeometry g;
  if (!ReadCirclePath(path, g)) return false;
  point = CirclePath_PointAt(g, t);
  tangent = CirclePath_TangentAt(g, t);
  return true;
}

void Circle_IntersectSegment(const GObj* path, const LineRecord& segment, PathHits& hits) {
  CirclePathGeometry g;
  if (ReadCirclePath(path, g)) CirclePath_IntersectSegment(g, segment, hits);
}

constexpr PathIntersectionOps kCircleOps{
    {nullptr, nullptr}, &Circle_PointAndTangent, &Circle_IntersectSegment, nullptr, nullptr};
const PathIntersectionOps* Circle_Ops(const GObj*) { return &kCircleOps; }

// --- arc outlines ------------------------------------------------------------------------
bool Arc_PointAt(const GObj* path, double u, PointD& point) {
  // Unlike straight objects and circles, an arc can refuse a parameter even when its geometry
  // reads, so the result must be checked before the point is used.
  ArcPathGeometry g;
  if (!ReadArcPath(path, g)) return false;
  return ArcPath_PointAt(g, u, point);
}

// Outside [0, 1] the point keeps its place; the defined flag is the solver's.
void Arc_PlacePoint(const GObj* path, GObj* point) {
  ArcPathGeometry g;
  if (!ReadArcPath(path, g)) {
    point->defined = 0;
    return;
  }
  ParameterBlock block;
  ReadParameterBlock(point, block);
  // p has to start at the present position because the result of ArcPath_PointAt is deliberately
  // not looked at. With u = 1.2, p stays unchanged and the same coordinates are written back.
  PointD p = PointPosition(point);
  ArcPath_PointAt(g, ParameterBlock_Double(block, 0), p);
  SetPointCoordinates(point, p);
}

RandomPathPoint Arc_RandomPoint(const GObj* path, bool constrained, const Rect16* rect, bool) {
  ArcPathGeometry g;
  if (!ReadArcPath(path, g)) return {};
  return ArcPath_RandomPoint(g, constrained, rect);
}

PathNearest Arc_Nearest(const GObj* path, PointD p) {
  PathNearest nearest;
  ArcPathGeometry g;
  if (!ReadArcPath(path, g)) return nearest;
  nearest.t = ArcPath_NearestParameter(g, p, nearest.point);
  nearest.block = MakeSingleParameterBlock(nearest.t);
  return nearest;
}

void Arc_Sample(const GObj* path, int count, const PathInterval*, PathSampleCallback callback, void* user) {
  ArcPathGeometry g;
  if (ReadArcPath(path, g)) ArcPath_Sample(g, count, callback, user);
}

// Union genera count as arcs; whatever descends from the arc interior is
// closed.
int32_t Arc_EndType(const GObj* path) {
  const GenusRow genus{path->genus};
  // This test has to come before the descent test, so that a union genus is open whatever GenusIsA
  // would say of it.
  if (IsUnionGenus(genus)) return kPathEndSegment;
  return GenusIsA(genus, GenusRow{kArcInteriorGenus}) ? kPathEndClosed : kPathEndSegment;
}

double Arc_Length(const GObj* path, double u1, double u2) {
  ArcPathGeometry g;
  if (!ReadArcPath(path, g)) return 0;
  return ArcPath_LengthBetween(g, u1, u2);
}

PathDistance Arc_Interval(const GObj* path, double u1, double u2) {
  ArcPathGeometry g;
  if (!ReadArcPath(path, g)) return {};
  return ArcPath_IntervalBetween(g, u1, u2);
}

NormalizedPoint Arc_PointAtNormalized(const GObj* path, const double* u) {
  if (!u) return DomainAnswer(kUnitDomain);
  ArcPathGeometry g;
  if (!ReadArcPath(path, g)) return InvalidAnswer();
  return ArcPath_PointAtNormalized(g, *u);
}

// Also false for a u the arc refuses, so a Newton step that leaves the arc ends the refinement.
bool Arc_PointAndTangent(const GObj* path, double u, PointD& point, PointD& tangent) {
  ArcPathGeometry g;
  if (!ReadArcPath(path, g)) return false;
  return ArcPath_PointAndTangent(g, u, point, tangent);
}

void Arc_IntersectSegment(const GObj* path, const LineRecord& segment, PathHits& hits) {
  ArcPathGeometry g;
  if (ReadArcPath(path, g)) ArcPath_IntersectSegment(g, segment, hits);
}

constexpr PathIntersectionOps kArcOps{
    {nullptr, nullptr}, &Arc_PointAndTangent, &Arc_IntersectSegment, nullptr, nullptr};
const PathIntersectionOps* Arc_Ops(const GObj*) { return &kArcOps; }

// --- the table -----------------------------------------------------------------------------
// clang-format off
constexpr PathMethods kSegmentMethods{
    2, &Straight_PointAt, &Default_PlacePoint<&Straight_PointAt>, &Straight_RandomPoint, &Straight_Nearest,
    &Straight_Range, &Default_RangeOrRandom<&Straight_Range, &Straight_RandomPoint>, &Straight_Sample,
    &PathParameter_TransferDoubles, &Segment_EndType, &Straight_Length, &Default_EncodeParameter,
    &Default_IntervalBetween<&Segment_EndType, &Straight_Length>, &Default_NearestNormalized<&Straight_Nearest>,
    &Straight_PointAtNormalized, &Straight_Ops};

// The initialisers are positional, in the order of PathMethods. The end type function appears
// twice, in its own slot and inside Default_IntervalBetween; change both together or the interval
// is measured for the wrong kind of path.
constexpr PathMethods kRayMethods{
    2, &Straight_PointAt, &Default_PlacePoint<&Straight_PointAt>, &Straight_RandomPoint, &Straight_Nearest,
    &Straight_Range, &Straight_RangeOrRandom, &Straight_Sample,
    &PathParameter_TransferDoubles, &Ray_EndType, &Straight_Length, &Default_EncodeParameter,
    &Default_IntervalBetween<&Ray_EndType, &Straight_Length>, &Default_NearestNormalized<&Straight_Nearest>,
    &Straight_PointAtNormalized, &Straight_Ops};

// Differs from the ray record only in the end type, in both places where it appears.
constexpr PathMethods kLineMethods{
    2, &Straight_PointAt, &Default_PlacePoint<&Straight_PointAt>, &Straight_RandomPoint, &Straight_Nearest,
    &Straight_Range, &Straight_RangeOrRandom, &Straight_Sample,
    &PathParameter_TransferDoubles, &Line_EndType, &Straight_Length, &Default_EncodeParameter,
    &Default_IntervalBetween<&Line_EndType, &Straight_Length>, &Default_NearestNormalized<&Straight_Nearest>,
    &Straight_PointAtNormalized, &Straight_Ops};

// The axis's normalised scale is its own: axis values.
constexpr PathMethods kAxisMethods{
    2, &Straight_PointAt, &Default_PlacePoint<&Straight_PointAt>, &Straight_RandomPoint, &Straight_Nearest,
    &Straight_Range, &Straight_RangeOrRandom, &Straight_Sample,
    &PathParameter_TransferDoubles, &Line_EndType, &Straight_Length, &Default_EncodeParameter,
    &Default_IntervalBetween<&Line_EndType, &Straight_Length>, &Axis_NearestValue,
    &Axis_PointAtValue, &Straight_Ops};

// Four words per block, so the encoding, the nearest search and the transfer are the polygon's
// own. The random point slot must honour wantBlock.
constexpr PathMethods kPolygonMethods{
    4, &Polygon_PointAt, &Polygon_PlacePoint, &Polygon_RandomPoint, &Polygon_Nearest,
    &Unit_Range, &Default_RangeOrRandom<&Unit_Range, &Polygon_RandomPoint>, &Polygon_Sample,
    &PathParameter_TransferPolygon, &Closed_EndType, &Polygon_Length, &Polygon_Encode,
    &Polygon_Interval, &Default_NearestNormalized<&Polygon_Nearest>,
    &Polygon_PointAtNormalized, &Polygon_Ops};

// The block has four words, 16 bytes or two doubles, where straight objects and arcs store one
// double.
constexpr PathMethods kCircleMethods{
    4, &Circle_PointAt, &Circle_PlacePoint, &Circle_RandomPoint, &Circle_Nearest,
    &Circle_Range, &Default_RangeOrRandom<&Circle_Range, &Circle_RandomPoint>, &Circle_Sample,
    &PathParameter_TransferDoubles, &Closed_EndType, &Circle_Length, &Circle_Encode,
    &Circle_Interval, &Circle_NearestNormalized,
    &Circle_PointAtNormalized, &Circle_Ops};

// Sampled curves (loci, plots, transformed and parametric curves) bring their
// own operations with their kind; the shared defaults are all this class has
// without them.
constexpr PathMethods kSampledCurveMethods{
    2, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr,
    &PathParameter_TransferDoubles, nullptr, nullptr, &Default_EncodeParameter,
    nullptr, nullptr,
    nullptr, nullptr};

// The end type is asked of the object, because open arcs and closed arc interiors share this
// record.
constexpr PathMethods kArcMethods{
    2, &Arc_PointAt, &Arc_PlacePoint, &Arc_RandomPoint, &Arc_Nearest,
    &Unit_Range, &Default_RangeOrRandom<&Unit_Range, &Arc_RandomPoint>, &Arc_Sample,
    &PathParameter_TransferDoubles, &Arc_EndType, &Arc_Length, &Default_EncodeParameter,
    &Arc_Interval, &Default_NearestNormalized<&Arc_Nearest>,
    &Arc_PointAtNormalized, &Arc_Ops};
// clang-format on

constexpr const PathMethods* kMethods[] = {&kSegmentMethods, &kRayMethods,    &kLineMethods,         &kAxisMethods,
                                           &kPolygonMethods, &kCircleMethods, &kSampledCurveMethods, &kArcMethods};

}  // namespace

namespace {
// Only the address is kept, so the installed record must live as long as paths are looked up. Null
// means that the built-in record of the class is used.
const PathMethods* g_sampledCurveMethods = nullptr;
}  // namespace

void SetSampledCurveMethods(const PathMethods* methods) { g_sampledCurveMethods = methods; }

const PathMethods* PathMethodsOfClass(PathClass pathClass) {
  const auto index = static_cast<int32_t>(pathClass);
  // The order of kMethods must match the values of PathClass. With eight entries, 0 to 7 pass and
  // -1 or 8 gives null. The installed record is considered only after this check.
  if (index < 0 || index >= static_cast<int32_t>(std::size(kMethods))) return nullptr;
  if (pathClass == PathClass::kSampledCurve && g_sampledCurveMethods) return g_sampledCurveMethods;
  return kMethods[index];
}

PathClass PathClassOfGenus(int32_t genus) {
  const GenusRecord* record = GenusRecordAt(GenusRow{genus});
  return record ? record->pathClass : PathClass::kNone;
}

// The record is looked up on each call and not stored with the object, so newly installed sampled
// curve methods take effect at once, for existing curves too.
const PathMethods* PathMethodsOf(const GObj* path) {
  return path ? PathMethodsOfClass(PathClassOfGenus(path->genus)) : nullptr;
}

Rect16 CurrentVisibleRect() {
  const Sketch* sketch = CurrentSketch();
  return sketch ? sketch->visibleRect : kEmptyRect16;
}

int Path_AnchorPoint(const GObj* path, int32_t k, SketchPoint& out) {
  const Rect16 visible = CurrentVisibleRect();
  const PathMethods* methods = PathMethodsOf(path);
  // These three slots are called without a further check in the callbacks below, so all must be
  // present. A sampled curve whose methods are not installed ends up here and gets the centre.
  if (!methods || !methods->pointAt || !methods->parameterRange || !methods->randomPoint) {
    // The sum is made in int and narrowed only after halving: left 100 and right 301 give 401 / 2
    // = 200.
    out = {static_cast<int16_t>((visible.left + visible.right) / 2),
           static_cast<int16_t>((visible.top + visible.bottom) / 2)};
    return 1;
  }
  // The search sees the path only through these callbacks, which capture by reference and are
  // valid just for this call. The random draw is constrained to the rectangle it is handed and
  // needs no block.
  out = Path_AnchorPointOver(
      visible, k, [&](const Rect16& r) { return methods->parameterRange(path, &r); },
      [&](double t, PointD& p) { return methods->pointAt(path, t, p); },
      [&](const Rect16& r) { return methods->randomPoint(path, true, &r, false).point; });
  return 1;
}

bool ReadParameterBlock(const GObj* object, ParameterBlock& block) {
  // Cleared first, so that even a false answer leaves zeros, which lets the placing functions
  // ignore the result.
  block = ParameterBlock{};
  return object && ReadParameterBlockList(object->parameterBlock, block);
}

bool ReadParameterBlockList(ListHandle list, ParameterBlock& block) {
  block = ParameterBlock{};
  if (list == 0) return false;
  size_t count = 0;
  const size_t capacity = PointerList_Info(list, &count);
  // Bounded by both sides: a longer list cannot overrun the block, and a shorter one is not read
  // past its end. A list of 8 bytes fills the first 8 bytes of the block and the rest stays zero,
  // still with a true answer.
  const size_t bytes = std::min(sizeof block.words, capacity * kArenaWordBytes);
  std::memcpy(block.words, PointerList_Data(list), bytes);
  return true;
}

bool WriteParameterBlock(GObj* object, const ParameterBlock& block, int32_t words) {
  // A negative count is raised to 0 before the conversion, since it would otherwise become a huge
  // unsigned size. 4 words give 16 bytes, -1 gives none, and the block's own size is the upper
  // limit.
  const size_t bytes = std::min(sizeof block.words, static_cast<size_t>(std::max(words, 0)) * 4);
  const size_t items = ListWordsForBytes(bytes);
  if (object->parameterBlock == 0 || PointerList_Info(object->parameterBlock, nullptr) < items) {
    // The new list is made before the old one is let go, so when memory is short the object keeps
    // its old list and values.
    ListHandle list = MakeParameterBlockList(block, words);
    if (list == 0) return false;
    // A list marked detachedCopy is not freed here. The new list is the object's own, so the flag
    // is cleared and a later replacement frees it.
    if (!object->detachedCopy) PointerList_Free(&object->parameterBlock);
    object->parameterBlock = list;
    object->detachedCopy = 0;
    return true;
  }
  // The list is large enough and is reused, so its handle stays the same. Only the given bytes are
  // overwritten; whatever lies beyond them keeps its old value.
  std::memcpy(PointerList_Data(object->parameterBlock), block.words, bytes);
  return true;
}

ListHandle MakeParameterBlockList(const ParameterBlock& block, int32_t words) {
  const size_t bytes = std::min(sizeof block.words, static_cast<size_t>(std::max(words, 0)) * 4);
  // At least one item is taken, so a request for no words still yields a real list and 0 can only
  // mean that the allocation failed.
  const size_t items = std::max<size_t>(ListWordsForBytes(bytes), 1);
  ListHandle list = 0;
  if (!PointerList_AllocCounted(items, &list, items)) return 0;
  // The list can be larger than the words copied into it; for zero words it has one item and
  // nothing is copied. ReadParameterBlockList reads by capacity, so the remainder must be zero.
  std::memset(PointerList_Data(list), 0, items * kArenaWordBytes);
  std::memcpy(PointerList_Data(list), block.words, bytes);
  return list;
}

}  // namespace vgp
