// The moving-object set: the states the drag gives, construction order, what is left out, invalidation and recompute.

#include "VGPCore/interaction/drag/moving_set.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/graph/object_removal.h"
#include "drag_fixture.h"

namespace vgp::testing {
namespace {

using States = std::vector<int32_t>;
using Objects = std::vector<GObj*>;

class MovingSetTest : public DragTest {};

TEST_F(MovingSetTest, DraggedPointListsItsDependentsInConstructionOrderAndNothingElse) {
  GObj* a = Point(100, 100);
  GObj* c = Point(300, 300);
  GObj* b = Point(200, 100);
  GObj* unrelated = Segment(c, b);
  GObj* ab = Segment(a, b);
  GObj* m = Build(kMidpointRow, {ab});
  GObj* mc = Segment(m, c);
  FakeDragMoving({a});
  BuildMovingSet(false);
  // The midpoint's one parent moves, so it is driven; the segments have a
  // parent that stays.
  EXPECT_EQ(SetObjects(), (Objects{a, ab, m, mc}));
  EXPECT_EQ(StatesOf({a, ab, m, mc, b, c, unrelated}),
            (States{kMovedDirectly, kMovingDependent, kMovingDriven, kMovingDependent, 0, 0, 0}));
}

TEST_F(MovingSetTest, ObjectsWhoseParentsAllMoveAreDrivenAndPointsOnMovingPathsKeepTheirParameter) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  GObj* c = Point(150, 300);
  GObj* ab = Segment(a, b);
  GObj* circle = Circle(a, c);
  GObj* q = OnPath(circle, 0.25);
  GObj* onSegment = OnPath(ab, 0.5);
  FakeDragMoving({a, b, q});
  BuildMovingSet(false);
  // The segment's parents both move; the circle's point c does not; q is
  // dragged and also rides its moving circle; the point on the segment is
  // built with a free parameter, so it is never "driven".
  EXPECT_EQ(StatesOf({a, b, ab, circle, q, onSegment, c}),
            (States{kMovedDirectly, kMovedDirectly, kMovingDriven, kMovingDependent, kMovedFreeParameter,
                    kMovingDependent, 0}));
  EXPECT_EQ(SetObjects(), (Objects{a, b, ab, circle, q, onSegment}));
}

TEST_F(MovingSetTest, ALocusIsLeftOutWhileItsDriverOnlyMovesAlongAClosedPath) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  GObj* circle = Circle(a, b);
  GObj* driver = OnPath(circle, 0.25);
  GObj* traced = Segment(driver, Point(300, 300));
  GObj* onCircle = Build(42, {traced, circle, driver});
  GObj* ray = Ray(a, b);
  GObj* onRay = OnPath(ray, 0.5);
  GObj* tracedOnRay = Segment(onRay, Point(300, 300));
  GObj* alongRay = Build(42, {tracedOnRay, ray, onRay});
  ASSERT_TRUE(onCircle && alongRay);

  FakeDragMoving({driver});
  BuildMovingSet(false);
  EXPECT_EQ(SetObjects(), (Objects{driver, traced}));
  EXPECT_EQ(onCircle->motionState, 0);

  // On a ray the path has an open end, and the locus is recomputed.
  InvalidateMovingSet();
  FakeDragMoving({onRay});
  BuildMovingSet(false);
  EXPECT_EQ(SetObjects(), (Objects{onRay, tracedOnRay, alongRay}));

  // With two points moving there is no single moved point to judge by.
  InvalidateMovingSet();
  FakeDragMoving({driver, b});
  BuildMovingSet(false);
  EXPECT_NE(onCircle->motionState, 0);
}

