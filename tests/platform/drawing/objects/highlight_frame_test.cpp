// The highlight frame around boxes: where it lies, its colours, and that only
// the two known kinds draw.

#include <gtest/gtest.h>

#include "platform/drawing/objects/highlight_frame.h"
#include "platform/drawing/shape_primitives.h"
#include "support/recording_port.h"

namespace vgp {
namespace {

class HighlightFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SketchColorScheme scheme;
    scheme.accent = 0x0505FA;  // selection colour
    scheme.second = 0x808080;  // highlight colour
    port.SetColorScheme(scheme);
  }
  testing::RecordingPort port;
  const Rect16 box{10, 20, 60, 40};
};

TEST_F(HighlightFrameTest, TheFilledFrameWashesTheBoxInTheSelectionColour) {
  DrawHighlightFrame(box, port, kHighlightFrameFilled);
  testing::RecordingPort expected;
  const ShapePen pen{0xFFFA0505u, 1.0f, ShapeDash::kSolid};
  // One pixel out on the left, top and right; the bottom edge stays.
  FillRoundedRect(expected, 9, 19, 61, 40, 2.5f, ShapeBrush{0x4CFA0505u}, &pen);
  EXPECT_EQ(port.calls, expected.calls);
  EXPECT_FALSE(port.calls.empty());
}

TEST_F(HighlightFrameTest, TheOutlineFrameIsDrawnInTheHighlightColourOnly) {
  DrawHighlightFrame(box, port, kHighlightFrameOutline);
  testing::RecordingPort expected;
  DrawRoundedRect(expected, 9, 19, 61, 40, 2.5f, ShapePen{0xFF808080u, 1.0f, ShapeDash::kSolid}, nullptr);
  EXPECT_EQ(port.calls, expected.calls);
  EXPECT_FALSE(port.calls.empty());
}

TEST_F(HighlightFrameTest, OtherKindsDrawNothing) {
  for (int32_t kind : {2, -1, 100}) {
    DrawHighlightFrame(box, port, kind);
    EXPECT_TRUE(port.calls.empty()) << kind;
  }
}

}  // namespace
}  // namespace vgp
