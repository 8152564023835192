/*
 * Checks how a scheme table is filled from a window colour, how a sketch's drawing colours are
 * derived from that table, and when they reach the view's port. The tests build on each other:
 * InitColorScheme fills the table, GetSketchColorScheme reads it, and RefreshViewColorScheme hands
 * the result to the port and asks for a redraw. The recording host and port stand in for the
 * window, so a refresh is judged by the scheme the port holds and the calls the host logged.
 */
#include "VGPCore/construction/colour_scheme.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/colour_utils.h"
#include "support/recording_host.h"
#include "support/recording_port.h"

namespace vgp {
namespace {

TEST(InitColorScheme, FifteenDefaults) {
  struct Case {
    ColorRef window;
    ColorRef contrast;
  };
  // The contrast turns on the sum of the three colour bytes: 3 * 96 = 288 gives black, and one
  // less gives white.
  const Case windows[] = {{0xFFFFFF, 0x000000},
                          {MakeColorRef(96, 96, 96), 0x000000},
                          {MakeColorRef(96, 96, 95), 0xFFFFFF},
                          {0x202020, 0xFFFFFF}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.window);
    SchemeColorTable table{};
    InitColorScheme(table, w.window);
    // The window colour goes into the table unchanged and its contrast fills two entries; the
    // other entries are the same for every window.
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
  // Each byte is halved on its own: 0x00 and 0xFF give 127.5, cut to 0x7F. Averaging whole words
  // would let a remainder spill into the byte below, turning the third row into 0x01818181.
  const Case cases[] = {
      {0x000000, 0xFFFFFF, 0x7F7F7F},
      {MakeColorRef(255, 0, 255), 0xFFFFFF, MakeColorRef(255, 127, 255)},
      {0x01010101, 0x02020202, 0x01010101},
      {0xFF000000, 0xFF000000, 0xFF000000},  // the fourth byte is averaged too
      {MakeColorRef(3, 5, 7), MakeColorRef(4, 6, 8), MakeColorRef(3, 5, 7)},
  };
  for (const auto& c : cases) {
    // Both entries are rewritten for each case, since the table is shared; the rest stay zero
    // because only these two count.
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
  // The bytes weigh the same in the sum, so 255 + 33 + 0 is as light as three times 96, and one
  // less green flips contrast and accent together.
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
    // Compared with the function itself, whose arithmetic has its own test above.
    EXPECT_EQ(scheme.mean, AverageSchemeColor(table));
  }
}

class RefreshViewColorSchemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitColorScheme(colors, 0xFFFFFF);
    // Set after the defaults, so a scheme made from the default background instead of this table
    // would be noticed.
    colors[kSchemeBackgroundColor] = 0x102030;
    host.viewPort = &port;
  }
  // A null table stands for no sketch and a false flag for no view; the port is not passed here
  // but found through the host.
  SchemeRefreshTarget Target() { return {&colors, true, nullptr}; }
  int Invalidations() const {
    return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), std::string("InvalidateDocumentViews")));
  }

  testing::ScopedRecordingHost host;
  testing::RecordingPort port;
  SchemeColorTable colors{};
};

TEST_F(RefreshViewColorSchemeTest, ColourGroupsGiveThePortTheSchemeAndRedraw) {
  for (int group : {6, 7}) {
    SCOPED_TRACE(group);
    // Port and log are cleared for each group, so group 7 cannot pass on what group 6 left behind.
    port.SetColorScheme({});
    host.calls.clear();
    RefreshViewColorScheme(group, Target());
    SketchColorScheme want;
    GetSketchColorScheme(colors, want);
    EXPECT_EQ(port.ColorScheme(), want);
    // A fixed number besides the computed scheme, so the check does not rest on
    // GetSketchColorScheme alone.
    EXPECT_EQ(port.ColorScheme().background, 0x102030u);
    EXPECT_EQ(Invalidations(), 1);
  }
}

TEST_F(RefreshViewColorSchemeTest, NothingHappensOtherwise) {
  struct Case {
    const char* name;
    int group;
    bool sketch, view, port;
  };
  // Each row breaks a single condition: a group next to or far from 6 and 7, or a valid group with
  // one part missing.
  const Case cases[] = {
      {"group 0", 0, true, true, true},    {"group 5", 5, true, true, true},  {"group 8", 8, true, true, true},
      {"no sketch", 6, false, true, true}, {"no view", 7, true, false, true}, {"no port", 6, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    port.SetColorScheme({});
    host.calls.clear();
    // Assigned in every round, because the host keeps the pointer between cases.
    host.viewPort = c.port ? &port : nullptr;
    RefreshViewColorScheme(c.group, {c.sketch ? &colors : nullptr, c.view, nullptr});
    EXPECT_EQ(port.ColorScheme(), SketchColorScheme{});
    EXPECT_EQ(Invalidations(), 0);
  }
}

}  // namespace
}  // namespace vgp
