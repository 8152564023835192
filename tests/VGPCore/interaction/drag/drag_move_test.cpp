// The interactive drag move: moving, rotating and dilating on the sketch tick, snapping, the last position and undo.

#include "VGPCore/interaction/drag/drag_move.h"

#include <gtest/gtest.h>

#include <cmath>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/interaction/drag/axis_handle.h"
#include "VGPCore/interaction/drag/box_snap.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "drag_fixture.h"

namespace vgp::testing {
namespace {

// Begin and Tick stand in for the pointer code, so a test sets the order itself: select, Begin,
// SetDragCurrentPosition, Tick, EndDragMove. A test that stops while a drag is under way relies on
// the base TearDown, which ends the drag before the sketch goes.
class DragMoveTest : public DragTest {
 protected:
  // Starts a drag of the selection, pressed at the point.
  bool Begin(GObj* pressed, int16_t x, int16_t y, int32_t mode = kDragTranslate) {
    // What moves comes from the current selection, so the selection must be made before this call.
    // The pressed object is handed on as the grabbed one and adds nothing to the chain.
    GObj* chain = SelectionToChain(nullptr);
    DragRecordsPtr records = BuildDragRecords(mode, chain);
    if (!records) return false;
    // The records are moved into the drag, so each start needs a freshly built set. An answer
    // other than 1 counts as a refused start.
    return BeginDragMove(pressed, nullptr, std::move(records), SketchPoint{x, y}, UndoDescription{}) == 1;
  }
  void Tick() { SketchTick(&sketch_->ticker); }
};

TEST_F(DragMoveTest, APointDraggedOnTheTickCarriesItsDependentsAndUndoPutsEverythingBack) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  GObj* c = Point(300, 300);
  GObj* ab = Segment(a, b);
  GObj* m = Build(kMidpointRow, {ab});
  GObj* mc = Segment(m, c);
  // Kept from before the press, to show that the drag changes the segment's box and that undo
  // brings back exactly this one.
  const Rect16 segmentBefore = ab->bounds;
  Select({a});
  const size_t depth = UndoDepth();
  ASSERT_TRUE(Begin(a, 100, 100));
  EXPECT_TRUE(IsDragMoveActive());
  EXPECT_EQ(UndoDepth(), depth + 1);  // recorded before anything moved
  EXPECT_TRUE(sketch_->ticker.task.active);

  SetDragCurrentPosition(130, 140, false);
  EXPECT_DOUBLE_EQ(X(a), 100);  // nothing moves before the tick
  Tick();
  // The pointer went (30, 40) from the press, and so does a. The midpoint with b at (200, 100) is
  // then ((130 + 200) / 2, (140 + 100) / 2) = (165, 120).
  EXPECT_DOUBLE_EQ(X(a), 130);
  EXPECT_DOUBLE_EQ(Y(a), 140);
  EXPECT_DOUBLE_EQ(X(m), 165);
  EXPECT_DOUBLE_EQ(Y(m), 120);
  EXPECT_NE(ab->bounds, segmentBefore);

  // Each step goes from the start: a second position is not added to the first.
  SetDragCurrentPosition(90, 110, false);
  Tick();
  // The offset from the press is now (-10, 10), which gives (90, 110). Added to the first step it
  // would have given (120, 150).
  EXPECT_DOUBLE_EQ(X(a), 90);
  EXPECT_DOUBLE_EQ(Y(a), 110);

  // Released before a tick: the last position still counts.
  SetDragCurrentPosition(60, 80, false);
  // No tick runs between the last position and this call, so the end of the drag must apply the
  // position itself. The midpoint follows: (60 + 200) / 2 = 130 and (80 + 100) / 2 = 90.
  EndDragMove();
  EXPECT_FALSE(IsDragMoveActive());
  EXPECT_DOUBLE_EQ(X(a), 60);
  EXPECT_DOUBLE_EQ(Y(a), 80);
  EXPECT_DOUBLE_EQ(X(m), 130);
  EXPECT_DOUBLE_EQ(Y(m), 90);
  // The drag marks objects through their motion state, and its end must clear that mark on the
  // dragged point and on everything built on it.
  EXPECT_EQ(StatesOf({a, ab, m, mc}), (std::vector<int32_t>{0, 0, 0, 0}));

