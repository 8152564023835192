// The idle scheduler: priority levels, timed tasks, insertion order, removal and re-arming from callbacks, and run-now.

#include "VGPCore/construction/sketch/idle_scheduler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/sketch.h"
#include "support/recording_platform.h"

namespace vgp {
namespace {

// A task whose callback writes its name (and the mode, when forced) to a
// shared log and answers from a script; without one it answers 1.
struct Probe {
  // The callback receives just this task's address and finds the probe through g_probes, so a
  // probe must stay at the same address once it is registered.
  IdleTask task;
  std::string name;
  // Used from the front, one per call: 1 keeps the task scheduled, 0 reports it finished.
  std::deque<int32_t> answers;
  std::function<void()> during;  // runs inside the callback
};

std::vector<std::string> g_log;
std::map<IdleTask*, Probe*> g_probes;

// Logs first, then runs the hook, then takes the answer. The call is therefore on record even if
// the hook removes the task, and an answer is still returned afterwards. A task missing from
// g_probes makes at() throw.
int32_t ProbeCallback(IdleTask* task, int32_t mode) {
  Probe* probe = g_probes.at(task);
  g_log.push_back(mode == 0 ? probe->name : probe->name + "!");
  if (probe->during) probe->during();
  if (probe->answers.empty()) return 1;
  const int32_t answer = probe->answers.front();
  probe->answers.pop_front();
  return answer;
}

class IdleSchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  // The scheduler's list outlives the fixture while the tasks live inside probes_, so each one
  // still linked has to be removed before the fixture is destroyed, or the list would point into
  // freed memory.
  void TearDown() override {
    while (IdleTask* task = IdleTask_ListHead()) IdleTask_Remove(task);
    EXPECT_EQ(IdleTask_Running(), nullptr);
    g_probes.clear();
  }

  // Registers a probe without scheduling it, for tasks that a callback adds later.
  Probe& Make(const std::string& name) {
    probes_.emplace_back();
    Probe& probe = probes_.back();
    probe.name = name;
    g_probes[&probe.task] = &probe;
    return probe;
  }
  Probe& Add(const std::string& name, int32_t priority) {
    Probe& probe = Make(name);
    IdleTask_Add(&probe.task, ProbeCallback, priority);
    return probe;
  }
  Probe& AddTimed(const std::string& name, int32_t delay, int32_t period) {
    Probe& probe = Make(name);
    IdleTask_AddTimed(&probe.task, ProbeCallback, delay, period);
    return probe;
  }
  // The names of the scheduled tasks, head first.
  static std::vector<std::string> Schedule() {
    std::vector<std::string> names;
    for (IdleTask* task = IdleTask_ListHead(); task; task = task->next) names.push_back(g_probes.at(task)->name);
    return names;
  }
  // Runs one pass and answers what it called.
  static std::vector<std::string> Pass() {
    // Clearing first limits the answer to this pass, so expectations do not build up from one pass
    // to the next.
    g_log.clear();
    IdleTask_RunDue();
    return g_log;
  }

