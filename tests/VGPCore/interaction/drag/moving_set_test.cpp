// The moving-object set: the states the drag gives, construction order, what is left out, invalidation and recompute.

#include "VGPCore/interaction/drag/moving_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/sketch/construction_order.h"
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

// A set built while nothing moves gave no state away: given up after an
// edit (a paste, a deletion), it takes none back from the sketch, and what
// the edit made moves on the next build as any object would.
TEST_F(MovingSetTest, ASetOfNothingMovingIsGivenUpAfterEditsAndTheNextBuildSeesThem) {
  GObj* a = Point(100, 100);
  GObj* ab = Segment(a, Point(200, 100));
  EnsureMovingSet();
  EXPECT_TRUE(SetObjects().empty());
  EXPECT_EQ(sketch_->movingSet.coversStates, 1);
  GObj* m = Build(kMidpointRow, {ab});
  GObj* gone = Point(300, 300);
  DestroyObject(gone, true, true);
  InvalidateMovingSet();
  EXPECT_EQ(StatesOf({a, ab, m}), (States{0, 0, 0}));

  FakeDragMoving({a});
  EnsureMovingSet();
  EXPECT_EQ(SetObjects(), (Objects{a, ab, m}));
  EXPECT_EQ(m->motionState, kMovingDriven);
  InvalidateMovingSet();
  EXPECT_EQ(StatesOf({a, ab, m}), (States{0, 0, 0}));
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

// Every section of the newest undo record: its type, its length and its bytes.
std::vector<uint8_t> NewestRecordBytes(Sketch* sketch) {
  std::vector<uint8_t> bytes;
  if (!sketch->undoHead) return bytes;
  for (uint8_t* s = FirstSection(sketch->undoHead);; s = NextSection(s)) {
    uint8_t type = 0;
    size_t length = 0;
    uint8_t* data = nullptr;
    ReadSectionHeader(s, type, length, data);
    bytes.push_back(type);
    for (size_t shift = 0; shift < 64; shift += 8) bytes.push_back(static_cast<uint8_t>(length >> shift));
    if (type == kUndoEndMarker) break;
    bytes.insert(bytes.end(), data, data + length);
  }
  return bytes;
}

class MovingSetWaysTest : public MovingSetTest {
 protected:
  void TearDown() override {
    SetMovingSetBuildMode(BuildMode::kAuto);
    MovingSetTest::TearDown();
  }

  // What a drag of the objects leaves: the set, every object's state in
  // construction order, and the undo record of the drag's start.
  struct Outcome {
    Objects set;
    States states;
    std::vector<uint8_t> record;
    bool operator==(const Outcome&) const = default;
  };
  Outcome DragOutcome(const Objects& moved, BuildMode mode) {
    SetMovingSetBuildMode(mode);
    MovingSetRoutines routines;
    routines.buildForNew = [] { BuildMovingSet(true); };
    routines.invalidate = &InvalidateMovingSet;
    // The walk's way: the record looks for the states over the whole sketch.
    if (mode == BuildMode::kDescendants) {
      InstallMovingSetRoutines();
    } else {
      SetMovingSetRoutines(routines);
    }
    Outcome outcome;
    FakeDrag(moved);
    EXPECT_EQ(RecordMotionUndo(UndoDescription{}, nullptr), 0);
    outcome.record = NewestRecordBytes(sketch_);
    FakeDrag(moved);
    BuildMovingSet(false);
    outcome.set = SetObjects();
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) outcome.states.push_back(o->motionState);
    InvalidateMovingSet();
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) EXPECT_EQ(o->motionState, 0);
    return outcome;
  }
  void FakeDrag(const Objects& moved) {
    InteractiveDrag& drag = TheInteractiveDrag();
    drag.records.reset(new DragRecords);
    for (GObj* o : moved) {
      DragRecord record;
      record.object = o;
      record.flags = 0x3e;
      drag.records->records.push_back(record);
    }
    drag.records->records.push_back({});
    drag.records->affected.push_back({});
    drag.active = true;
    drag.recordsChanged = true;
    drag.sketch = sketch_;
  }
};

// Random constructions of points, straight objects, circles, midpoints,
// perpendiculars and points on paths, grown and reordered between drags:
// the set built from the dragged objects' descendants, the states and the
// undo record that reads the set are those of the walk over the whole sketch.
TEST_F(MovingSetWaysTest, TheDescendantsGiveWhatTheWalkGivesOverRandomConstructions) {
  std::mt19937 random(82);
  const auto pick = [&](const Objects& from) { return PickFrom(random, from); };
  RandomObjects made;
  Objects& points = made.points;
  Objects& straights = made.straights;
  for (int i = 0; i < 4; ++i) points.push_back(Point(100 + 37 * i, 80 + 53 * (i % 3)));
  size_t dragsWithDependents = 0;
  for (int round = 0; round < 60; ++round) {
    for (int n = 0; n < 6; ++n) {
      const uint32_t choice = random() % 8;
      switch (choice) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
          MakeRandomObject(random, made, choice);
          break;
        case 6: {
          // A free point without children goes to the front: an order the
          // construction indexes no longer follow.
          GObj* p = pick(points);
          if (p->constraint != kFreeRow || PointerList_Count(p->children) != 0 || p == sketch_->firstObject) break;
          UnlinkFromOrder(sketch_, p);
          LinkIntoOrderAfter(sketch_, p, sketch_->firstObject);
          break;
        }
        default: {
          // An object without children leaves: a gap in the indexes.
          GObj* leaf = pick(points);
          if (PointerList_Count(leaf->children) != 0 || points.size() < 6) break;
          std::erase(points, leaf);
          DestroyObject(leaf, true, true);
          break;
        }
      }
    }
    Objects moved{pick(points)};
    if (round % 3 == 0) moved.push_back(pick(points));
    if (round % 5 == 0 && !straights.empty()) moved.push_back(pick(straights));
    const Outcome walked = DragOutcome(moved, BuildMode::kWalk);
    const Outcome collected = DragOutcome(moved, BuildMode::kDescendants);
    EXPECT_EQ(collected.set, walked.set) << "round " << round;
    EXPECT_EQ(collected.states, walked.states) << "round " << round;
    EXPECT_EQ(collected.record, walked.record) << "round " << round;
    if (walked.set.size() > moved.size()) ++dragsWithDependents;
  }
  // The constructions were not trivial: most drags moved dependents too.
  EXPECT_GT(dragsWithDependents, 30u);
}

