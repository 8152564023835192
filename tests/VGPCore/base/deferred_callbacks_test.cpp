// The deferred-callback queue: one entry per idle pass, oldest first, re-queueing, flushes and nested modal loops.

#include "VGPCore/base/deferred_callbacks.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/heap_failure.h"

namespace vgp {
namespace {

// The data of a queued callback: its name for the log, the answers of its
// mode-0 calls (1 when the script is empty) and work done inside a call.
struct Job {
  explicit Job(std::string n, std::deque<int32_t> a = {}) : name(std::move(n)), answers(std::move(a)) {}
  std::string name;
  std::deque<int32_t> answers;
  std::function<void()> during;
};

std::vector<std::string> g_log;

int32_t RunJob(void* data, int32_t mode) {
  Job* job = static_cast<Job*>(data);
  g_log.push_back(job->name + (mode == 0 ? "" : " released"));
  if (mode == 0 && job->during) job->during();
  if (job->answers.empty()) return 1;
  const int32_t answer = job->answers.front();
  job->answers.pop_front();
  return answer;
}

int32_t OtherRunner(void* data, int32_t mode) { return RunJob(data, mode); }

class DeferredCallbacksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    live_ = CoreLiveBlocks();
  }
  void TearDown() override {
    // Each test runs its queue empty: the jobs it queued are gone by now.
    EXPECT_EQ(DeferredCallbackCount(), 0);
    EXPECT_EQ(CoreLiveBlocks(), live_);
  }
  // Runs one idle pass and answers what it called.
  static std::vector<std::string> Pass() {
    g_log.clear();
    RunDeferredCallback();
    return g_log;
  }

  int64_t live_ = 0;
};

using Names = std::vector<std::string>;

TEST_F(DeferredCallbacksTest, EachPassRunsTheOldestEntryOnly) {
  Job x{"x"}, y{"y"}, z{"z"};
  for (Job* job : {&x, &y, &z}) EXPECT_TRUE(QueueDeferredCallback(RunJob, job));
  EXPECT_EQ(Pass(), Names{"x"});
  EXPECT_EQ(Pass(), Names{"y"});
  EXPECT_EQ(Pass(), Names{"z"});
  EXPECT_EQ(Pass(), Names{});
  EXPECT_EQ(DeferredCallbackCount(), 0);
}

TEST_F(DeferredCallbacksTest, ThePairIsQueuedOnce) {
  Job x{"x"}, y{"y"};
  EXPECT_TRUE(QueueDeferredCallback(RunJob, &x));
  EXPECT_TRUE(QueueDeferredCallback(RunJob, &y));
  EXPECT_TRUE(QueueDeferredCallback(RunJob, &x));
  EXPECT_EQ(DeferredCallbackCount(), 2);
  EXPECT_TRUE(QueueDeferredCallback(OtherRunner, &x));  // another callback with the same data
  EXPECT_EQ(DeferredCallbackCount(), 3);
  EXPECT_EQ(Pass(), Names{"x"});
  EXPECT_EQ(Pass(), Names{"y"});
  EXPECT_EQ(Pass(), Names{"x"});
}

TEST_F(DeferredCallbacksTest, AHeadThatIsNotDoneHoldsUpTheQueue) {
  Job x{"x", {0, 2, 1}}, y{"y"};
  QueueDeferredCallback(RunJob, &x);
  QueueDeferredCallback(RunJob, &y);
  EXPECT_EQ(Pass(), Names{"x"});
  EXPECT_EQ(Pass(), Names{"x"});  // only 1 means done
  EXPECT_EQ(Pass(), Names{"x"});
  EXPECT_EQ(Pass(), Names{"y"});
}

TEST_F(DeferredCallbacksTest, EntriesQueuedByACallbackWaitAtTheTail) {
  Job x{"x"}, y{"y"}, later{"later"};
  x.during = [&later] { QueueDeferredCallback(RunJob, &later); };
  QueueDeferredCallback(RunJob, &x);
  QueueDeferredCallback(RunJob, &y);
  EXPECT_EQ(Pass(), Names{"x"});
  EXPECT_EQ(Pass(), Names{"y"});
  EXPECT_EQ(Pass(), Names{"later"});
}

TEST_F(DeferredCallbacksTest, ACallbackMayQueueItselfAnewWhileItRuns) {
  // The running pair is still queued, so the request is absorbed; answering 0
  // is how a callback asks to run again.
  Job x{"x", {1}};
  x.during = [&x] { EXPECT_TRUE(QueueDeferredCallback(RunJob, &x)); };
  QueueDeferredCallback(RunJob, &x);
  EXPECT_EQ(Pass(), Names{"x"});
  EXPECT_EQ(DeferredCallbackCount(), 0);
}

TEST_F(DeferredCallbacksTest, FlushReleasesEveryEntryOnceInOrder) {
  Job x{"x"}, y{"y"}, z{"z"};
  for (Job* job : {&x, &y, &z}) QueueDeferredCallback(RunJob, job);
  EXPECT_EQ(Pass(), Names{"x"});
  g_log.clear();
  FlushDeferredCallbacks();
  EXPECT_EQ(g_log, (Names{"y released", "z released"}));
  EXPECT_EQ(DeferredCallbackCount(), 0);
  EXPECT_EQ(Pass(), Names{});
}

TEST_F(DeferredCallbacksTest, ShortMemoryQueuesNothing) {
  Job x{"x"};
  FreeMemoryReserves();
  {
    testing::ScopedHeapFailure failure(0);
    EXPECT_FALSE(QueueDeferredCallback(RunJob, &x));
  }
  AllocateMemoryReserves();
  EXPECT_EQ(DeferredCallbackCount(), 0);
  EXPECT_EQ(Pass(), Names{});
}

TEST_F(DeferredCallbacksTest, AModalLoopInsideACallbackDoesNotRunTheSameEntryAgain) {
  Job x{"x"}, y{"y"};
  x.during = [] { RunDeferredCallback(); };  // the idle handler of a message box
  QueueDeferredCallback(RunJob, &x);
  QueueDeferredCallback(RunJob, &y);
  EXPECT_EQ(Pass(), Names{"x"});
  EXPECT_EQ(Pass(), Names{"y"});
}

TEST_F(DeferredCallbacksTest, AFlushInsideACallbackReleasesItsEntryOnce) {
  Job x{"x"}, y{"y"};
  x.during = [] { FlushDeferredCallbacks(); };
  QueueDeferredCallback(RunJob, &x);
  QueueDeferredCallback(RunJob, &y);
  EXPECT_EQ(Pass(), (Names{"x", "x released", "y released"}));
  EXPECT_EQ(DeferredCallbackCount(), 0);
}

}  // namespace
}  // namespace vgp
