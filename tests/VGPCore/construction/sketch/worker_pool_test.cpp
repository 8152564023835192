// The worker pool: shares capped by the processors, idle workers reused, busy and failed threads, the idle timeout.

#include "VGPCore/construction/sketch/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <numeric>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "support/recording_platform.h"

namespace vgp {
namespace {

using namespace std::chrono_literals;

// Long enough that no worker ends on its own during a test.
constexpr auto kNoIdleEnd = 1h;
// Only a guard against a hanging test; never reached when the pool is sound.
constexpr auto kHangGuard = 60s;

// Counts the threads that start and end, and can refuse chosen starts.
class ThreadRecordingPlatform : public testing::ScopedRecordingPlatform {
 public:
  enum class Failure { kThrow, kEmptyHandle };
  std::set<int> failingStarts;  // 0-based numbers of StartThread calls
  Failure failure = Failure::kThrow;

  std::thread StartThread(std::function<void()> body) override {
    const int call = calls_++;
    if (failingStarts.count(call) != 0) {
      if (failure == Failure::kEmptyHandle) return {};
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    return RecordingPlatform::StartThread([this, body = std::move(body)] {
      body();
      std::lock_guard lock(mutex_);
      ++ended_;
      ended_changed_.notify_all();
    });
  }

  int Ended() {
    std::lock_guard lock(mutex_);
    return ended_;
  }

  bool WaitUntilEnded(int n) {
    std::unique_lock lock(mutex_);
    return ended_changed_.wait_for(lock, kHangGuard, [&] { return ended_ >= n; });
  }

 private:
  int calls_ = 0;
  std::mutex mutex_;
  std::condition_variable ended_changed_;
  int ended_ = 0;
};

// A share as a sampling caller lays it out: its range of a read-only sample
// table in, the sum out, plus what the test needs to see where it ran.
struct Share {
  const double* samples;
  int32_t begin;
  int32_t end;
  double sum;
  int32_t calls;
  std::thread::id runner;
};

void SumShare(void* p) {
  auto* share = static_cast<Share*>(p);
  double sum = 0;
  for (int32_t i = share->begin; i < share->end; ++i) sum += share->samples[i];
  share->sum = sum;
  ++share->calls;
  share->runner = std::this_thread::get_id();
}

// Splits the samples into the job's shares.
void FillShares(WorkerJob& job, const std::vector<double>& samples) {
  const int32_t n = static_cast<int32_t>(samples.size());
  for (int32_t k = 0; k < job.count; ++k) {
    new (job.Share(k)) Share{samples.data(), n * k / job.count, n * (k + 1) / job.count, 0.0, 0, {}};
  }
}

// The shares keep a pointer into the samples, which must outlive the run.
void FillShares(WorkerJob& job, std::vector<double>&& samples) = delete;

Share& ShareAt(const WorkerJob& job, int32_t k) { return *static_cast<Share*>(job.Share(k)); }

std::vector<double> Samples(int n) {
  std::vector<double> samples(n);
  std::iota(samples.begin(), samples.end(), 1.0);
  return samples;
}

std::vector<int32_t> SlotStates() {
  std::vector<int32_t> states;
  for (int32_t i = 0; i < WorkerPool_WorkerCount(); ++i) states.push_back(WorkerPool_SlotState(i));
  return states;
}

class WorkerPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { WorkerPool_SetIdleTimeout(kNoIdleEnd); }
  void TearDown() override {
    WorkerPool_Teardown();
    WorkerPool_SetIdleTimeout(kDefaultWorkerIdleTimeout);
  }

  // Reserves, fills, runs and checks one job over 1000 samples; returns the
  // threads its shares ran on.
  std::set<std::thread::id> RunSumJob(WorkerJob& job, int32_t wanted) {
    const std::vector<double> samples = Samples(1000);
    EXPECT_GT(WorkerPool_Reserve(wanted, sizeof(Share), job), 0);
    FillShares(job, samples);
    WorkerPool_Run(&SumShare, job);
    EXPECT_EQ(job.done, 1);
    std::set<std::thread::id> runners;
    double total = 0;
    for (int32_t k = 0; k < job.count; ++k) {
      EXPECT_EQ(ShareAt(job, k).calls, 1) << "share " << k;
      total += ShareAt(job, k).sum;
      runners.insert(ShareAt(job, k).runner);
    }
    EXPECT_EQ(total, 500500.0);
    return runners;
  }

