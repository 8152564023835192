#pragma once
// The shell with a circle and a point on it, the point alone selected: what
// an animation is started on. Every motion is stopped before the window goes.

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/motion/motion_engine.h"
#include "app/shell_fixture.h"

namespace vgp::testing {

class PointOnCircleTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Use(kCompassTool);
    Click({200, 200});
    Click({300, 200});
    Use(kPointTool);
    Click({200, 300});
    Use(kMoveArrowTool);
    Settle();
  }
  void TearDown() override {
    {
      FrontSketchScope front;
      Command_StopMotions(0);
    }
    ShellTest::TearDown();
  }
  int32_t Running() {
    FrontSketchScope front;
    return RunningMotionCount();
  }
};

}  // namespace vgp::testing
