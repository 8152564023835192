// The idle-task list: adding, arming and removing tasks, and running those that are due.

#include "VGPCore/construction/sketch/idle_scheduler.h"

#include "VGPCore/construction/sketch/sketch_services.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

IdleTask* g_head = nullptr;
IdleTask* g_running = nullptr;

// A pass remembers the task it visits next before it runs the current one. A
// callback may remove that task, and its owner may free it then; so removing a
// task moves every pass that holds it on to the task's successor, which is
// still in the list. Passes nest when a callback opens a modal loop that runs
// the idle driver again, hence a chain of cursors.
struct PassCursor {
  IdleTask* next;
  PassCursor* outer;
};
PassCursor* g_passes = nullptr;

int64_t DueAfter(int32_t ms) { return ms == 0 ? 0 : DeadlineAfter(ms); }

// Takes the task out of the list; false when it was not in it.
bool Unlink(IdleTask* task) {
  for (IdleTask** link = &g_head; *link; link = &(*link)->next) {
    if (*link != task) continue;
    IdleTask* successor = task->next;
    *link = successor;
    for (PassCursor* pass = g_passes; pass; pass = pass->outer) {
      if (pass->next == task) pass->next = successor;
    }
    task->next = nullptr;
    return true;
  }
  return false;
}

void Insert(IdleTask* task) {
  // Adding a task that is still scheduled moves it; linking it twice would
  // make the list a cycle.
  if (task->active) Unlink(task);
  if (g_running == task) g_running = nullptr;
  task->active = 1;
  IdleTask** link = &g_head;
  if (task->priority != 0) {
    while (*link && ((*link)->priority == 0 || (*link)->priority > task->priority)) link = &(*link)->next;
  }
  task->next = *link;
  *link = task;
}

}  // namespace

void IdleTask_Add(IdleTask* task, IdleTaskCallback callback, int32_t priority) {
  task->callback = callback;
  task->priority = priority;
  task->period = 0;
  task->due = 0;
  Insert(task);
}

void IdleTask_AddTimed(IdleTask* task, IdleTaskCallback callback, int32_t firstDelayMs, int32_t periodMs) {
  task->callback = callback;
  task->priority = 0;
  task->period = periodMs;
  task->due = DueAfter(firstDelayMs);
  Insert(task);
}

void IdleTask_Arm(IdleTask* task, int32_t periodMs, int32_t delayMs) {
  task->period = periodMs;
  task->due = DueAfter(delayMs);
}

void IdleTask_Remove(IdleTask* task) {
  task->active = 0;
  if (g_running == task) g_running = nullptr;
  Unlink(task);
}

void IdleTask_RunNow(IdleTask* task) {
  IdleTask* outer = g_running;
  g_running = task;
  // The running check comes first: a callback that removed its own task may
  // have freed it as well.
  while (task->callback(task, 1) != 0 && g_running == task && task->active) {
  }
  if (g_running == task && task->active) IdleTask_Remove(task);
  g_running = outer;
}

bool IdleTask_RunDue() {
  int32_t level = 0;
  PassCursor cursor{g_head, g_passes};
  g_passes = &cursor;
  while (IdleTask* task = cursor.next) {
    cursor.next = task->next;
    if (!task->active) continue;
    if (task->priority != level) {
      if (level != 0) break;
      level = task->priority;
    }
    if (task->priority == 0) {
      if (task->due != 0 && !DeadlinePassed(task->due)) continue;
      task->due = DueAfter(task->period);
    }
    IdleTask* outer = g_running;
    g_running = task;
    if (task->callback(task, 0) == 0 && g_running == task && task->active) IdleTask_Remove(task);
    g_running = outer;
  }
  g_passes = cursor.outer;
  return g_head;
}

bool IdleTask_NextDueTime(int64_t* due) {
  if (!g_head || g_head->priority != 0) return false;
  if (due) {
    int64_t earliest = g_head->due;
    for (const IdleTask* task = g_head->next; task && task->priority == 0; task = task->next) {
      if (task->due < earliest) earliest = task->due;
    }
    *due = earliest;
  }
  return true;
}

// The sketch's idle pass, as the core answers it unless other services are
// installed, is one pass of this scheduler.
int32_t SketchServices::RunDueIdleTasks() { return IdleTask_RunDue(); }

IdleTask* IdleTask_ListHead() { return g_head; }
IdleTask* IdleTask_Running() { return g_running; }

}  // namespace vgp
