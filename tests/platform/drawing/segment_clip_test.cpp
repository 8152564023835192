// Clipping segments to a rectangle and to the port's clip.

#include <gtest/gtest.h>

#include "platform/drawing/segment_clip.h"
#include "support/recording_port.h"

namespace vgp {
namespace {

// Checks clipping of segments held in doubles, first against a fixed rectangle and then through a
// port whose clip rectangle is set by hand. The rectangle form moves both ends in place and
// answers whether anything is left, so each case works on copies of its points. The port form
// takes the ends by value and writes the clipped ones to two float points.
TEST(SegmentClipTest, ClipsToTheRectangleMovingTheSecondEndThenTheFirstFromTheOriginalFirst) {
  const PortRect clip{0, 0, 100, 50};
  // The ends of the line past the corner share no outside side: one lies above, the other to the
  // right. The line reaches y 0 at x 110, already beyond 100, so nothing shows.
  struct Case {
    const char* what;
    PointD first, second;
    bool visible;
    PointD clippedFirst, clippedSecond;
  } cases[] = {
      {"inside", {10, 10}, {90, 40}, true, {10, 10}, {90, 40}},
      {"crossing both sides", {-50, 25}, {150, 25}, true, {0, 25}, {100, 25}},
      {"crossing reversed", {150, 25}, {-50, 25}, true, {100, 25}, {0, 25}},
      {"leaving at the bottom", {50, 25}, {50, 125}, true, {50, 25}, {50, 50}},
      {"diagonal through a corner region", {-10, -10}, {110, 110}, true, {0, 0}, {50, 50}},
      {"wholly left", {-30, 10}, {-1, 40}, false, {-30, 10}, {-1, 40}},
      {"wholly below", {10, 51}, {90, 80}, false, {10, 51}, {90, 80}},
      {"past a corner", {90, -20}, {120, 10}, false, {90, -20}, {120, 10}},
      {"along the top edge", {-10, 0}, {20, 0}, true, {0, 0}, {20, 0}},
      {"a point on the edge", {100, 50}, {100, 50}, true, {100, 50}, {100, 50}},
      {"a point inside", {3, 4}, {3, 4}, true, {3, 4}, {3, 4}},
      {"a point outside", {101, 50}, {101, 50}, false, {101, 50}, {101, 50}},
  };
  for (const Case& c : cases) {
    PointD a = c.first;
    PointD b = c.second;
    EXPECT_EQ(ClipSegmentToRect(clip, a, b), c.visible) << c.what;
    // For rejected segments only the answer is tested, not the points.
    if (!c.visible) continue;
    EXPECT_DOUBLE_EQ(a.x, c.clippedFirst.x) << c.what;
    EXPECT_DOUBLE_EQ(a.y, c.clippedFirst.y) << c.what;
    EXPECT_DOUBLE_EQ(b.x, c.clippedSecond.x) << c.what;
    EXPECT_DOUBLE_EQ(b.y, c.clippedSecond.y) << c.what;
  }
}

TEST(SegmentClipTest, ThePortFormUsesThePortClipRectangleAndAnswersFloats) {
  testing::RecordingPort port;
  // The numbers are left, top, right and bottom, so the line is cut at x 10 and 20.
  port.clipRect = {10, 10, 20, 20};
  PointF a;
  PointF b;
  ASSERT_TRUE(ClipSegmentToPort({0, 15}, {30, 15}, port, a, b));
  EXPECT_EQ(a, (PointF{10, 15}));
  EXPECT_EQ(b, (PointF{20, 15}));
  // Its y range spans the clip, but x ends at 5, short of the left edge.
  EXPECT_FALSE(ClipSegmentToPort({0, 0}, {5, 30}, port, a, b));
}

}  // namespace
}  // namespace vgp