  // Undo goes back to where a stood before the press, not to one of the positions in between. Redo
  // then lands on the final position, (60, 80).
  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_DOUBLE_EQ(X(a), 100);
  EXPECT_DOUBLE_EQ(Y(a), 100);
  EXPECT_DOUBLE_EQ(X(m), 150);
  EXPECT_DOUBLE_EQ(Y(m), 100);
  EXPECT_EQ(ab->bounds, segmentBefore);
  ASSERT_EQ(UndoRedoRepeatedly(kUndoCommandRedo), 0);
  EXPECT_DOUBLE_EQ(X(a), 60);
  EXPECT_DOUBLE_EQ(X(m), 130);
}

TEST_F(DragMoveTest, DraggingASegmentMovesBothEndsAndUndoRestoresThem) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 150);
  GObj* ab = Segment(a, b);
  Select({ab});
  ASSERT_TRUE(Begin(ab, 150, 125));
  // The pointer goes (10, -20) from the press, and both ends take that same offset although only
  // the segment is selected: (100, 100) becomes (110, 80) and (200, 150) becomes (210, 130).
  SetDragCurrentPosition(160, 105, false);
  Tick();
  EndDragMove();
  EXPECT_DOUBLE_EQ(X(a), 110);
  EXPECT_DOUBLE_EQ(Y(a), 80);
  EXPECT_DOUBLE_EQ(X(b), 210);
  EXPECT_DOUBLE_EQ(Y(b), 130);
  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_DOUBLE_EQ(X(a), 100);
  EXPECT_DOUBLE_EQ(Y(b), 150);
}

TEST_F(DragMoveTest, ADraggedMeasurementMovesItsCaptionAndLeavesItsPointsWhereTheyAre) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  GObj* distance = Build(44, {a, b});
  ASSERT_NE(distance, nullptr);
  // Its caption box, where a layout would have put it.
  distance->bounds = Rect16{300, 50, 380, 70};
  const Rect16 before = distance->bounds;
  Select({distance});
  ASSERT_TRUE(Begin(distance, before.left + 1, before.top + 1));
  // The press was one unit inside the corner, at (301, 51), and the pointer goes to (331, 31). The
  // box therefore moves by (30, -20), not to the pointer itself, and keeps its width of 80.
  SetDragCurrentPosition(before.left + 31, before.top - 19, false);
  Tick();
  // Has to be read while the drag is under way, as a finished drag sets motion states back to 0.
  EXPECT_EQ(distance->motionState, 4);  // a box moved directly: its dependents need no recompute
  EndDragMove();
  EXPECT_EQ(distance->bounds.left, before.left + 30);
  EXPECT_EQ(distance->bounds.top, before.top - 20);
  EXPECT_EQ(distance->bounds.right - distance->bounds.left, before.right - before.left);
  EXPECT_DOUBLE_EQ(X(a), 100);
  EXPECT_DOUBLE_EQ(X(b), 200);
  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_EQ(distance->bounds, before);
}

