// The pointer dispatch: presses, moves, releases and double clicks of the sketch view.

#include "VGPCore/interaction/pointer/pointer_dispatch.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/interaction/calculate/calculate_command.h"

#include <algorithm>
#include <cstdlib>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/label_drag.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/core_lifecycle_services.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/memory_reserve_gate.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/balloons/info_balloons.h"
#include "VGPCore/interaction/buttons/button_actions.h"
#include "VGPCore/interaction/commands/table_commands.h"
#include "VGPCore/interaction/context_menu.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/pictures/picture_tracker.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/pointer/hover_prompt.h"
#include "VGPCore/interaction/pointer/marquee_overlay.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/interaction/status_prompt.h"
#include "VGPCore/interaction/stepper/parameter_step_tracker.h"
#include "VGPCore/interaction/textedit/text_edit_session.h"
#include "VGPCore/interaction/textedit/text_reference_tracker.h"
#include "VGPCore/interaction/textedit/text_tool.h"
#include "VGPCore/interaction/textedit/text_wrap_handle.h"
#include "VGPCore/interaction/tools/construction_tool_machine.h"
#include "VGPCore/interaction/tools/marker_tool.h"
#include "VGPCore/interaction/touch/touch_contacts.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/plots/plot_domain_drag.h"
#include "VGPCore/kinds/points/intersection_solvers.h"
#include "VGPCore/kinds/points/path_intersection_point.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// Item 0 of the tool prompts: click to select, or drag on empty space.
constexpr int32_t kArrowIdlePrompt = 0;

namespace mod = pointer_modifier;

// ToolId 1..17.
constexpr int8_t kPressClasses[17] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 5, 5, 1, 4};
// The two tables differ in one entry: tool 14 has class 5 when pressed but class 1 when hovered
// over.
constexpr int8_t kHoverClasses[17] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 1, 5, 1, 4};

constexpr int32_t kDragThreshold = 7;  // pixels on either axis
constexpr int64_t kHoldMilliseconds = 500;
constexpr int32_t kMarqueeMinimum = 8;
constexpr int32_t kErrFixedAxisUnit = 141;
constexpr int32_t kErrCannotDrag = 138;
constexpr int32_t kFixedAxisRefusal = 2;
constexpr uint32_t kNoPoint = kNoPackedPoint;
constexpr uint32_t kAbortPoint = 0x80548054u;  // (-32700, -32700)
constexpr unsigned kRefusalBeep = 0;
// The cursor over a button's face, and the prompts: press to perform the
// action, or to stop the one that runs.
constexpr int32_t kButtonCursor = 3;
constexpr int32_t kButtonPrompt = 3;
constexpr int32_t kRunningButtonPrompt = 47;
// The undo name of an axis unit's drag.
constexpr uint16_t kAxisUnitUndoName = 17;
constexpr int32_t kCentreMarkSlot = 0;
constexpr int32_t kMirrorMarkSlot = 1;

// What a double click compares with.
struct LastPressRecord {
  Sketch* sketch = nullptr;
  // The sketch's structure counter at the press. The object pointers below are used again only
  // while it is unchanged, because an object may be gone after a change.
  int32_t structureCounter = 0;
  int32_t tool = 0;
  // With two objects under the press, this is the one that was already selected, and `other` is
  // the one in front that the release would select in its place.
  GObj* pressed = nullptr;
  GObj* other = nullptr;
  // Set when the press took the object by its label; the double click then has to fall on the
  // label too.
  bool label = false;
};
LastPressRecord g_lastPress;
// The point the construction move step last tracked.
uint32_t g_lastTracked = kNoPackedPoint;

Sketch* SketchNow() { return CurrentSketch(); }
bool IsSelected(const GObj* object) { return object->nextSelected != kNoLink; }
// Both axes must stay strictly under the limit. With a limit of 7, an offset of (6, 6) is within
// it and (7, 0) is not.
bool Within(uint32_t a, uint32_t b, int32_t limit) {
  const SketchPoint p = UnpackPoint(a);
  const SketchPoint q = UnpackPoint(b);
  return std::abs(p.x - q.x) < limit && std::abs(p.y - q.y) < limit;
}

void Flush(bool argument) {
  if (SketchNow()) Host().FlushDirtyRegion(argument);
}

// Runs at the start of a press and at the end of a double click. With no object recorded, a
// following double click counts as having missed, unless a press fills the record in first.
void ResetLastPress() {
  Sketch* sketch = SketchNow();
  g_lastPress = LastPressRecord{sketch, sketch ? sketch->structureCounter : 0, CurrentTool(), nullptr, nullptr, false};
}

void Invalidate(const Rect16& rect) { UniteDirtyArea(SketchNow(), rect); }

// The rectangle spanned by the press and the current point; smaller than 8
// pixels both ways it is empty.
Rect16 SpannedRectangle(const PointerInteraction& p) {
  // Taking the minimum and maximum lets the drag go in any direction. A press at (100, 100) with
  // the pointer at (105, 140) spans 5 by 40 and is kept, since one side reaches 8; at (105, 106)
  // the result is empty.
  const SketchPoint a = UnpackPoint(p.pressPoint);
  const SketchPoint b = UnpackPoint(p.currentPoint);
  Rect16 r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  if (r.right - r.left < kMarqueeMinimum && r.bottom - r.top < kMarqueeMinimum) r = kEmptyRect16;
  return r;
}

