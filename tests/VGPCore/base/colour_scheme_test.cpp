// The colour scheme: the fifteen defaults, averaged colours, and the contrast and accent a dark background picks.

#include "VGPCore/base/colour_scheme.h"

#include <gtest/gtest.h>

#include "VGPCore/base/colour_utils.h"

namespace vgp {
namespace {

// Checks how a scheme table is filled from a window colour and what is then derived from it.
// InitColorScheme writes the fifteen entries, and AverageSchemeColor and GetSketchColorScheme read
// from the table, so it has to be filled before either is asked. The window colour picks black or
// white contrast by the sum of its three components, 288 being the first light value.
TEST(InitColorScheme, FifteenDefaults) {
  struct Case {
    ColorRef window;
    ColorRef contrast;
  };
  // Three times 96 is 288 and gives black contrast; one less in blue is 287 and gives white.
  // 0x202020 sums to 96, well on the dark side.
  const Case windows[] = {{0xFFFFFF, 0x000000},
                          {MakeColorRef(96, 96, 96), 0x000000},
                          {MakeColorRef(96, 96, 95), 0xFFFFFF},
                          {0x202020, 0xFFFFFF}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.window);
    SchemeColorTable table{};
    InitColorScheme(table, w.window);
    const SchemeColorTable want = {MakeColorRef(255, 0, 0),
                                   MakeColorRef(0, 0, 128),
                                   MakeColorRef(0, 128, 0),
                                   MakeColorRef(138, 102, 217),
                                   MakeColorRef(128, 0, 128),
                                   MakeColorRef(128, 0, 0),
                                   MakeColorRef(255, 0, 255),
                                   w.window,
                                   MakeColorRef(192, 192, 192),
                                   w.contrast,
                                   MakeColorRef(255, 128, 0),
                                   w.contrast,
                                   0x606060,
                                   0x404040,
                                   MakeColorRef(255, 0, 0)};
    EXPECT_EQ(table, want);
  }
}

TEST(AverageSchemeColor, ByteByByteRoundedDown) {
  SchemeColorTable table{};
  struct Case {
    ColorRef second, background, mean;
  };
  // Each byte is halved on its own, with nothing carried into its neighbour: (0 + 255) / 2 is 127,
  // or 0x7F, and (1 + 2) / 2 is 1.
  const Case cases[] = {
      {0x000000, 0xFFFFFF, 0x7F7F7F},
      {MakeColorRef(255, 0, 255), 0xFFFFFF, MakeColorRef(255, 127, 255)},
      {0x01010101, 0x02020202, 0x01010101},
      {0xFF000000, 0xFF000000, 0xFF000000},  // the fourth byte is averaged too
      {MakeColorRef(3, 5, 7), MakeColorRef(4, 6, 8), MakeColorRef(3, 5, 7)},
  };
  for (const auto& c : cases) {
    table[kSchemeSecondColor] = c.second;
    table[kSchemeBackgroundColor] = c.background;
    EXPECT_EQ(AverageSchemeColor(table), c.mean) << std::hex << c.second << " " << c.background;
  }
}

TEST(GetSketchColorScheme, DarknessDecidesContrastAndAccent) {
  struct Case {
    ColorRef background;
    ColorRef contrast, accent;
  };
  // The accent takes one of two values, written here in both notations: red is the low byte, so
  // 0xFAFA05 is (5, 250, 250) and 0x0505FA is (250, 5, 5). The sum is unweighted, which is why 255
  // + 33 + 0 already counts as light.
  const Case cases[] = {
      {MakeColorRef(96, 96, 95), 0xFFFFFF, MakeColorRef(5, 250, 250)},  // sum 287: dark
      {MakeColorRef(96, 96, 96), 0x000000, MakeColorRef(250, 5, 5)},    // sum 288: light
      {0x000000, 0xFFFFFF, 0xFAFA05},
      {0xFFFFFF, 0x000000, 0x0505FA},
      {MakeColorRef(255, 33, 0), 0x000000, 0x0505FA},  // 288 from a strong red
      {MakeColorRef(255, 32, 0), 0xFFFFFF, 0xFAFA05},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.background);
    SchemeColorTable table{};
    InitColorScheme(table, c.background);
    SketchColorScheme scheme;
    GetSketchColorScheme(table, scheme);
    EXPECT_EQ(scheme.background, c.background);
    EXPECT_EQ(scheme.contrast, c.contrast);
    EXPECT_EQ(scheme.accent, c.accent);
    EXPECT_EQ(scheme.second, MakeColorRef(255, 0, 255));
    // Compared with the function itself, whose numbers are pinned down by the test above.
    EXPECT_EQ(scheme.mean, AverageSchemeColor(table));
  }
}

}  // namespace
}  // namespace vgp
