// Action buttons drawn on a recording port: the face and tab, the bevel of a
// raised or pressed face, and the selection frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/point_kinds_fixture.h"
#include "platform/drawing/objects/button_drawing.h"
#include "support/recording_port.h"

namespace vgp::testing {
namespace {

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
    b->color = 0x0000FF;
    b->opacity = 1.0f;
    return b;
  }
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
    ButtonOf(b)->runCount = 0;
  }
}

TEST_F(ButtonDrawingTest, TheSelectedDrawingAddsAFrameAndLeavesTheFlagAsItWas) {
  GObj* b = Drawn();
  RecordingPort port;
  Button_DrawSelected(b, &port);
  const auto frames = Starting(port, "shape-rect");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_NE(frames[1].find(" w2 "), std::string::npos) << frames[1];
  EXPECT_FALSE(HasDrawFlag(b, kDrawFlagDrawnSelected));
}

}  // namespace
}  // namespace vgp::testing
