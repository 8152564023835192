// The press-and-hold tracking of a parameter's stepper button.

#include "VGPCore/interaction/stepper/parameter_step_tracker.h"

#include <algorithm>
#include <cmath>

#include "VGPCore/base/observer_list.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/interaction/stepper/step_feedback.h"
#include "VGPCore/interaction/textedit/text_edit_session.h"
#include "VGPCore/text/captions/caption_reference_rect.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/values/objects/parameter_steps.h"
#include "platform/services/platform_services.h"

namespace vgp {
namespace {

constexpr int32_t kPressed = 1;
constexpr int32_t kStepping = 3;
constexpr int32_t kFinished = 5;
constexpr double kSpeedDistance = 400;
constexpr double kSlowestSpeed = 0.2;
constexpr double kRepeatSeconds = 0.4;

struct StepTracker {
  IdleTask task;
  // Null once the parameter left the sketch: its arrows fly on to where its
  // button was last seen.
  GObj* parameter = nullptr;
  ObserverEntry* watch = nullptr;
  Sketch* sketch = nullptr;
  int32_t state = 0;
  SketchPoint press{};
  SketchPoint current{};
  SketchPoint centre{};
  Rect16 button{};
  int64_t deadline = 0;
  int32_t direction = kStepSideways;
  bool tracking = false;
  // The arrows of the steps taken; they fade on after the release.
  StepFeedback feedback;
};

StepTracker g_tracker;

SketchPoint Centre(const Rect16& r) {
  return {static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
}

SketchPoint Unpack(uint32_t point) { return {static_cast<int16_t>(point & 0xFFFF), static_cast<int16_t>(point >> 16)}; }

int64_t DeadlineAfterSeconds(double seconds) {
  return DeadlineAfter(static_cast<int64_t>(std::lround(seconds * 1000)));
}

void Step(bool withUndo) {
  const bool up = g_tracker.direction == kStepUp;
  NudgeParameter(withUndo, g_tracker.parameter, up ? 1 : -1);
  g_tracker.feedback.centre = g_tracker.centre;
  AddStepFeedback(g_tracker.feedback, up, StepSpeed(g_tracker.current, g_tracker.centre), g_tracker.current);
}

void StartStepping(int32_t direction) {
  g_tracker.direction = direction;
  Step(true);
  g_tracker.state = kStepping;
  g_tracker.deadline = DeadlineAfterSeconds(kRepeatSeconds * StepSpeed(g_tracker.current, g_tracker.centre));
}

void StopWatching() {
  if (g_tracker.watch) ObserverList_Retire(g_tracker.watch);
  g_tracker.watch = nullptr;
}

void Finish() {
  StopWatching();
  IdleTask_Remove(&g_tracker.task);
  if (g_tracker.feedback.count > 0 && g_tracker.sketch) {
    Sketch* previous = nullptr;
    SetCurrentSketch(g_tracker.sketch, &previous);
    ClearStepFeedback(g_tracker.feedback);
    SetCurrentSketch(previous);
  }
  RemoveSketchOverlay(g_tracker.feedback.overlay);
  g_tracker = StepTracker{};
}

// The pointer is done with the stepper; the arrows already on their way fade
// out on the tracker's ticks before it ends.
void EndTracking() {
  g_tracker.tracking = false;
  g_tracker.state = kFinished;
  if (g_tracker.feedback.count == 0) Finish();
}

// The parameter was destroyed or taken out of the sketch (deleted, undone)
// while it was pressed or its arrows flew: the press ends, and nothing reads
// the parameter again.
void ParameterEvent(void* subject, void*, int32_t event) {
  if (!subject || event == kObserverClosed) {
    g_tracker.watch = nullptr;
    return;
  }
  if (subject != g_tracker.parameter || (event != kObserverDestroyed && event != kObserverUnlinked)) return;
  StopWatching();
  g_tracker.parameter = nullptr;
  EndTracking();
}

// The button is found afresh: the caption may have moved or grown since, its
// parameter changed by a motion, a unit or an edit elsewhere. The arrows in
// flight head for where the button is now.
void RefreshButton() {
  Rect16 button;
  if (g_tracker.parameter && Text_ReferenceRect(static_cast<int32_t>(kValueStepperPart), g_tracker.parameter, button)) {
    g_tracker.button = button;
    g_tracker.feedback.centre = Centre(button);
  }
}

bool OnButton(const Rect16& r, SketchPoint at) {
  return at.x >= r.left && at.x <= r.right && at.y >= r.top && at.y <= r.bottom;
}

uint32_t Pack(SketchPoint at) {
  return static_cast<uint32_t>(static_cast<uint16_t>(at.x)) |
         (static_cast<uint32_t>(static_cast<uint16_t>(at.y)) << 16);
}

// A click or a hold without a flick opens the value for typing: the editor
// takes over the pointer where it is, and a release that ended the click goes
// on to it.
void StartEditing(bool released) {
  GObj* parameter = g_tracker.parameter;
  Sketch* sketch = g_tracker.sketch;
  const SketchPoint at = g_tracker.current;
  Finish();
  Sketch* previous = nullptr;
  SetCurrentSketch(sketch, &previous);
  if (StartTextEdit(false, kValueEdit, 0, parameter) == kTextEditStarted && EditBoxHitTest(at, nullptr)) {
    uint32_t point = Pack(at);
    TextEdit_Press(0, point);
    PointerInteraction& pointer = Pointer();
    if (released && pointer.tracker) {
      pointer.tracker(pointer.trackedItem, &point, 0, kTrackRelease, &pointer.trackerData, nullptr);
      // That release ended the press: the editor holds the pointer no longer,
      // or every command would be refused as if a press were still going on.
      pointer.tracker = nullptr;
      pointer.trackedItem = nullptr;
      pointer.state = kPointerIdle;
    }
  }
  SetCurrentSketch(previous);
}

// One step of the state machine, on every tick and at once on every move.
void RunState() {
  RefreshButton();
  int32_t direction = kStepSideways;
  switch (g_tracker.state) {
    case kPressed:
      if (FlickDirection(g_tracker.button, g_tracker.press, g_tracker.current, direction)) {
        if (direction != kStepSideways) StartStepping(direction);
      } else if (DeadlinePassed(g_tracker.deadline)) {
        StartEditing(false);
      }
      break;
    case kStepping: {
      g_tracker.centre = Centre(g_tracker.button);
      g_tracker.feedback.centre = g_tracker.centre;
      if (!FlickDirection(g_tracker.button, g_tracker.centre, g_tracker.current, direction)) direction = kStepSideways;
      const double speed = StepSpeed(g_tracker.current, g_tracker.centre);
      if (direction != g_tracker.direction) {
        g_tracker.direction = direction;
        g_tracker.deadline = DeadlineAfterSeconds(speed);
      } else if (DeadlinePassed(g_tracker.deadline)) {
        if (direction != kStepSideways) Step(false);
        g_tracker.deadline = DeadlineAfterSeconds(kRepeatSeconds * speed);
      }
      break;
    }
    default:
      g_tracker.state = kFinished;
      break;
  }
}

int32_t Tick(IdleTask*, int32_t mode) {
  if (mode != 0 || !g_tracker.sketch || (!g_tracker.tracking && g_tracker.feedback.count == 0)) {
    Sketch* previous = nullptr;
    if (g_tracker.sketch) SetCurrentSketch(g_tracker.sketch, &previous);
    ClearStepFeedback(g_tracker.feedback);
    if (g_tracker.sketch) SetCurrentSketch(previous);
    g_tracker.tracking = false;
    return 0;
  }
  Sketch* previous = nullptr;
  SetCurrentSketch(g_tracker.sketch, &previous);
  if (g_tracker.tracking) {
    RunState();
  } else {
    RefreshButton();
  }
  AdvanceStepFeedback(g_tracker.feedback);
  SetCurrentSketch(previous);
  return g_tracker.tracking || g_tracker.feedback.count > 0 ? 1 : 0;
}

int32_t Track(void*, uint32_t* point, uint32_t, int32_t phase, int64_t*, int32_t*) {
  if (!g_tracker.tracking) return 0;
  switch (phase) {
    case kTrackDrag:
      g_tracker.current = Unpack(*point);
      RunState();
      return 1;
    case kTrackRelease: {
      g_tracker.current = Unpack(*point);
      int32_t direction = kStepSideways;
      // A quick flick that no move reported yet still steps once.
      if (g_tracker.state == kPressed) {
        if (FlickDirection(g_tracker.button, g_tracker.press, g_tracker.current, direction)) {
          if (direction != kStepSideways) {
            g_tracker.direction = direction;
            Step(true);
          }
        } else if (OnButton(g_tracker.button, g_tracker.current)) {
          StartEditing(true);
          return 0;
        }
      }
      EndTracking();
      return 0;
    }
    default:
      EndTracking();
      return 0;
  }
}

}  // namespace

bool FlickDirection(const Rect16& button, SketchPoint press, SketchPoint current, int32_t& direction) {
  const int32_t half = (button.bottom - button.top) / 2;
  if (current.y >= button.top - half && current.y <= button.bottom + half) return false;
  const int32_t across = std::abs(current.x - press.x), down = std::abs(current.y - press.y);
  // Half the way across beyond the way up or down: sideways.
  if (across > 2 * down) {
    direction = kStepSideways;
  } else {
    direction = current.y >= button.top ? kStepDown : kStepUp;
  }
  return true;
}

double StepSpeed(SketchPoint current, SketchPoint centre) {
  const double d = std::hypot(static_cast<double>(current.x - centre.x), static_cast<double>(current.y - centre.y));
  return std::clamp(1 - d / kSpeedDistance, kSlowestSpeed, 1.0);
}

bool ParameterStepper_Press(GObj* object, SketchPoint at) {
  int32_t item = 0;
  if (!object || !Parameter_HitTestStepper(object, at, item)) return false;
  Rect16 button;
  if (!Text_ReferenceRect(item, object, button)) return false;
  Finish();
  g_tracker.parameter = object;
  g_tracker.sketch = CurrentSketch();
  g_tracker.press = g_tracker.current = at;
  g_tracker.button = button;
  g_tracker.centre = Centre(button);
  g_tracker.feedback.centre = g_tracker.centre;
  g_tracker.deadline = DeadlineAfter(kStepperHoldMs);
  g_tracker.state = kPressed;
  g_tracker.tracking = true;
  g_tracker.watch = ObserverList_Add(ObjectObservers(object), nullptr, &ParameterEvent);
  IdleTask_AddTimed(&g_tracker.task, &Tick, kStepperHoldMs, kStepperTickMs);
  PointerInteraction& pointer = Pointer();
  pointer.tracker = &Track;
  pointer.trackedItem = object;
  pointer.trackerData = 0;
  pointer.state = kPointerTrackerActive;
  return true;
}

bool ParameterStepper_Tracking() { return g_tracker.tracking; }

void ParameterStepper_Cancel() { Finish(); }

void ParameterStepper_ForgetSketch(const Sketch* sketch) {
  if (sketch && g_tracker.sketch == sketch) Finish();
}

const StepFeedback& ParameterStepper_Feedback() { return g_tracker.feedback; }

}  // namespace vgp
