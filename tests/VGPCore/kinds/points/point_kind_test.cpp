// The point kind: free points, hit tests, the geometry record, transforms, midpoints, unit points and points on paths.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/kinds/point_kinds_fixture.h"
#include "VGPCore/kinds/points/point_kind_routines.h"
#include "VGPCore/kinds/points/point_solvers.h"
#include "VGPCore/kinds/records/record_bytes.h"
#include "VGPCore/kinds/shapes/hit_tests.h"
#include "VGPCore/kinds/transforms/transform_params.h"

namespace vgp::testing {
namespace {

// Checks points against coordinates worked out by hand: the fixture builds points, lines, circles
// and polygons, the tests drag, transform, store or recompute them, then compare position, bounds
// and the defined flag. A drag carries its change on to the objects built on the point, while a
// position set directly is followed by a separate recompute of the dependents. Three tests install
// process-wide hooks (sketch services, style sizes, a value reader) and take them out again at
// their end, so that later tests meet the defaults. The helper here packs one double into a
// parameter block of two words.
ListHandle Distance(double d) { return MakeParameterBlockList(MakeSingleParameterBlock(d), 2); }

// Compares the descriptor's entries with the point routines themselves, so a row wired to another
// kind's routine fails here by name and not later as a wrong position. The solver loop asks only
// that a routine is registered for each id; what the solvers compute is left to the tests below.
TEST_F(PointKindsTest, ThePointKindFillsItsRowAndItsSolvers) {
  const ClassDescriptor* row = KindDescriptor(KindId{kPointKind});
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->instanceSize, sizeof(PointObject));
  EXPECT_EQ(row->hitTest, &Point_HitTest);
  EXPECT_EQ(row->intersectsRect, &Point_IntersectsRect);
  EXPECT_EQ(row->transferGeometry, &Point_TransferGeometry);
  EXPECT_EQ(row->copyValueState, &Point_CopyValueState);
  EXPECT_EQ(row->transform, &Point_Transform);
  for (SolverId solver : {SolverId::Point_SolveMidpoint, SolverId::Point_SolveLineLine, SolverId::Point_SolveLineCircle,
                          SolverId::Point_SolveCircleCircle, SolverId::Point_SolveLinePolygon,
                          SolverId::Point_SolveOnPath, SolverId::Point_SolveCopy, SolverId::Point_SolveAtValue,
                          SolverId::UnitPoint_SolveFree, SolverId::UnitPoint_SolveTied, SolverId::Point_SolvePlotted}) {
    // Prints the numeric id on failure, since the loop would otherwise not tell which solver lacks
    // its routine.
    EXPECT_NE(SolverRoutineOf(solver), nullptr) << static_cast<int>(solver);
  }
  // A plotted point whose last parent is no coordinate system stays undefined.
  GObj* plotted = Build(77, {FreePoint(1, 2)}, MakeParameterBlockList(MakeCircleParameterBlock(1, 2), 4));
  EXPECT_EQ(plotted->defined, 0);
  EXPECT_EQ(ObjectColorClass(plotted), 0);
  EXPECT_EQ(ObjectStyleTraits(plotted), 0x13u);
}

TEST_F(PointKindsTest, AFreePointKeepsWhereItIsPutAndItsBoundsFollow) {
  GObj* point = FreePoint(10.5, -20.25);
  EXPECT_EQ(point->constraint, kFreeRow);
  EXPECT_EQ(point->genus, 4);
  EXPECT_POINT_AT(point, 10.5, -20.25);
  // A point has no extent, so left equals right and top equals bottom. Each coordinate goes to the
  // nearest whole number: 10.5 gives 11 and -20.25 gives -20.
  EXPECT_EQ(point->bounds, (Rect16{11, -20, 11, -20}));
  // Recompute leaves a free point alone.
  RecomputeObject(point, nullptr, false);
  EXPECT_POINT_AT(point, 10.5, -20.25);
  // An undefined point keeps its old bounds.
  Point_SetPosition(point, 300, 300, 0, nullptr, false);
  EXPECT_EQ(point->defined, 0);
  EXPECT_EQ(point->bounds, (Rect16{11, -20, 11, -20}));
  // Bounds hold 16-bit numbers, so coordinates beyond 30000 either way are clamped; 40000 would
  // not fit and -1e9 even less. Only the bounds are limited here, and the point counts as defined
  // again.
  Point_SetPosition(point, 40000, -1e9, 1, nullptr, false);
  EXPECT_EQ(point->bounds, (Rect16{30000, -30000, 30000, -30000}));
}

// Counts label placements, so a test can tell whether a move asked for one without needing real
// label layout.
class CountingServices : public SketchServices {
 public:
  int repositioned = 0;
  void RepositionLabel(GObj*) override { ++repositioned; }
};

// A label is placed again only when three things hold together: the move asks for it, the label is
// shown and the point ends up defined. Each step below withholds one of them, and only the move to
// (4, 4) has all three, so the count stops at 1.
TEST_F(PointKindsTest, AMoveWithRelabelPlacesAShownLabelAgain) {
  CountingServices services;
  InstallSketchServices(&services);
  GObj* point = FreePoint(1, 1);
  Point_SetPosition(point, 2, 2, 1, nullptr, true);
  EXPECT_EQ(services.repositioned, 0) << "the label is not shown";
  point->label.shown = 1;
  Point_SetPosition(point, 3, 3, 1, nullptr, false);
  EXPECT_EQ(services.repositioned, 0);
  Point_SetPosition(point, 4, 4, 1, nullptr, true);
  EXPECT_EQ(services.repositioned, 1);
  Point_SetPosition(point, 5, 5, 0, nullptr, true);
  EXPECT_EQ(services.repositioned, 1) << "an undefined point has no place for its label";
  // The installed services live on this test's stack, so they have to be taken out before it
  // returns or later calls would go through a dangling pointer.
  InstallSketchServices(nullptr);
}

// Works out the last column that should hit, and the first that should miss, from the point's real
// position of 100.4. Using the rounded 100 instead would shift the limits for some reaches. The
// loop runs over the four point styles, whose sizes come from the same lookups the routines are
// expected to follow.
TEST_F(PointKindsTest, HitAndRectangleTestsUseThePointStyle) {
  GObj* point = FreePoint(100.4, 100);
  const int32_t tolerance = GetHitTolerance();
  for (int32_t style = 0; style < 4; ++style) {
    SCOPED_TRACE(style);
    point->style[2] = style;
    const PointStyleSize size = PointStyleSizeOf(style);
    const double reach = PointHitReach(style);
    // The floor gives the last whole column within reach: with a reach of 5 the limit is 105.4, so
    // column 105 hits and 106 misses.
    const auto edge = static_cast<int16_t>(std::floor(100.4 + reach));
    EXPECT_EQ(Point_HitTest({edge, 100}, point), 1);
    EXPECT_EQ(Point_HitTest({static_cast<int16_t>(edge + 1), 100}, point), 0);
    // The drawn square floor(x - r) .. ceil(x + r) touches the rectangle.
    const auto right = static_cast<int16_t>(std::ceil(100.4 + size.radius));
    // The rectangle begins exactly at the square's right side, so touching counts as meeting;
    // starting one column further right it no longer does.
    EXPECT_EQ(Point_IntersectsRect({right, 0, 500, 500}, point), 1);
    EXPECT_EQ(Point_IntersectsRect({static_cast<int16_t>(right + 1), 0, 500, 500}, point), 0);
  }
  // The drawing code's table replaces the screen defaults.
  SetStyleSizeSource({[](int32_t) { return PointStyleSize{10, 2}; }, [] { return 12.0; }});
  // Column 112 plus the tolerance lies 11.6 plus the tolerance from 100.4. The radius of 10 plus
  // the tolerance would not reach that far, so the source's other figures must count as well.
  EXPECT_EQ(Point_HitTest({static_cast<int16_t>(100 + 12 + tolerance), 100}, point), 1);
  EXPECT_EQ(LargestStyleExtent(), 12.0);
  // The source is shared by the whole process; an empty one ends the replacement, so later tests
  // see the default sizes.
  SetStyleSizeSource({});
}

// The record is two doubles, x at byte 0 and y at byte 8, 16 bytes in all. The three modes are run
// in turn on one buffer, so each block starts from the point and bytes the previous one left.
TEST_F(PointKindsTest, TheGeometryRecordHoldsXAndYAndChecksItsLength) {
  GObj* point = FreePoint(1.5, -2.25);
  ASSERT_EQ(KindDescriptor(KindId{kPointKind})->transferGeometry, &Point_TransferGeometry);
  uint8_t buffer[24] = {};
  GeometryTransfer store{GeometryTransferMode::kStore, buffer, sizeof buffer, 0};
  EXPECT_EQ(Point_TransferGeometry(point, store), 0);
  EXPECT_EQ(store.length, 16u);
  EXPECT_EQ(record_bytes::GetF64(buffer), 1.5);
  EXPECT_EQ(record_bytes::GetF64(buffer + 8), -2.25);
  // One byte less than the 16 needed makes the store fail with 39 instead of writing a cut-off
  // record.
  GeometryTransfer tight{GeometryTransferMode::kStore, buffer, 15, 0};
  EXPECT_EQ(Point_TransferGeometry(point, tight), 39);

  record_bytes::PutF64(buffer, 300.0);
  record_bytes::PutF64(buffer + 8, 400.0);
  // The last field is the length of the stored record, apart from the buffer's capacity of 24. A
  // record of 15 bytes is refused before anything is taken over, so the point keeps 1.5 and -2.25.
  GeometryTransfer shortLoad{GeometryTransferMode::kLoad, buffer, sizeof buffer, 15};
  EXPECT_EQ(Point_TransferGeometry(point, shortLoad), 39);
  EXPECT_POINT_AT(point, 1.5, -2.25);
  // A record that is too long is still loaded, and the result 4 reports the surplus. Callers must
  // not take each nonzero result to mean that the point is unchanged.
  GeometryTransfer longLoad{GeometryTransferMode::kLoad, buffer, sizeof buffer, 20};
  EXPECT_EQ(Point_TransferGeometry(point, longLoad), 4);
  EXPECT_POINT_AT(point, 300, 400);
  EXPECT_EQ(point->bounds, (Rect16{300, 400, 300, 400}));

  // An exchange swaps the point with the buffer, as undo of a move does.
  record_bytes::PutF64(buffer, 7.0);
  record_bytes::PutF64(buffer + 8, 8.0);
  GeometryTransfer exchange{GeometryTransferMode::kExchange, buffer, sizeof buffer, 16};
  // The buffer gets the 300 and 400 loaded above, so a second exchange with the same buffer would
  // bring the point back.
  EXPECT_EQ(Point_TransferGeometry(point, exchange), 0);
  EXPECT_POINT_AT(point, 7, 8);
  EXPECT_EQ(record_bytes::GetF64(buffer), 300.0);
  EXPECT_EQ(record_bytes::GetF64(buffer + 8), 400.0);
  EXPECT_EQ(point->bounds, (Rect16{7, 8, 7, 8}));
}

// Follows the defined flag and the coordinates separately: copying an undefined state clears the
// flag but keeps the destination's numbers, and a transform moves the numbers of a point even
// while it is undefined.
TEST_F(PointKindsTest, ValueStateCopiesAndTransforms) {
  GObj* from = FreePoint(5, 6);
  GObj* to = FreePoint(0, 0);
  Point_CopyValueState(to, from);
  EXPECT_POINT_AT(to, 5, 6);
  from->defined = 0;
  Point_SetPosition(to, 1, 1, 1, nullptr, false);
  Point_CopyValueState(to, from);
  EXPECT_EQ(to->defined, 0);
  EXPECT_EQ(X(to), 1) << "an undefined source leaves the position";

  TransformParams shift;
  shift.dx = 10;
  shift.dy = -5;
  // Source and destination may be the same object: (5, 6) moved by (10, -5) becomes (15, 1). The
  // coordinates are read one by one because the flag of this point is still 0.
  Point_Transform(from, from, &shift, PointTransform_Translate);
  EXPECT_EQ(X(from), 15);
  EXPECT_EQ(Y(from), 1);
  // An image lands in its own destination and leaves the source alone.
  GObj* image = FreePoint(0, 0);
  Point_Transform(from, image, &shift, PointTransform_Translate);
  EXPECT_POINT_AT(image, 25, -4);
  EXPECT_EQ(X(from), 15);
  // A unit point transformed off its axis comes back onto it.
  GObj* origin = FreePoint(100, 100);
  GObj* unit = Build(kUnitPointXRow, {origin}, Distance(40));
  TransformParams offAxis;
  offAxis.dx = 10;
  offAxis.dy = 30;
  // The shift takes (140, 100) to (150, 130); the axis through the origin then pulls y back to
  // 100, leaving a distance of 50. The bounds are checked too, as they have to follow the
  // corrected position and not the raw one.
  Point_Transform(unit, unit, &offAxis, PointTransform_Translate);
  EXPECT_POINT_AT(unit, 150, 100);
  EXPECT_EQ(unit->bounds, (Rect16{150, 100, 150, 100}));
}

// Changes travel along a chain of segment, midpoint and copy. Dragging one end must reach the copy
// two steps on, and so must the loss of definition when both ends of the segment coincide.
TEST_F(PointKindsTest, MidpointsAndCopies) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(100, 50);
  GObj* segment = Segment(a, b);
  GObj* middle = Build(kMidpointRow, {segment});
  EXPECT_EQ(middle->genus, 11);
  EXPECT_POINT_AT(middle, 50, 25);
  // A midpoint has to be of a straight object.
  EXPECT_EQ(Build(kMidpointRow, {Circle(a, b)})->defined, 0);

