// Draw flags set through the core on objects of a real sketch: the change
// makes the object's area dirty, and the next paint of that area draws the
// object highlighted or faded; clearing the flag brings the plain look back.

#include <gtest/gtest.h>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "platform/drawing/fade_level.h"
#include "platform/drawing/objects/drawn_sketch_fixture.h"

namespace vgp {
namespace {

class SketchDrawFlagsTest : public testing::DrawnSketchTest {
 protected:
  void TearDown() override {
    SetFadeLevel(0);
    DrawnSketchTest::TearDown();
  }
  void ClearDirty() { sketch_->dirtyRect = kEmptyRect16; }
};

TEST_F(SketchDrawFlagsTest, AHighlightedPointIsRedrawnInTheSelectionColourAtTheNextStyle) {
  GObj* point = PointWithSegment(40, 40);
  ClearDirty();
  EXPECT_FALSE(SetObjectDrawFlag(point, kDrawFlagHighlighted, true));
  ASSERT_FALSE(RectIsEmpty(sketch_->dirtyRect));
  // Style 1 highlighted draws as style 2 in the selection colour; the segment
  // through the point is painted too, as it meets the dirty area.
  EXPECT_EQ(Draw(sketch_->dirtyRect),
            (Calls{"shape-line 40,40 140,40 pen FF0000FF w1 solid", "shape-fill-ellipse 36,36,44,44 brush FFFA0505",
                   "shape-ellipse 36,36,44,44 pen FF000000 w1.25 solid"}));

  // Setting it again changes nothing and leaves nothing to repaint.
  ClearDirty();
  EXPECT_TRUE(SetObjectDrawFlag(point, kDrawFlagHighlighted, true));
  EXPECT_TRUE(RectIsEmpty(sketch_->dirtyRect));

  EXPECT_TRUE(SetObjectDrawFlag(point, kDrawFlagHighlighted, false));
  EXPECT_FALSE(RectIsEmpty(sketch_->dirtyRect));
  EXPECT_EQ(Draw(sketch_->dirtyRect),
            (Calls{"shape-line 40,40 140,40 pen FF0000FF w1 solid", "shape-fill-ellipse 38,38,42,42 brush FFFF0000",
                   "shape-ellipse 38,38,42,42 pen FF000000 w1 solid"}));
}

TEST_F(SketchDrawFlagsTest, AFadingChainFollowsTheFadeLevel) {
  GObj* segment = nullptr;
  GObj* point = PointWithSegment(40, 40, &segment);
  point->workLink = segment;
  segment->workLink = nullptr;
  SetChainDrawFlag(point, kDrawFlagFading, true);
  struct Case {
    int32_t level;
    Calls calls;
  } cases[] = {
      // (20 - 10) / 20 = 0.5 of 255, truncated.
      {10,
       {"shape-line 40,40 140,40 pen 7F0000FF w1 solid", "shape-fill-ellipse 38,38,42,42 brush 7FFF0000",
        "shape-ellipse 38,38,42,42 pen 7F000000 w1 solid"}},
      {20,
       {"shape-line 40,40 140,40 pen 000000FF w1 solid", "shape-fill-ellipse 38,38,42,42 brush 00FF0000",
        "shape-ellipse 38,38,42,42 pen 00000000 w1 solid"}},
  };
  for (const Case& c : cases) {
    SetFadeLevel(c.level);
    EXPECT_EQ(Draw(), c.calls) << "level " << c.level;
  }

  SetChainDrawFlag(point, kDrawFlagFading, false);
  EXPECT_EQ(DrawFlagsOf(point), 0);
  EXPECT_EQ(DrawFlagsOf(segment), 0);
  EXPECT_EQ(Draw(),
            (Calls{"shape-line 40,40 140,40 pen FF0000FF w1 solid", "shape-fill-ellipse 38,38,42,42 brush FFFF0000",
                   "shape-ellipse 38,38,42,42 pen FF000000 w1 solid"}));
}

TEST_F(SketchDrawFlagsTest, AFlagOnAHiddenObjectLeavesNothingToRepaint) {
  GObj* point = PointWithSegment(40, 40);
  point->visibility = 1;
  ClearDirty();
  EXPECT_FALSE(SetObjectDrawFlag(point, kDrawFlagGhost, true));
  EXPECT_EQ(DrawFlagsOf(point), kDrawFlagGhost);
  EXPECT_TRUE(RectIsEmpty(sketch_->dirtyRect));
  EXPECT_FALSE(SetObjectDrawFlag(nullptr, kDrawFlagGhost, true));
}

}  // namespace
}  // namespace vgp
