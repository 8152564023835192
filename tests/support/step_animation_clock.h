#pragma once
// The step animations run as the event loop's idle passes run them, on a
// recording clock moved on to each next step's due time, until none is left.

#include <cstdint>
#include <functional>

#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/step_animations.h"
#include "support/recording_platform.h"

namespace vgp::testing {

// The earliest due time of the animations' tasks; false when none is scheduled.
inline bool NextAnimationDue(int64_t& due) {
  bool found = false;
  for (const IdleTask* task = IdleTask_ListHead(); task; task = task->next) {
    if (!task->active || !IsStepAnimationTask(task)) continue;
    if (!found || task->due < due) due = task->due;
    found = true;
  }
  return found;
}

// Answers the milliseconds the clock moved on; afterPass looks at each pass.
inline int64_t RunStepAnimationsOut(RecordingPlatform& platform, const std::function<void()>& afterPass = {}) {
  const int64_t start = platform.now;
  for (int passes = 0; StepAnimationsRunning() && passes < 100000; ++passes) {
    int64_t due = 0;
    if (NextAnimationDue(due) && due > platform.now) platform.now = due;
    IdleTask_RunDue();
    if (afterPass) afterPass();
  }
  const int64_t ticks = platform.now - start;
  return platform.frequency == 0 ? ticks : ticks * 1000 / platform.frequency;
}

// A command whose end runs as an animation, ended at once as input arriving
// would end it: its result, with all it does done.
inline int32_t FinishedAfter(int32_t result) {
  FinishStepAnimations();
  return result;
}

}  // namespace vgp::testing
