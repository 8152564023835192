// The drag-and-drop state of the pointer dispatch.

#include "VGPCore/interaction/pointer/drop_tracking.h"

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/pictures/picture_target.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/pointer_state.h"

namespace vgp {

namespace {

// Tracks a drag from outside over one sketch and highlights the object a drop would affect.
// BeginDropTracking claims the pointer and stores the sketch in its trackedItem. Each
// TrackDropTarget call then records its point and, when asked, moves the highlight, and
// EndDropTracking undoes both. g_drop is shared by all of them, so RefreshDropTarget can repeat
// the last call without new input.
struct DropState {
  GObj* target = nullptr;
  SketchPoint point{};
  bool wantTarget = false;
};
DropState g_drop;

// Must run while g_drop still names the target, because overwriting g_drop first would leave the
// object's highlight flag set.
void ClearTarget() {
  if (!g_drop.target) return;
  SetObjectDrawFlag(g_drop.target, kDrawFlagHighlighted, false);
  SketchServicesInUse().InvalidateObject(g_drop.target);
  g_drop.target = nullptr;
}

bool Inside(const Rect16& r, SketchPoint p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

}  // namespace

bool BeginDropTracking(Sketch* sketch) {
  PointerInteraction& p = Pointer();
  if (!sketch) return false;
  if (p.state == kPointerConstructing || ActivityRunning(activity::kConstruction))
    StopActivity(activity::kConstruction);
  if (p.state == kPointerTrackerArmed) EndToolTracking(nullptr);
  if (p.state == kPointerDropTracking) EndDropTracking();
  // The steps above may have freed the pointer; a state other than idle belongs to another
  // interaction, which keeps it.
  if (p.state != kPointerIdle) return false;
  p.state = kPointerDropTracking;
  p.trackedItem = sketch;
  g_drop = DropState{};
  return true;
}

bool TrackDropTarget(SketchPoint point, bool wantTarget, GObj** target) {
  PointerInteraction& p = Pointer();
  if (target) *target = nullptr;
  if (p.state != kPointerDropTracking) return false;
  auto* sketch = static_cast<Sketch*>(p.trackedItem);
  if (!sketch) return false;
  g_drop.point = point;
  g_drop.wantTarget = wantTarget;
  if (!Inside(sketch->visibleRect, point)) return false;
  if (wantTarget) {
    // The hit test searches the current sketch, so the tracked one is made current for the search
    // and the previous one restored afterwards.
    Sketch* previous = CurrentSketch();
    if (previous != sketch) SetCurrentSketch(sketch);
    ClearTarget();
    GObj* found = nullptr;
    GObj* picture = nullptr;
    if (!Picture_FindTarget(&point, &found, &picture)) {
      HitFilter points;
      points.genus = kPointGenus;
      // Passing true lets unselectable points count, and passing no flags pointer keeps the label
      // and axis handle fallbacks out.
      found = HitTest_AtPoint(point, nullptr, true, nullptr, &points);
    }
    if (found) {
      SetObjectDrawFlag(found, kDrawFlagHighlighted, true);
      SketchServicesInUse().InvalidateObject(found);
      g_drop.target = found;
      StartSketchTicker(sketch);
    }
    if (target) *target = found;
    if (previous != sketch) SetCurrentSketch(previous);
  }
  return true;
}

void EndDropTracking() {
  PointerInteraction& p = Pointer();
  // Null in any other pointer state, so a stray call leaves that interaction's state and
  // trackedItem alone.
  auto* sketch = p.state == kPointerDropTracking ? static_cast<Sketch*>(p.trackedItem) : nullptr;
  Sketch* previous = CurrentSketch();
  if (sketch && previous != sketch) SetCurrentSketch(sketch);
  ClearTarget();
  if (sketch && previous != sketch) SetCurrentSketch(previous);
  if (p.state == kPointerDropTracking) {
    p.state = kPointerIdle;
    p.trackedItem = nullptr;
  }
  p.cursorCode = 0;
  g_drop = DropState{};
}

Sketch* GetDropSketch() {
  const PointerInteraction& p = Pointer();
  return p.state == kPointerDropTracking ? static_cast<Sketch*>(p.trackedItem) : nullptr;
}

bool RefreshDropTarget() {
  if (Pointer().state != kPointerDropTracking) return false;
  TrackDropTarget(g_drop.point, g_drop.wantTarget, nullptr);
  // TrackDropTarget's result only tells whether the point was in view, so the stored target gives
  // the answer.
  return g_drop.target != nullptr;
}

}  // namespace vgp