// Starts over from the selection saved at the press each time, so objects the marquee has left
// drop out while those selected before stay in. An empty rectangle therefore restores the starting
// selection.
void RebuildMarqueeSelection(const PointerInteraction& p) {
  Sketch* sketch = SketchNow();
  Selection_Clear();
  size_t count = 0;
  GObj* const* kept = reinterpret_cast<GObj* const*>(PointerList_Items(p.marqueeStartList, &count));
  for (size_t i = 0; i < count; ++i) {
    if (IsDefinedAndShown(kept[i])) Selection_Add(kept[i]);
  }
  if (RectIsEmpty(p.rectangle)) return;
  Rect16 widened = p.rectangle;
  Rect16_InsetSaturating(widened, -HitMargin(), -HitMargin());
  for (GObj* object = sketch->firstObject; object; object = object->nextInOrder) {
    if (!IsDefinedAndShown(object) || IsSelected(object) || object->toolStepMark != 0) continue;
    // An object the user made unselectable is picked by clicks on its hot
    // spot only, never by a marquee.
    if (object->handlesFlag == 0) continue;
    // The widened rectangle is a cheap first sieve on the bounds. The exact test below uses the
    // true rectangle, and a kind without such a test is never picked by the marquee.
    if (!RectsOverlap(object->bounds, widened)) continue;
    const ClassDescriptor* row = KindDescriptorOf(object);
    if (!row || !row->intersectsRect || row->intersectsRect(p.rectangle, object) == 0) continue;
    Selection_Add(object);
  }
}

// The area must be invalidated while the rectangle still has its last value, since emptying it
// first would leave the outline unpainted over.
void EndMarquee(PointerInteraction& p) {
  HideMarqueeOverlay();
  Invalidate(MarqueePaintArea(p.rectangle));
  PointerList_Free(&p.marqueeStartList);
  p.rectangle = kEmptyRect16;
}

// The intersection that the hit test found, created now as the pressed object.
GObj* CreateImplicitIntersection() {
  // Copied, because the stored crossing lasts only until the next search.
  const ImplicitIntersection crossing = GetImplicitIntersection();
  if (crossing.row == 0 || !crossing.first || !crossing.second) return nullptr;
  ListHandle parents = 0;
  // The list is freed here when either append fails; otherwise it goes on to the object creation.
  if (!PointerList_Append(&parents, crossing.first) || !PointerList_Append(&parents, crossing.second)) {
    PointerList_Free(&parents);
    return nullptr;
  }
  // A path intersection stands for the crossing nearest the click.
  const ListHandle block = crossing.row == kPathIntersectionRow
                               ? PathIntersection_CreateParams(crossing.first, crossing.second, crossing.point)
                               : 0;
  uint16_t flags = kCreatedNew;
  GObj* point = CreateConstrainedObject(0, ConstraintRow{crossing.row}, parents, nullptr, block, true, true, &flags);
  // The creation can change the flags through the pointer. The new point is recomputed, drawn and
  // offered a label only if they come back as they went in; otherwise the object is returned
  // without these steps.
  if (point && flags == kCreatedNew) {
    RecomputeAndRedrawObject(point);
    SketchServicesInUse().ShowLabelIfWanted(point);
  }
  return point;
}

