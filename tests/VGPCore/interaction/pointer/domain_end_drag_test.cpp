// The arrow tool on a locus of a point: the hover shows the end's cursor, a
// press and a drag there move the end of the domain instead of the locus,
// and one undo puts the domain back; a locus whose end handles are off is
// pressed as a whole. A click on the crossing of the locus and a segment
// makes their intersection point.

#include <cstring>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/pointer/domain_end_drag.h"
#include "VGPCore/interaction/pointer/implicit_intersection.h"
#include "VGPCore/interaction/pointer_fixture.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/shapes/shape_samples.h"

namespace vgp::testing {
namespace {

class DomainEndDragTest : public PointerTest {
 protected:
  // The midpoint of (150, 100) and a point on the line y = 300 through
  // (100, 300) and (200, 300): a horizontal locus from (75, 200) to
  // (225, 200), the line's range -1 .. 2, continuing at both ends.
  void SetUp() override {
    PointerTest::SetUp();
    GObj* line = Line(Point(100, 300), Point(200, 300));
    GObj* driver = OnPath(line, 0.5);
    GObj* middle = Build(kMidpointRow, {Segment(driver, Point(150, 100))});
    int32_t error = -1;
    locus_ = Locus_Create(line, middle, driver, false, error);
    ASSERT_NE(locus_, nullptr) << error;
    ASSERT_EQ(PointArrayOf(locus_)->endEndState, kEndStateContinues);
    ASSERT_EQ(PointArrayOf(locus_)->endHandles, 1);
  }
  void TearDown() override {
    PointerTest::TearDown();
    WorkerPool_Teardown();
  }
  const PointArrayObject& Array() const { return *PointArrayOf(locus_); }
  double LastSampleX() const {
    PointLocusSample s;
    std::memcpy(&s, Array().samples + size_t(Array().sampleCount - 1) * Array().stride, sizeof s);
    return s.x;
  }

  GObj* locus_ = nullptr;
};

TEST_F(DomainEndDragTest, DraggingTheEndLengthensTheDomainAndUndoPutsItBack) {
  EXPECT_TRUE(DomainEnd_IsHit(SketchPoint{225, 200}, locus_));
  Move(225, 200);
  EXPECT_EQ(Pointer().cursorCode, 2);
  Down(225, 200);
  EXPECT_EQ(Pointer().state, kPointerDraggingDomainEnd);
  // 50 pixels to the right are one unit of the line's parameter (the driver
  // moves 100 pixels a unit, its midpoint half as far).
  Move(275, 200);
  EXPECT_NEAR(Array().rangeEnd, 3, 1e-9);
  EXPECT_NEAR(LastSampleX(), 275, 1e-9);
  Up(275, 200);
  EXPECT_EQ(Pointer().state, kPointerIdle);
  EXPECT_NEAR(Array().rangeEnd, 3, 1e-9);
  EXPECT_EQ(Array().rangeStart, -1);

  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Array().rangeEnd, 2);
  EXPECT_DOUBLE_EQ(LastSampleX(), 225);
}

TEST_F(DomainEndDragTest, WithoutEndHandlesTheEndIsNoHandle) {
  PointArrayOf(locus_)->endHandles = 0;
  EXPECT_FALSE(DomainEnd_IsHit(SketchPoint{225, 200}, locus_));
  Move(225, 200);
  EXPECT_NE(Pointer().cursorCode, 2);
  Down(225, 200);
  EXPECT_EQ(Pointer().state, kPointerPressedOnObject);
  Up(225, 200);
  EXPECT_EQ(Array().rangeEnd, 2);
}

// A press that is aborted (the sketch closing, another activity) ends the
// drag where the last move left the domain.
TEST_F(DomainEndDragTest, AnAbortedDragKeepsTheLastMove) {
  Move(225, 200);
  Down(225, 200);
  Move(250, 200);
  ASSERT_NEAR(Array().rangeEnd, 2.5, 1e-9);
  AbortPointerState();
  EXPECT_EQ(Pointer().state, kPointerIdle);
  EXPECT_NEAR(Array().rangeEnd, 2.5, 1e-9);
  EXPECT_NEAR(LastSampleX(), 250, 1e-9);
}

// A segment across the locus (away from the traced point at (150, 200)): the
// hit test offers their crossing as a path
// intersection whichever of the two is hit, a click there makes the point,
// and the point follows a drag of the segment.
TEST_F(DomainEndDragTest, AClickOnTheCrossingOfASegmentAndTheLocusMakesTheirIntersection) {
  GObj* top = Point(120, 100);
  GObj* bottom = Point(120, 300);
  GObj* segment = Segment(top, bottom);
  for (GObj* hit : {segment, locus_}) {
    ImplicitIntersection found;
    ASSERT_TRUE(IntersectNear(hit, hit == segment ? locus_ : segment, SketchPoint{122, 198}, found));
    EXPECT_EQ(found.row, kPathIntersectionRow);
    EXPECT_EQ(found.first, segment);
    EXPECT_EQ(found.second, locus_);
    EXPECT_NEAR(found.point.x, 120, 1e-9);
    EXPECT_NEAR(found.point.y, 200, 1e-9);
  }
  // Too far from the crossing for the pick radius.
  ImplicitIntersection none;
  EXPECT_FALSE(IntersectNear(segment, locus_, SketchPoint{120, 230}, none));

  const size_t before = OfKind(kPointKind).size();
  Click(121, 201);
  const std::vector<GObj*> points = OfKind(kPointKind);
  ASSERT_EQ(points.size(), before + 1);
  GObj* crossing = points.back();
  EXPECT_EQ(crossing->constraint, kPathIntersectionRow);
  ASSERT_EQ(crossing->defined, 1);
  EXPECT_NEAR(X(crossing), 120, 1e-9);
  EXPECT_NEAR(Y(crossing), 200, 1e-9);
  Drag(top, 170, 100);
  Drag(bottom, 170, 300);
  ASSERT_EQ(crossing->defined, 1);
  EXPECT_NEAR(X(crossing), 170, 1e-9);
  EXPECT_NEAR(Y(crossing), 200, 1e-9);
}

}  // namespace
}  // namespace vgp::testing
