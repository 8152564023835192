#pragma once
// Parameters that show their controls, pressed on as the pointer dispatch
// presses them: their stepper's tracker gets its phases, the clock ticks the
// idle tasks, and a value edit a press opened is ended with the test.

#include <gtest/gtest.h>

#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/interaction/interaction_services.h"
#include "VGPCore/interaction/pointer/pointer_dispatch.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/interaction/stepper/parameter_step_tracker.h"
#include "VGPCore/interaction/textedit/text_edit_session.h"
#include "VGPCore/text/captions/caption_reference_rect.h"
#include "VGPCore/text/captions/caption_sketch_fixture.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/values/objects/free_value.h"

namespace vgp::testing {

class ParameterPressTest : public CaptionSketchTest {
 protected:
  void SetUp() override {
    CaptionSketchTest::SetUp();
    InstallInteractionServices();
    ResetPointerInteraction();
    ResetPointerDispatch();
  }
  void TearDown() override {
    if (CurrentTextEditor()) EndTextEdit(false);
    AbortPointerState();
    ParameterStepper_Cancel();
    // Ticking tasks run until they find nothing left to do.
    for (int i = 0; i < 100 && IdleTask_RunDue(); ++i) platform_.AdvanceMilliseconds(kStepperTickMs);
    RemoveInteractionServices();
    ResetPointerInteraction();
    CaptionSketchTest::TearDown();
  }
  // A parameter of the digit's value whose caption is laid out at (x, y);
  // with its controls it shows its number in a field with a stepper.
  GObj* MakeParameter(int digit, int16_t x, int16_t y, bool controls = true) {
    ValueObjectParams params;
    params.tokens = {static_cast<ExpressionToken>(token::kDigit0 + digit)};
    params.valueFlags = controls ? kValueShowsControls : 0;
    GObj* parameter = CreateFreeValueObject(params);
    EXPECT_NE(parameter, nullptr);
    if (!parameter) return nullptr;
    parameter->bounds = Rect16{x, y, x, y};
    RecomputeObject(parameter, nullptr, false);
    GObj_RefreshLayout(parameter);
    return parameter;
  }
  // The field (and stepper) of a parameter that shows its controls.
  static Rect16 Field(const GObj* parameter) {
    Rect16 field{};
    EXPECT_EQ(Text_ReferenceRect(static_cast<int32_t>(kValueStepperPart), parameter, field), 1);
    return field;
  }
  static SketchPoint CentreOf(const Rect16& r) {
    return {static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
  }
  static uint32_t Packed(SketchPoint p) {
    return static_cast<uint16_t>(p.x) | (static_cast<uint32_t>(static_cast<uint16_t>(p.y)) << 16);
  }
  // The tracker's phases as the pointer dispatch sends them.
  static int32_t Send(int32_t phase, SketchPoint at) {
    PointerInteraction& pointer = Pointer();
    uint32_t point = Packed(at);
    return pointer.tracker ? pointer.tracker(pointer.trackedItem, &point, 0, phase, &pointer.trackerData, nullptr) : -1;
  }
  void Tick(int64_t ms) {
    for (int64_t t = 0; t < ms; t += kStepperTickMs) {
      platform_.AdvanceMilliseconds(kStepperTickMs);
      IdleTask_RunDue();
    }
  }
};

}  // namespace vgp::testing
