// Port settings: the fade level, the colours of a device port, ARGB conversion and dash styles.

#include <gtest/gtest.h>

#include "platform/drawing/dc_port_colours.h"
#include "platform/drawing/fade_level.h"
#include "platform/drawing/shape_pen.h"

namespace vgp {
namespace {

TEST(FadeLevelTest, KeepsTheLevelWithinZeroToTwenty) {
  struct Case {
    int32_t set;
    int32_t got;
  } cases[] = {{7, 7}, {0, 0}, {20, 20}, {21, 20}, {-1, 0}};
  for (const Case& c : cases) {
    SetFadeLevel(c.set);
    EXPECT_EQ(GetFadeLevel(), c.got) << c.set;
  }
  // The level outlives the test, so it is put back to 0 for whatever runs next in the process.
  SetFadeLevel(0);
}

// Colours hold red in the low byte and blue in the third, so 0xD77800 has red 0x00, green 0x78 and
// blue 0xD7.
TEST(DcPortColoursTest, TakesTheWindowColourAndLightensTheHighlightHalfWayToWhite) {
  const SketchColorScheme light = DcPortColorScheme(0xFFFFFF, 0xD77800);
  EXPECT_EQ(light.background, 0xFFFFFFu);
  EXPECT_EQ(light.contrast, 0u);
  EXPECT_EQ(light.accent, 0x0505FAu);
  EXPECT_EQ(light.second, 0u);
  // (0x00 + 255) / 2 = 0x7F, (0x78 + 255) / 2 = 0xBB, (0xD7 + 255) / 2 = 0xEB.
  EXPECT_EQ(light.mean, 0xEBBB7Fu);

  // A dark window turns the contrast white and inverts the accent: 0xFFFFFF - 0x0505FA = 0xFAFA05.
  // A white highlight stays white, as (255 + 255) / 2 = 255.
  const SketchColorScheme dark = DcPortColorScheme(0x202020, 0xFFFFFF);
  EXPECT_EQ(dark.contrast, 0xFFFFFFu);
  EXPECT_EQ(dark.accent, 0xFAFA05u);
  EXPECT_EQ(dark.mean, 0xFFFFFFu);
}

// Truncation shows at 0.5, where 127.5 becomes 0x7F, and at 0.999, where 254.7 becomes 0xFE.
// Opacities outside 0 to 1 are clamped, and the colour's top byte, 0x12 in one case, is dropped.
TEST(ShapePenTest, ArgbTakesTheOpacityTimes255TruncatedAndSwapsRedAndBlue) {
  struct Case {
    ColorRef color;
    float opacity;
    uint32_t argb;
  } cases[] = {
      {0x00332211, 1.0f, 0xFF112233},   {0x00332211, 0.5f, 0x7F112233}, {0x0000FF00, 0.0f, 0x0000FF00},
      {0x00FFFFFF, 0.999f, 0xFEFFFFFF}, {0x12000001, 2.0f, 0xFF010000}, {0x000000FF, -1.0f, 0x00FF0000},
  };
  for (const Case& c : cases) EXPECT_EQ(ArgbFromColorRef(c.color, c.opacity), c.argb) << std::hex << c.color;
}

// Negative styles fall to solid as well, so only the exact values 0 and 1 select a dash.
TEST(ShapePenTest, DashStyleZeroIsDottedOneIsTheProgramDashAndAnyOtherSolid) {
  EXPECT_EQ(CreateDrawPen(0xFF000000, 2.5f, 0), (ShapePen{0xFF000000, 2.5f, ShapeDash::kDotted}));
  EXPECT_EQ(CreateDrawPen(0x80102030, 1.0f, 1), (ShapePen{0x80102030, 1.0f, ShapeDash::kProgram}));
  EXPECT_EQ(CreateDrawPen(0xFF000000, 1.0f, 2).dash, ShapeDash::kSolid);
  EXPECT_EQ(CreateDrawPen(0xFF000000, 1.0f, -1).dash, ShapeDash::kSolid);
  ShapePen pen;
  SetProgramDashPattern(pen);
  EXPECT_EQ(pen.dash, ShapeDash::kProgram);
  EXPECT_EQ(kProgramDashPattern, (std::array<float, 2>{6.0f, 4.0f}));
}

}  // namespace
}  // namespace vgp
