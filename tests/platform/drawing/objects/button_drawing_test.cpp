// Action buttons drawn on a recording port: the face and tab, the bevel of a
// raised or pressed face, the selection frame, and the caption colour that
// fades toward the background for ghosts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/object_label_drawer.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/point_kinds_fixture.h"
#include "platform/drawing/fade_level.h"
#include "platform/drawing/objects/button_drawing.h"
#include "support/recording_port.h"

namespace vgp::testing {
namespace {

// Creates a real button object, draws it on a recording port and reads the look of the face from
// the logged fills, bevel lines and frames. Captions take another route: a derived fixture
// replaces the object label drawer with a recorder, which notes the colour fields and opacity that
// the button holds while it is being drawn. The fade level and the label drawer are process-wide,
// so tests that change them must put them back.
class ButtonDrawingTest : public PointKindsTest {
 protected:
  void SetUp() override {
    PointKindsTest::SetUp();
    SetDefaultViewMetrics();
  }
  // A red button whose face spans (100, 50) to (140, 70).
  GObj* Drawn() {
    ButtonInit init;
    init.type = kHideButton;
    init.hasPosition = true;
    init.x = 100;
    init.y = 50;
    uint16_t flags = 0;
    GObj* b = CreateConstrainedObject(0, ConstraintRow{kButtonRow}, 0, &init, 0, true, false, &flags);
    EXPECT_NE(b, nullptr);
    b->bounds = Rect16{100, 50, 140, 70};
    // Red is the low byte of this colour, whereas brushes and pens are logged with alpha first and
    // red next, so it appears as FFFF0000.
    b->color = 0x0000FF;
    b->opacity = 1.0f;
    return b;
  }
  // Keeps the matching calls in the order drawn, which the tests rely on to tell the face from the
  // tab. The prefix "shape-rect" does not pick up "shape-fill-rect".
  static std::vector<std::string> Starting(const RecordingPort& port, const std::string& prefix) {
    std::vector<std::string> kept;
    for (const std::string& call : port.calls) {
      if (call.starts_with(prefix)) kept.push_back(call);
    }
    return kept;
  }
};

TEST_F(ButtonDrawingTest, AnIdleFaceIsLightGreyWithItsColourTabAndRaisedBevel) {
  GObj* b = Drawn();
  RecordingPort port;
  DrawButtonFace(b, &port);
  const auto fills = Starting(port, "shape-fill-rect");
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_NE(fills[0].find("brush FFC0C0C0"), std::string::npos) << fills[0];
  EXPECT_NE(fills[1].find("brush FFFF0000"), std::string::npos) << fills[1];
  const auto bevel = Starting(port, "shape-polyline");
  ASSERT_EQ(bevel.size(), 2u);
  // Raised: the top-left edge is white, the bottom-right one black.
  EXPECT_NE(bevel[0].find("pen FFFFFFFF"), std::string::npos) << bevel[0];
  EXPECT_NE(bevel[1].find("pen FF000000"), std::string::npos) << bevel[1];
  EXPECT_TRUE(Starting(port, "shape-rect").size() == 1u);
}

// The flag inverts whatever the run count gives: an idle button with the flag looks pressed, a
// running one without it looks pressed, and a running one with it looks raised again. A pressed
// face is the darker grey 808080, and its top-left edge turns black.
TEST_F(ButtonDrawingTest, PressingOrRunningInvertsTheLook) {
  struct Case {
    int32_t runCount;
    bool pressedFlag;
    bool looksPressed;
  };
  for (const Case& c : {Case{0, true, true}, Case{1, false, true}, Case{1, true, false}}) {
    GObj* b = Drawn();
    ButtonOf(b)->runCount = c.runCount;
    SetDrawFlags(b, c.pressedFlag ? kDrawFlagPressedInverted : 0);
    RecordingPort port;
    DrawButtonFace(b, &port);
    const auto fills = Starting(port, "shape-fill-rect");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].find("brush FF808080") != std::string::npos, c.looksPressed) << fills[0];
    const auto bevel = Starting(port, "shape-polyline");
    ASSERT_EQ(bevel.size(), 2u);
    EXPECT_EQ(bevel[0].find("pen FF000000") != std::string::npos, c.looksPressed) << bevel[0];
    // Leaves no button marked as running when the next case creates its own or the fixture is torn
    // down.
    ButtonOf(b)->runCount = 0;
  }
}

TEST_F(ButtonDrawingTest, TheSelectedDrawingAddsAFrameAndLeavesTheFlagAsItWas) {
  GObj* b = Drawn();
  RecordingPort port;
  Button_DrawSelected(b, &port);
  const auto frames = Starting(port, "shape-rect");
  // The first rectangle is the face's own outline, which an unselected button has as well. The
  // second is the selection frame, 2 wide.
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_NE(frames[1].find(" w2 "), std::string::npos) << frames[1];
  EXPECT_FALSE(HasDrawFlag(b, kDrawFlagDrawnSelected));
}