// Decides what a press of the arrow grabs and stores that as the pointer state. The tests run from
// special parts of an object to the object as a whole, and the first match wins. A return without
// setting a state leaves the pointer idle, so the later release does nothing to the selection.
void ArrowPress(PointerInteraction& p, uint32_t modifiers, uint32_t point) {
  Sketch* sketch = SketchNow();
  const SketchPoint at = UnpackPoint(point);
  GObj* selectedUnder = nullptr;
  uint8_t flags = 0;
  GObj* hit = HitTest_AtPoint(at, &selectedUnder, false, &flags, nullptr);
  p.pressPoint = point;
  // Reset first, because the drag code reads a non-null axis as the sign of an axis unit drag.
  p.axisObject = nullptr;
  bool labelPress = false;
  if (!hit) {
    // When the preference lets double clicks deselect, a single press on empty space keeps the
    // selection and HandlePointerDoubleClick clears it instead.
    if (!(modifiers & mod::kExtend) && sketch->selectionHead && !GlobalPreferences().doubleClickDeselects) {
      Selection_Clear();
    }
    p.rectangle = kEmptyRect16;
    PointerList_Free(&p.marqueeStartList);
    // Saved after the clearing above, so a plain press starts the marquee from nothing and an
    // extending one from the present selection. Without the saved list no marquee starts, as
    // RebuildMarqueeSelection depends on it.
    if (!Selection_CollectSelection(&p.marqueeStartList, 0)) return;
    p.state = kPointerMarquee;
    ShowMarqueeOverlay(sketch, &p.rectangle);
    return;
  }
  // The stepper of a parameter's caption takes the press for itself.
  if (ParameterStepper_Press(hit, at)) return;
  if (flags & hit_flag::kButtonFace) {
    p.trackedItem = hit;
    // This flag is more than a drawing hint: ContinuePointerDrag updates it as the pointer leaves
    // or returns to the face, and the release reads it to decide whether to perform the button.
    SetObjectDrawFlag(hit, kDrawFlagPressedInverted, true);
    p.state = kPointerButtonPressed;
    return;
  }
  if (flags & hit_flag::kLabel) {
    BeginLabelDrag(hit, at);
    p.state = kPointerDraggingLabel;
    g_lastPress.pressed = hit;
    g_lastPress.label = true;
    return;
  }
  // A free end of a curve drags the curve's domain, not the curve.
  if ((flags & hit_flag::kDomainEnd) && PlotDomain_BeginDrag(hit, at)) {
    p.pressedObject = hit;
    p.state = kPointerDraggingDomainEnd;
    return;
  }
  if (flags & hit_flag::kAxisHandle) {
    GObj* scalePoint = nullptr;
    if (!Axis_ScalePoint(hit, &scalePoint) || !scalePoint) {
      // An axis without a scale point refuses quietly at first and with an error on the next press
      // in a row. The first press stores code 2, the next HandlePointerDown moves it to the
      // previous code, and the error appears. That press stores no code, so a third one is quiet
      // again.
      if (p.previousRefusalCode == kFixedAxisRefusal) {
        CoreLifecycleServicesInUse().ShowError(kErrFixedAxisUnit, false);
      } else {
        p.refusalCode = kFixedAxisRefusal;
      }
      return;
    }
    // The scale point is what moves, while the axis marks the drag as one of its unit. The
    // selection and the double click record are left alone in this case.
    p.pressedObject = scalePoint;
    p.axisObject = hit;
    p.otherObject = nullptr;
    p.extend = false;
  } else if (flags & hit_flag::kImplicitIntersection) {
    GObj* made = CreateImplicitIntersection();
    if (!made) return;
    p.pressedObject = made;
    p.otherObject = nullptr;
    p.extend = (modifiers & mod::kExtend) != 0;
  } else {
    p.pressedObject = hit;
    p.otherObject = selectedUnder;
    p.extend = (modifiers & mod::kExtend) != 0;
  }
  if (!p.axisObject) {
    // An object pressed with nothing selected under it is selected at once. Over a selected object
    // the change waits for the release, because the press may still become a drag of the whole
    // selection.
    if (!IsSelected(p.pressedObject) && !p.otherObject) Selection_Add(p.pressedObject);
    if (!p.otherObject || p.otherObject == p.pressedObject) {
      g_lastPress.pressed = p.pressedObject;
      g_lastPress.other = nullptr;
      g_lastPress.label = labelPress;
    } else {
      g_lastPress.pressed = p.otherObject;
      g_lastPress.other = p.pressedObject;
      g_lastPress.label = false;
    }
  }
  p.holdDeadline = DeadlineAfter(kHoldMilliseconds);
  p.state = kPointerPressedOnObject;
}

// The construction move step: arms the tool when the pointer moved far
// enough, then lets the machine track the pointer.
void ConstructionMoveStep(PointerInteraction& p, uint32_t modifiers, uint32_t point) {
  if (p.state != kPointerConstructing) {
    // The latch is set while the button that ended a construction is still down, so moving before
    // the release doesn't start another one.
    if (p.constructionLatch) return;
    // With no tracked point the distance test is skipped, which is how ConstructionPress arms the
    // tool without any movement.
    if (g_lastTracked != kNoPoint && Within(point, g_lastTracked, kDragThreshold)) return;
    if (!ArmConstructionTool() || p.state != kPointerConstructing) return;
  }
  // With Alt held and the button up, the pointer offers panning, so the construction doesn't
  // follow it.
  if ((modifiers & mod::kAlt) && !p.buttonDown) {
    RefreshToolHover();
    p.cursorCode = 14;
    RequestStatusText(14);
  } else {
    TrackToolPointer(point, (modifiers & mod::kExtend) != 0);
    g_lastTracked = point;
  }
  Flush(true);
}

void ConstructionPress(PointerInteraction& p, uint32_t modifiers, uint32_t point) {
  if (p.state != kPointerConstructing) {
    // Read and cleared before the move step, which refuses to arm while the latch is set. A
    // latched press arms the tool and tracks the point but isn't handed on as a tool press.
    const bool latched = p.constructionLatch;
    p.constructionLatch = false;
    // Any point counts as a move: the step arms the tool and tracks the press point.
    g_lastTracked = kNoPoint;
    ConstructionMoveStep(p, modifiers, point);
    if (latched || p.state != kPointerConstructing) return;
  }
  HandleToolPress(point, (modifiers & mod::kExtend) != 0, (modifiers & mod::kSnap) != 0);
  // If the press completed the construction, the latch holds back a new one until the button is
  // released.
  if (p.state != kPointerConstructing) p.constructionLatch = p.buttonDown != 0;
}

// Starts the drag of what the press grabbed once the pointer moved 7 pixels
// or the button was held for 500 ms.
void StartObjectDrag(PointerInteraction& p, uint32_t modifiers) {
  Sketch* sketch = SketchNow();
  GObj* chain = nullptr;
  // With an extending press, or a press over something selected, the whole selection moves;
  // otherwise just the pressed object does.
  if (p.extend || p.otherObject) {
    chain = SelectionToChain(nullptr);
  } else {
    if (!p.axisObject) Selection_Clear();
    // The link may be left over from an earlier walk, and a stale one would pull further objects
    // into this chain of one.
    p.pressedObject->workLink = nullptr;
    chain = p.pressedObject;
  }
  const int32_t mode = GetArrowToolMode();
  DragRecordsPtr records = BuildDragRecords(mode, chain);
  // Set before the steps that can fail, so a refused drag leaves the pointer idle and the release
  // has nothing to finish.
  p.state = kPointerIdle;
  if (!records) {
    CoreLifecycleServicesInUse().ShowError(kErrCannotDrag, false);
    return;
  }
  // A lone object lost its selection above and gets it back once its records exist. For a
  // selection drag the head is not null, so nothing is added.
  if (!sketch->selectionHead && !p.axisObject) Selection_Add(p.pressedObject);
  UndoDescription undo{kMoveUndoName, kDisplayCodeFromSelection, false, nullptr};
  if (p.axisObject) undo = UndoDescription{kAxisUnitUndoName, kNoDisplayCode, false, nullptr};
  if (BeginDragMove(p.pressedObject, p.axisObject, std::move(records), UnpackPoint(p.pressPoint), undo) == 0) return;
  if (!p.axisObject) ClearStatusProvider(false);
  p.state = kPointerDraggingObjects;
  // The drag begins at the press point although the pointer may already be 7 pixels away, so the
  // current position is passed on at once. The state has changed by now, so this call cannot start
  // the drag a second time.
  ContinuePointerDrag(modifiers);
}