TEST_F(DragMoveTest, RotateAndDilateArrowsTurnAndScaleAboutTheCentre) {
  GObj* centre = Point(400, 300);
  GObj* p = Point(500, 400);
  // Rotating and dilating take the marked centre as their fixed point, so it must be marked before
  // those cases start.
  ASSERT_TRUE(Marks_Set(0, centre, nullptr, false));
  struct Case {
    int32_t tool;
    int32_t mode;
    double toX, toY;  // the pointer, pressed at (500, 300)
    double x, y;      // where p ends
  };
  // About the centre (400, 300), p lies at (100, 100) and the press at (100, 0). Turning the press
  // to (0, 100) takes p to (-100, 100), which is (300, 400). Pulling it out to (200, 0) doubles p
  // to (200, 200), which is (600, 500). The last case ignores the centre and adds (100, 0).
  const Case cases[] = {
      {kRotateArrowTool, kDragRotate, 400, 400, 300, 400},  // a quarter turn
      {kDilateArrowTool, kDragDilate, 600, 300, 600, 500},  // twice as far
      {kMoveArrowTool, kDragTranslate, 600, 300, 600, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    ASSERT_TRUE(SelectTool(c.tool));
    Select({p});
    ASSERT_TRUE(Begin(p, 500, 300, c.mode));
    SetDragCurrentPosition(c.toX, c.toY, false);
    Tick();
    EndDragMove();
    EXPECT_NEAR(X(p), c.x, 1e-9);
    EXPECT_NEAR(Y(p), c.y, 1e-9);
    // Each case expects p to start at (500, 400), so the drag is taken back before the next one.
    ASSERT_EQ(UndoRedoRepeatedly(0), 0);
    EXPECT_DOUBLE_EQ(X(p), 500);
    EXPECT_DOUBLE_EQ(Y(p), 400);
  }
}

TEST_F(DragMoveTest, DraggingATurnedImageMovesItsSourceSoThatTheImageFollowsThePointer) {
  GObj* source = Point(200, 100);
  GObj* centre = Point(100, 100);
  TransformBlock quarter;
  // Sine 1 and cosine 0 turn (x, y) to (-y, x). The source lies at (100, 0) from the centre, so
  // its image lies at (0, 100), which is (100, 200).
  quarter.angle.sin = 1;
  quarter.angle.cos = 0;
  ListHandle block = 0;
  ASSERT_TRUE(TransformBlock_MakeList(15, quarter, &block));
  GObj* image = Build(kFixedRotationRow, {source, centre}, block);
  ASSERT_EQ(image->defined, 1);
  ASSERT_NEAR(X(image), 100, 1e-9);
  ASSERT_NEAR(Y(image), 200, 1e-9);

  DragRecordsPtr records = BuildDragRecords(kDragTranslate, Chain({image}));
  ASSERT_TRUE(records);
  // The image leads and is recomputed; its source hangs on it and moves
  // through the inverse of the turn.
  ASSERT_EQ(records->records.size(), 3u);
  EXPECT_EQ(records->records[0].object, image);
  EXPECT_EQ(records->records[0].reference, -1);
  EXPECT_FALSE(DragRecordMovesObject(records->records[0]));
  EXPECT_EQ(records->records[1].object, source);
  // The reference is the index of the record this one hangs on, here the image's at 0; the leading
  // record has none and holds -1.
  EXPECT_EQ(records->records[1].reference, 0);
  EXPECT_EQ(records->records[1].groupsDiffer, 1);
  EXPECT_TRUE(DragRecordMovesObject(records->records[1]));

  ASSERT_EQ(BeginDragMove(image, nullptr, std::move(records), SketchPoint{100, 200}, UndoDescription{}), 1);
  SetDragCurrentPosition(130, 210, false);
  Tick();
  EndDragMove();
  EXPECT_NEAR(X(image), 130, 1e-9);
  EXPECT_NEAR(Y(image), 210, 1e-9);
  // The image ends at (30, 110) from the centre. The inverse turn takes (x, y) to (y, -x), so the
  // source must lie at (110, -30), which is (210, 70).
  EXPECT_NEAR(X(source), 210, 1e-9);
  EXPECT_NEAR(Y(source), 70, 1e-9);
  EXPECT_DOUBLE_EQ(X(centre), 100);
  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_DOUBLE_EQ(X(source), 200);
  EXPECT_NEAR(Y(image), 200, 1e-9);
}

TEST_F(DragMoveTest, DirectionSnapTurnsAFreeEndToAMultipleOf15DegreesAboutItsPartner) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  Segment(a, b);
  Select({a});
  ASSERT_TRUE(Begin(a, 100, 100));
  // From the partner at (200, 100) the pointer lies at (-90, 50), about 151 degrees, so the
  // nearest multiple of 15 is 150. The snap changes the direction and keeps the distance, about
  // 103.
  SetDragCurrentPosition(110, 150, true);
  Tick();
  const double dx = X(a) - 200;
  const double dy = Y(a) - 100;
  const double degrees = std::atan2(dy, dx) * 180 / 3.14159265358979323846;
  // std::remainder rounds to the nearest multiple, so an angle a hair below one gives a tiny
  // negative number, where fmod would give nearly 15.
  EXPECT_NEAR(std::remainder(degrees, 15.0), 0.0, 1e-9);
  EXPECT_NEAR(std::hypot(dx, dy), std::hypot(-90.0, 50.0), 1e-9);
  // Without the flag the point goes where the pointer is.
  SetDragCurrentPosition(110, 150, false);
  Tick();
  EXPECT_DOUBLE_EQ(X(a), 110);
  EXPECT_DOUBLE_EQ(Y(a), 150);
}

