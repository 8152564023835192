// The marker tool through the pointer dispatch: a click on a segment adds a
// tick mark, a click on the mark gives it another stroke, a drag slides it
// (also after holding still), a press on an angle mark cycles its arcs, and
// a drag from a path draws no mark.

#include <vector>

#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/tools/marker_tool.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "VGPCore/kinds/marks/mark_defaults.h"
#include "VGPCore/kinds/marks/tick_mark.h"
#include "pointer_fixture.h"

namespace vgp::testing {
namespace {

class MarkerToolTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    ResetMarkDefaults();
    ASSERT_TRUE(SelectTool(kMarkerTool));
    platform_.now = 1000;
    segment_ = Segment(Point(100, 100), Point(300, 100));
  }
  void TearDown() override {
    ResetMarkDefaults();
    PointerTest::TearDown();
  }
  static const TickMarkParameters& Block(const GObj* mark) { return TickMarkOf(mark)->parameters; }

  GObj* segment_ = nullptr;
};

TEST_F(MarkerToolTest, AClickOnASegmentAddsATickMarkAndAClickOnTheMarkAddsAStroke) {
  Move(150, 101);
  EXPECT_EQ(Pointer().cursorCode, kMarkerPathCursor);
  Down(150, 101);
  Up(150, 101);
  const std::vector<GObj*> marks = OfKind(kTickMarkKind);
  ASSERT_EQ(marks.size(), 1u);
  GObj* mark = marks[0];
  EXPECT_NEAR(Block(mark).t, 0.25, 1e-12);
  EXPECT_EQ(Block(mark).strokeCount, 1);
  EXPECT_TRUE(Selected(mark));

  Move(150, 100);
  EXPECT_EQ(Pointer().cursorCode, kMarkerTickMarkCursor);
  Down(150, 100);
  Up(150, 100);
  EXPECT_EQ(OfKind(kTickMarkKind).size(), 1u);
  EXPECT_EQ(Block(mark).strokeCount, 2);
  EXPECT_EQ(MarkerTool_State(), kMarkerEnded);
}

TEST_F(MarkerToolTest, DraggingAMarkSlidesItAndHoldingStillStartsTheSlideToo) {
  struct SlideCase {
    const char* what;
    int dx;
    int64_t waitMs;
    double t;  // after the move
  };
  const std::vector<SlideCase> cases{
      {"a small move stays a click", 5, 0, 0.25},
      {"beyond six pixels it slides", 20, 0, 0.35},
      {"held for half a second it slides at once", 2, 500, 0.26},
  };
  int y = 200;
  for (const SlideCase& c : cases) {
    // Each case on a path of its own, with one stroke for new marks.
    y += 100;
    ResetMarkDefaults();
    Segment(Point(100, y), Point(300, y));
    Click(150, y + 1);
    GObj* mark = OfKind(kTickMarkKind).back();
    ASSERT_NEAR(Block(mark).t, 0.25, 1e-12) << c.what;
    Move(150, y);
    Down(150, y);
    platform_.AdvanceMilliseconds(c.waitMs);
    Move(150 + c.dx, y);
    EXPECT_NEAR(Block(mark).t, c.t, 1e-12) << c.what;
    Up(150 + c.dx, y);
    // A click that stayed a click cycles the strokes instead.
    EXPECT_EQ(Block(mark).strokeCount, c.t == 0.25 ? 2 : 1) << c.what;
  }
}

TEST_F(MarkerToolTest, APressOnAnAngleMarkCyclesItsArcs) {
  GObj* a = Point(200, 300);
  GObj* b = Point(100, 300);
  GObj* c = Point(100, 200);
  uint16_t outcome = 0;
  ListHandle parents = List({a, b, c});
  GObj* mark =
      CreateConstrainedObject(0, ConstraintRow{kAngleMarkSmallerRow}, parents, nullptr, 0, true, false, &outcome);
  ASSERT_NE(mark, nullptr);
  RecomputeObject(mark, nullptr, false);
  Move(105, 295);
  EXPECT_EQ(Pointer().cursorCode, kMarkerAngleMarkCursor);
  Down(105, 295);
  EXPECT_EQ(AngleMarkOf(mark)->strokeCount, 2);
  Move(130, 270);
  Up(130, 270);
  EXPECT_EQ(AngleMarkOf(mark)->strokeCount, 2);
  EXPECT_EQ(AngleMarkDefaults().strokeCount, 2);
  EXPECT_TRUE(OfKind(kTickMarkKind).empty());
}

TEST_F(MarkerToolTest, ADragFromASegmentAddsNoMarkAndEmptySpaceArmsNothing) {
  Move(150, 100);
  Down(150, 100);
  Move(150, 140);
  Up(150, 140);
  EXPECT_TRUE(OfKind(kTickMarkKind).empty());
  Move(150, 200);
  EXPECT_EQ(Pointer().cursorCode, kMarkerDrawCursor);
  EXPECT_NE(Pointer().state, kPointerTrackerArmed);
  Down(150, 200);
  Up(150, 200);
  EXPECT_TRUE(OfKind(kTickMarkKind).empty());
}

}  // namespace
}  // namespace vgp::testing
