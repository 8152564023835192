// The marker tool's tracker: ink, tick marks, angle marks and the angle gesture.

#include "VGPCore/interaction/tools/marker_tool.h"

#include <cstdlib>

#include "VGPCore/construction/commands/object_batch.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/ink/ink_layer_control.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/interaction/status_prompt.h"
#include "VGPCore/interaction/tools/marker_gesture.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "VGPCore/kinds/marks/mark_defaults.h"
#include "VGPCore/kinds/marks/tick_mark_operations.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// Turns one pointer press at a time into ink, a tick mark, an angle mark or a change to a mark.
// Hovering arms MarkerTool_Track for the object under the pointer; Press then picks a first state
// in g_press, Drag may move it on to a dragging state, Release may turn it into a click, and
// Finish clears up. Enter carries out the work that belongs to a new state. The press lives in
// g_press, while shown ink is an activity that outlasts it, so several strokes can gather before
// EndInk commits them.
constexpr int32_t kStraightGenus = 7;
constexpr int32_t kAngleMarkGenus = 74;
constexpr int32_t kTickMarkGenus = 75;
constexpr uint32_t kShiftModifiers = 0x123;
constexpr uint32_t kRefusalBeep = 0;
// A press becomes a drag beyond this many pixels on an axis, or once held
// this long.
constexpr int32_t kDragPixels = 6;
constexpr int64_t kHoldMilliseconds = 500;

struct MarkerPress {
  int32_t state = kMarkerEnded;
  // Owned by the press: CreateMarkerStroke fills it and FreeStroke must release it before the next
  // press resets the struct.
  MarkerStroke* stroke = nullptr;
  GObj* object = nullptr;
  SketchPoint pressPoint;
  uint32_t modifiers = 0;
  int64_t holdDeadline = 0;
  bool erase = false;  // Shift was held over shown ink
};

MarkerPress g_press;
// The erase flag the armed tracker was armed with.
bool g_armedErasing = false;

bool IsGenus(const GObj* object, int32_t genus) {
  const GenusRow row{object->genus};
  // Invalid rows and union genera are turned away before GenusIsA is asked.
  return IsValidGenusRow(row) && !IsUnionGenus(row) && GenusIsA(row, GenusRow{genus});
}

bool IsStraight(const GObj* object) { return IsGenus(object, kStraightGenus) || object->kind == kAxisKind; }
bool TakesTickMarks(const GObj* object) { return IsStraight(object) || object->kind == kCircleKind; }

int AcceptMarkerObject(GObj* object, uint32_t*, intptr_t) {
  return object->kind == kPointKind || TickMarkOf(object) || AngleMarkOf(object) || TakesTickMarks(object) ? 1 : 0;
}

bool InkShown() { return ActivityRunning(activity::kMarkerInk); }
// Shift counts as erasing only while ink is shown; otherwise the press is treated like one without
// it.
bool ErasingWith(uint32_t modifiers) { return InkShown() && (modifiers & kMarkerEraseModifier) != 0; }

int32_t HoverCursor(GObj* object, SketchPoint at, uint32_t modifiers) {
  if (ErasingWith(modifiers)) return kMarkerEraseCursor;
  if (!object) return kMarkerDrawCursor;
  if (CanStartAngleGesture(object, at)) return object->kind == kPointKind ? kMarkerAngleCursor : kMarkerStraightCursor;
  if (IsGenus(object, kTickMarkGenus)) return kMarkerTickMarkCursor;
  if (IsGenus(object, kAngleMarkGenus)) return kMarkerAngleMarkCursor;
  // A point from which no angle can start gets the drawing cursor, because Press treats it as
  // empty space.
  if (object->kind == kPointKind) return kMarkerDrawCursor;
  return kMarkerPathCursor;
}

bool Dragged(SketchPoint at) {
  // The comparison is strict: a move of 6 pixels on an axis is still a click, 7 is a drag.
  return std::abs(at.x - g_press.pressPoint.x) > kDragPixels || std::abs(at.y - g_press.pressPoint.y) > kDragPixels ||
         DeadlinePassed(g_press.holdDeadline);
}

void FreeStroke() {
  FreeMarkerStroke(g_press.stroke);
  g_press.stroke = nullptr;
}

void StartInkStroke(SketchPoint at) {
  if (!InkShown()) {
    // Only the first stroke of an ink session gets here. Any of the Shift bits keeps the
    // selection.
    if (!(g_press.modifiers & kShiftModifiers)) Selection_Clear();
    SetActivity(activity::kMarkerInk);
    InkLayerControl(0, kInkReset);
  }
  InkLayerControl(0, g_press.erase ? kInkBeginErasing : kInkBeginDrawing);
  // Without a point from the pen, the stroke begins where the pointer pressed.
  if (TheInkState().strokeSamples == 0) {
    AddInkSample(InkSample{static_cast<float>(at.x), static_cast<float>(at.y), kPointerInkPressure});
  }
}

