// The worker pool: its threads, reserving workers for a job, running the shares and tearing down.

#include "VGPCore/construction/sketch/worker_pool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

#include "platform/services/platform_services.h"

namespace vgp {

struct WorkerRun;

// One per processor. The mutex guards state, item and control; `thread` is
// touched only by the main thread.
struct WorkerSlot {
  std::thread thread;
  std::mutex mutex;
  std::condition_variable condition;
  int32_t state = kWorkerNoThread;
  void* item = nullptr;
  WorkerRun* control = nullptr;
};

// Made by WorkerPool_Run on its own stack for one run.
struct WorkerRun {
  std::mutex mutex;
  std::condition_variable condition;
  int32_t running = 0;
  WorkerFunction function = nullptr;
};

namespace {

// Creation and teardown take the pool mutex; reservations read the slots
// without it, since all of them happen on the main thread.
std::mutex gPoolMutex;
int32_t gWorkerCount = 0;
std::unique_ptr<WorkerSlot[]> gSlots;
// Raised by every teardown, so that a job outliving its pool never touches
// the freed slots.
uint64_t gPoolGeneration = 1;

std::atomic<int64_t> gIdleTimeoutMs{kDefaultWorkerIdleTimeout.count()};

void WorkerThreadMain(WorkerSlot& slot) {
  std::unique_lock lock(slot.mutex);
  for (;;) {
    slot.condition.wait(lock, [&] { return slot.state != kWorkerReserved; });
    if (slot.state == kWorkerRun) {
      void* item = slot.item;
      WorkerRun* run = slot.control;
      lock.unlock();
      run->function(item);
      lock.lock();
      // Idle before the run learns that this share is done, so that a
      // reservation right after WorkerPool_Run returns finds every worker of
      // the job free again.
      if (slot.state == kWorkerRun) slot.state = kWorkerIdle;
      slot.item = nullptr;
      slot.control = nullptr;
      {
        // Signalled under the run's mutex: the run lives on the caller's
        // stack and is gone as soon as the caller can take that mutex.
        std::lock_guard runLock(run->mutex);
        if (--run->running == 0) run->condition.notify_one();
      }
    }
    if (slot.state == kWorkerIdle) {
      // The steady clock, so that a change of the calendar clock neither ends
      // idle workers early nor keeps them for hours.
      const auto deadline =
          std::chrono::steady_clock::now() + std::chrono::milliseconds(gIdleTimeoutMs.load(std::memory_order_relaxed));
      if (!slot.condition.wait_until(lock, deadline, [&] { return slot.state != kWorkerIdle; })) {
        // The handle stays in the slot: the next start in this slot, or the
        // teardown, joins the ended thread.
        slot.state = kWorkerNoThread;
        return;
      }
    }
    if (slot.state == kWorkerReserved || slot.state == kWorkerRun) continue;
    slot.state = kWorkerNoThread;  // stopped by the teardown
    return;
  }
}

// Called with the slot locked and in state 0. The new thread blocks on the
// slot's mutex until the caller has marked the slot reserved.
bool StartWorker(WorkerSlot& slot) {
  // A thread that ended after its idle time has left the slot already.
  if (slot.thread.joinable()) slot.thread.join();
  try {
    slot.thread = Platform().StartThread([s = &slot] { WorkerThreadMain(*s); });
  } catch (const std::exception&) {
    return false;
  }
  return slot.thread.joinable();
}

void GiveBack(WorkerSlot& slot) {
  {
    std::lock_guard lock(slot.mutex);
    if (slot.state != kWorkerReserved) return;
    slot.state = kWorkerIdle;
  }
  slot.condition.notify_one();
}

}  // namespace

WorkerJob::~WorkerJob() { WorkerPool_Release(*this); }

bool WorkerPool_Init() {
  std::lock_guard poolLock(gPoolMutex);
  if (gWorkerCount != 0) return true;
  const unsigned processors = Platform().ProcessorCount();
  const int32_t count = static_cast<int32_t>(std::clamp(processors, 1u, static_cast<unsigned>(kMaxWorkers)));
  std::unique_ptr<WorkerSlot[]> slots(new (std::nothrow) WorkerSlot[count]);
  if (!slots) return false;
  gSlots = std::move(slots);
  gWorkerCount = count;
  return true;
}

int32_t WorkerPool_Reserve(int32_t sharesWanted, int32_t itemSize, WorkerJob& job) {
  if (itemSize < 1) return 0;
  if (gWorkerCount == 0 && !WorkerPool_Init()) return 0;
  // A job that still holds workers would keep them reserved for ever.
  if (job.count != 0 || job.items || job.workers) WorkerPool_Release(job);

  std::array<uint8_t, kMaxWorkers> flags{};
  int32_t reserved = 0;
  // With a single slot two workers can never be had; starting its thread
  // would only leave an idle thread behind.
  if (sharesWanted > 1 && gWorkerCount > 1) {
    for (int32_t i = 0; i < gWorkerCount && reserved < sharesWanted; ++i) {
      WorkerSlot& slot = gSlots[i];
      std::lock_guard lock(slot.mutex);
      if (slot.state == kWorkerNoThread) {
        if (!StartWorker(slot)) continue;
      } else if (slot.state != kWorkerIdle) {
        continue;  // busy in another job
      }
      slot.state = kWorkerReserved;
      flags[i] = 1;
      ++reserved;
    }
  }

  int32_t count = reserved;
  std::unique_ptr<WorkerSlot*[]> workers;
  if (reserved < 2) {
    WorkerPool_ReleaseWorkers(reserved, flags.data());
    count = 1;
  } else {
    workers.reset(new (std::nothrow) WorkerSlot*[reserved]);
    if (!workers) {
      WorkerPool_ReleaseWorkers(reserved, flags.data());
      return 0;
    }
    for (int32_t i = 0, k = 0; i < gWorkerCount && k < reserved; ++i) {
      if (flags[i]) workers[k++] = &gSlots[i];
    }
  }

  std::unique_ptr<std::byte[]> items(new (std::nothrow)
                                         std::byte[static_cast<size_t>(count) * static_cast<size_t>(itemSize)]());
  if (!items) {
    if (workers) WorkerPool_ReleaseWorkers(reserved, flags.data());
    return 0;
  }

  job.count = count;
  job.itemSize = itemSize;
  job.workers = std::move(workers);
  job.items = std::move(items);
  job.done = 0;
  job.poolGeneration = gPoolGeneration;
  return count;
}

void WorkerPool_Run(WorkerFunction function, WorkerJob& job) {
  if (job.count <= 0 || !job.items) return;
  const bool ownsWorkers = job.count >= 2 && job.done == 0 && job.workers && job.poolGeneration == gPoolGeneration;
  if (!ownsWorkers) {
    for (int32_t k = 0; k < job.count; ++k) function(job.Share(k));
    job.done = 1;
    return;
  }

  // Every share counts as running before the first one is handed over, and
  // the caller waits for the count under the run's mutex, so a share that
  // finishes early is never missed. The caller holds no slot while it takes
  // the run's mutex, and a worker takes its slot before the run's mutex: one
  // lock order only.
  WorkerRun run;
  run.function = function;
  run.running = job.count;
  for (int32_t k = 0; k < job.count; ++k) {
    WorkerSlot& slot = *job.workers[k];
    {
      std::lock_guard slotLock(slot.mutex);
      slot.item = job.Share(k);
      slot.control = &run;
      slot.state = kWorkerRun;
    }
    slot.condition.notify_one();
  }
  {
    std::unique_lock runLock(run.mutex);
    run.condition.wait(runLock, [&] { return run.running == 0; });
  }
  job.done = 1;
}

void WorkerPool_Release(WorkerJob& job) {
  if (job.count >= 2 && job.done == 0 && job.workers && job.poolGeneration == gPoolGeneration) {
    for (int32_t k = 0; k < job.count; ++k) GiveBack(*job.workers[k]);
  }
  job.workers.reset();
  job.items.reset();
  job.count = 0;
}

void WorkerPool_ReleaseWorkers(int32_t count, uint8_t* flags) {
  int32_t released = 0;
  for (int32_t i = 0; i < gWorkerCount && released < count; ++i) {
    if (!flags[i]) continue;
    flags[i] = 0;
    GiveBack(gSlots[i]);
    ++released;
  }
}

void WorkerPool_Teardown() {
  std::lock_guard poolLock(gPoolMutex);
  for (int32_t i = 0; i < gWorkerCount; ++i) {
    WorkerSlot& slot = gSlots[i];
    bool wake = false;
    {
      std::lock_guard lock(slot.mutex);
      if (slot.state != kWorkerNoThread) {
        slot.state = kWorkerStop;
        wake = true;
      }
    }
    if (wake) slot.condition.notify_one();
    // Also the threads that ended after their idle time: every thread the
    // pool started is joined here.
    if (slot.thread.joinable()) slot.thread.join();
  }
  gSlots.reset();
  gWorkerCount = 0;
  ++gPoolGeneration;
}

void WorkerPool_SetIdleTimeout(std::chrono::milliseconds timeout) {
  // A day at most keeps the deadline far from the clock's range.
  constexpr int64_t kLongest = 24 * 3600 * 1000;
  gIdleTimeoutMs.store(std::clamp<int64_t>(timeout.count(), 0, kLongest), std::memory_order_relaxed);
}

std::chrono::milliseconds WorkerPool_IdleTimeout() {
  return std::chrono::milliseconds(gIdleTimeoutMs.load(std::memory_order_relaxed));
}

int32_t WorkerPool_WorkerCount() { return gWorkerCount; }

int32_t WorkerPool_SlotState(int32_t index) {
  if (index < 0 || index >= gWorkerCount) return -1;
  WorkerSlot& slot = gSlots[index];
  std::lock_guard lock(slot.mutex);
  return slot.state;
}

}  // namespace vgp