// Performs the double click's action for the kind of object. The result in `redispatch` tells the
// caller whether the click must also go through as an ordinary press.
void DoubleClickActs(PointerInteraction& p, GObj* object, bool* redispatch, uint32_t modifiers, uint32_t point) {
  // The first press's selection change is undone first.
  if (g_lastPress.other && IsSelected(g_lastPress.other)) Selection_RemoveObject(g_lastPress.other);
  // If the click is sent on as a press, its release finds this set and removes the object from the
  // selection instead of choosing among stacked objects. HandlePointerUp clears it afterwards.
  p.deselectAfterDoubleClick = true;
  *redispatch = false;
  if (object->kind == kPointKind) {
    Marks_Set(kCentreMarkSlot, object, nullptr, true);
    *redispatch = true;
  } else if (object->kind == kStraightKind || object->kind == kAxisKind) {
    Marks_Set(kMirrorMarkSlot, object, nullptr, true);
    *redispatch = true;
  } else if (object->kind == kTableKind) {
    // A changed table is still pressed, as a point marked as centre is.
    *redispatch = Table_DoubleClick(object, (modifiers & mod::kExtend) != 0);
  } else if (object->kind == kTextKind) {
    // A caption is edited in place, as the text tool's double click would.
    TextToolPress(p, modifiers, point, true);
  } else if (object->kind == kValueKind) {
    EditValueObject(object);
  }
}

// False when nothing was recorded. The object must still be able to be hit, since it may have been
// hidden since the first press without a change of structure.
bool RecordedObjectHit(GObj* object, SketchPoint at) {
  if (!object || !IsHitCandidate(object)) return false;
  if (g_lastPress.label) return FindLabelAt(at) == object;
  return HitTestObject(at, object);
}

}  // namespace

// Tool numbers start at 1, hence the shift of the index. A number outside 1 to 17 gets the class
// that no tool has, so the dispatch does nothing for it.
int32_t PressToolClass(int32_t tool) {
  return tool >= 1 && tool <= 17 ? int32_t{kPressClasses[tool - 1]} : int32_t{kNoToolClass};
}
int32_t HoverToolClass(int32_t tool) {
  return tool >= 1 && tool <= 17 ? int32_t{kHoverClasses[tool - 1]} : int32_t{kNoToolClass};
}

// Makes the next move differ from the stored point, so HandlePointerMove cannot drop it as a
// repeat.
void ResetPointerPoint() { Pointer().currentPoint = kNoPoint; }

