// The marker tool's tracker over tick marks, angle marks and the paths tick
// marks go on.

#include "VGPCore/interaction/tools/marker_tool.h"

#include <cstdlib>

#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/interaction/status_prompt.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "VGPCore/kinds/marks/tick_mark_operations.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

constexpr int32_t kStraightGenus = 7;
constexpr int32_t kAngleMarkGenus = 74;
constexpr int32_t kTickMarkGenus = 75;
// A press becomes a drag beyond this many pixels on an axis, or once held
// this long.
constexpr int32_t kDragPixels = 6;
constexpr int64_t kHoldMilliseconds = 500;

struct MarkerPress {
  int32_t state = kMarkerEnded;
  SketchPoint pressPoint;
  int64_t holdDeadline = 0;
};

MarkerPress g_press;

bool IsGenus(const GObj* object, int32_t genus) {
  const GenusRow row{object->genus};
  return IsValidGenusRow(row) && !IsUnionGenus(row) && GenusIsA(row, GenusRow{genus});
}

bool TakesTickMarks(const GObj* object) { return IsGenus(object, kStraightGenus) || object->kind == kCircleKind; }

int AcceptMarkerObject(GObj* object, uint32_t*, intptr_t) {
  return TickMarkOf(object) || AngleMarkOf(object) || TakesTickMarks(object) ? 1 : 0;
}

int32_t HoverCursor(const GObj* object) {
  if (IsGenus(object, kTickMarkGenus)) return kMarkerTickMarkCursor;
  if (IsGenus(object, kAngleMarkGenus)) return kMarkerAngleMarkCursor;
  return kMarkerPathCursor;
}

bool Dragged(SketchPoint at) {
  return std::abs(at.x - g_press.pressPoint.x) > kDragPixels || std::abs(at.y - g_press.pressPoint.y) > kDragPixels ||
         DeadlinePassed(g_press.holdDeadline);
}

int32_t Press(GObj* object, SketchPoint at, uint32_t modifiers, int32_t* cursor) {
  g_press.pressPoint = at;
  g_press.holdDeadline = DeadlineAfter(kHoldMilliseconds);
  if (cursor) *cursor = kMarkerPressCursor;
  if (AngleMarkOf(object)) {
    // The click has done its work at the press.
    g_press.state = kMarkerChangedAngleMark;
    AngleMark_CycleStrokes(object, modifiers);
    if (cursor) *cursor = kMarkerAngleMarkCursor;
    return 1;
  }
  g_press.state = TickMarkOf(object) ? kMarkerOnTickMark : kMarkerOnPath;
  if (cursor) *cursor = TickMarkOf(object) ? kMarkerTickMarkCursor : kMarkerPathCursor;
  return 1;
}

int32_t Drag(GObj* object, SketchPoint at) {
  switch (g_press.state) {
    case kMarkerOnTickMark:
      if (!Dragged(at)) return 1;
      g_press.state = kMarkerSlidingTickMark;
      TickMark_TrackPointer(kTickTrackPress, object, g_press.pressPoint);
      TickMark_TrackPointer(kTickTrackDrag, object, at);
      return 1;
    case kMarkerSlidingTickMark:
      TickMark_TrackPointer(kTickTrackDrag, object, at);
      return 1;
    case kMarkerOnPath:
      // Ink is not part of this tool yet: a drag from a path draws nothing.
      if (!Dragged(at)) return 1;
      g_press.state = kMarkerEnded;
      return 0;
    default:
      g_press.state = kMarkerEnded;
      return 0;
  }
}

void Release(GObj* object, SketchPoint at, uint32_t modifiers) {
  if (g_press.state == kMarkerOnPath && !DeadlinePassed(g_press.holdDeadline)) {
    g_press.state = kMarkerAddedTickMark;
    TickMark_Create(object, at, modifiers);
  } else if (g_press.state == kMarkerOnTickMark && !DeadlinePassed(g_press.holdDeadline)) {
    g_press.state = kMarkerChangedTickMark;
    TickMark_CycleStrokes(object, modifiers);
  }
}

}  // namespace

GObj* MarkerHitTest(uint32_t, SketchPoint point) {
  HitFilter filter;
  filter.postFilter = &AcceptMarkerObject;
  return HitTest_AtPoint(point, nullptr, true, nullptr, &filter);
}

void MarkerTool_Hover(uint32_t modifiers, uint32_t point) {
  PointerInteraction& pointer = Pointer();
  GObj* object = MarkerHitTest(modifiers, UnpackPoint(point));
  if (!object) {
    if (pointer.state == kPointerTrackerArmed) EndToolTracking(nullptr);
    pointer.cursorCode = kMarkerDrawCursor;
    return;
  }
  const int32_t cursor = HoverCursor(object);
  if (pointer.state != kPointerTrackerArmed || pointer.trackedItem != object) {
    ArmToolTracker(&MarkerTool_Track, object, 0, cursor);
  }
  pointer.cursorCode = cursor;
  RequestStatusText(cursor);
}

int32_t MarkerTool_Track(void* item, uint32_t* point, uint32_t modifiers, int32_t phase, int64_t*, int32_t* cursor) {
  auto* object = static_cast<GObj*>(item);
  const SketchPoint at = point ? UnpackPoint(*point) : g_press.pressPoint;
  switch (phase) {
    case kTrackHover:
      return object && MarkerHitTest(modifiers, at) == object ? 1 : 0;
    case kTrackPress:
      return object ? Press(object, at, modifiers, cursor) : 0;
    case kTrackDrag:
      return object ? Drag(object, at) : 0;
    case kTrackRelease:
      if (object) Release(object, at, modifiers);
      g_press.state = kMarkerEnded;
      return 0;
    default:
      g_press.state = kMarkerEnded;
      return 0;
  }
}

int32_t MarkerTool_State() { return g_press.state; }

}  // namespace vgp