  GObj* copy = Build(kPointCopyRow, {middle});
  EXPECT_POINT_AT(copy, 50, 25);
  Drag(b, 200, 0);
  EXPECT_POINT_AT(middle, 100, 0);
  EXPECT_POINT_AT(copy, 100, 0);
  Drag(b, 0, 0);  // the segment collapses
  EXPECT_EQ(copy->defined, 0);
  // A copy needs a point as its parent; a segment gives it no position to take.
  EXPECT_EQ(Build(kPointCopyRow, {segment})->defined, 0);
}

// Screen y grows downward, so a unit point above the origin has the smaller y: distance 40 from
// (100, 100) gives (100, 60). Later steps build on earlier drags, so their order matters.
TEST_F(PointKindsTest, UnitPointsKeepToTheirAxes) {
  GObj* origin = FreePoint(100, 100);
  GObj* x = Build(kUnitPointXRow, {origin}, Distance(40));
  GObj* y = Build(kUnitPointYRow, {origin}, Distance(40));
  EXPECT_EQ(x->genus, 35);
  EXPECT_POINT_AT(x, 140, 100);
  EXPECT_POINT_AT(y, 100, 60);
  // Tied to a first unit point above the origin, the second lies as far to
  // its right; tied to one on the right, as far above.
  EXPECT_POINT_AT(Build(kUnitPointTiedRow, {y}), 140, 100);
  GObj* tiedAbove = Build(kUnitPointTiedRow, {x});
  EXPECT_POINT_AT(tiedAbove, 100, 60);
  GObj* ownDistance = Build(kUnitPointTiedFreeRow, {x}, Distance(25));
  EXPECT_POINT_AT(ownDistance, 100, 75);

  // Dragged anywhere, a unit point goes back onto its direction, never
  // nearer to the origin than 0.1.
  Point_SetPosition(x, 50, 120, 1, nullptr, false);
  // The drop at x = 50 lies 50 on the wrong side of the origin, and y is ignored. The distance is
  // held at 0.1 instead of turning negative or zero, and is written back to the parameter block so
  // that a recompute gives the same place.
  EXPECT_POINT_AT(x, 100.1, 100);
  ParameterBlock block;
  ASSERT_TRUE(ReadParameterBlock(x, block));
  EXPECT_DOUBLE_EQ(ParameterBlock_Double(block, 0), 0.1);
  Point_SetPosition(x, 180, 90, 1, nullptr, false);
  EXPECT_POINT_AT(x, 180, 100);
  // Setting a position does not by itself promise that dependents have followed, so they are
  // recomputed here. The tied point then takes the new distance of 80, from y = 100 up to 20.
  RecomputeDependents(x);
  EXPECT_POINT_AT(tiedAbove, 100, 20);
  Point_SetPosition(ownDistance, 130, 50, 1, nullptr, false);
  EXPECT_POINT_AT(ownDistance, 100, 50);
  Point_SetPosition(y, 160, 30, 1, nullptr, false);
  EXPECT_POINT_AT(y, 100, 30);

  // Everything moves with the origin.
  Drag(origin, 0, 0);
  // The stored distances 80, 70 and 50 are kept and only the origin changes, so the expected
  // values are these distances measured from (0, 0).
  EXPECT_POINT_AT(x, 80, 0);
  EXPECT_POINT_AT(y, 0, -70);
  EXPECT_POINT_AT(tiedAbove, 0, -80);
  EXPECT_POINT_AT(ownDistance, 0, -50);
  // Unit points on an axis take their frame from the axis.
  EXPECT_EQ(Build(kUnitPointAxisRow, {Line(origin, x)})->defined, 0);
}

