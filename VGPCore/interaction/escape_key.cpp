// The Escape cascade.

#include "VGPCore/interaction/escape_key.h"

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/buttons/running_buttons.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/interaction/toolbox.h"
#include "VGPCore/interaction/trace_commands.h"

namespace vgp {

namespace {

// Step 4: whether Escape goes on past the pointer's state.
bool PointerLetsEscapeOn() {
  // Only two states go on unconditionally. An idle pointer does so only with no touch contact
  // down, and any state not listed swallows the key.
  switch (Pointer().state) {
    case kPointerTrackerArmed:
      EndToolTracking(nullptr);
      return true;
    case kPointerIdle:
      return TouchContactsDown() == 0;
    case kPointerConstructing:
      return true;
    default:
      return false;
  }
}

}  // namespace

void HandleEscape() {
  if (ActivityRunning(activity::kTextEdit)) {
    Sketch* front = FrontSketch();
    // The return below is taken even when the front sketch has no edit to end, so a running text
    // edit activity keeps Escape from reaching the later steps.
    if (front && front->textEditing) EndFrontTextEdit(false);
    return;
  }
  if (ActivityRunning(activity::kPopups)) {
    StopActivity(activity::kPopups);
    return;
  }
  if (ActivityRunning(activity::kMarkerInk)) {
    StopActivity(activity::kMarkerInk);
    return;
  }
  if (!PointerLetsEscapeOn()) return;

  // Comparing the toolbox entry before and after SelectDefaultTool shows whether this press
  // changed the tool. If either number differs, the press is used up and the selection stays.
  uint16_t groupBefore = 0;
  uint16_t entryBefore = 0;
  GetCurrentToolboxEntry(groupBefore, entryBefore);
  SelectDefaultTool();
  uint16_t group = 0;
  uint16_t entry = 0;
  GetCurrentToolboxEntry(group, entry);
  if (group != groupBefore || entry != entryBefore) return;

  Sketch* front = FrontSketch();
  if (!front) return;
  Sketch* previous = nullptr;
  // From here there must be no early return, because the previous current sketch is put back only
  // at the end.
  SetCurrentSketch(front, &previous);
  if (front->selectionHead) {
    Selection_Clear();
  } else if (SoundButtons_StopAll()) {
    // The buttons stopped playing; that is all this press does.
  } else if (ActivityRunning(activity::kMotionsRunning)) {
    StopActivity(activity::kMotionsRunning);
  } else {
    EraseTraces();
  }
  SetCurrentSketch(previous);
}

}  // namespace vgp
