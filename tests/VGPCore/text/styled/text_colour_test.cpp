// The colour styled text draws in: the stored components, the unset colour and
// the blend of an opacity with the port's background.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "VGPCore/text/styled/text_port.h"
#include "mfs_test_support.h"

namespace vgp::testing {
namespace {

MfsStyle StyleOfStored(int16_t red, int16_t green, int16_t blue) {
  MfsStyle style;
  style[kStyleRed] = red;
  style[kStyleGreen] = green;
  style[kStyleBlue] = blue;
  return style;
}

TEST(TextColour, StoredComponentsLessOneInWindowsOrder) {
  struct Case {
    int16_t r, g, b;
    ColorRef expected;
  };
  for (const Case c : {Case{0, 0, 0, 0x010000},      // unset: apart from a chosen black
                       Case{-5, 10, 10, 0x010000},   // red 0 or less counts as unset
                       Case{1, 1, 1, 0x000000},      // a chosen black
                       Case{256, 1, 129, 0x8000FF},  // red low, blue high
                       Case{1, 0, 1, 0x00FF00}}) {   // green unset reads as its byte
    EXPECT_EQ(TextColorOfStyle(StyleOfStored(c.r, c.g, c.b)), c.expected) << c.r << " " << c.g << " " << c.b;
  }
}

TEST(TextColour, OpacityBlendsWithTheBackgroundTruncated) {
  const MfsStyle black = StyleOfStored(1, 1, 1);
  const MfsStyle red = StyleOfStored(256, 1, 1);
  EXPECT_EQ(BlendStyleColor(black, 0xFFFFFF, 0.5f), 0x7F7F7Fu);  // 127.5 truncated
  EXPECT_EQ(BlendStyleColor(black, 0xFFFFFF, 1.0f), 0x000000u);
  EXPECT_EQ(BlendStyleColor(red, 0x000000, 2.0f), 0x0000FFu);  // above 1: unchanged
  EXPECT_EQ(BlendStyleColor(red, 0x00FF00, 0.25f), 0x00BF3Fu);
  EXPECT_EQ(BlendStyleColor(red, 0x123456, 0.0f), 0x123456u);
  EXPECT_EQ(BlendStyleColor(red, 0x123456, std::nanf("")), 0x123456u);
}

class TextColourOnPort : public MfsPortTest {};

TEST_F(TextColourOnPort, FontAndPenTakeTheBlendOverThePortBackground) {
  SketchColorScheme scheme;
  scheme.background = 0xFFFFFF;
  port.SetColorScheme(scheme);
  TextDrawState state = State();
  state.style = StyleOfStored(1, 1, 1);
  state.alpha = 0.5f;
  SelectStyleFont(state);
  ASSERT_FALSE(Calls("font").empty());
  EXPECT_NE(Calls("font").back().find("color " + std::to_string(0x7F7F7F)), std::string::npos) << Calls("font").back();
  PushStylePen(state, 1.0f);
  EXPECT_EQ(port.GetPenState().color, 0x7F7F7Fu);
  EXPECT_EQ(port.GetPenState().alpha, 1.0f);
  PopStylePen(state);
}

}  // namespace
}  // namespace vgp::testing
