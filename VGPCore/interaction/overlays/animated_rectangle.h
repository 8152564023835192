#pragma once
// The short animation that leads the eye from an object to the place in an
// open text edit where a reference to it was just put: a highlight frame that
// travels from the object's box to the caret (or the edit's box) in 0.1 to
// 0.5 seconds, one step every 50 ms, as an overlay of the sketch driven by an
// idle task of its own.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/idle_task.h"
#include "platform/drawing/objects/sketch_overlays.h"

namespace vgp {

inline constexpr int32_t kAnimatedRectangleTickMs = 50;
inline constexpr double kAnimatedRectangleShortest = 0.1;  // seconds
inline constexpr double kAnimatedRectangleLongest = 0.5;

// Where the reference went in the edit.
struct TextEditPlace {
  int32_t caretStart = 0;
  int32_t caretEnd = 0;
  Rect16 caret;  // the caret's rectangle
  Rect16 box;    // the edit's box
};

// One allocation for the task and the overlay, so that the task's callback
// finds the overlay and frees both at once.
struct AnimatedRectangle {
  IdleTask task;  // first: the scheduler hands the task back
  SketchOverlay overlay;
  Rect16 start;
  Rect16 end;
  float t = 0;
  float step = 0;
};

// Starts the animation from the object (or the point) to the place; nothing
// without a point. Answers the animation, or null when none was started.
AnimatedRectangle* AnimateRectangle(const GObj* object, const SketchPoint* point, const TextEditPlace& place);
// The animation that runs, null when none does.
AnimatedRectangle* CurrentRectangleAnimation();
// One step; with forced the animation ends and is freed. Answers whether it
// goes on.
int32_t AnimatedRectangle_Tick(AnimatedRectangle* animation, bool forced);
// The rectangle shown at progress t, each edge truncated.
Rect16 AnimatedRectangle_At(const AnimatedRectangle& animation, float t);
// The duration in seconds of an animation between the two rectangles.
double AnimatedRectangleDuration(const Rect16& start, const Rect16& end);

}  // namespace vgp
