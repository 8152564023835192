// Drawing modes: the switch, scopes, saved state and contexts.

#include <gtest/gtest.h>

#include "platform/drawing/render_context.h"
#include "support/recording_port.h"

namespace vgp {
namespace {

using testing::RecordingPort;
using Switches = std::vector<std::string>;

// A switch is logged as "from>to" with the numbers of the modes, here 2 for kGdiPlus, 1 for kGdi
// and 0 for kNone, and a new port starts in kGdiPlus. The tests read this log beside the current
// mode, so a needless switch there and back shows even when the mode ends where it began.
TEST(DrawingModeTest, TheSwitchAnswersThePreviousModeAndAskingForTheSameModeChangesNothing) {
  RecordingPort port;
  EXPECT_EQ(port.SetPortDrawingMode(DrawingMode::kGdiPlus), DrawingMode::kGdiPlus);
  EXPECT_EQ(port.modeSwitches, Switches{});
  EXPECT_EQ(port.SetPortDrawingMode(DrawingMode::kGdi), DrawingMode::kGdiPlus);
  // The line before already switched, so this request answers kGdi and leaves no entry; hence two
  // entries below for three calls.
  EXPECT_EQ(port.SetPortDrawingMode(DrawingMode::kGdi), DrawingMode::kGdi);
  EXPECT_EQ(port.SetPortDrawingMode(DrawingMode::kNone), DrawingMode::kGdi);
  EXPECT_EQ(port.PortDrawingMode(), DrawingMode::kNone);
  EXPECT_EQ(port.modeSwitches, (Switches{"2>1", "1>0"}));
}

TEST(DrawingModeTest, AScopeRestoresThePreviousModeAndOneOpenedInDeviceModeSwitchesNothing) {
  RecordingPort port;
  {
    PortModeScope device(port);
    EXPECT_EQ(device.Previous(), DrawingMode::kGdiPlus);
    EXPECT_EQ(port.PortDrawingMode(), DrawingMode::kGdi);
  }
  EXPECT_EQ(port.PortDrawingMode(), DrawingMode::kGdiPlus);
  EXPECT_EQ(port.modeSwitches, (Switches{"2>1", "1>2"}));

  port.SetPortDrawingMode(DrawingMode::kGdi);
  port.modeSwitches.clear();
  {
    PortModeScope device(port);
    EXPECT_EQ(device.Previous(), DrawingMode::kGdi);
  }
  EXPECT_EQ(port.PortDrawingMode(), DrawingMode::kGdi);
  EXPECT_EQ(port.modeSwitches, Switches{});
}

TEST(DrawingModeTest, AScopeIsRestoredWhenLeftByAnException) {
  RecordingPort port;
  try {
    PortModeScope device(port);
    // The handler matters: unwinding up to it runs the scope's destructor, while for an uncaught
    // exception C++ leaves unwinding to the implementation.
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(port.PortDrawingMode(), DrawingMode::kGdiPlus);
}

TEST(DrawingModeTest, SavingAndRestoringTheStateHappensInDeviceModeAndLeavesTheModeAsItWas) {
  RecordingPort port;
  SavePortDc(port, true);
  EXPECT_EQ(port.stateDepth, 1);
  EXPECT_EQ(port.PortDrawingMode(), DrawingMode::kGdiPlus);
  SavePortDc(port, false);
  EXPECT_EQ(port.stateDepth, 0);
  // Two calls give four switches: the save and the restore each enter kGdi and return on their
  // own.
  EXPECT_EQ(port.modeSwitches, (Switches{"2>1", "1>2", "2>1", "1>2"}));

  RenderContext context(&port);
  SavePortDc(context, true);
  EXPECT_EQ(port.stateDepth, 1);
  SavePortDc(context, false);
  RenderContext portless(nullptr);
  SavePortDc(portless, true);
  EXPECT_EQ(port.stateDepth, 0);
}

TEST(DrawingModeTest, AContextShowsAndSwitchesTheModeOfItsPort) {
  RecordingPort port;
  RenderContext context(&port);
  EXPECT_EQ(context.Mode(), DrawingMode::kGdiPlus);
  EXPECT_EQ(context.SetDrawingMode(DrawingMode::kGdi), DrawingMode::kGdiPlus);
  EXPECT_EQ(port.PortDrawingMode(), DrawingMode::kGdi);
  // Changed behind the context's back: a copy of the mode kept from its own switch would still say
  // kGdi.
  port.SetPortDrawingMode(DrawingMode::kNone);
  EXPECT_EQ(context.Mode(), DrawingMode::kNone);

  RenderContext portless(nullptr);
  EXPECT_EQ(portless.SetDrawingMode(DrawingMode::kGdi), DrawingMode::kNone);
  EXPECT_EQ(portless.Mode(), DrawingMode::kNone);
}

}  // namespace
}  // namespace vgp
