// The ActivityMask and the stopping of activities.

#include "VGPCore/interaction/activity_mask.h"

#include <array>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_view_services.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

// A bit's place here is also its place in g_stopRoutines, so a new activity needs both arrays
// enlarged.
constexpr std::array<uint16_t, 7> kStopOrder = {
    activity::kConstruction, activity::kMotionsRunning, activity::kMotionsPaused, activity::kTextEdit,
    activity::kPopups,       activity::kMarkerInk,      activity::kTouch};

uint16_t g_mask = 0;
// An empty slot means that StopActivity falls back to its built-in way of stopping that activity.
std::array<ActivityStopRoutine, 7> g_stopRoutines = {};
TextEditEndRoutine g_textEditEnd = nullptr;

// The whole value is compared, so a mask of two joined bits is not found and gives -1.
int IndexOf(uint16_t bit) {
  for (size_t i = 0; i < kStopOrder.size(); ++i) {
    if (kStopOrder[i] == bit) return static_cast<int>(i);
  }
  return -1;
}

// Motions are stopped by the sketch's own motion services until the motion
// engine installs its routine; stopping them ends their pause too.
void StopMotionsPlainly() {
  SketchViewServicesInUse().StopSketchMotions(true);
  g_mask = static_cast<uint16_t>(g_mask & ~(activity::kMotionsRunning | activity::kMotionsPaused));
}

}  // namespace

uint16_t ActivityMask() { return g_mask; }
void SetActivity(uint16_t bit) { g_mask = static_cast<uint16_t>(g_mask | bit); }
void ClearActivity(uint16_t bit) { g_mask = static_cast<uint16_t>(g_mask & ~bit); }
bool ActivityRunning(uint16_t bit) { return (g_mask & bit) != 0; }

void SetActivityStopRoutine(uint16_t bit, ActivityStopRoutine routine) {
  const int index = IndexOf(bit);
  if (index >= 0) g_stopRoutines[static_cast<size_t>(index)] = routine;
}

void SetTextEditEndRoutine(TextEditEndRoutine routine) { g_textEditEnd = routine; }

void EndFrontTextEdit(bool commit) {
  Sketch* front = FrontSketch();
  if (g_textEditEnd && front) {
    // The mask is not touched on this path, so clearing the text edit bit is left to the installed
    // routine.
    g_textEditEnd(front, commit);
  } else {
    ClearActivity(activity::kTextEdit);
  }
}

void StopActivity(uint16_t bit) {
  const int index = IndexOf(bit);
  if (index < 0) return;
  Sketch* previous = nullptr;
  // The stop code runs with the front sketch as the current one, and the previous one is put back
  // at the end. An early return added in between would have to restore it too.
  SetCurrentSketch(FrontSketch(), &previous);
  if (ActivityStopRoutine routine = g_stopRoutines[static_cast<size_t>(index)]) {
    routine(bit);
  } else if (bit == activity::kMotionsRunning) {
    StopMotionsPlainly();
  } else if (bit == activity::kTextEdit) {
    EndFrontTextEdit(true);
  } else {
    ClearActivity(bit);
  }
  SetCurrentSketch(previous);
}

void StopActivitiesExcept(uint16_t keepMask) {
  bool stopped = false;
  for (uint16_t bit : kStopOrder) {
    // The mask is read afresh for each bit because one stop can end another activity:
    // StopMotionsPlainly also clears the paused bit, which is then skipped here.
    if ((keepMask & bit) || !(g_mask & bit)) continue;
    StopActivity(bit);
    stopped = true;
  }
  if (stopped && FrontSketch() == nullptr) {
    Sketch* previous = nullptr;
    SetCurrentSketch(nullptr, &previous);
    Host().FlushDirtyRegion(true);
    SetCurrentSketch(previous);
  }
}

// This forgets the running activities without calling their stop routines, so stop them first if
// they need to finish properly.
void ResetActivities() {
  g_mask = 0;
  g_stopRoutines = {};
  g_textEditEnd = nullptr;
}

}  // namespace vgp