// Marking ahead of a drag, for drawing before it begins: over random
// constructions (a box-like mix of points, straights, circles, midpoints and
// points on paths), the objects marked and their states are those a build
// for the same drag gives, by either way, and putting the changed states
// back leaves every object as it was, a state that was not 0 among them.
TEST_F(MovingSetWaysTest, MarkingAheadOfADragGivesWhatItsBuildGivesAndPutsEveryStateBack) {
  std::mt19937 random(57);
  RandomObjects made;
  for (int i = 0; i < 4; ++i) made.points.push_back(Point(90 + 41 * i, 70 + 47 * (i % 3)));
  size_t marksWithDependents = 0;
  for (int round = 0; round < 40; ++round) {
    for (int n = 0; n < 5; ++n) MakeRandomObject(random, made, random() % 6);
    Objects moved{PickFrom(random, made.points)};
    if (round % 3 == 0) moved.push_back(PickFrom(random, made.points));
    if (round % 4 == 0 && !made.straights.empty()) moved.push_back(PickFrom(random, made.straights));
    const BuildMode mode = round % 2 == 0 ? BuildMode::kWalk : BuildMode::kDescendants;
    const Outcome built = DragOutcome(moved, mode);
    // An object left with a state of its own (a stepped parameter keeps it
    // between drags) must get it back; one without children, so that it
    // moves nothing of the drag's.
    GObj* kept = PickFrom(random, made.points);
    const bool keepsOne = round % 5 == 0 && PointerList_Count(kept->children) == 0 &&
                          std::find(built.set.begin(), built.set.end(), kept) == built.set.end();
    if (keepsOne) kept->motionState = kSteppedParameter;
    States before;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) before.push_back(o->motionState);

    SetMovingSetBuildMode(mode);
    FakeDrag(moved);
    TheInteractiveDrag().active = false;
    Objects marked;
    std::vector<MotionStateWas> changed;
    ASSERT_TRUE(MarkMovingSetOf(*TheInteractiveDrag().records, marked, changed));
    EXPECT_EQ(marked, built.set) << "round " << round;
    if (!keepsOne) {
      States states;
      for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) states.push_back(o->motionState);
      EXPECT_EQ(states, built.states) << "round " << round;
    }
    for (auto it = changed.rbegin(); it != changed.rend(); ++it) it->object->motionState = it->state;
    States after;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) after.push_back(o->motionState);
    EXPECT_EQ(after, before) << "round " << round;
    // Nothing of a set was made.
    EXPECT_EQ(sketch_->movingSet.count, 0) << "round " << round;
    if (keepsOne) kept->motionState = kNotMoving;
    if (marked.size() > moved.size()) ++marksWithDependents;
  }
  EXPECT_GT(marksWithDependents, 15u);
}

TEST_F(MovingSetWaysTest, ASmallSetIsBuiltFromTheDescendantsAndTheRecordReadsIt) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  GObj* ab = Segment(a, b);
  GObj* m = Build(kMidpointRow, {ab});
  for (int i = 0; i < 40; ++i) Segment(Point(10 + i, 300), Point(20 + i, 350));
  InstallMovingSetRoutines();
  FakeDragMoving({a});
  BuildMovingSet(false);
  EXPECT_EQ(SetObjects(), (Objects{a, ab, m}));
  EXPECT_TRUE(sketch_->movingSet.coversStates);
  // The record is written from the set: the dragged point alone, with its
  // geometry, and the set given up afterwards.
  FakeDragMoving({a});
  ASSERT_EQ(RecordMotionUndo(UndoDescription{}, nullptr), 0);
  uint8_t type = 0;
  size_t length = 0;
  uint8_t* data = nullptr;
  ReadSectionHeader(FirstSection(sketch_->undoHead), type, length, data);
  EXPECT_EQ(type, kUndoMovedAlso);
  ASSERT_EQ(length, sizeof(GObj*));
  GObj* listed = nullptr;
  std::memcpy(&listed, data, sizeof(listed));
  EXPECT_EQ(listed, a);
  EXPECT_EQ(a->motionState, 0);
  EXPECT_FALSE(sketch_->movingSet.coversStates);
}

}  // namespace
}  // namespace vgp::testing
