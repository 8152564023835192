#pragma once
// A unit of background work run on the main thread between messages. The
// owner embeds the record in its own state (a sketch's ticker, the command
// table, the status prompt ...); the scheduler only links it into its list.

#include <cstdint>

namespace vgp {

struct IdleTask;

// Mode 0 on a scheduled run, 1 when forced to completion; non-zero to stay
// scheduled, 0 when finished.
using IdleTaskCallback = int32_t (*)(IdleTask* task, int32_t mode);

struct IdleTask {
  IdleTask* next = nullptr;
  IdleTaskCallback callback = nullptr;
  int32_t priority = 0;  // 0 for a timed task; otherwise higher runs first
  int32_t period = 0;    // timed tasks: milliseconds until due again after a run
  int64_t due = 0;       // timed tasks: clock value at which the task is due; 0 = at once
  int32_t active = 0;    // 1 while the task is in the idle list
};

}  // namespace vgp