// A channel becomes (level x background + (20 - level) x colour) / 20, so level 0 returns the
// colour and level 20 the background. At level 5 over black, a red of 255 gives 15 x 255 / 20 =
// 191, which is 0xBF.
TEST(ButtonCaptionFade, EachChannelMovesLevelTwentiethsTowardTheBackgroundWithIntegerDivision) {
  struct Case {
    int32_t level;
    ColorRef background;
    ColorRef colour;
    ColorRef faded;
  };
  const Case cases[] = {
      {0, 0xFFFFFF, 0x123456, 0x123456},
      {15, 0xFFFFFF, 0x000000, 0xBFBFBF},
      // (15 x 255 + 5 x 1) / 20 = 191 in the blue byte of the unset colour.
      {15, 0xFFFFFF, 0x010000, 0xBFBFBF},
      // (7 x 0 + 13 x 10) / 20 = 6.5, kept as 6.
      {7, 0x000000, 0x0A0A0A, 0x060606},
      {5, 0x000000, 0x0000FF, 0x0000BF},
      {20, 0x204060, 0xFFFFFF, 0x204060},
  };
  RecordingPort port;
  for (const Case& c : cases) {
    SketchColorScheme scheme;
    scheme.background = c.background;
    port.SetColorScheme(scheme);
    SetFadeLevel(c.level);
    EXPECT_EQ(FadeTowardBackground(port, c.colour), c.faded) << c.level << " " << std::hex << c.colour;
  }
  // The level outlives the test, and later drawings would otherwise come out faded.
  SetFadeLevel(0);
}

class ButtonCaptionTest : public ButtonDrawingTest {
 protected:
  void SetUp() override {
    ButtonDrawingTest::SetUp();
    // The setter returns the drawer it replaces, which TearDown needs in order to put it back.
    previousDrawer_ = SetObjectLabelDrawer(&RecordCaption);
    seen_.clear();
    SketchColorScheme scheme;
    scheme.background = 0xFFFFFF;
    port_.SetColorScheme(scheme);
  }
  void TearDown() override {
    SetObjectLabelDrawer(previousDrawer_);
    SetFadeLevel(0);
    ButtonDrawingTest::TearDown();
  }
  struct Caption {
    int16_t red, green, blue;
    float opacity;
  };
  // What the caption engine is handed: the button's style colour fields and
  // the opacity.
  static void RecordCaption(GObj* object, GraphicsPort*, int, int, bool measuring, float opacity) {
    // A measuring pass is left out, so each drawn caption adds one entry and the entries can be
    // matched to the draws by position.
    if (measuring) return;
    const int16_t* f = object->appearance.fields;
    seen_.push_back({f[7], f[8], f[9], opacity});
  }
  static void SetCaptionColour(GObj* b, ColorRef colour) {
    // Each channel is stored one higher than its value, red first from the low byte, so that 0 is
    // free to mean unset. For 0x3366CC the three fields hold 205, 103 and 52.
    for (int i = 0; i < 3; ++i) b->appearance.fields[7 + i] = static_cast<int16_t>(((colour >> (8 * i)) & 0xFF) + 1);
  }
  // Static because RecordCaption has no object to write to. The list therefore survives from test
  // to test and is cleared in SetUp.
  static inline std::vector<Caption> seen_;
  ObjectLabelDrawer previousDrawer_ = nullptr;
  RecordingPort port_;
};

// Fields that are all 0 give 0x010000, one step of blue away from black, while a chosen black is
// stored as 1, 1, 1 and comes back as exactly 0. The two can thus be told apart although they look
// alike.
TEST_F(ButtonCaptionTest, AnUnsetCaptionColourIsTheBlackApartFromAChosenBlack) {
  GObj* b = Drawn();
  for (int16_t& field : b->appearance.fields) field = 0;
  EXPECT_EQ(ButtonCaptionColour(*b, port_), 0x010000u);
  SetCaptionColour(b, 0x000000);
  EXPECT_EQ(ButtonCaptionColour(*b, port_), 0x000000u);
  SetCaptionColour(b, 0x3366CC);
  EXPECT_EQ(ButtonCaptionColour(*b, port_), 0x3366CCu);
  // A ghost's unset colour fades like any other: (15 x 255 + 5 x 1) / 20 is
  // still 191 in its blue byte.
  SetDrawFlags(b, kDrawFlagGhost);
  SetFadeLevel(kGhostFadeLevel);
  for (int16_t& field : b->appearance.fields) field = 0;
  EXPECT_EQ(ButtonCaptionColour(*b, port_), 0xBFBFBFu);
}

TEST_F(ButtonCaptionTest, AGhostCaptionIsDrawnFadedAndTheButtonKeepsItsColour) {
  GObj* b = Drawn();
  SetCaptionColour(b, 0x000000);
  // Kept for comparison at the end: the faded colour may be in the fields only while the caption
  // is drawn, and the button must then have its own colour back.
  const ObjectAppearance stored = b->appearance;
  // Plain: the caption goes as stored, at full opacity.
  Button_Draw(b, &port_);
  // Ghost: the fade level is 15 while it draws: 191 in every channel.
  SetDrawFlags(b, kDrawFlagGhost);
  Button_Draw(b, &port_);
  // Fading at the level in force.
  SetDrawFlags(b, kDrawFlagFading);
  // Halfway to white: 10 x 255 / 20 = 127, stored as 128, and the opacity drops to 0.5.
  SetFadeLevel(10);
  Button_Draw(b, &port_);
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_EQ(seen_[0].red, 1);
  EXPECT_EQ(seen_[0].opacity, 1.0f);
  EXPECT_EQ(seen_[1].red, 192);
  EXPECT_EQ(seen_[1].green, 192);
  EXPECT_EQ(seen_[1].blue, 192);
  EXPECT_EQ(seen_[2].red, 128);
  EXPECT_EQ(seen_[2].opacity, 0.5f);
  EXPECT_TRUE(b->appearance == stored);
  EXPECT_EQ(GetFadeLevel(), 10);
}

}  // namespace
}  // namespace vgp::testing