  // Supplies the clock the scheduler reads. Tests set now and frequency directly, so no test has
  // to wait.
  testing::ScopedRecordingPlatform platform_;
  std::deque<Probe> probes_;  // stable addresses
};

using Names = std::vector<std::string>;

TEST_F(IdleSchedulerTest, OnlyTheHighestLevelRunsUntilItFinishes) {
  Probe& high = Add("high20", 20);
  Add("first5", 5);
  Add("second5", 5);
  high.answers = {1, 0};

  EXPECT_EQ(Pass(), Names{"high20"});
  // The pass in which high20 finishes does not drop to level 5 either; the lower tasks get their
  // turn from the next pass on.
  EXPECT_EQ(Pass(), Names{"high20"});  // answers 0: done and unscheduled
  EXPECT_EQ(high.task.active, 0);
  EXPECT_EQ(Schedule(), (Names{"second5", "first5"}));
  EXPECT_EQ(Pass(), (Names{"second5", "first5"}));
}

TEST_F(IdleSchedulerTest, TimedTasksRunBesideTheHighestLevelAndAPassStopsAtTheNextLevel) {
  Add("low2", 2);
  Add("mid10", 10);
  // Delay 0 and period 0 make the task due on each pass. As a timed task it stands ahead of the
  // levels without counting as the highest one, so mid10 still runs and low2 does not.
  AddTimed("ticker", 0, 0);
  EXPECT_EQ(Schedule(), (Names{"ticker", "mid10", "low2"}));
  EXPECT_EQ(Pass(), (Names{"ticker", "mid10"}));
}

TEST_F(IdleSchedulerTest, InsertionKeepsTimedFirstThenFallingPriorityNewestFirst) {
  AddTimed("t1", 100, 33);
  Add("p20", 20);
  Add("p5old", 5);
  Add("p5new", 5);
  Add("p10", 10);
  Add("p2", 2);
  AddTimed("t2", 0, 0);
  Add("p0", 0);  // a prioritised add with priority 0 is due on every pass, from the head
  // Newest first holds inside both groups: t2 precedes t1, and p5new precedes p5old. p0 lands
  // before t2 because priority 0 puts it among the timed tasks, where it is the latest arrival.
  EXPECT_EQ(Schedule(), (Names{"p0", "t2", "t1", "p20", "p10", "p5new", "p5old", "p2"}));
}

TEST_F(IdleSchedulerTest, RemoveUnlinksAnywhereAndOnlyClearsTheFlagOfAnUnscheduledTask) {
  Probe& a = Add("a", 5);
  Probe& b = Add("b", 5);
  Add("c", 5);
  IdleTask_Remove(&b.task);
  EXPECT_EQ(Schedule(), (Names{"c", "a"}));
  EXPECT_EQ(b.task.active, 0);
  IdleTask_Remove(&b.task);  // not scheduled any more
  IdleTask_Remove(&a.task);
  EXPECT_EQ(Schedule(), Names{"c"});
  // The result tells whether anything is still scheduled. c has no script, answers 1 and stays, so
  // this is true.
  EXPECT_TRUE(IdleTask_RunDue());
  Probe& c = *g_probes.at(IdleTask_ListHead());
  c.answers = {0};
  EXPECT_FALSE(IdleTask_RunDue());  // nothing left
}

TEST_F(IdleSchedulerTest, AddingAScheduledTaskAgainMovesIt) {
  Probe& a = Add("a", 5);
  Add("b", 5);
  // Adding unlinks the old entry first. Linking it a second time would list a twice or damage the
  // chain.
  IdleTask_Add(&a.task, ProbeCallback, 20);
  EXPECT_EQ(Schedule(), (Names{"a", "b"}));
  IdleTask_AddTimed(&a.task, ProbeCallback, 0, 0);
  EXPECT_EQ(Schedule(), (Names{"a", "b"}));
  EXPECT_EQ(a.task.priority, 0);
  // Leaving the timed group works the same way: with priority 1 the task sorts behind b at 5.
  IdleTask_Add(&a.task, ProbeCallback, 1);
  EXPECT_EQ(Schedule(), (Names{"b", "a"}));
}

// The first run starts at 100 and takes 5 ms, yet the next due time is 100 + 33 = 133 and not 138,
// so slow callbacks do not make the rhythm drift. The run at 133 leads to 166 in the same way,
// which is why 132 and 150 stay quiet.
TEST_F(IdleSchedulerTest, TimedTaskIsDueAfterItsDelayThenOncePerPeriodFromTheStartOfEachRun) {
  Probe& tick = AddTimed("tick", 100, 33);
  EXPECT_EQ(tick.task.due, 100);
  tick.during = [this] { platform_.AdvanceMilliseconds(5); };  // a run takes time
  AddTimed("every", 0, 0);

  struct Step {
    int64_t now;
    Names ran;
  };
  const Step steps[] = {
      {0, {"every"}},           {99, {"every"}},  {100, {"every", "tick"}}, {132, {"every"}},
      {133, {"every", "tick"}}, {150, {"every"}}, {166, {"every", "tick"}},
  };
  for (const Step& step : steps) {
    // Sets the time absolutely, overriding the 5 ms that the callback added in the step before.
    platform_.now = step.now;
    EXPECT_EQ(Pass(), step.ran) << "at " << step.now;
  }
}

TEST_F(IdleSchedulerTest, ClockCountingInTicksConvertsThePeriod) {
  // Due times are kept in clock ticks while delays and periods are given in milliseconds. The
  // delay of 10 ms is 100 ticks, so 5000 becomes 5100, and the period of 33 ms is 330 ticks, so
  // the run at 5100 leads to 5430.
  platform_.frequency = 10000;  // 10 ticks per millisecond
  platform_.now = 5000;
  Probe& tick = AddTimed("tick", 10, 33);
  EXPECT_EQ(tick.task.due, 5100);
  platform_.now = 5100;
  EXPECT_EQ(Pass(), Names{"tick"});
  EXPECT_EQ(tick.task.due, 5430);
}

TEST_F(IdleSchedulerTest, ACallbackMayReArmItsOwnTask) {
  Probe& tick = AddTimed("tick", 0, 33);
  // The arguments are period 50, then delay 10. The pass must keep the due time set here, 1000 +
  // 10 = 1010, and not replace it with one computed from a period after the callback returns.
  tick.during = [&tick] { IdleTask_Arm(&tick.task, 50, 10); };
  platform_.now = 1000;
  EXPECT_EQ(Pass(), Names{"tick"});
  EXPECT_EQ(tick.task.period, 50);
  EXPECT_EQ(tick.task.due, 1010);
  platform_.now = 1009;
  EXPECT_EQ(Pass(), Names{});
  IdleTask_Arm(&tick.task, 50, 0);
  // A delay of 0 stores 0 and not the current time, so the task is due whatever the clock says.
  EXPECT_EQ(tick.task.due, 0);
  EXPECT_EQ(Pass(), Names{"tick"});
}

TEST_F(IdleSchedulerTest, NextDueTimeLooksOnlyAtTheTimedTasksAtTheHead) {
  int64_t due = -1;
  EXPECT_FALSE(IdleTask_NextDueTime(&due));
  Add("p5", 5);
  EXPECT_FALSE(IdleTask_NextDueTime(&due));
  // When there is no timed task the output is left untouched, so callers have to look at the
  // result before using the value.
  EXPECT_EQ(due, -1);

  platform_.now = 1000;
  AddTimed("late", 300, 33);
  AddTimed("soon", 40, 33);
  AddTimed("later", 200, 33);
  EXPECT_TRUE(IdleTask_NextDueTime(&due));
  // The timed tasks are due at 1300, 1040 and 1200. They are kept newest first and not sorted by
  // time, so the search has to compare them all to find 1040.
  EXPECT_EQ(due, 1040);
  // The output may be null when a caller just wants to know whether a timed task exists.
  EXPECT_TRUE(IdleTask_NextDueTime(nullptr));
  AddTimed("now", 0, 0);
  EXPECT_TRUE(IdleTask_NextDueTime(&due));
  EXPECT_EQ(due, 0);
}

TEST_F(IdleSchedulerTest, ACallbackThatRemovesItsTaskIsNotRemovedAgain) {
  // It removes itself, is added anew (say by work it started) and answers 0:
  // the new schedule stands, because the pass no longer runs that task.
  Probe& self = Add("self", 5);
  self.answers = {0};
  self.during = [&self] {
    IdleTask_Remove(&self.task);
    // Removing the running task also clears the running mark. That is how the pass learns that the
    // answer 0 no longer applies to the entry added on the next line.
    EXPECT_EQ(IdleTask_Running(), nullptr);
    IdleTask_Add(&self.task, ProbeCallback, 5);
  };
  EXPECT_EQ(Pass(), Names{"self"});
  EXPECT_EQ(self.task.active, 1);
  EXPECT_EQ(Schedule(), Names{"self"});
}

// The list is a, b, c. A pass that fetched its next task before calling a would go on into b's
// overwritten record, so the successor has to be looked up after the callback returns.
TEST_F(IdleSchedulerTest, APassSurvivesACallbackThatRemovesAndFreesTheTaskItWouldVisitNext) {
  Add("c", 5);
  Probe& b = Add("b", 5);
  Probe& a = Add("a", 5);
  a.during = [&b] {
    IdleTask_Remove(&b.task);
    // The owner frees the record: its link must never be read again.
    std::memset(static_cast<void*>(&b.task), 0xA5, sizeof b.task);
  };
  EXPECT_EQ(Pass(), (Names{"a", "c"}));
  EXPECT_EQ(Schedule(), (Names{"a", "c"}));
  g_probes.erase(&b.task);
}

TEST_F(IdleSchedulerTest, ACallbackMayScheduleOtherTasks) {
  Probe& a = Add("a", 5);
  Probe& extra = Make("extra");
  Probe& low = Make("low");
  a.answers = {0};
  a.during = [&] {
    IdleTask_Add(&extra.task, ProbeCallback, 5);  // goes before a: not reached in this pass
    IdleTask_Add(&low.task, ProbeCallback, 1);
  };
  EXPECT_EQ(Pass(), Names{"a"});
  // a has answered 0 and is gone. extra joined at the front of level 5, behind the point the pass
  // had reached, and low lies one level further down, so neither ran in the first pass.
  EXPECT_EQ(Schedule(), (Names{"extra", "low"}));
  EXPECT_EQ(Pass(), Names{"extra"});
}

TEST_F(IdleSchedulerTest, RunNowForcesTheTaskToCompletionInMode1) {
  Probe& job = Add("job", 5);
  Add("other", 5);
  // Run-now repeats the call until it gets 0, which makes three calls here. The fourth answer must
  // stay unused, and the other task of the same level must not run.
  job.answers = {1, 1, 0, 1};
  IdleTask_RunNow(&job.task);
  EXPECT_EQ(g_log, (Names{"job!", "job!", "job!"}));
  EXPECT_EQ(job.task.active, 0);
  EXPECT_EQ(Schedule(), Names{"other"});
  EXPECT_EQ(IdleTask_Running(), nullptr);

  g_log.clear();
  job.answers = {0};
  // Finishing has unscheduled the job, so it is added again before the second run.
  IdleTask_Add(&job.task, ProbeCallback, 5);
  IdleTask_RunNow(&job.task);
  EXPECT_EQ(g_log, Names{"job!"});
}

TEST_F(IdleSchedulerTest, RunNowStopsWhenTheCallbackUnschedulesItsTask) {
  Probe& job = Add("job", 5);
  int calls = 0;
  // There is no script, so the callback keeps answering 1. The removal in the second call is the
  // one thing that ends the loop; a loop that looked just at the answer would not stop.
  job.during = [&] {
    if (++calls == 2) IdleTask_Remove(&job.task);
  };
  IdleTask_RunNow(&job.task);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Schedule(), Names{});
}