void EndInkStroke() {
  // The check lets both Finish and EndInk call this, whichever comes first.
  if (TheInkState().active) InkLayerControl(0, kInkEnd);
}

// Ends the ink session: the stroke in progress, then the commit.
void EndInk(bool closeTracker) {
  // With closeTracker false the press in progress keeps its tracker, which Enter needs because it
  // runs in the middle of that press.
  if (!InkShown()) return;
  if (closeTracker) EndToolTracking(&MarkerTool_Track);
  EndInkStroke();
  InkLayerControl(0, kInkCommit);
  ClearActivity(activity::kMarkerInk);
}

void StopMarkerInk(uint16_t) { EndInk(true); }

// The angle mark of the gesture, made and committed as one undo step.
void FinishAngleGesture() {
  ListHandle list = 0;
  if (CreateAngleMark(&list, g_press.stroke)) {
    // On success the list goes to the commit; otherwise it is freed here. The stroke itself stays
    // with g_press, and Finish frees it afterwards.
    EditList_Commit(&list);
  } else {
    PointerList_Free(&list);
    Platform().MessageBeep(kRefusalBeep);
  }
}

void Enter(int32_t state, SketchPoint at, int32_t* cursor) {
  // Pressing a path leaves the ink shown, since a drag from there becomes another stroke of the
  // same session. If the press turns out to be a click, entering kMarkerAddedTickMark ends the ink
  // after all.
  if (state != kMarkerOnPath && state != kMarkerDrawingInk && state != kMarkerEnded && InkShown()) EndInk(false);
  g_press.state = state;
  GObj* object = g_press.object;
  switch (state) {
    case kMarkerOnStraight:
    case kMarkerOnPath:
    case kMarkerOnTickMark:
      g_press.pressPoint = at;
      g_press.holdDeadline = DeadlineAfter(kHoldMilliseconds);
      break;
    case kMarkerAddedTickMark:
      // A click on a straight that could have started an angle still holds a gesture record, so
      // its preview comes down before the tick mark is made.
      FreeStroke();
      TickMark_Create(object, at, g_press.modifiers);
      break;
    case kMarkerChangedTickMark:
      TickMark_CycleStrokes(object, g_press.modifiers);
      break;
    case kMarkerChangedAngleMark:
      AngleMark_CycleStrokes(object, g_press.modifiers);
      break;
    case kMarkerDrawingAngle:
      if (cursor) *cursor = kMarkerAngleCursor;
      Pointer().cursorCode = kMarkerAngleCursor;
      RequestStatusText(kMarkerAngleCursor);
      break;
    case kMarkerDrawingInk:
      // Ink starts at the press point, not at the pointer's present place, so the distance covered
      // before the press counted as a drag is not lost.
      StartInkStroke(g_press.pressPoint);
      break;
    case kMarkerSlidingTickMark:
      TickMark_TrackPointer(kTickTrackPress, object, g_press.pressPoint);
      break;
    default:
      break;
  }
}

// The end of a press (state 10): what the state it ends leaves behind.
void Finish(bool released) {
  const int32_t from = g_press.state;
  // A cancelled press (released false) drops the angle without marking it, whereas an ink stroke
  // is ended either way and stays in the session.
  g_press.state = kMarkerEnded;
  if (from == kMarkerDrawingAngle && released && g_press.stroke) FinishAngleGesture();
  if (from == kMarkerDrawingInk) EndInkStroke();
  FreeStroke();
  g_press.object = nullptr;
}

int32_t Press(GObj* object, SketchPoint at, uint32_t modifiers, int32_t* cursor) {
  g_press = MarkerPress{};
  g_press.object = object;
  g_press.pressPoint = at;
  g_press.modifiers = modifiers;
  // Fixed at the press, so letting go of Shift during the stroke does not turn erasing into
  // drawing.
  g_press.erase = ErasingWith(modifiers);
  int32_t code = kMarkerPressCursor;
  if (g_press.erase) {
    g_press.object = nullptr;
    code = kMarkerEraseCursor;
    Enter(kMarkerDrawingInk, at, cursor);
  } else if (object &&
             CreateMarkerStroke((AngleMarkDefaults().flags & kAngleMarkArrowFlag) != 0, object, &g_press.stroke, at)) {
    code = kMarkerAngleCursor;
    Enter(object->kind == kPointKind ? kMarkerDrawingAngle : kMarkerOnStraight, at, cursor);
  } else if (object && TickMarkOf(object)) {
    code = kMarkerTickMarkCursor;
    Enter(kMarkerOnTickMark, at, cursor);
  } else if (object && AngleMarkOf(object)) {
    code = kMarkerAngleMarkCursor;
    Enter(kMarkerChangedAngleMark, at, cursor);
  } else if (object && TakesTickMarks(object)) {
    code = kMarkerPathCursor;
    Enter(kMarkerOnPath, at, cursor);
  } else {
    // This also catches a point that cannot start a gesture; it is dropped so that the press is
    // plain ink.
    g_press.object = nullptr;
    Enter(kMarkerDrawingInk, at, cursor);
  }
  if (cursor) *cursor = code;
  return 1;
}

