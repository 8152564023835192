// Presses on a parameter's stepper: the flick that steps once, the hold away
// from the button that steps again and again, the undo step of a press, and
// the pointer dispatch handing such a press to the stepper.

#include "VGPCore/interaction/stepper/parameter_step_tracker.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/values/objects/parameter_steps.h"
#include "parameter_press_fixture.h"

namespace vgp::testing {
namespace {

class ParameterStepTrackerTest : public ParameterPressTest {
 protected:
  // A parameter of value 3 that shows its stepper, laid out at (40, 60).
  GObj* Parameter() {
    GObj* parameter = MakeParameter(3, 40, 60);
    if (parameter) button_ = Field(parameter);
    return parameter;
  }
  SketchPoint Centre() const { return CentreOf(button_); }
  SketchPoint Above(int distance) const { return {Centre().x, static_cast<int16_t>(button_.top - distance)}; }
  SketchPoint Below(int distance) const { return {Centre().x, static_cast<int16_t>(button_.bottom + distance)}; }

  Rect16 button_{};
};

TEST(StepperFlickTest, AFlickLeavesTheButtonsBandUpDownOrSideways) {
  const Rect16 button{100, 100, 120, 110};  // a band from 95 to 115
  const SketchPoint press{110, 105};
  struct Case {
    SketchPoint current;
    bool flick;
    int32_t direction;
  };
  const Case cases[] = {
      {{110, 95}, false, -1},            // on the band's edge
      {{110, 115}, false, -1},           //
      {{110, 94}, true, kStepUp},        // just above it
      {{110, 116}, true, kStepDown},     // just below it
      {{140, 90}, true, kStepUp},        // across 30, up 15: still up
      {{141, 90}, true, kStepSideways},  // across 31, up 15: sideways
      {{59, 130}, true, kStepSideways},  // across 51, down 25
      {{60, 130}, true, kStepDown},      // across 50, down 25: still down
      {{80, 130}, true, kStepDown},      // across 30, down 25
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.current.x << "," << c.current.y);
    int32_t direction = -1;
    EXPECT_EQ(FlickDirection(button, press, c.current, direction), c.flick);
    EXPECT_EQ(direction, c.direction);
  }
}

TEST(StepperFlickTest, TheSpeedFallsWithTheDistanceFromTheButtonToAFifth) {
  const SketchPoint centre{0, 0};
  EXPECT_DOUBLE_EQ(StepSpeed({0, 0}, centre), 1.0);
  EXPECT_DOUBLE_EQ(StepSpeed({0, 100}, centre), 0.75);
  EXPECT_DOUBLE_EQ(StepSpeed({120, 160}, centre), 0.5);
  EXPECT_DOUBLE_EQ(StepSpeed({0, -320}, centre), 0.2);
  EXPECT_DOUBLE_EQ(StepSpeed({0, 1000}, centre), 0.2);
}

TEST_F(ParameterStepTrackerTest, OnlyAPressOnTheButtonIsTracked) {
  GObj* t = Parameter();
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(ParameterStepper_Press(t, SketchPoint{static_cast<int16_t>(button_.left - 1), Centre().y}));
  EXPECT_FALSE(ParameterStepper_Tracking());
  EXPECT_EQ(Pointer().state, kPointerIdle);
  ASSERT_TRUE(ParameterStepper_Press(t, Centre()));
  EXPECT_TRUE(ParameterStepper_Tracking());
  EXPECT_EQ(Pointer().state, kPointerTrackerActive);
  // A release on the button steps nothing: it opens the value for typing.
  EXPECT_EQ(Send(kTrackRelease, Centre()), 0);
  EXPECT_FALSE(ParameterStepper_Tracking());
  EXPECT_DOUBLE_EQ(Value(t), 3);
  EXPECT_EQ(EditedTextObject(), t);
}

TEST_F(ParameterStepTrackerTest, AFlickStepsOnceAsOneUndoStep) {
  GObj* t = Parameter();
  ASSERT_NE(t, nullptr);
  struct Case {
    bool up;
    double after;
  };
  for (const Case c : {Case{true, 4}, Case{false, 2}}) {
    SCOPED_TRACE(c.up);
    ASSERT_TRUE(ParameterStepper_Press(t, Centre()));
    // Within the band nothing happens yet.
    EXPECT_EQ(Send(kTrackDrag, {Centre().x, static_cast<int16_t>(Centre().y + (c.up ? -2 : 2))}), 1);
    EXPECT_DOUBLE_EQ(Value(t), 3);
    EXPECT_EQ(Send(kTrackDrag, c.up ? Above(20) : Below(20)), 1);
    EXPECT_DOUBLE_EQ(Value(t), c.after);
    EXPECT_EQ(Send(kTrackRelease, c.up ? Above(20) : Below(20)), 0);
    EXPECT_DOUBLE_EQ(Value(t), c.after);
    ASSERT_EQ(UndoOrRedo(true), 0);
    EXPECT_DOUBLE_EQ(Value(t), 3);
  }
}

TEST_F(ParameterStepTrackerTest, AFlickReleasedBeforeAnyMoveStillSteps) {
  GObj* t = Parameter();
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(ParameterStepper_Press(t, Centre()));
  EXPECT_EQ(Send(kTrackRelease, Above(30)), 0);
  EXPECT_DOUBLE_EQ(Value(t), 4);
  // Sideways is no step.
  ASSERT_TRUE(ParameterStepper_Press(t, Centre()));
  EXPECT_EQ(Send(kTrackRelease, SketchPoint{static_cast<int16_t>(button_.right + 200), Above(10).y}), 0);
  EXPECT_DOUBLE_EQ(Value(t), 4);
}

TEST_F(ParameterStepTrackerTest, HoldingAwayFromTheButtonStepsAgainAtTheSpeedOfItsDistance) {
  GObj* t = Parameter();
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(ParameterStepper_Press(t, Centre()));
  const SketchPoint held = Below(60);
  ASSERT_EQ(Send(kTrackDrag, held), 1);
  ASSERT_DOUBLE_EQ(Value(t), 2);
  // The next step comes 0.4 x speed seconds later.
  const double speed = StepSpeed(held, Centre());
  const int64_t repeat = static_cast<int64_t>(400 * speed);
  Tick(repeat - 2 * kStepperTickMs);
  EXPECT_DOUBLE_EQ(Value(t), 2);
  Tick(3 * kStepperTickMs);
  EXPECT_DOUBLE_EQ(Value(t), 1);
  Tick(repeat + kStepperTickMs);
  EXPECT_DOUBLE_EQ(Value(t), 0);
  // Back on the button's band: no more steps.
  ASSERT_EQ(Send(kTrackDrag, Centre()), 1);
  Tick(2000);
  EXPECT_DOUBLE_EQ(Value(t), 0);
  EXPECT_EQ(Send(kTrackRelease, Centre()), 0);
  Tick(1000);
  EXPECT_DOUBLE_EQ(Value(t), 0);
  // The repeats belong to the press's one undo step.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_DOUBLE_EQ(Value(t), 3);
}

TEST_F(ParameterStepTrackerTest, ThePointerDispatchHandsAPressOnTheStepperToIt) {
  GObj* t = Parameter();
  ASSERT_NE(t, nullptr);
  auto packed = [](SketchPoint p) { return Packed(p); };
  HandlePointerMove(0, packed(Centre()));
  HandlePointerDown(0, packed(Centre()));
  EXPECT_TRUE(ParameterStepper_Tracking());
  HandlePointerMove(0, packed(Above(25)));
  HandlePointerUp(0, packed(Above(25)));
  EXPECT_FALSE(ParameterStepper_Tracking());
  EXPECT_DOUBLE_EQ(Value(t), 4);
  EXPECT_EQ(Pointer().state, kPointerIdle);
  // A press beside the stepper, on the parameter's name, moves no value.
  const SketchPoint name{static_cast<int16_t>(t->bounds.left + 3), Centre().y};
  HandlePointerMove(0, packed(name));
  HandlePointerDown(0, packed(name));
  EXPECT_FALSE(ParameterStepper_Tracking());
  HandlePointerUp(0, packed(name));
  EXPECT_DOUBLE_EQ(Value(t), 4);
}

// Steps pressed in quick succession make one undo step, but only within one
// sketch: once the sketch is shut down, a sketch that comes to lie at its
// address starts a series of its own, and its first step can be undone.
TEST_F(ParameterStepTrackerTest, AStepSeriesEndsWithItsSketch) {
  GObj* t = Parameter();
  ASSERT_NE(t, nullptr);
  Selection_Add(t);
  platform_.tickCount = 1000;
  ASSERT_EQ(StepSelectedParameters(true), 1);
  EXPECT_DOUBLE_EQ(Value(t), 4);
  SketchServicesInUse().ShutdownSketchInteraction(sketch_);
  platform_.tickCount = 1100;
  ASSERT_EQ(StepSelectedParameters(true), 1);
  EXPECT_DOUBLE_EQ(Value(t), 5);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_DOUBLE_EQ(Value(t), 4);
  Selection_Clear();
}

}  // namespace
}  // namespace vgp::testing
