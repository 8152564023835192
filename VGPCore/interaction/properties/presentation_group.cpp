// The property group of presentation buttons: at once or in sequence, what is
// done before the actions, when simultaneous actions stop, and the pause.

#include <algorithm>
#include <cmath>

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/interaction/buttons/running_buttons.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "VGPCore/kinds/buttons/button_object.h"

namespace vgp {

namespace {

namespace bo = button_option;

constexpr double kTenthsPerSecond = 10.0;

bool KnownMode(int32_t mode) { return mode >= kPropGather && mode <= kPropCancel; }

PropertyField Flag(bool on) { return {0, kPropFieldEnabled, 0, {.integer = on ? 1 : 0}, 1, 0}; }
PropertyField Seconds(double seconds) { return {0, kPropFieldEnabled, 0, {.real = seconds}, 0, 0}; }

// The pause in tenths of a second, rounded and kept within 0 to 300 seconds;
// a value that is no number keeps nothing.
int16_t PauseInTenths(double seconds) {
  if (!std::isfinite(seconds)) return 0;
  const double clamped = std::clamp(seconds, 0.0, kLongestPresentationPause);
  return static_cast<int16_t>(std::lround(clamped * kTenthsPerSecond));
}

uint16_t WithBit(uint16_t options, uint16_t bit, bool on) {
  return static_cast<uint16_t>(on ? (options | bit) : (options & ~bit));
}

}  // namespace

int32_t PresentationGroup(int32_t mode, GObj* object, PropertyField* f) {
  if (!KnownMode(mode)) return mode - 1;
  ButtonObject* button = ButtonOf(object);
  if (!button) return 0;
  if (mode == kPropGather) {
    const bool several = Presentation_ChildCount(button) >= 2;
    f[kPresentSequence] = {0, several ? kPropFieldEnabled : kPropFieldHidden,
                           0, {.integer = Presentation_IsSequence(button) ? 1 : 0},
                           1, 0};
    f[kPresentDeselect] = Flag(button->options & bo::kClearSelection);
    f[kPresentStopMotions] = Flag(button->options & bo::kStopMotions);
    f[kPresentEraseTraces] = Flag(button->options & bo::kEraseTraces);
    f[kPresentEndMode] = {0, kPropFieldEnabled, 0, {.integer = Presentation_EndMode(button)}, bo::kEndAfterPause, 0};
    const double pause = std::max<int16_t>(button->optionValue, 0) / kTenthsPerSecond;
    f[kPresentDuration] = Seconds(pause);
    f[kPresentPause] = Seconds(pause);
    return 0;
  }
  if (mode != kPropApply) return 0;
  const bool sequence = f[kPresentSequence].state != kPropFieldHidden ? f[kPresentSequence].value.integer != 0
                                                                      : Presentation_IsSequence(button);
  // A presentation that changes how it runs while it runs is stopped first:
  // its running state belongs to the old way.
  const bool switched = sequence != Presentation_IsSequence(button);
  if (switched && button->runCount > 0) Button_Stop(object);
  uint16_t options = WithBit(button->options, bo::kSequence, sequence);
  options = WithBit(options, bo::kClearSelection, f[kPresentDeselect].value.integer != 0);
  options = WithBit(options, bo::kStopMotions, f[kPresentStopMotions].value.integer != 0);
  options = WithBit(options, bo::kEraseTraces, f[kPresentEraseTraces].value.integer != 0);
  const auto end = static_cast<uint16_t>(std::clamp<int64_t>(f[kPresentEndMode].value.integer, 0, bo::kEndAfterPause));
  options = static_cast<uint16_t>((options & ~bo::kEndModeMask) | (end << bo::kEndModeShift));
  button->options = options;
  // One word keeps the pause of a sequence and the duration of simultaneous
  // actions; the page shows the one that applies.
  if (sequence) {
    button->optionValue = PauseInTenths(f[kPresentPause].value.real);
  } else if (end == bo::kEndAfterPause) {
    button->optionValue = PauseInTenths(f[kPresentDuration].value.real);
  }
  // A caption the program made names how the actions run: it is made again
  // for the new way; one the user typed stays.
  if (switched) RemakeObjectLabel(object);
  InvalidateObject(object);
  return 0;
}

}  // namespace vgp