TEST_F(DragMoveTest, ARefusedStartLeavesNoDragBehind) {
  GObj* a = Point(100, 100);
  Select({a});
  DragRecordsPtr records = BuildDragRecords(kDragTranslate, SelectionToChain(nullptr));
  ASSERT_TRUE(records);
  const size_t depth = UndoDepth();
  // A point is no axis: its "unit handle" is missed.
  EXPECT_EQ(BeginDragMove(a, a, std::move(records), SketchPoint{100, 100}, UndoDescription{}), 0);
  EXPECT_FALSE(IsDragMoveActive());
  EXPECT_EQ(UndoDepth(), depth);
  // Without records there is nothing to move, and the start must be refused in the same way, with
  // no drag left active.
  EXPECT_EQ(BeginDragMove(a, nullptr, nullptr, SketchPoint{100, 100}, UndoDescription{}), 0);
  EXPECT_FALSE(IsDragMoveActive());
  // With no drag under way, neither a new position nor a step may move the point.
  SetDragCurrentPosition(5, 5, false);
  ApplyDragStep();
  EXPECT_DOUBLE_EQ(X(a), 100);
}

TEST_F(DragMoveTest, DraggingAnAxisByANumberKeepsThatNumberUnderThePointer) {
  SetDefaultViewMetrics();  // the tick spacing that places the numbers
  GObj* origin = Point(100, 200);
  GObj* unit = Build(kUnitPointXRow, {origin}, MakeParameterBlockList(MakeSingleParameterBlock(30), 2));
  AxisParameters horizontal{1, 0};
  uint16_t flags = 0;
  GObj* axis = CreateConstrainedObject(0, ConstraintRow{kAxisByUnitPointRow}, List({origin, unit}), &horizontal, 0,
                                       true, false, &flags);
  ASSERT_NE(axis, nullptr);
  RecomputeObject(axis, nullptr, false);
  ASSERT_EQ(axis->defined, 1);
  ASSERT_DOUBLE_EQ(AxisOf(axis)->scale, 30);
  double value = 0;
  double offset = 0;
  ASSERT_TRUE(AxisHandleHit(axis, {220, 205}, value, offset));
  // The grabbed number must not be zero: scale times zero stays at the origin whatever the scale,
  // so no scale could bring it under the pointer.
  ASSERT_GT(value, 0);

  // The unit point is what gets dragged, as its distance from the origin gives the axis its scale;
  // the axis is passed to the start as the handle.
  DragRecordsPtr records = BuildDragRecords(kDragTranslate, Chain({unit}));
  ASSERT_TRUE(records);
  ASSERT_EQ(BeginDragMove(unit, axis, std::move(records), SketchPoint{220, 205}, UndoDescription{}), 1);
  SetDragCurrentPosition(280, 190, false);
  DragMoveTo(false);
  Tick();
  EndDragMove();
  // The grabbed number was 120 pixels from the origin and is now 180.
  EXPECT_NEAR(AxisOf(axis)->scale * value, 30 * value + 60, 1e-9);
  // The pointer also went 15 up, but the unit point must stay on its horizontal axis.
  EXPECT_DOUBLE_EQ(Y(unit), 200);

  // The origin's number cannot scale the axis: no drag starts there.
  DragRecordsPtr again = BuildDragRecords(kDragTranslate, Chain({unit}));
  ASSERT_TRUE(again);
  EXPECT_EQ(BeginDragMove(unit, axis, std::move(again), SketchPoint{101, 205}, UndoDescription{}), 0);
  EXPECT_FALSE(IsDragMoveActive());
}