  ThreadRecordingPlatform platform;
};

using S = WorkerSlotState;

TEST(WorkerPoolIdleTimeout, DefaultsToTwoSeconds) { EXPECT_EQ(WorkerPool_IdleTimeout(), 2000ms); }

TEST_F(WorkerPoolTest, OneShareRunsOnTheCallingThreadWithoutStartingAThread) {
  struct Case {
    unsigned processors;
    int32_t wanted;
  };
  for (const Case c : {Case{4, 1}, Case{4, 0}, Case{4, -3}, Case{1, 8}, Case{0, 8}}) {
    SCOPED_TRACE(::testing::Message() << c.processors << " processors, " << c.wanted << " wanted");
    platform.processors = c.processors;
    WorkerJob job;
    const auto runners = RunSumJob(job, c.wanted);
    EXPECT_EQ(job.count, 1);
    EXPECT_EQ(runners, std::set{std::this_thread::get_id()});
    EXPECT_EQ(platform.threadsStarted.load(), 0);
    WorkerPool_Release(job);
    WorkerPool_Teardown();
  }
}

TEST_F(WorkerPoolTest, SharesAreCappedByTheProcessorsAndEachRunsOnItsOwnWorker) {
  struct Case {
    unsigned processors;
    int32_t wanted;
    int32_t shares;
  };
  for (const Case c : {Case{4, 8, 4}, Case{4, 3, 3}, Case{8, 2, 2}, Case{600, 600, kMaxWorkers}}) {
    SCOPED_TRACE(::testing::Message() << c.processors << " processors, " << c.wanted << " wanted");
    platform.processors = c.processors;
    platform.threadsStarted = 0;
    WorkerJob job;
    const auto runners = RunSumJob(job, c.wanted);
    EXPECT_EQ(job.count, c.shares);
    EXPECT_EQ(WorkerPool_WorkerCount(), std::min(static_cast<int32_t>(c.processors), kMaxWorkers));
    EXPECT_EQ(platform.threadsStarted.load(), c.shares);  // lazily: only the reserved slots
    EXPECT_EQ(runners.size(), static_cast<size_t>(c.shares));
    EXPECT_EQ(runners.count(std::this_thread::get_id()), 0u);
    WorkerPool_Release(job);
    WorkerPool_Teardown();
  }
}

TEST_F(WorkerPoolTest, EveryWorkerIsIdleOnceTheRunReturnsAndIsReusedByTheNextJob) {
  std::set<std::thread::id> first;
  {
    WorkerJob job;
    first = RunSumJob(job, 4);
    EXPECT_EQ(SlotStates(), (std::vector<int32_t>{S::kWorkerIdle, S::kWorkerIdle, S::kWorkerIdle, S::kWorkerIdle}));
    WorkerPool_Release(job);
    EXPECT_EQ(job.count, 0);
    EXPECT_EQ(job.items, nullptr);
  }
  // Many passes, as a drag makes them: the same threads every time.
  for (int pass = 0; pass < 200; ++pass) {
    WorkerJob job;
    ASSERT_EQ(RunSumJob(job, 4), first) << "pass " << pass;
    ASSERT_EQ(job.count, 4);
  }
  EXPECT_EQ(platform.threadsStarted.load(), 4);
}

TEST_F(WorkerPoolTest, AJobReleasedWithoutRunningGivesItsWorkersBack) {
  {
    WorkerJob job;
    ASSERT_EQ(WorkerPool_Reserve(3, sizeof(Share), job), 3);
    EXPECT_EQ(SlotStates(),
              (std::vector<int32_t>{S::kWorkerReserved, S::kWorkerReserved, S::kWorkerReserved, S::kWorkerNoThread}));
    WorkerPool_Release(job);
    EXPECT_EQ(SlotStates(), (std::vector<int32_t>{S::kWorkerIdle, S::kWorkerIdle, S::kWorkerIdle, S::kWorkerNoThread}));
    WorkerPool_Release(job);  // a second release changes nothing
    EXPECT_EQ(job.count, 0);
  }
  {
    WorkerJob job;
    ASSERT_EQ(WorkerPool_Reserve(2, sizeof(Share), job), 2);
    // Going out of scope releases it.
  }
  EXPECT_EQ(SlotStates(), (std::vector<int32_t>{S::kWorkerIdle, S::kWorkerIdle, S::kWorkerIdle, S::kWorkerNoThread}));
  WorkerJob job;
  EXPECT_EQ(RunSumJob(job, 4).size(), 4u);
  EXPECT_EQ(platform.threadsStarted.load(), 4);
}

TEST_F(WorkerPoolTest, ReservingAgainReleasesWhatTheJobHeld) {
  WorkerJob job;
  ASSERT_EQ(WorkerPool_Reserve(4, sizeof(Share), job), 4);
  ASSERT_EQ(WorkerPool_Reserve(2, sizeof(Share), job), 2);
  EXPECT_EQ(SlotStates(),
            (std::vector<int32_t>{S::kWorkerReserved, S::kWorkerReserved, S::kWorkerIdle, S::kWorkerIdle}));
}

TEST_F(WorkerPoolTest, WorkersBusyInAnotherJobAreSkipped) {
  WorkerJob first;
  ASSERT_EQ(WorkerPool_Reserve(2, sizeof(Share), first), 2);
  WorkerJob second;
  EXPECT_EQ(WorkerPool_Reserve(8, sizeof(Share), second), 2);
  EXPECT_EQ(SlotStates(),
            (std::vector<int32_t>{S::kWorkerReserved, S::kWorkerReserved, S::kWorkerReserved, S::kWorkerReserved}));

  // Nothing left: one share on the calling thread, no new thread.
  WorkerJob third;
  EXPECT_EQ(RunSumJob(third, 4), std::set{std::this_thread::get_id()});
  EXPECT_EQ(third.count, 1);
  EXPECT_EQ(platform.threadsStarted.load(), 4);

  // The first two jobs still own their workers and run on them.
  const std::vector<double> samples = Samples(1000);
  FillShares(first, samples);
  FillShares(second, samples);
  WorkerPool_Run(&SumShare, second);
  WorkerPool_Run(&SumShare, first);
  std::set<std::thread::id> runners;
  for (WorkerJob* job : {&first, &second}) {
    for (int32_t k = 0; k < job->count; ++k) {
      EXPECT_EQ(ShareAt(*job, k).calls, 1);
      runners.insert(ShareAt(*job, k).runner);
    }
  }
  EXPECT_EQ(runners.size(), 4u);
  EXPECT_EQ(runners.count(std::this_thread::get_id()), 0u);
}

TEST_F(WorkerPoolTest, ASingleFreeWorkerIsGivenBackAndTheJobRunsAsOneShare) {
  WorkerJob first;
  ASSERT_EQ(WorkerPool_Reserve(3, sizeof(Share), first), 3);
  WorkerJob second;
  EXPECT_EQ(WorkerPool_Reserve(4, sizeof(Share), second), 1);
  EXPECT_EQ(second.workers, nullptr);
  EXPECT_EQ(SlotStates(),
            (std::vector<int32_t>{S::kWorkerReserved, S::kWorkerReserved, S::kWorkerReserved, S::kWorkerIdle}));
}

TEST_F(WorkerPoolTest, ThreadsThatCannotStartLeaveTheirSlotsEmpty) {
  using F = ThreadRecordingPlatform::Failure;
  struct Case {
    std::set<int> failing;
    F failure;
    int32_t shares;
    std::vector<int32_t> states;
  };
  const Case cases[] = {
      {{1}, F::kThrow, 3, {S::kWorkerReserved, S::kWorkerNoThread, S::kWorkerReserved, S::kWorkerReserved}},
      {{0, 2}, F::kEmptyHandle, 2, {S::kWorkerNoThread, S::kWorkerReserved, S::kWorkerNoThread, S::kWorkerReserved}},
      {{1, 2, 3}, F::kThrow, 1, {S::kWorkerIdle, S::kWorkerNoThread, S::kWorkerNoThread, S::kWorkerNoThread}},
      {{0, 1, 2, 3},
       F::kEmptyHandle,
       1,
       {S::kWorkerNoThread, S::kWorkerNoThread, S::kWorkerNoThread, S::kWorkerNoThread}},
  };
  for (const Case& c : cases) {
    ThreadRecordingPlatform local;
    local.failingStarts = c.failing;
    local.failure = c.failure;
    WorkerJob job;
    EXPECT_EQ(WorkerPool_Reserve(4, sizeof(Share), job), c.shares);
    EXPECT_EQ(SlotStates(), c.states);
    const std::vector<double> samples = Samples(1000);
    FillShares(job, samples);
    WorkerPool_Run(&SumShare, job);
    std::set<std::thread::id> runners;
    for (int32_t k = 0; k < job.count; ++k) runners.insert(ShareAt(job, k).runner);
    EXPECT_EQ(runners.size(), static_cast<size_t>(c.shares));
    EXPECT_EQ(runners.count(std::this_thread::get_id()), c.shares == 1 ? 1u : 0u);
    WorkerPool_Release(job);
    WorkerPool_Teardown();
    EXPECT_EQ(local.Ended(), local.threadsStarted.load());
  }
  InstallPlatformServices(&platform);
}

TEST_F(WorkerPoolTest, ABadShareSizeReservesNothing) {
  for (const int32_t itemSize : {0, -1, INT32_MIN}) {
    WorkerJob job;
    EXPECT_EQ(WorkerPool_Reserve(4, itemSize, job), 0);
    EXPECT_EQ(job.count, 0);
    EXPECT_EQ(job.items, nullptr);
    EXPECT_EQ(job.workers, nullptr);
  }
  EXPECT_EQ(platform.threadsStarted.load(), 0);
}

TEST_F(WorkerPoolTest, ANothingReservedJobRunsNothing) {
  WorkerJob job;
  int calls = 0;
  static int* counter = nullptr;
  counter = &calls;
  WorkerPool_Run([](void*) { ++*counter; }, job);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(job.done, 0);
}

// Once run, the job's workers are idle and may belong to the next job: a
// second run must not hand them shares.
TEST_F(WorkerPoolTest, ASecondRunOfAJobStaysOnTheCallingThread) {
  WorkerJob job;
  RunSumJob(job, 4);
  WorkerJob other;
  ASSERT_EQ(WorkerPool_Reserve(4, sizeof(Share), other), 4);

  const std::vector<double> samples = Samples(1000);
  FillShares(job, samples);
  WorkerPool_Run(&SumShare, job);
  for (int32_t k = 0; k < job.count; ++k) {
    EXPECT_EQ(ShareAt(job, k).calls, 1);
    EXPECT_EQ(ShareAt(job, k).runner, std::this_thread::get_id());
  }
  EXPECT_EQ(SlotStates(),
            (std::vector<int32_t>{S::kWorkerReserved, S::kWorkerReserved, S::kWorkerReserved, S::kWorkerReserved}));
}

TEST_F(WorkerPoolTest, IdleWorkersEndAfterTheIdleTimeAndNewOnesStartLater) {
  WorkerPool_SetIdleTimeout(1ms);
  {
    WorkerJob job;
    RunSumJob(job, 4);
  }
  {
    // Given back without a run: these end after the idle time too.
    WorkerJob job;
    ASSERT_EQ(WorkerPool_Reserve(4, sizeof(Share), job), 4);
  }
  // Some of the first job's threads may have ended before the second job
  // started new ones in their slots; either way all of them end.
  const int started = platform.threadsStarted.load();
  ASSERT_GE(started, 4);
  ASSERT_TRUE(platform.WaitUntilEnded(started));
  EXPECT_EQ(SlotStates(),
            (std::vector<int32_t>{S::kWorkerNoThread, S::kWorkerNoThread, S::kWorkerNoThread, S::kWorkerNoThread}));

  WorkerJob job;
  EXPECT_EQ(RunSumJob(job, 4).size(), 4u);
  EXPECT_EQ(platform.threadsStarted.load(), started + 4);
  WorkerPool_Release(job);
  ASSERT_TRUE(platform.WaitUntilEnded(started + 4));
}

TEST_F(WorkerPoolTest, TeardownJoinsEveryThread) {
  WorkerPool_Teardown();  // no pool yet: nothing to do
  {
    WorkerJob job;
    RunSumJob(job, 3);
  }
  ASSERT_EQ(platform.threadsStarted.load(), 3);
  WorkerPool_Teardown();
  // Joined, not merely told to stop: every thread has ended on return.
  EXPECT_EQ(platform.Ended(), 3);
  EXPECT_EQ(WorkerPool_WorkerCount(), 0);
  EXPECT_EQ(WorkerPool_SlotState(0), -1);

  // Threads that already ended on their own are joined as well, and the pool
  // is made anew with the processors the machine has then.
  platform.processors = 2;
  WorkerPool_SetIdleTimeout(1ms);
  {
    WorkerJob job;
    EXPECT_EQ(RunSumJob(job, 4).size(), 2u);
  }
  EXPECT_EQ(WorkerPool_WorkerCount(), 2);
  ASSERT_TRUE(platform.WaitUntilEnded(5));
  WorkerPool_Teardown();
  EXPECT_EQ(platform.Ended(), 5);
}

TEST_F(WorkerPoolTest, AJobThatOutlivesThePoolNoLongerUsesItsWorkers) {
  WorkerJob job;
  ASSERT_EQ(WorkerPool_Reserve(4, sizeof(Share), job), 4);
  WorkerPool_Teardown();
  EXPECT_EQ(platform.Ended(), 4);

  const std::vector<double> samples = Samples(1000);
  FillShares(job, samples);
  WorkerPool_Run(&SumShare, job);
  double total = 0;
  for (int32_t k = 0; k < job.count; ++k) {
    EXPECT_EQ(ShareAt(job, k).runner, std::this_thread::get_id());
    total += ShareAt(job, k).sum;
  }
  EXPECT_EQ(total, 500500.0);

  // A new pool is not disturbed by the old job's release.
  WorkerJob fresh;
  ASSERT_EQ(WorkerPool_Reserve(4, sizeof(Share), fresh), 4);
  WorkerPool_Release(job);
  EXPECT_EQ(SlotStates(),
            (std::vector<int32_t>{S::kWorkerReserved, S::kWorkerReserved, S::kWorkerReserved, S::kWorkerReserved}));
}

}  // namespace
}  // namespace vgp
