#pragma once
// The short animation that points out the objects of a mark just set: rings
// that grow and shrink around an object, dashes that march between two
// points or fan between lines, and dashes along an angle. It runs for ten
// steps of 50 ms (six for the short kinds) as an overlay of the sketch, each
// step an idle task of the event loop that shows its area again on screen,
// so that every step is seen, the window answers, and other animations go
// on between steps. Marks set while one runs show theirs after it.

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "platform/drawing/graphics_port.h"
#include "platform/drawing/objects/sketch_overlays.h"

namespace vgp {

inline constexpr int32_t kMarkFeedbackStepMs = 50;

struct MarkFeedback {
  SketchOverlay overlay;  // linked while the animation runs
  Sketch* sketch = nullptr;
  int32_t kind = 0;
  int32_t steps = 10;
  int32_t peak = 5;
  int32_t step = 1;
  Rect16 bounds = kEmptyRect16;
  GObj* objects[3] = {};
  size_t objectCount = 0;
  // Rings: two rectangles. Dashes: the segments from first[0] to first[1]
  // and from second[0] to second[1], between which they are drawn.
  Rect16 firstRect = kEmptyRect16;
  Rect16 secondRect = kEmptyRect16;
  SketchPoint first[2] = {};
  SketchPoint second[2] = {};
  double radius = 0;
  double startAngle = 0;
  double endAngle = 0;
  bool angleValid = false;
  PointD centre;
};

// Sets the steps, peak and objects of the kind (one, two or three of the
// given objects) and, for an angle, its radius and angles.
void MarkFeedback_Init(MarkFeedback& item, GObj* const* objects, size_t count, int32_t kind, Sketch* sketch);
// The size shown at the current step: grows to the peak, then shrinks.
int32_t MarkFeedbackCount(const MarkFeedback& item);
// The dashes drawn at the current step, first to last (k of k / (steps + 1)).
void MarkFeedbackDashRange(const MarkFeedback& item, int32_t& first, int32_t& last);
// The area of the current step, and what it draws. Empty when an object is
// gone or undefined (the objects are looked up in the sketch again), or an
// angle is not valid.
void ComputeMarkFeedbackBounds(MarkFeedback& item);
// The overlay's drawing of the current step; nothing for empty bounds.
void DrawMarkFeedback(const MarkFeedback& item, GraphicsPort& port);

// Starts the animation, after those still running or waiting, and returns;
// input ends them all (see step_animations.h).
void RunMarkFeedback(GObj* const* objects, size_t count, int32_t kind);

}  // namespace vgp
