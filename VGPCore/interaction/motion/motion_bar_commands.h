#pragma once
// What the motion controller asks of the motions of the current sketch: its
// eight control states, its commands, the speeds it shows and the objects
// its target menu offers.

#include <array>
#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// A control's state: enabled, enabled and checked, or disabled.
enum MotionControlState : uint8_t { kMotionControlEnabled = 0, kMotionControlChecked = 1, kMotionControlDisabled = 2 };

// Entries: 0 animate, 1 stop, 2 pause all, 3 and 4 the speed arrows, 5 the
// speed field, 6 the target button, 7 reverse.
inline constexpr int kMotionControlCount = 8;
std::array<MotionControlState, kMotionControlCount> MotionControlStates();

// Codes: 0 animate (or resume when paused), 1 stop, 2 pause or resume all,
// 3 faster, 4 slower, 7 reverse. Each acts on the selection's motions when
// the selection has any, else on all of them. False for a code that does
// nothing.
bool RunMotionBarCommand(int32_t code);
// Sets the speed (in the units the controller shows) of the same motions;
// false for a speed that is not above 0.
bool SetMotionBarSpeed(double speed);
// The shown speeds of the same motions; false when none moves.
bool MotionBarSpeedRange(double& low, double& high);
// The shown, defined objects the current sketch's motions drive, in list order.
std::vector<GObj*> CollectMotionTargets();

}  // namespace vgp
