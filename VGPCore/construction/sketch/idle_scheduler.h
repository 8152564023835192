#pragma once
// The scheduler of idle tasks. All background work runs on the main thread
// between messages: the application's idle handler calls IdleTask_RunDue on
// its idle passes and sets its wake-up timer from IdleTask_NextDueTime.
//
// One list holds every scheduled task, in this order: the timed tasks first
// (a new one goes to the head), then the prioritised tasks by falling
// priority, the most recently added first among equals. A pass runs the due
// timed tasks and every task of the highest priority level present, and stops
// at the first task of a lower level, so lower levels wait until the higher
// ones have finished.
//
// Main thread only; nothing here allocates or locks.

#include <cstdint>

#include "VGPCore/construction/sketch/idle_task.h"

namespace vgp {

// Initialises the task with the callback and priority and schedules it. A
// priority of 0 makes a task that is due on every pass.
void IdleTask_Add(IdleTask* task, IdleTaskCallback callback, int32_t priority);
// Schedules a timed task: due after the first delay (0: at the next pass), then
// again every period milliseconds after each run begins (0: on every pass).
void IdleTask_AddTimed(IdleTask* task, IdleTaskCallback callback, int32_t firstDelayMs, int32_t periodMs);
// Sets a timed task's period and makes it due after the delay (0: at once).
// A running task re-arms itself through this from its own callback.
void IdleTask_Arm(IdleTask* task, int32_t periodMs, int32_t delayMs);
// Unschedules the task; a task not in the list only has its flag cleared.
void IdleTask_Remove(IdleTask* task);
// Runs the task to completion at once (mode 1, until it answers 0 or is
// removed) and unschedules it.
void IdleTask_RunNow(IdleTask* task);
// One pass over the list; true while tasks remain scheduled afterwards.
bool IdleTask_RunDue();
// False when the list is empty or starts with a prioritised task; otherwise true, with
// the earliest due time of the timed tasks at the head stored when a place is
// given.
bool IdleTask_NextDueTime(int64_t* due);

// The head of the list and the task whose callback a pass is calling (null
// between calls), for the owners that look at the schedule.
IdleTask* IdleTask_ListHead();
IdleTask* IdleTask_Running();

}  // namespace vgp