// The order here is a priority: Alt panning, the right button, an armed tracker, an open text edit
// and last the current tool. Each earlier case returns, so the tool never sees a press that
// another taker has claimed.
void HandlePointerDown(uint32_t modifiers, uint32_t point) {
  PointerInteraction& p = Pointer();
  if (!SketchNow()) return;
  // Brings the hover state up to date at the press point first, so that a tracker which belongs
  // there is armed before it is asked about the press.
  if (!p.buttonDown) HandlePointerMove(modifiers, point);
  // A button still marked as down means its release never arrived, so the old press is finished
  // before the new one begins.
  if (p.buttonDown) HandlePointerUp(modifiers, point);
  ResetLastPress();
  p.buttonDown = 1;
  // No press starts without the memory reserve that lets it finish.
  if (EnsureMemoryReserve() != 0) {
    Platform().MessageBeep(kRefusalBeep);
    p.buttonDown = 0;
    return;
  }
  // Each press passes on the refusal of the one before it, which lets ArrowPress recognise two
  // refusals in a row.
  p.previousRefusalCode = p.refusalCode;
  p.refusalCode = 0;
  p.currentPoint = point;
  if (modifiers & mod::kAlt) {
    p.pressPoint = point;
    // Panning may interrupt another activity, such as a construction; FinishPointerPress puts this
    // state back when the panning ends.
    p.stateBeforePanning = p.state;
    p.state = kPointerPanning;
    p.cursorCode = 15;
    RequestStatusText(15);
    return;
  }
  if (modifiers & mod::kRightButton) {
    // A balloon under the pointer takes the press with its own menu.
    if (HandleBalloonClick(UnpackPoint(point), true)) {
      p.buttonDown = 0;
      Flush(true);
      return;
    }
    StopActivitiesExcept(activity::kMotionsRunning | activity::kMotionsPaused);
    const SketchPoint at = UnpackPoint(point);
    GObj* selectedUnder = nullptr;
    // An object under the press replaces the selection unless it is being extended. Over empty
    // space the selection stays, so the menu can act on it.
    if (HitTest_AtPoint(at, &selectedUnder, false, nullptr, nullptr) && !(modifiers & mod::kExtend)) {
      Selection_Clear();
    }
    uint8_t flags = 0;
    GObj* hit = HitTest_AtPoint(at, nullptr, false, &flags, nullptr);
    // Labels and axis handles are treated as empty space here, so the menu opens without an
    // object.
    if (flags & (hit_flag::kLabel | hit_flag::kAxisHandle)) hit = nullptr;
    if (hit && !IsSelected(hit)) Selection_Add(hit);
    Flush(true);
    // The menu offers what the new selection allows.
    FlushCommandStates();
    ShowContextMenu(at, hit == nullptr, hit != nullptr);
    // The press is complete once the menu has been shown. With the button marked as up, a release
    // that still arrives is ignored by HandlePointerUp.
    p.buttonDown = 0;
    return;
  }
  if (p.state == kPointerTrackerArmed) {
    int32_t cursor = 0;
    // The tracker armed while hovering decides whether it takes the press. If it declines, the
    // pointer goes idle and the press is used up all the same.
    if (p.tracker && p.tracker(p.trackedItem, &p.currentPoint, modifiers, kTrackPress, &p.trackerData, &cursor)) {
      p.cursorCode = cursor;
      if (cursor < 34) RequestStatusText(cursor);
      p.state = kPointerTrackerActive;
    } else {
      p.state = kPointerIdle;
    }
    // Clears the point so that the tracker gets the next move even if the pointer hasn't left the
    // press position.
    p.currentPoint = kNoPoint;
    return;
  }
  // An open text edit takes every press: into its box, onto an object it may
  // refer to, or elsewhere, which ends it.
  if (IsContentEditOpen()) {
    TextEdit_Press(modifiers, point);
    Flush(true);
    return;
  }
  switch (PressToolClass(CurrentTool())) {
    case kArrowToolClass:
      // In any other state an earlier activity still owns the pointer, and a new press must not
      // overwrite it.
      if (p.state == kPointerIdle) ArrowPress(p, modifiers, point);
      break;
    case kConstructionToolClass:
      ConstructionPress(p, modifiers, point);
      break;
    case kTextToolClass:
      if (p.state == kPointerIdle) {
        TextToolPress(p, modifiers, point, (modifiers & (mod::kProperties | mod::kDoubleClickPress)) != 0);
      }
      break;
    case kInformationToolClass: {
      const SketchPoint at = UnpackPoint(point);
      GObj* hit = HitTest_AtPoint(at, nullptr, false, nullptr, nullptr);
      p.cursorCode = HandleBalloonPointer(at, (modifiers & mod::kExtend) ? kBalloonShiftPress : kBalloonPress, hit);
      p.state = kPointerInformationPress;
      break;
    }
    default:
      break;
  }
  Flush(true);
}

void HandlePointerMove(uint32_t modifiers, uint32_t point) {
  PointerInteraction& p = Pointer();
  Sketch* sketch = SketchNow();
  if (!sketch) return;
  const int32_t tool = CurrentTool();
  // The tick count is part of the comparison, so a pointer at rest is handled again once the
  // sketch has ticked. Objects may have moved under it although the point is the same.
  const int32_t steps = sketch->ticker.tickCount;
  if (point == p.currentPoint && sketch == p.lastMoveSketch && modifiers == p.lastMoveModifiers &&
      tool == p.lastMoveTool && steps == p.lastMoveStepCount) {
    return;
  }
  p.currentPoint = point;
  p.lastMoveSketch = sketch;
  p.lastMoveModifiers = modifiers;
  p.lastMoveTool = tool;
  p.lastMoveStepCount = steps;
  // An armed tracker still counts as hovering, because it has no press yet. With the button down
  // and nothing under way, a move has no effect.
  if (p.state != kPointerIdle && p.state != kPointerTrackerArmed) {
    ContinuePointerDrag(modifiers);
  } else if (!p.buttonDown) {
    ShowHoverFeedback(modifiers);
  }
}