TEST_F(MovingSetTest, NothingMovesWithoutADragInTheFrontSketch) {
  GObj* a = Point(100, 100);
  GObj* ab = Segment(a, Point(200, 200));
  FakeDragMoving({a});
  TheInteractiveDrag().active = false;
  BuildMovingSet(false);
  EXPECT_TRUE(SetObjects().empty());
  EXPECT_EQ(StatesOf({a, ab}), (States{0, 0}));

  // A drag of another sketch is not this sketch's.
  FakeDragMoving({a});
  TheInteractiveDrag().sketch = nullptr;
  BuildMovingSet(false);
  EXPECT_TRUE(SetObjects().empty());
}

TEST_F(MovingSetTest, OnlyNewTakesTheDragOnceForUndo) {
  GObj* a = Point(100, 100);
  FakeDragMoving({a});
  BuildMovingSet(true);
  EXPECT_EQ(a->motionState, kMovedDirectly);
  EXPECT_FALSE(TheInteractiveDrag().recordsChanged);
  BuildMovingSet(true);  // the drag is no longer new
  EXPECT_EQ(a->motionState, 0);
  BuildMovingSet(false);  // a full build still takes it
  EXPECT_EQ(a->motionState, kMovedDirectly);
}

TEST_F(MovingSetTest, InvalidationClearsTheStatesAndAStructureChangeForcesARebuild) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  GObj* ab = Segment(a, b);
  FakeDragMoving({a});
  EnsureMovingSet();
  EXPECT_EQ(SetObjects(), (Objects{a, ab}));
  InvalidateMovingSet();
  EXPECT_TRUE(SetObjects().empty());
  EXPECT_EQ(StatesOf({a, ab}), (States{0, 0}));

  EnsureMovingSet();
  const int32_t built = sketch_->movingSet.structureCounter;
  GObj* m = Build(kMidpointRow, {ab});
  ASSERT_NE(sketch_->structureCounter, built);
  EnsureMovingSet();
  EXPECT_EQ(SetObjects(), (Objects{a, ab, m}));

  // An object removed after the build must not be touched when the set is
  // given up: the states are cleared through the sketch instead.
  DestroyObject(m, true, true);
  InvalidateMovingSet();
  EXPECT_EQ(StatesOf({a, ab}), (States{0, 0}));
}

TEST_F(MovingSetTest, RecomputeVisitsTheSetOnlyAndMakesBothAreasDirty) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  GObj* ab = Segment(a, b);
  GObj* m = Build(kMidpointRow, {ab});
  GObj* far = Point(500, 500);
  GObj* farMid = Build(kMidpointRow, {Segment(far, b)});
  FakeDragMoving({a});
  EnsureMovingSet();
  const int32_t farCount = farMid->recomputeCount;
  Point_SetPosition(a, 140, 180, 1, nullptr, false);
  sketch_->dirtyRect = kEmptyRect16;
  RecomputeMovingSet();
  EXPECT_DOUBLE_EQ(X(m), 170);
  EXPECT_DOUBLE_EQ(Y(m), 140);
  EXPECT_EQ(farMid->recomputeCount, farCount);
  // The midpoint's old place (150, 100) and its new one are both dirty.
  EXPECT_LE(sketch_->dirtyRect.top, 100);
  EXPECT_GE(sketch_->dirtyRect.bottom, 140);
  EXPECT_LE(sketch_->dirtyRect.left, 150);
  EXPECT_GE(sketch_->dirtyRect.right, 170);
}

TEST_F(MovingSetTest, RecordMotionUndoReadsTheSetThroughTheInstalledRoutines) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  Segment(a, b);
  InstallMovingSetRoutines();
  FakeDragMoving({a});
  const size_t depth = UndoDepth();
  ASSERT_EQ(RecordMotionUndo(UndoDescription{}, nullptr), 0);
  EXPECT_EQ(UndoDepth(), depth + 1);
  // Recording took the drag in as new and gave the set up again afterwards.
  EXPECT_FALSE(TheInteractiveDrag().recordsChanged);
  EXPECT_EQ(a->motionState, 0);
  EXPECT_TRUE(SetObjects().empty());
}

}  // namespace
}  // namespace vgp::testing