TEST(BoxSnap, ABoxWithinFourUnitsAbutsItsNeighbourAndLinesUp) {
  struct Case {
    const char* name;
    Rect16 partner;
    bool snaps;
    int32_t dx, dy;
  };
  const Rect16 dragged{100, 100, 160, 115};
  // The boxes end one unit apart: the top at 100 goes to 98 under a bottom at 97. Across the other
  // direction the closer pair of edges is lined up; in the last case the tops are 10 apart and the
  // bottoms 1, so dy is 1.
  const Case cases[] = {
      {"just below a box above", {100, 50, 160, 97}, true, 0, -2},
      {"below, left edges 3 apart", {103, 50, 170, 97}, true, 3, -2},
      {"ten units below", {100, 50, 160, 90}, false, 0, 0},
      {"right of a box on the left", {30, 102, 97, 117}, true, -2, 2},
      {"left of a box on the right, bottoms closer", {163, 90, 220, 116}, true, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SnapBox candidates[] = {{{-500, -500, -400, -400}, 0, true}, {c.partner, 0, true}};
    // Preset to a value no case expects, so the case that does not snap also shows that both
    // offsets are written as zero.
    int32_t dx = 99;
    int32_t dy = 99;
    EXPECT_EQ(BoxSnapOffset({dragged, 0, true}, candidates, 2, dx, dy), c.snaps);
    EXPECT_EQ(dx, c.dx);
    EXPECT_EQ(dy, c.dy);
  }
  // A hidden or undefined neighbour is no partner.
  const SnapBox hidden[] = {{{100, 50, 160, 97}, 0, false}};
  int32_t dx = 0;
  int32_t dy = 0;
  // The box is the one that snaps in the first case, so the flag alone decides here.
  EXPECT_FALSE(BoxSnapOffset({dragged, 0, true}, hidden, 1, dx, dy));
}

TEST(BoxSnap, TheOffsetNamesThePartnerAndWhetherTheBoxesEndUpSideBySide) {
  struct Case {
    const char* name;
    Rect16 partner;
    bool sideBySide;
  };
  const Rect16 dragged{100, 100, 160, 115};
  const Case cases[] = {
      {"below a box above", {100, 50, 160, 97}, false},
      {"right of a box on the left", {30, 102, 97, 117}, true},
      {"left of a box on the right", {163, 90, 220, 116}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The partner sits between a box too far away and a hidden one, so its index, 1, cannot come
    // from taking the first or the last candidate.
    const SnapBox candidates[] = {{{-500, -500, -400, -400}, 0, true}, {c.partner, 0, true}, {{0, 0, 1, 1}, 0, false}};
    int32_t dx = 0;
    int32_t dy = 0;
    size_t partner = 99;
    // Starts as the opposite of what is expected, so a result that was never written fails the
    // test.
    bool sideBySide = !c.sideBySide;
    ASSERT_TRUE(BoxSnapOffset({dragged, 0, true}, candidates, 3, dx, dy, &partner, &sideBySide));
    EXPECT_EQ(partner, 1u);
    EXPECT_EQ(sideBySide, c.sideBySide);
  }
}

// Chains dragged by their root on the tick: every object of the chain ends
// bit for bit where the plain recompute of everything built on the root puts
// it, tick after tick.
class DragChainTest : public DragMoveTest {
 protected:
  enum class Links { kMidpoints, kPerpendiculars, kMixed };

  // The root and the chain built on it, in construction order.
  std::vector<GObj*> BuildChain(Links links, int count) {
    // The root comes first, and callers rely on finding it at index 0. The far points are left out
    // of the chain, as they do not depend on the root and stay put.
    std::vector<GObj*> chain{Point(400, 300)};
    GObj* last = chain[0];
    GObj* straight = nullptr;
    for (int i = 0; i < count; ++i) {
      const double angle = 0.7 * i;
      GObj* far = Point(400 + 200 * std::cos(angle), 300 + 150 * std::sin(angle));
      const int kind = links == Links::kMidpoints ? 0 : links == Links::kPerpendiculars ? 1 : i % 3;
      // The first round makes a segment for every kind of links, since a perpendicular or a point
      // on a path needs a straight object to build on. A chain of perpendiculars with count 1 is
      // thus the same as one of midpoints.
      if (kind == 0 || !straight) {
        GObj* segment = Segment(last, far);
        last = Build(kMidpointRow, {segment});
        chain.insert(chain.end(), {segment, last});
        straight = segment;
      } else if (kind == 1) {
        straight = Build(5, {far, straight});
        chain.push_back(straight);
      } else {
        // A point riding on the last straight object, and a circle through it.
        GObj* on = OnPath(straight, 0.4);
        GObj* circle = Circle(last, on);
        // Mixed links go round in threes, so a count of 12 gives the root, four segments with
        // midpoints, four perpendiculars and four points with circles: 21 objects.
        chain.insert(chain.end(), {on, circle});
        last = on;
      }
    }
    return chain;
  }

  // Every object's geometry record, defined flag and bounds, as bytes.
  static std::vector<uint8_t> Geometry(const std::vector<GObj*>& objects) {
    std::vector<uint8_t> bytes;
    for (GObj* o : objects) {
      const ClassDescriptor* kind = KindDescriptorOf(o);
      // The transfer runs twice: the first pass reports the length, the second fills a buffer of
      // that size. An object whose kind has no transfer, or whose measuring fails, still adds its
      // bounds and defined flag.
      GeometryTransfer measure{GeometryTransferMode::kMeasure, nullptr, 0, 0};
      if (kind && kind->transferGeometry && kind->transferGeometry(o, measure) == 0) {
        std::vector<uint8_t> record(measure.length);
        GeometryTransfer store{GeometryTransferMode::kStore, record.data(), record.size(), 0};
        kind->transferGeometry(o, store);
        bytes.insert(bytes.end(), record.begin(), record.end());
      }
      const auto* raw = reinterpret_cast<const uint8_t*>(&o->bounds);
      bytes.insert(bytes.end(), raw, raw + sizeof(o->bounds));
      bytes.push_back(static_cast<uint8_t>(o->defined));
    }
    return bytes;
  }
};

TEST_F(DragChainTest, AChainDraggedOnTheTickEndsWhereThePlainRecomputePutsIt) {
  // Offsets from the root's start at (400, 300), not from one another: the second puts it at (383,
  // 340), the third at (520, 225).
  const SketchPoint steps[] = {{3, 1}, {-17, 40}, {120, -75}, {-260, 9}, {1, 1}};
  for (Links links : {Links::kMidpoints, Links::kPerpendiculars, Links::kMixed}) {
    for (int count : {1, 12, 90}) {
      const std::vector<GObj*> chain = BuildChain(links, count);
      GObj* root = chain[0];
      // What the plain recompute gives at each position.
      std::vector<std::vector<uint8_t>> expected;
      for (const SketchPoint& step : steps) {
        Drag(root, 400 + step.x, 300 + step.y);
        expected.push_back(Geometry(chain));
      }
      // The drag is pressed at (400, 300), so the root must be back there first, or each step
      // would be off by the last offset.
      Drag(root, 400, 300);
      size_t defined = 0;
      for (GObj* o : chain) defined += o->defined ? 1 : 0;
      // Guards the comparison itself: a chain that is mostly undefined could match without showing
      // that anything was computed.
      EXPECT_GT(defined, chain.size() / 2);

      Select({root});
      ASSERT_TRUE(Begin(root, 400, 300));
      for (size_t i = 0; i < std::size(steps); ++i) {
        SetDragCurrentPosition(400 + steps[i].x, 300 + steps[i].y, false);
        Tick();
        // Compared as bytes after each tick, with no tolerance, so a difference in the last bit of
        // one coordinate fails, as does an object that is stale for a single step.
        EXPECT_EQ(Geometry(chain), expected[i])
            << "links " << static_cast<int>(links) << ", " << count << " of them, step " << i;
      }
      EndDragMove();
      Drag(root, 400, 300);
    }
  }
}

}  // namespace
}  // namespace vgp::testing