void ContinuePointerDrag(uint32_t modifiers) {
  PointerInteraction& p = Pointer();
  const SketchPoint at = UnpackPoint(p.currentPoint);
  switch (p.state) {
    case kPointerPressedOnObject:
      // Both conditions must hold to keep waiting: a distance under 7 pixels and a deadline not
      // yet reached. The deadline is tested when a move gets here; no timer is set in this code.
      if (Within(p.currentPoint, p.pressPoint, kDragThreshold) && !DeadlinePassed(p.holdDeadline)) return;
      StartObjectDrag(p, modifiers);
      break;
    case kPointerDraggingObjects:
      SetDragCurrentPosition(at.x, at.y, (modifiers & mod::kExtend) != 0);
      // Ordinary objects just receive a new target here, which the ticks or the end of the drag
      // apply. An axis unit is moved at once.
      if (p.axisObject) DragMoveTo((modifiers & mod::kExtend) != 0);
      break;
    case kPointerDraggingLabel:
      DragLabel(at);
      break;
    case kPointerDraggingDomainEnd:
      PlotDomain_Drag(at);
      break;
    case kPointerPanning: {
      Sketch* sketch = SketchNow();
      const SketchPoint press = UnpackPoint(p.pressPoint);
      // Scrolls against the pointer's movement. With the press at x 300, the pointer at x 280 and
      // the visible left edge at 50, the new edge is 50 + 300 - 280 = 70.
      Host().ScrollSketchView(SketchPoint{static_cast<int16_t>(sketch->visibleRect.left + press.x - at.x),
                                          static_cast<int16_t>(sketch->visibleRect.top + press.y - at.y)});
      break;
    }
    case kPointerTrackerActive: {
      // A tracker that returns false has given up; it is dropped at once so that the release does
      // not call it again.
      if (!p.tracker || !p.tracker(p.trackedItem, &p.currentPoint, modifiers, kTrackDrag, &p.trackerData, nullptr)) {
        p.tracker = nullptr;
        p.state = kPointerIdle;
      }
      break;
    }
    case kPointerConstructing:
      ConstructionMoveStep(p, modifiers, p.currentPoint);
      break;
    case kPointerTextToolPressed:
    case kPointerTextBox:
      TextToolDrag(p);
      break;
    case kPointerMarquee: {
      const Rect16 rect = SpannedRectangle(p);
      if (rect != p.rectangle) {
        // The old area has to be invalidated before the rectangle changes, and the new one after
        // it, so that the previous outline is erased and the next one drawn.
        Invalidate(MarqueePaintArea(p.rectangle));
        p.rectangle = rect;
        Invalidate(MarqueePaintArea(rect));
        RebuildMarqueeSelection(p);
      } else if (ActivityRunning(activity::kMotionsRunning)) {
        RebuildMarqueeSelection(p);
      }
      break;
    }
    case kPointerInformationPress:
      p.cursorCode = HandleBalloonPointer(at, kBalloonDrag, nullptr);
      break;
    case kPointerButtonPressed: {
      GObj* button = static_cast<GObj*>(p.trackedItem);
      uint8_t flags = 0;
      const bool onFace =
          HitTest_AtPoint(at, nullptr, true, &flags, nullptr) == button && (flags & hit_flag::kButtonFace) != 0;
      // Sliding off the face lifts the button and sliding back presses it again, so the user can
      // cancel by releasing elsewhere.
      SetObjectDrawFlag(button, kDrawFlagPressedInverted, onFace);
      break;
    }
    default:
      break;
  }
  Flush(true);
}

// Chooses the cursor and prompt, and also arms the trackers that HandlePointerDown consults. Alt,
// the right button and an open text edit are handled before the tool, in the same spirit as for a
// press.
void ShowHoverFeedback(uint32_t modifiers) {
  PointerInteraction& p = Pointer();
  const SketchPoint at = UnpackPoint(p.currentPoint);
  if (modifiers & mod::kAlt) {
    p.cursorCode = 14;
    RequestStatusText(14);
    if (p.state == kPointerTrackerArmed) EndToolTracking(nullptr);
    return;
  }
  if (modifiers & mod::kRightButton) {
    if (SketchNow()->popupControls && FindBalloonAt(at, nullptr)) {
      p.cursorCode = 22;
      RequestStatusText(p.cursorCode);
      if (p.state == kPointerTrackerArmed) EndToolTracking(nullptr);
      return;
    }
    uint8_t flags = 0;
    GObj* hit = HitTest_AtPoint(at, nullptr, false, &flags, nullptr);
    const bool none = !hit || (flags & (hit_flag::kLabel | hit_flag::kAxisHandle));
    // Code 5 is shown over an object, or over empty space when Extend is held and something is
    // selected. Empty space without Extend gives 4 even if a selection exists.
    p.cursorCode = none && !(SketchNow()->selectionHead && (modifiers & mod::kExtend)) ? 4 : 5;
    RequestStatusText(p.cursorCode);
    if (p.state == kPointerTrackerArmed) EndToolTracking(nullptr);
    return;
  }
  if (IsContentEditOpen()) {
    p.cursorCode = TextEdit_HoverCursor(modifiers, p.currentPoint);
    return;
  }
  switch (HoverToolClass(CurrentTool())) {
    case kArrowToolClass: {
      // A grabbed picture handle stays armed while the pointer stays near it.
      if (p.state == kPointerTrackerArmed && p.tracker == &PictureTracker_Track) {
        int32_t cursor = 0;
        if (p.tracker(p.trackedItem, &p.currentPoint, modifiers, kTrackHover, &p.trackerData, &cursor)) {
          p.cursorCode = cursor;
          break;
        }
        // The picture tracker has let go, so its state is cleared and the point is tested afresh
        // below, where the same or another picture may arm it again.
        p.tracker = nullptr;
        p.trackedItem = nullptr;
        p.state = kPointerIdle;
        p.cursorCode = 0;
      }
      uint8_t flags = 0;
      GObj* selectedUnder = nullptr;
      GObj* hit = HitTest_AtPoint(at, &selectedUnder, false, &flags, nullptr);
      if (ToolTrackCallback callback = nullptr; hit && hit->kind == kPictureKind) {
        int32_t cursor = 0;
        if (Picture_CreateTracker(hit, at, &cursor, &callback)) {
          // Once armed, the tracker gets the press before ArrowPress does, so a handle of a
          // picture can be dragged without moving the picture.
          ArmToolTracker(callback, hit, 0, cursor);
          RequestStatusText(cursor);
          break;
        }
      }
      // The wrap handle of a selected text and a caption's reference arm their trackers.
      if (hit && (ArmTextWrapTracker(hit, at) || ArmTextReferenceTracker(hit, at))) {
        RequestStatusText(p.cursorCode);
        break;
      }
      if (p.state == kPointerTrackerArmed && (p.tracker == &TextWrapTracker || p.tracker == &TextReferenceTracker)) {
        // The pointer is no longer over the wrap handle or the reference, and a tracker left armed
        // would take the next press.
        EndToolTracking(p.tracker);
      }
      // Over nothing the prompt is the arrow's own, so that no prompt of an
      // object (a button's, say) stays after the pointer left it.
      if (!hit) {
        p.cursorCode = 0;
        RequestStatusText(kArrowIdlePrompt);
      } else if (flags & hit_flag::kDomainEnd) {
        p.cursorCode = 2;
      } else if (flags & hit_flag::kButtonFace) {
        // A press on a running button stops it, and the prompt says so.
        const ButtonObject* button = ButtonOf(hit);
        p.cursorCode = kButtonCursor;
        RequestStatusText(button && button->runCount > 0 ? kRunningButtonPrompt : kButtonPrompt);
      } else if (flags & hit_flag::kLabel) {
        p.cursorCode = 11;
      } else if (flags & hit_flag::kAxisHandle) {
        // Mirrors ArrowPress: an axis without a scale point would refuse the drag, so it shows the
        // plain arrow and the idle prompt.
        const bool scaled = Axis_ScalePoint(hit, nullptr);
        p.cursorCode = scaled ? 35 : 0;
        RequestStatusText(scaled ? 62 : kArrowIdlePrompt);
      } else {
        p.cursorCode = 1;
        RequestHoverPrompt({hit, selectedUnder, (flags & hit_flag::kImplicitIntersection) != 0});
      }
      break;
    }
    case kConstructionToolClass:
      // Hovering does real work for these tools: moving far enough arms the tool, and from then on
      // the construction follows the pointer with no button down.
      ConstructionMoveStep(p, modifiers, p.currentPoint);
      break;
    case kMarkerToolClass:
      MarkerTool_Hover(modifiers, p.currentPoint);
      break;
    case kTextToolClass:
      p.cursorCode = TextToolHoverCursor(p.currentPoint);
      RequestStatusText(p.cursorCode);
      break;
    case kInformationToolClass: {
      GObj* hit = HitTest_AtPoint(at, nullptr, false, nullptr, nullptr);
      p.cursorCode = HandleBalloonPointer(at, kBalloonHover, hit);
      RequestStatusText(p.cursorCode);
      break;
    }
    default:
      break;
  }
}

