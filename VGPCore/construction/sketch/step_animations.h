#pragma once
// Animations in timed steps: the feedback of a mark just set, the blink of
// the objects a command touches. Each is a timed idle task, due again after
// every step, so that the event loop paints each step on screen before the
// next and the window answers in between; nothing here waits or sleeps.
//
// Input does not wait behind an animation: the shell ends the running ones
// as finished before it hands on a press, a key or a wheel turn, so that
// what the user does acts on the state they would have left.

#include <cstdint>
#include <memory>

#include "VGPCore/construction/sketch/idle_task.h"

namespace vgp {

struct Sketch;

struct StepAnimation : IdleTask {
  StepAnimation() = default;
  StepAnimation(const StepAnimation&) = delete;
  StepAnimation& operator=(const StepAnimation&) = delete;
  virtual ~StepAnimation() = default;
  // One step, drawn. Answers the milliseconds until the next step is due,
  // or a negative number once the last step is done.
  virtual int32_t Step() = 0;
  // The animation is over. Finished (its steps ran out, input arrived, or
  // another of its kind needs the screen), it leaves what its last step would
  // have left; dropped (its sketch is going away), it draws nothing more.
  // Either way it does what was to follow it, so that no command is left
  // half made.
  virtual void End(bool finished) = 0;

  Sketch* sketch = nullptr;
};

// Schedules the animation, which is owned here until it ends; its first
// step is due after the delay (0: at the next idle pass).
void StartStepAnimation(std::unique_ptr<StepAnimation> animation, int32_t firstDelayMs);
// Ends the running animation as finished at once.
void FinishStepAnimation(StepAnimation* animation);
// Ends every running animation as finished, the oldest first, and any that
// those start as they end.
void FinishStepAnimations();
// Ends the sketch's animations without their finish: it is being destroyed.
void DropStepAnimationsOf(const Sketch* sketch);
bool StepAnimationsRunning();
// The whole milliseconds left until a clock value, rounded up; 0 once it
// has passed: the delay to ask of the next step.
int32_t MillisecondsUntil(int64_t deadline);
// Whether an idle task is one of the animations' own.
bool IsStepAnimationTask(const IdleTask* task);

}  // namespace vgp
