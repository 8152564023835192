// Hit tests: pick tolerance, points, lines and segments by width, circle outlines and interiors against rectangles.

#include "VGPCore/kinds/shapes/hit_tests.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "platform/services/whiteboard_state.h"

namespace vgp {
namespace {

// The preference is global, so the test saves it first and restores it last. Values below 1 act as
// 1 and values above 9 as 9.
TEST(GetHitTolerance, PickRadiusHeldWithinOneToNine) {
  const int32_t saved = GlobalPreferences().pickRadius;
  struct Case {
    int32_t pickRadius;
    int32_t want;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{9, 9}, Case{12, 9}, Case{-3, 1}}) {
    GlobalPreferences().pickRadius = c.pickRadius;
    EXPECT_EQ(GetHitTolerance(), c.want) << c.pickRadius;
  }
  GlobalPreferences().pickRadius = 4;
  EXPECT_TRUE(IsPointNearSegment16(1, {0, 0}, {100, 0}, {50, 4}));  // reach 4 + 1 by default
  // An explicit tolerance replaces the pick radius: a reach of 2 + 1 no longer covers a click 4
  // away.
  EXPECT_FALSE(IsPointNearSegment16(1, {0, 0}, {100, 0}, {50, 4}, 2));
  GlobalPreferences().pickRadius = saved;
}

TEST(GetHitTolerance, AConnectedWhiteboardWidensThePickRadiusByFour) {
  const int32_t saved = GlobalPreferences().pickRadius;
  GlobalPreferences().pickRadius = 9;
  ASSERT_FALSE(IsBoardConnected());  // no board is ever found here
  EXPECT_EQ(GetHitTolerance(), 9);
  SetWhiteboardStateForTesting({.boardConnected = true});
  EXPECT_EQ(GetHitTolerance(), 13);  // the allowance comes on top of the clamped radius
  // A default state clears the override, so that later tests see no board again.
  SetWhiteboardStateForTesting({});
  EXPECT_EQ(GetHitTolerance(), 9);
  GlobalPreferences().pickRadius = saved;
}

TEST(PointHitTest, WithinPenRadiusToleranceAndOne) {
  // reach = 1 / 2 + 3 + 2 + 1 = 6.5
  struct Case {
    SketchPoint q;
    bool hit;
  };
  // Distance is measured straight, not per axis: (14, 15) is sqrt(41) = 6.40 away and hits, while
  // (15, 15) is sqrt(50) = 7.07 away and misses.
  for (const Case& c : {Case{{16, 10}, true}, Case{{17, 10}, false}, Case{{14, 15}, true}, Case{{15, 15}, false},
                        Case{{10, 10}, true}}) {
    EXPECT_EQ(Point_HitTestAt({10, 10}, 3, 1, c.q, 2), c.hit) << c.q.x << "," << c.q.y;
  }
}

TEST(IsPointNearLine, ReachIsToleranceAndHalfTheWidthRoundedUp) {
  const LineRecord line = MakeLineRecord({0, 0}, {10, 0});
  struct Case {
    int32_t width;
    SketchPoint q;
    bool near;
  };
  // The distance must be strictly less than the reach. Width 1 gives 2 + 1 = 3, so 2 is near and 3
  // is not; width 3 gives 2 + 2 = 4; width 0 leaves the tolerance alone.
  const Case cases[] = {
      {1, {5, 2}, true}, {1, {5, 3}, false}, {1, {5, -2}, true}, {1, {500, 2}, true},  // the whole line
      {2, {5, 2}, true}, {2, {5, 3}, false}, {3, {5, 3}, true},  {3, {5, 4}, false},
      {0, {5, 1}, true}, {0, {5, 2}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPointNearLine(c.width, line, c.q, 2), c.near) << c.width << " " << c.q.y;
}

TEST(IsPointNearSegment16, OnlyWithinTheGrownBox) {
  struct Case {
    SketchPoint p, q, click;
    bool near;
  };
  // Two conditions apply: strictly within 3 of the infinite line, and inside the segment's box
  // grown by 3, edge included. So (-3, 2) counts, though it is about 3.6 from the end point. A
  // segment of zero length is never near, not even at its own point.
  const Case cases[] = {
      {{0, 0}, {10, 0}, {5, 2}, true},   {{0, 0}, {10, 0}, {5, 3}, false},  {{0, 0}, {10, 0}, {13, 0}, true},
      {{0, 0}, {10, 0}, {14, 0}, false}, {{0, 0}, {10, 0}, {-3, 2}, true},  {{0, 0}, {0, 0}, {0, 0}, false},
      {{0, 0}, {10, 10}, {5, 7}, true},  {{0, 0}, {10, 10}, {2, 7}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsPointNearSegment16(1, c.p, c.q, c.click, 2), c.near) << c.click.x << "," << c.click.y;
    // Swapping the end points must not change the answer, so the box cannot depend on their order.
    EXPECT_EQ(IsPointNearSegment16(1, c.q, c.p, c.click, 2), c.near);
  }
}

TEST(StraightHitTest, BoundsGrownByToleranceAndHalfTheTruncatedWidth) {
  const LineRecord line = MakeLineRecord({0, 0}, {100, 0});
  // A horizontal line has a box of zero height, so without the growth hardly any click could fall
  // into it.
  const Rect16 bounds{0, 0, 100, 0};
  EXPECT_TRUE(Straight_HitTestGeometry({50, 2}, bounds, line, 1.0, 2));
  EXPECT_TRUE(Straight_HitTestGeometry({102, 0}, bounds, line, 1.0, 2));
  EXPECT_FALSE(Straight_HitTestGeometry({103, 0}, bounds, line, 1.0, 2));  // grown by 2 + 0
  EXPECT_TRUE(Straight_HitTestGeometry({103, 0}, bounds, line, 2.5, 2));   // grown by 2 + 1
  EXPECT_FALSE(Straight_HitTestGeometry({50, 4}, bounds, line, 2.5, 2));   // outside the grown box
  // The line test takes the width rounded up: ceil 2.5 = 3 reaches 2 + 2.
  const LineRecord diagonal = MakeLineRecord({0, 0}, {100, 100});
  const Rect16 box{0, 0, 100, 100};
  EXPECT_TRUE(Straight_HitTestGeometry({50, 55}, box, diagonal, 2.5, 2));  // 3.54 away
  // Width 2.0 reaches only 2 + 1 = 3, less than the 3.54 that width 2.5 just covered.
  EXPECT_FALSE(Straight_HitTestGeometry({50, 55}, box, diagonal, 2.0, 2));
  // 6 / sqrt(2) = 4.24 lies beyond the reach of 4, while the box would still accept the click.
  EXPECT_FALSE(Straight_HitTestGeometry({50, 56}, box, diagonal, 2.5, 2));
}

TEST(HitTestCircleOutline, RingBetweenInnerAndOuter) {
  // R = 50, tolerance 2, width 1: a = 1, inner 47, outer 53.
  struct Case {
    SketchPoint q;
    bool hit;
  };
  // Both limits belong to the ring: 47 and 53 hit, 46 and 54 miss. On the diagonal (36, 36) is
  // 50.9 from the centre, (33, 33) is 46.7 and (38, 38) is 53.7.
  const Case cases[] = {
      {{47, 0}, true},  {{46, 0}, false},  {{53, 0}, true},   {{54, 0}, false}, {{0, -47}, true},
      {{36, 36}, true}, {{33, 33}, false}, {{38, 38}, false}, {{0, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(HitTest_CircleOutline(1, c.q, {0, 0}, 50, 2), c.hit) << c.q.x << "," << c.q.y;
  // Wider lines widen the ring: width 4 gives a = 2.
  EXPECT_TRUE(HitTest_CircleOutline(4, {46, 0}, {0, 0}, 50, 2));
  // Inner is now 50 - 2 - 2 = 46, so 45 falls just short of the ring.
  EXPECT_FALSE(HitTest_CircleOutline(4, {45, 0}, {0, 0}, 50, 2));
  // About another centre.
  EXPECT_TRUE(HitTest_CircleOutline(1, {147, 100}, {100, 100}, 50, 2));
}

TEST(HitTestCircleOutline, SmallCircleIsHitAtItsCentre) {
  // Reach 1 + 2 exceeds the radius 1: the whole disk lies within reach.
  EXPECT_TRUE(HitTest_CircleOutline(1, {0, 0}, {0, 0}, 1, 2));
  // The outer limit is 1 + 1 + 2 = 4 and is itself included.
  EXPECT_TRUE(HitTest_CircleOutline(1, {4, 0}, {0, 0}, 1, 2));
  EXPECT_FALSE(HitTest_CircleOutline(1, {5, 0}, {0, 0}, 1, 2));
}

TEST(CircleInteriorHitTest, StrictlyInside) {
  EXPECT_TRUE(CircleInterior_HitTestGeometry({49, 0}, {0, 0}, 50));
  EXPECT_TRUE(CircleInterior_HitTestGeometry({0, 0}, {0, 0}, 50));
  EXPECT_FALSE(CircleInterior_HitTestGeometry({50, 0}, {0, 0}, 50));
  EXPECT_FALSE(CircleInterior_HitTestGeometry({36, 36}, {0, 0}, 50));
}

TEST(CircleIntersectsRect, DiskAndOutline) {
  struct Case {
    const char* name;
    Rect16 rect;
    bool disk, outline;
  };
  // The disk needs a real overlap, so touching at (50, 0) is not enough. The outline also needs
  // part of the rectangle outside the circle: corner (30, 30) is 42.4 away and (40, 40) is 56.6,
  // so the outline passes between them. A rectangle with right below left is empty and meets
  // nothing, even where its corners lie in the disk.
  const Case cases[] = {
      {"wholly inside", {-10, -10, 10, 10}, true, false},
      {"across the outline", {40, -5, 60, 5}, true, true},
      {"outside", {60, 60, 70, 70}, false, false},
      {"touching only", {50, -5, 60, 5}, false, false},
      {"around the whole circle", {-60, -60, 60, 60}, true, true},
      {"corner just inside the outline", {30, 30, 40, 40}, true, true},
      {"empty", {10, 10, 0, 0}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Circle_IntersectsRectGeometry(c.rect, {0, 0}, 50, false), c.disk);
    // The last argument selects the outline alone, which is why a rectangle wholly inside the
    // circle changes from true to false.
    EXPECT_EQ(Circle_IntersectsRectGeometry(c.rect, {0, 0}, 50, true), c.outline);
  }
}

}  // namespace
}  // namespace vgp
