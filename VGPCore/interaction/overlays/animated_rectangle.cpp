// The rectangle that travels from an object to a text edit.

#include "VGPCore/interaction/overlays/animated_rectangle.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "platform/drawing/objects/highlight_frame.h"

namespace vgp {

namespace {

// Runs a highlight frame from one rectangle to another as a self-owned animation. AnimateRectangle
// picks the two ends, allocates the record, links its overlay and adds its timed task; each tick
// then advances the progress, invalidates the area and arms the task again. The draw callback
// reads the same record and interpolates the frame. The last or a forced tick unlinks both and
// frees the record, so a pointer to it must not be used after a tick has answered 0.
constexpr int32_t kTextGenus = 17;
constexpr int32_t kButtonGenus = 20;
constexpr int kPointWidening = 2;
constexpr int kCaretWidening = 10;
constexpr int kFrameWidening = 5;

AnimatedRectangle* g_current = nullptr;

int32_t CentreOf(int16_t a, int16_t b) { return (static_cast<int32_t>(a) + b) / 2; }

// Cuts toward zero, so -3.7 gives -3, and clamps first because converting a value outside 16 bits
// would not be defined.
int16_t Clamp16(double v) { return static_cast<int16_t>(std::clamp(std::trunc(v), -32768.0, 32767.0)); }

void DrawAnimatedRectangle(const SketchOverlay& overlay, GraphicsPort& port) {
  const auto* animation = static_cast<const AnimatedRectangle*>(overlay.data);
  // Progress starts below 0 and is 0 after the first tick, so the frame first appears on the
  // second.
  if (!(animation->t > 0.0f && animation->t <= 1.0f)) return;
  Rect16 shown = AnimatedRectangle_At(*animation, animation->t);
  const Rect16 area{Clamp16(port.viewRect.left), Clamp16(port.viewRect.top), Clamp16(port.viewRect.right),
                    Clamp16(port.viewRect.bottom)};
  if (!RectsOverlap(shown, area)) return;
  Rect16_InsetSaturating(shown, -kFrameWidening, -kFrameWidening);
  DrawHighlightFrame(shown, port, kHighlightFrameOutline);
}

int32_t TickTask(IdleTask* task, int32_t mode) {
  // The cast holds because the task is the first member of the record.
  return AnimatedRectangle_Tick(reinterpret_cast<AnimatedRectangle*>(task), mode != 0);
}

// Both rectangles hold everything the frame covers at any step between them.
void InvalidateEnds(const AnimatedRectangle& animation) {
  Rect16 area = animation.start;
  RectUnion(area, animation.end);
  // Two units wider than the frame is drawn, on every side.
  Rect16_InsetSaturating(area, -(kFrameWidening + 2), -(kFrameWidening + 2));
  InvalidateSketchRect(&area);
}

}  // namespace

double AnimatedRectangleDuration(const Rect16& start, const Rect16& end) {
  const double dx = CentreOf(end.left, end.right) - CentreOf(start.left, start.right);
  const double dy = CentreOf(end.top, end.bottom) - CentreOf(start.top, start.bottom);
  // Centres 300 apart take 0.3 seconds; 50 apart are raised to 0.1 and 900 apart cut to 0.5.
  return std::clamp(std::sqrt(dx * dx + dy * dy) / 1000.0, kAnimatedRectangleShortest, kAnimatedRectangleLongest);
}

// A left edge going from 10 to 110 is at 35 when t is 0.25.
Rect16 AnimatedRectangle_At(const AnimatedRectangle& animation, float t) {
  const double u = 1.0 - t;
  const Rect16& a = animation.start;
  const Rect16& b = animation.end;
  return Rect16{Clamp16(u * a.left + t * b.left), Clamp16(u * a.top + t * b.top), Clamp16(u * a.right + t * b.right),
                Clamp16(u * a.bottom + t * b.bottom)};
}

AnimatedRectangle* AnimateRectangle(const GObj* object, const SketchPoint* point, const TextEditPlace& place) {
  if (!point) return nullptr;
  Rect16 start;
  if (object && (GenusIsA(GenusRow{object->genus}, GenusRow{kTextGenus}) ||
                 GenusIsA(GenusRow{object->genus}, GenusRow{kButtonGenus}))) {
    start = object->bounds;
  } else {
    // Other objects may be large or have no useful box, so the frame starts as a small square
    // round the point: (50, 60) gives 48, 58, 52, 62.
    start = Rect16{point->x, point->y, point->x, point->y};
    Rect16_InsetSaturating(start, -kPointWidening, -kPointWidening);
  }
  Rect16 end = place.box;
  // Equal ends mean a bare caret, whose thin rectangle is widened by 10; with a selection the
  // whole box is the goal.
  if (place.caretStart == place.caretEnd) {
    end = place.caret;
    Rect16_InsetSaturating(end, -kCaretWidening, -kCaretWidening);
  }
  void* memory = CoreAlloc(sizeof(AnimatedRectangle));
  if (!memory) return nullptr;
  auto* animation = new (memory) AnimatedRectangle{};
  animation->start = start;
  animation->end = end;
  const double duration = AnimatedRectangleDuration(start, end);
  // Twenty ticks of 50 ms make a second, so 0.3 seconds gives six steps of about 0.167.
  animation->step = static_cast<float>(1.0 / (20.0 * duration));
  animation->t = -animation->step;
  animation->overlay.data = animation;
  AddSketchOverlay(animation->overlay, &DrawAnimatedRectangle);
  IdleTask_AddTimed(&animation->task, &TickTask, 0, 0);
  // An animation still running is not ended here; it merely stops being the current one and frees
  // itself on its own last tick.
  g_current = animation;
  return animation;
}

AnimatedRectangle* CurrentRectangleAnimation() { return g_current; }

int32_t AnimatedRectangle_Tick(AnimatedRectangle* animation, bool forced) {
  animation->t += animation->step;
  // Done before the end test, so the area of the last frame is repainted after the overlay is
  // gone.
  InvalidateEnds(*animation);
  // A step counted in floats may land a hair above 1 on its last frame; the
  // frame at 1 is still shown.
  constexpr float kLastFrameSlack = 1e-5f;
  if (!forced && animation->t <= 1.0f + kLastFrameSlack) {
    IdleTask_Arm(&animation->task, 0, kAnimatedRectangleTickMs);
    return 1;
  }
  RemoveSketchOverlay(animation->overlay);
  IdleTask_Remove(&animation->task);
  // A newer animation may have taken this place and must stay current.
  if (g_current == animation) g_current = nullptr;
  animation->~AnimatedRectangle();
  CoreFree(animation);
  return 0;
}

}  // namespace vgp
