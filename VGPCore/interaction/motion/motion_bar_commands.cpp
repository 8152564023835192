// The motion controller's view of the current sketch's motions.

#include "VGPCore/interaction/motion/motion_bar_commands.h"

#include <algorithm>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/motion/motion_commands.h"
#include "VGPCore/interaction/motion/motion_engine.h"

namespace vgp {

namespace {

// Turns the controller's numeric codes and queries into calls on the motion engine, and reads the
// engine's counts and lists back as control states, a speed range and target objects. Nothing is
// kept here between calls: the state lives in the current sketch and the engine. Speed and reverse
// requests first find out whether the selection has motions and pass that answer on as the scope.
// The public functions do nothing useful without a current sketch and return early then.
constexpr double kSpeedStep = 1.5;

bool SelectionHasMotions() { return CollectMotions(true) != nullptr; }

// The selected objects set moving as their kinds move: points along their
// paths, free points at random, parameters by their own settings.
bool AnimateSelection() {
  std::vector<GObj*> objects;
  for (GObj* o = CurrentSketch()->selectionHead; o && o != kNoLink; o = o->nextSelected) objects.push_back(o);
  // The oldest selected object first, as the selection was made.
  std::reverse(objects.begin(), objects.end());
  bool started = false;
  for (Motion* m : BuildAnimateMotions(objects)) {
    bool fresh = false;
    // StartMotion stands left of the || so that it runs for each motion; with the operands
    // swapped, the first success would keep the rest from starting.
    started = StartMotion(m, nullptr, &fresh) == 0 || started;
  }
  return started;
}

bool Shown(const GObj* object) { return object != nullptr && IsDefinedAndShown(object); }

}  // namespace

std::array<MotionControlState, kMotionControlCount> MotionControlStates() {
  std::array<MotionControlState, kMotionControlCount> states;
  states.fill(kMotionControlDisabled);
  const Sketch* sketch = CurrentSketch();
  if (sketch == nullptr) return states;
  const bool running = RunningMotionCount() > 0;
  const bool paused = MotionsPaused();
  const bool selection = sketch->selectionHead != nullptr && sketch->selectionHead != kNoLink;
  // A pause enables entry 0 even with nothing selected, because code 0 then resumes. Running
  // unpaused motions with an empty selection leave it disabled.
  if (selection || paused) states[0] = running && !paused ? kMotionControlChecked : kMotionControlEnabled;
  if (!running) return states;
  states[1] = kMotionControlEnabled;
  states[2] = paused ? kMotionControlChecked : kMotionControlEnabled;
  for (int i : {3, 4, 5, 6}) states[static_cast<size_t>(i)] = kMotionControlEnabled;
  double low = 0, high = 0;
  bool reversible = false;
  GetMotionSpeedRange(SelectionHasMotions(), &low, &high, &reversible);
  states[7] = reversible ? kMotionControlEnabled : kMotionControlDisabled;
  return states;
}

bool RunMotionBarCommand(int32_t code) {
  if (CurrentSketch() == nullptr) return false;
  const bool selected = SelectionHasMotions();
  switch (code) {
    case 0:
      if (MotionsPaused()) {
        Command_PauseMotions();
        return true;
      }
      return AnimateSelection();
    case 1:
      // Everything stopped leaves the stopped objects selected.
      Command_StopMotions(selected ? 2 : 1);
      return true;
    case 2:
      Command_PauseMotions();
      return true;
    case 3:
    case 4:
      SetMotionSpeed(selected, code == 3 ? kSpeedStep : 1 / kSpeedStep, true);
      return true;
    case 7:
      ReverseMotions(selected);
      return true;
    default:
      return false;
  }
}

bool SetMotionBarSpeed(double speed) {
  // Written as a negated comparison so that NaN is refused too; speed <= 0 would let it through.
  if (!(speed > 0) || CurrentSketch() == nullptr) return false;
  SetMotionSpeed(SelectionHasMotions(), speed, false);
  return true;
}

bool MotionBarSpeedRange(double& low, double& high) {
  bool reversible = false;
  if (CurrentSketch() == nullptr) return false;
  return GetMotionSpeedRange(SelectionHasMotions(), &low, &high, &reversible);
}

std::vector<GObj*> CollectMotionTargets() {
  std::vector<GObj*> targets;
  if (CurrentSketch() == nullptr) return targets;
  for (Motion* m = MotionList(); m; m = m->next) {
    if (m->stopPending || !Shown(m->object)) continue;
    // Two motions may drive the same object; the search lists it once, at its first place.
    if (std::find(targets.begin(), targets.end(), m->object) == targets.end()) targets.push_back(m->object);
  }
  return targets;
}

}  // namespace vgp