// The value reader below captures nothing, so the values it looks up are kept at namespace scope.
std::map<const GObj*, double> g_values;

// Each failing point is checked twice, for being undefined or for the reason PointAtValue_InRange
// gives, because the reasons tell apart a missing value, a value off the path's scale and a path
// without a point there.
TEST_F(PointKindsTest, PointsAtAValueOnAPath) {
  GObj* a = FreePoint(100, 100);
  GObj* segment = Segment(a, FreePoint(200, 100));
  GObj* circle = Circle(a, FreePoint(200, 100));
  GObj* stored = Build(kPointAtStoredValueRow, {segment}, Distance(0.25));
  EXPECT_EQ(stored->genus, 53);
  EXPECT_POINT_AT(stored, 125, 100);
  // A segment's scale runs from 0 to 1 and does not wrap, so 1.5 is refused, unlike 1.25 on the
  // circle.
  GObj* beyond = Build(kPointAtStoredValueRow, {segment}, Distance(1.5));
  EXPECT_EQ(beyond->defined, 0);
  EXPECT_EQ(PointAtValue_InRange(beyond), kReasonValueOutOfRange);
  // The circle's scale is whole turns, wrapped.
  GObj* turned = Build(kPointAtStoredValueRow, {circle}, Distance(1.25));
  EXPECT_NEAR(X(turned), 100, 1e-9);
  EXPECT_NEAR(Y(turned), 0, 1e-9);

  // A value parent is read through the value code's reader.
  GObj* value = FreePoint(0, 0);
  GObj* atValue = Build(kPointAtValueRow, {value, segment});
  EXPECT_EQ(atValue->defined, 0) << "no reader, no value";
  EXPECT_EQ(PointAtValue_InRange(atValue), kReasonValueNotReal);
  SetObjectValueReader([](const GObj* object, double& v) {
    const auto it = g_values.find(object);
    if (it == g_values.end()) return false;
    v = it->second;
    return true;
  });
  g_values[value] = 0.75;
  RecomputeObject(atValue, nullptr, false);
  EXPECT_POINT_AT(atValue, 175, 100);
  // The reader succeeds here, yet an infinite number is treated like no value at all, before the
  // range is looked at.
  g_values[value] = std::numeric_limits<double>::infinity();
  RecomputeObject(atValue, nullptr, false);
  EXPECT_EQ(atValue->defined, 0);
  EXPECT_EQ(PointAtValue_InRange(atValue), kReasonValueNotReal);
  g_values[value] = -1;
  RecomputeObject(atValue, nullptr, false);
  EXPECT_EQ(PointAtValue_InRange(atValue), kReasonValueOutOfRange);
  // Reader and values are both process-wide and the map is keyed by object addresses, so neither
  // may outlive this test's objects.
  SetObjectValueReader(nullptr);
  g_values.clear();

  // A path that has no point at an in-range value is not continuous there.
  GObj* square = Polygon({a, FreePoint(200, 100), FreePoint(200, 200)});
  GObj* onSquare = Build(kPointAtStoredValueRow, {square}, Distance(0.5));
  EXPECT_EQ(onSquare->defined, 1);
  // Puts all vertices on one spot without touching the polygon's defined flag. The path parent
  // thus still counts as defined while it has no length, and the half-way value is in range but
  // finds no point.
  for (uint16_t i = 0; i < PolygonOf(square)->vertexCount; ++i) PolygonOf(square)->vertices[i] = {1, 1};
  ++square->recomputeCount;
  RecomputeObject(onSquare, nullptr, false);
  EXPECT_EQ(onSquare->defined, 0);
  EXPECT_EQ(PointAtValue_InRange(onSquare), kReasonPathNotContinuous);
}

