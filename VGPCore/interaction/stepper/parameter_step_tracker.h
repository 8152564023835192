#pragma once
// Presses on the stepper button of a parameter's caption. A click, or a hold
// of 300 ms without moving, opens the value for typing in place; a flick up or
// down out of the button steps the parameter once; holding the pointer away from
// the button steps it again and again, faster the closer the pointer stays.
// The first step of a press is one undo step; the repeats join it. Each step
// sends a fading arrow from the pointer to the button.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/stepper/step_feedback.h"

namespace vgp {

inline constexpr int32_t kStepperTickMs = 33;
inline constexpr int32_t kStepperHoldMs = 300;

enum StepDirection : int32_t { kStepUp = 0, kStepDown = 1, kStepSideways = 2 };

// Whether the pointer, pressed at `press` and now at `current`, has left the
// button's band (half a button height above and below it); when it has, the
// direction: sideways when it went more across than up or down.
bool FlickDirection(const Rect16& button, SketchPoint press, SketchPoint current, int32_t& direction);
// 1 - d / 400 for the pointer d pixels from the button's centre, kept
// between 0.2 and 1.
double StepSpeed(SketchPoint current, SketchPoint centre);

// Starts tracking when the point lies on the stepper of the object (a
// parameter that shows its controls) and hands the pointer to the tracker;
// false otherwise.
bool ParameterStepper_Press(GObj* object, SketchPoint at);
// True while a press on a stepper is tracked.
bool ParameterStepper_Tracking();
// Drops a press in progress without stepping, and its arrows (tests,
// shutdown).
void ParameterStepper_Cancel();
// Drops the tracking and the arrows of a sketch that goes away.
void ParameterStepper_ForgetSketch(const Sketch* sketch);
// The arrows in flight.
const StepFeedback& ParameterStepper_Feedback();

}  // namespace vgp