void HandlePointerUp(uint32_t modifiers, uint32_t point) {
  PointerInteraction& p = Pointer();
  // Presses that were settled at once, such as the context menu, have already cleared the button,
  // so their release ends here.
  if (!p.buttonDown || !SketchNow()) return;
  p.buttonDown = 0;
  p.currentPoint = point;
  FinishPointerPress(modifiers, point, true);
  // Cleared only after FinishPointerPress has read it, and before the next press can be affected
  // by it.
  p.deselectAfterDoubleClick = false;
  Flush(false);
  // Called directly because HandlePointerMove could take the unchanged point for a repeat and skip
  // it.
  ShowHoverFeedback(modifiers);
}

// Ends whatever the state says is under way. A real release completes the action, while an aborted
// one, with `real` false, cleans up and leaves out the steps that would act on the release point
// or change the selection.
void FinishPointerPress(uint32_t modifiers, uint32_t point, bool real) {
  PointerInteraction& p = Pointer();
  const int32_t state = p.state;
  // The state goes idle before the work is done. Activities that outlive a release put their own
  // state back in their case below.
  p.state = kPointerIdle;
  switch (state) {
    case kPointerIdle:
      p.constructionLatch = false;
      break;
    case kPointerPressedOnObject:
      if (real && p.otherObject) {
        // The press never became a drag, so the waiting selection change happens now. Clicking the
        // selected object itself deselects it, as does the release after a double click.
        if (p.deselectAfterDoubleClick || p.pressedObject == p.otherObject) {
          Selection_RemoveObject(p.otherObject);
        } else {
          // Another object lies at the click: it becomes selected, and without Extend the selected
          // one is dropped, so a click moves the selection from one stacked object to the other.
          Selection_Add(p.pressedObject);
          if (!p.extend) Selection_RemoveObject(p.otherObject);
        }
      }
      break;
    case kPointerDraggingObjects:
      // Ending the drag applies a last position that no tick has reached.
      EndDragMove();
      break;
    case kPointerDraggingLabel:
      EndLabelDrag(UnpackPoint(point));
      break;
    case kPointerDraggingDomainEnd:
      // An aborted press keeps the domain the last move gave it.
      if (real) PlotDomain_Drag(UnpackPoint(point));
      PlotDomainDrag_Free();
      break;
    case kPointerPanning:
      // The state is put back for a moment so that the last move still scrolls the view;
      // afterwards the interrupted activity gets its own state again.
      p.state = kPointerPanning;
      HandlePointerMove(modifiers, point);
      p.state = p.stateBeforePanning;
      if (real) {
        ClearStatusProvider(false);
        p.currentPoint = kNoPoint;
      } else {
        // An abort ends the interrupted activity too, not just the panning. The state is then
        // forced to idle, since that call may have restored a state of its own.
        FinishPointerPress(modifiers, point, false);
        p.state = kPointerIdle;
      }
      break;
    case kPointerInformationPress:
      // An aborted press only lets go of the pressed link.
      HandleBalloonPointer(UnpackPoint(point), real ? kBalloonRelease : kBalloonHover, nullptr);
      break;
    case kPointerTrackerArmed:
    case kPointerTrackerActive: {
      // A tracker that was merely armed has no press to complete, so it gets the plain end, as an
      // aborted one does.
      const int32_t phase = state == kPointerTrackerActive && real ? kTrackRelease : kTrackEnd;
      if (p.tracker) p.tracker(p.trackedItem, &p.currentPoint, modifiers, phase, &p.trackerData, nullptr);
      p.tracker = nullptr;
      p.trackedItem = nullptr;
      break;
    }
    case kPointerConstructing: {
      const int32_t tool = CurrentTool();
      p.state = kPointerConstructing;
      // For the other tools the release counts as a further press: pressing at one point and
      // releasing at another hands both to the tool. The three polygon tools take their points
      // from presses alone.
      if (real && tool != kPolygonEdgesTool && tool != kPolygonWithEdgesTool && tool != kPolygonTool) {
        HandleToolPress(point, (modifiers & mod::kExtend) != 0, (modifiers & mod::kSnap) != 0);
      }
      p.constructionLatch = false;
      break;
    }
    case kPointerButtonPressed: {
      GObj* button = static_cast<GObj*>(p.trackedItem);
      // The item is released and the flag read before the click is performed, so the button is
      // already drawn as up and no longer tracked while its action runs.
      p.trackedItem = nullptr;
      // Released on the face: the click performs the button.
      const bool onFace = button && HasDrawFlag(button, kDrawFlagPressedInverted);
      if (button) SetObjectDrawFlag(button, kDrawFlagPressedInverted, false);
      if (onFace) Button_Click(button);
      break;
    }
    case kPointerMarquee:
      EndMarquee(p);
      break;
    case kPointerDropTracking:
      p.state = kPointerDropTracking;
      break;
    case kPointerTextToolPressed:
    case kPointerTextBox:
      // The text tool finishes from the state the press had reached, so that state is put back
      // before the call.
      p.state = state;
      TextToolFinish(p, point, real);
      break;
    default:
      break;
  }
}

