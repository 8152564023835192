// The running animations of timed steps and their idle task.

#include "VGPCore/construction/sketch/step_animations.h"

#include <algorithm>
#include <vector>

#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// Oldest first; an animation leaves the list before its End runs, so that
// an End that starts another finds the list as it is.
std::vector<StepAnimation*> g_running;

int32_t StepCallback(IdleTask* task, int32_t mode);

// Takes the animation off the list and out of the idle tasks, but does not free it. One already
// off the list leaves the list unchanged.
void Take(StepAnimation* animation) {
  g_running.erase(std::remove(g_running.begin(), g_running.end(), animation), g_running.end());
  IdleTask_Remove(animation);
}

void EndAndFree(StepAnimation* animation, bool finished) {
  Take(animation);
  // Owned only once neither the list nor the scheduler refers to it, so it is deleted when End
  // returns, or if End throws.
  const std::unique_ptr<StepAnimation> owned(animation);
  owned->End(finished);
}

int32_t StepCallback(IdleTask* task, int32_t mode) {
  auto* animation = static_cast<StepAnimation*>(task);
  if (mode != 0) {
    EndAndFree(animation, true);
    return 0;
  }
  const int32_t next = animation->Step();
  if (next < 0) {
    // This frees the task, so nothing may touch it afterwards. A step answering 0 is not over: it
    // is armed again with no delay.
    EndAndFree(animation, true);
    return 0;
  }
  IdleTask_Arm(animation, 0, next);
  return 1;
}

}  // namespace

void StartStepAnimation(std::unique_ptr<StepAnimation> animation, int32_t firstDelayMs) {
  // From here the raw pointer in the list stands for ownership, until EndAndFree takes it back.
  StepAnimation* a = animation.release();
  g_running.push_back(a);
  IdleTask_AddTimed(a, &StepCallback, firstDelayMs, 0);
}

void FinishStepAnimation(StepAnimation* animation) {
  // Only the address is compared, so a pointer to an animation that has already ended is ignored
  // without being read.
  if (std::find(g_running.begin(), g_running.end(), animation) != g_running.end()) EndAndFree(animation, true);
}

void FinishStepAnimations() {
  while (!g_running.empty()) EndAndFree(g_running.front(), true);
}

void DropStepAnimationsOf(const Sketch* sketch) {
  for (size_t i = 0; i < g_running.size();) {
    if (g_running[i]->sketch == sketch) {
      EndAndFree(g_running[i], false);
      // End may itself start or finish animations and shift the list, so the search begins again
      // at the front.
      i = 0;
    } else {
      ++i;
    }
  }
}

int32_t MillisecondsUntil(int64_t deadline) {
  const int64_t left = deadline - GetClockTicks();
  if (left <= 0) return 0;
  const int64_t frequency = Platform().ClockCounterFrequency();
  // With 1,000,000 ticks a second, 1,500 ticks left give 2 ms, not 1, so the step is not due
  // before the deadline. At frequency 0 the ticks are returned unconverted.
  return static_cast<int32_t>(frequency == 0 ? left : (left * 1000 + frequency - 1) / frequency);
}

bool StepAnimationsRunning() { return !g_running.empty(); }

// StartStepAnimation gives every animation this same callback, which is what identifies them.
bool IsStepAnimationTask(const IdleTask* task) { return task && task->callback == &StepCallback; }

}  // namespace vgp