TEST_F(IdleSchedulerTest, TheSketchIdlePassRunsTheSchedulerAndAdaptsTheDelayToLateTicks) {
  while (IdleDelay() > 0) RunIdleTasksAdaptive();
  Probe& tick = AddTimed("tick", 0, 33);
  tick.answers = {1, 0};
  // The flag is raised during the pass and already counts for that same pass: the delay climbs
  // from 0 to 30 at once.
  tick.during = [] { SetLateTickFlag(); };
  EXPECT_EQ(RunIdleTasksAdaptive(), 1);
  EXPECT_EQ(g_log, Names{"tick"});
  EXPECT_EQ(IdleDelay(), 30);
  // Moves the clock on by one period, so that tick is due a second time and can give its last
  // answer.
  platform_.AdvanceMilliseconds(33);
  EXPECT_EQ(RunIdleTasksAdaptive(), 0);
  EXPECT_EQ(IdleDelay(), 60);
  EXPECT_EQ(RunIdleTasksAdaptive(), 0);
  // Nothing ran and no late tick was reported, so the delay falls by 15, from 60 to 45. It rises
  // in steps of 30 and falls more slowly.
  EXPECT_EQ(IdleDelay(), 45);
  while (IdleDelay() > 0) RunIdleTasksAdaptive();  // the delay is global: leave it as found
}

}  // namespace
}  // namespace vgp
