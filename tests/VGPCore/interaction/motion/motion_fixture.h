#pragma once
// Motions in a front sketch with the interaction installed: circles and
// segments to move along, the recording clock, and ticks run by hand.

#include <cmath>

#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/interaction_fixture.h"
#include "VGPCore/interaction/motion/motion_commands.h"
#include "VGPCore/interaction/motion/motion_engine.h"

namespace vgp::testing {

class MotionTest : public InteractionTest {
 protected:
  void SetUp() override {
    InteractionTest::SetUp();
    savedSeed_ = MotionRandomSeed();
    SetMotionRandomSeed(12345);
  }
  void TearDown() override {
    Command_StopMotions(0);
    if (MotionsPaused()) Command_PauseMotions();
    SetMotionRandomSeed(savedSeed_);
    InteractionTest::TearDown();
  }
  // A point on a circle of radius 100 about (300, 300), at parameter t.
  GObj* PointOnCircle(double t) {
    circle_ = Circle(Point(300, 300), Point(400, 300));
    return OnPath(circle_, t);
  }
  Motion* Start(int32_t kind, GObj* object, GObj* second, int32_t mode, double speed, GObj* button = nullptr) {
    Motion* m = Motion_Create(kind, object, second, mode, speed);
    EXPECT_NE(m, nullptr);
    bool fresh = false;
    const int32_t result = StartMotion(m, button, &fresh);
    EXPECT_EQ(result, 0);
    return result == 0 ? m : nullptr;
  }
  static void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) StepMotions();
  }
  static double Radius(const GObj* point, PointD centre) {
    const PointD at = PointPosition(point);
    return std::hypot(at.x - centre.x, at.y - centre.y);
  }

  GObj* circle_ = nullptr;
  uint32_t savedSeed_ = 0;
};

}  // namespace vgp::testing