// A partner is the other end of the straight objects through the point, and is reported only while
// all that count name the same one. Objects are added, hidden and undefined step by step, so each
// expectation depends on the state built up before it.
TEST_F(PointKindsTest, TheSoleSegmentPartnerOfAFreePoint) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(100, 0);
  GObj* c = FreePoint(0, 100);
  EXPECT_EQ(Point_SoleSegmentPartner(a), nullptr);
  Segment(a, b);
  EXPECT_EQ(Point_SoleSegmentPartner(a), b);
  EXPECT_EQ(Point_SoleSegmentPartner(b), a);
  GObj* ray = Ray(b, a);
  EXPECT_EQ(Point_SoleSegmentPartner(a), b) << "two objects that agree";
  GObj* other = Line(a, c);
  EXPECT_EQ(Point_SoleSegmentPartner(a), nullptr) << "two that disagree";
  other->visibility = kObjectHiddenByUser;
  EXPECT_EQ(Point_SoleSegmentPartner(a), b) << "hidden objects do not count";
  EXPECT_EQ(Point_SoleSegmentPartner(b), a);
  GObj* bc = Segment(b, c);
  EXPECT_EQ(Point_SoleSegmentPartner(b), nullptr);
  bc->defined = 0;
  EXPECT_EQ(Point_SoleSegmentPartner(b), a) << "undefined objects do not count";
  ray->defined = 0;
  // The ray no longer counts either, but the first segment alone still names a.
  EXPECT_EQ(Point_SoleSegmentPartner(b), a);
  // Only free points have one.
  EXPECT_EQ(Point_SoleSegmentPartner(Build(kMidpointRow, {Segment(a, b)})), nullptr);
}

}  // namespace
}  // namespace vgp::testing