int32_t Drag(SketchPoint at, int32_t* cursor) {
  switch (g_press.state) {
    case kMarkerOnStraight:
    case kMarkerOnPath:
    case kMarkerOnTickMark: {
      // A valid preview starts the angle at once, even within the 6 pixels. Only kMarkerOnStraight
      // asks, as the other two states have no gesture record.
      const bool previewed = g_press.state == kMarkerOnStraight && UpdateAngleGesture(at, g_press.stroke);
      if (!Dragged(at) && !previewed) return 1;
      // Indexed by the state being left, so the order must follow the enum: kMarkerOnPath is 1 and
      // picks kMarkerDrawingInk.
      static constexpr int32_t kDragState[] = {kMarkerDrawingAngle, kMarkerDrawingInk, kMarkerSlidingTickMark};
      Enter(kDragState[g_press.state], at, cursor);
      // Handles the same point again in the new state, so this move is not lost. The new state is
      // 7, 8 or 9, so the call goes no deeper.
      return Drag(at, cursor);
    }
    case kMarkerDrawingAngle:
      UpdateAngleGesture(at, g_press.stroke);
      return 1;
    case kMarkerDrawingInk:
      AddInkFromPointer(at);
      return 1;
    case kMarkerSlidingTickMark:
      TickMark_TrackPointer(kTickTrackDrag, g_press.object, at);
      return 1;
    default:
      // States that did their work at the press, such as kMarkerChangedAngleMark, have nothing to
      // drag; the answer 0 reports that the press is over.
      Finish(false);
      return 0;
  }
}

void Release(SketchPoint at) {
  // A press still waiting when its 500 ms run out is no longer a click, so releasing it then
  // leaves no mark. The dragging states fall to the default and are settled by Finish.
  if (!DeadlinePassed(g_press.holdDeadline)) {
    switch (g_press.state) {
      case kMarkerOnStraight:
      case kMarkerOnPath:
        Enter(kMarkerAddedTickMark, at, nullptr);
        break;
      case kMarkerOnTickMark:
        Enter(kMarkerChangedTickMark, at, nullptr);
        break;
      default:
        break;
    }
  }
  Finish(true);
}

}  // namespace

GObj* MarkerHitTest(uint32_t, SketchPoint point) {
  HitFilter filter;
  filter.postFilter = &AcceptMarkerObject;
  return HitTest_AtPoint(point, nullptr, true, nullptr, &filter);
}

void MarkerTool_Hover(uint32_t modifiers, uint32_t point) {
  PointerInteraction& pointer = Pointer();
  const SketchPoint at = UnpackPoint(point);
  const bool erasing = ErasingWith(modifiers);
  GObj* object = erasing ? nullptr : MarkerHitTest(modifiers, at);
  const int32_t cursor = HoverCursor(object, at, modifiers);
  // Arms again only when the tool, the object or the erase flag has changed; the cursor and status
  // text below are refreshed on every hover.
  if (pointer.state != kPointerTrackerArmed || pointer.tracker != &MarkerTool_Track || pointer.trackedItem != object ||
      g_armedErasing != erasing) {
    ArmToolTracker(&MarkerTool_Track, object, 0, cursor);
    g_armedErasing = erasing;
  }
  pointer.cursorCode = cursor;
  RequestStatusText(cursor);
}

int32_t MarkerTool_Track(void* item, uint32_t* point, uint32_t modifiers, int32_t phase, int64_t*, int32_t* cursor) {
  auto* object = static_cast<GObj*>(item);
  // A call without a usable point falls back on where the press began.
  const SketchPoint at = point && *point != kNoPackedPoint ? UnpackPoint(*point) : g_press.pressPoint;
  switch (phase) {
    case kTrackHover:
      // Answers 1 while the object and the erase flag are still those the tracker was armed with.
      return ErasingWith(modifiers) == g_armedErasing && MarkerHitTest(modifiers, at) == object ? 1 : 0;
    case kTrackPress:
      return Press(object, at, modifiers, cursor);
    case kTrackDrag:
      return Drag(at, cursor);
    case kTrackRelease:
      Release(at);
      return 0;
    default:
      Finish(false);
      return 0;
  }
}

int32_t MarkerTool_State() { return g_press.state; }
// The record is lent, not handed over: it is freed when the press finishes or becomes a tick mark.
const MarkerStroke* MarkerTool_Stroke() { return g_press.stroke; }

void InstallMarkerTool() { SetActivityStopRoutine(activity::kMarkerInk, &StopMarkerInk); }

}  // namespace vgp
