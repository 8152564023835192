// Callout frames for the four corner types, the outline with and without its
// pointer, and the alpha of an opacity.

#include <gtest/gtest.h>

#include "platform/drawing/callout/callout_shape.h"

namespace vgp {
namespace {

TEST(CalloutFrame, EachCornerTypeLiesOnItsSideOfTheAnchor) {
  struct Case {
    int type, tw, th;
    bool pointer;
    Rect16 frame;
    SketchPoint origin;
    Rect16 hot;
  } cases[] = {
      // Below right with a pointer: the text starts under the pointer.
      {2, 10, 12, true, {5, 3, 43, 36}, {8, 16}, {5, 13, 21, 31}},
      {0, 10, 12, true, {5, -35, 43, -2}, {8, -32}, {5, -35, 21, -17}},
      {1, 10, 12, true, {-42, -35, -4, -2}, {-39, -32}, {-42, -35, -26, -17}},
      {3, 10, 12, true, {-42, 3, -4, 36}, {-39, 16}, {-42, 13, -26, 31}},
      // Without a pointer the box is as wide as the text and 10 taller.
      {2, 10, 12, false, {5, 3, 28, 26}, {8, 6}, {5, 3, 21, 21}},
      {0, 100, 20, true, {5, -43, 118, -2}, {8, -40}, {5, -43, 111, -17}},
  };
  for (const Case& c : cases) {
    CalloutFrame f;
    ASSERT_TRUE(ComputeCalloutFrame(&f, c.type, c.tw, c.th, c.pointer)) << c.type;
    EXPECT_EQ(f.frame, c.frame) << c.type << " " << c.tw;
    EXPECT_EQ(f.textOrigin, c.origin) << c.type << " " << c.tw;
    EXPECT_EQ(f.hot, c.hot) << c.type << " " << c.tw;
  }
}

TEST(CalloutFrame, RefusesCornerTypesPastThree) {
  CalloutFrame f;
  EXPECT_FALSE(ComputeCalloutFrame(&f, 4, 10, 10, true));
  EXPECT_FALSE(ComputeCalloutFrame(&f, -1, 10, 10, true));
  EXPECT_FALSE(ComputeCalloutFrame(nullptr, 0, 10, 10, true));
}

TEST(CalloutOutline, PointerLeavesTheBoxTowardTheAnchorCorner) {
  const Rect16 frame{5, 3, 43, 36};
  const CalloutOutline with = BuildCalloutOutline(frame, 2, true);
  // The box drops by the pointer's height; the pointer's tip is the corner.
  EXPECT_EQ(with.box, (RectF{5, 13, 37, 32}));
  EXPECT_EQ(with.start, (PointF{8, 13}));
  ASSERT_GE(with.segments.size(), 3u);
  EXPECT_EQ(with.segments[0].end, (PointF{19, 13}));
  EXPECT_EQ(with.segments[1].end, (PointF{5, 3})) << "the tip at the frame's corner, next to the anchor";
  EXPECT_EQ(with.segments[2].end, (PointF{33, 13}));
  const CalloutOutline without = BuildCalloutOutline(frame, 2, false);
  EXPECT_EQ(without.box, (RectF{5, 3, 37, 32})) << "without pointer the box fills the frame";
  EXPECT_EQ(without.segments.size() + 3, with.segments.size());
  // Every outline is closed at its start and has four rounded corners.
  for (const CalloutOutline* o : {&with, &without}) {
    EXPECT_EQ(o->segments.back().end, o->start);
    int corners = 0;
    for (const CalloutSegment& s : o->segments) corners += s.corner ? 1 : 0;
    EXPECT_EQ(corners, 4);
  }
}

TEST(CalloutOutline, PointerOfUpperTypesHangsBelowTheBox) {
  const Rect16 frame{-42, -35, -4, -2};
  const CalloutOutline o = BuildCalloutOutline(frame, 1, true);
  EXPECT_EQ(o.box, (RectF{-42, -35, -10, -16}));
  bool tip = false;
  for (const CalloutSegment& s : o.segments) tip = tip || s.end == PointF{-10, -6};
  EXPECT_TRUE(tip) << "the tip lies below the box's right edge";
}

TEST(CalloutAlpha, FollowsOpacityWithinByteRange) {
  struct Case {
    float opacity;
    int alpha;
  } cases[] = {{1.0f, 255}, {0.5f, 128}, {0.1f, 25}, {0.0f, 0}, {-1.0f, 0}, {2.0f, 255}};
  for (const Case& c : cases) EXPECT_EQ(CalloutAlpha(c.opacity), c.alpha) << c.opacity;
}

}  // namespace
}  // namespace vgp