// Compares the second click with the recorded first press. If the sketch or tool has changed, or
// nothing here claims the click, it goes on as an ordinary press.
void HandlePointerDoubleClick(uint32_t modifiers, uint32_t point) {
  PointerInteraction& p = Pointer();
  Sketch* sketch = SketchNow();
  if (!sketch) return;
  p.refusalCode = 0;
  p.buttonDown = 1;
  const int32_t tool = CurrentTool();
  bool redispatch = true;
  if (g_lastPress.sketch == sketch && g_lastPress.tool == tool) {
    // The recorded pointer is not touched when the structure has changed, since the object may no
    // longer exist.
    const bool unchanged = g_lastPress.structureCounter == sketch->structureCounter;
    GObj* recorded = unchanged ? g_lastPress.pressed : nullptr;
    const bool hit = RecordedObjectHit(recorded, UnpackPoint(point));
    if (hit && PressToolClass(tool) == kArrowToolClass && p.state == kPointerIdle) {
      DoubleClickActs(p, recorded, &redispatch, modifiers, point);
    } else if (hit && tool == kPointTool && recorded->kind == kPointKind) {
      // Marks the point as centre but leaves `redispatch` set, so the point tool still receives
      // the press.
      Marks_Set(kCentreMarkSlot, recorded, nullptr, true);
    } else if (!hit) {
      if (p.state == kPointerConstructing && HandleToolDoubleClick(point)) {
        redispatch = false;
      } else if (PressToolClass(tool) == kArrowToolClass && GlobalPreferences().doubleClickDeselects) {
        Selection_Clear();
        redispatch = false;
      } else if (PressToolClass(tool) == kConstructionToolClass) {
        // The double click is used up: the latch keeps moves from arming the tool until the
        // release, which clears it.
        p.constructionLatch = true;
        redispatch = false;
      }
    }
  }
  if (redispatch) {
    // With the button marked as up, HandlePointerDown runs its preparing move and does not finish
    // a press that never began.
    p.buttonDown = 0;
    HandlePointerDown((modifiers & ~mod::kProperties) | mod::kDoubleClickPress, point);
  }
  // Also wipes what the press just dispatched recorded, so another quick double click cannot act
  // on the same object again.
  ResetLastPress();
  Flush(true);
}

// Ends the present activity without a release. Drop tracking is left in its state; trackers and
// constructions have their own way of stopping, and the rest go through FinishPointerPress as an
// aborted press.
void AbortPointerState() {
  PointerInteraction& p = Pointer();
  switch (p.state) {
    case kPointerTrackerArmed:
    case kPointerTrackerActive:
      EndToolTracking(nullptr);
      break;
    case kPointerConstructing:
      StopActivity(activity::kConstruction);
      break;
    case kPointerDropTracking:
      break;
    default:
      FinishPointerPress(0, kAbortPoint, false);
      break;
  }
  p.buttonDown = 0;
  EndAllTouchContacts();
}

// Drops what this code keeps between events. The press record holds pointers to a sketch and its
// objects, and the marquee overlay points to both a sketch and a rectangle, so neither may outlive
// them.
void ResetPointerDispatch() {
  HideMarqueeOverlay();
  ResetPictureTracker();
  ParameterStepper_Cancel();
  g_lastPress = LastPressRecord{};
  g_lastTracked = kNoPoint;
}

}  // namespace vgp
