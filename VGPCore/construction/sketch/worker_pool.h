#pragma once
// The one place where core computations run in parallel. A caller that samples
// something expensive (a locus, a picture locus, an alpha scan) divides the
// work into equal shares, reserves one worker thread per share, fills the
// shares, runs them and waits until every share is done:
//
//   WorkerJob job;
//   if (WorkerPool_Reserve(wanted, sizeof(MyShare), job) == 0) return;
//   for (int k = 0; k < job.count; ++k) /* fill job.Share(k) */;
//   WorkerPool_Run(&ComputeShare, job);
//   for (int k = 0; k < job.count; ++k) /* read job.Share(k) */;
//   WorkerPool_Release(job);
//
// The pool keeps one worker slot per processor (at most 512), starts a slot's
// thread only when the slot is first reserved, and lets a thread end after
// the idle time-out without work, so successive passes of a drag reuse their
// threads. Reservations, runs, releases and the teardown belong to the main
// thread; only the share functions run on the workers.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace vgp {

struct WorkerSlot;

// Slot states, as WorkerPool_SlotState reports them.
enum WorkerSlotState : int32_t {
  kWorkerNoThread = 0,
  kWorkerReserved = 1,  // the thread waits for its share
  kWorkerRun = 2,       // a share has been handed over
  kWorkerIdle = 3,      // the thread waits for a new reservation until the idle time-out
  kWorkerStop = 4,      // the teardown asks the thread to end
};

inline constexpr int32_t kMaxWorkers = 512;
inline constexpr std::chrono::milliseconds kDefaultWorkerIdleTimeout{2000};

// Applied to one share; it gets the share's address. It runs on a worker
// thread, must work only on its share and on data nobody writes during the
// run, and must not throw.
using WorkerFunction = void (*)(void* share);

// One job's reservation and its share buffer. Owned by the caller, usually on
// its stack; a job that goes out of scope is released.
struct WorkerJob {
  // Shares: 1 runs on the calling thread, 0 means nothing is reserved.
  int32_t count = 0;
  // Bytes per share; share k starts at k x itemSize in items.
  int32_t itemSize = 0;
  // The reserved slots in slot order, one per share; none when count < 2.
  std::unique_ptr<WorkerSlot*[]> workers;
  // count x itemSize bytes, zeroed at reservation; the caller fills them.
  std::unique_ptr<std::byte[]> items;
  // 1 once WorkerPool_Run has returned.
  int32_t done = 0;
  // The pool the workers belong to; a teardown in between makes them stale.
  uint64_t poolGeneration = 0;

  WorkerJob() = default;
  ~WorkerJob();
  WorkerJob(const WorkerJob&) = delete;
  WorkerJob& operator=(const WorkerJob&) = delete;

  void* Share(int32_t k) const { return items.get() + static_cast<ptrdiff_t>(k) * itemSize; }
};

// Creates the pool unless it exists: one slot per processor, at most 512.
// True on success or when the pool exists, false on failure.
bool WorkerPool_Init();

// Reserves up to `sharesWanted` workers and allocates the share buffer. Fewer
// than two workers to be had (one processor, the others busy in another job,
// threads that cannot be started) gives one share, run on the calling thread.
// Returns the number of shares, also stored in the job; 0 when the pool
// cannot be created (job untouched), when itemSize is below 1, or when the
// buffers cannot be allocated (reserved workers given back). A job that still
// holds a reservation is released first.
int32_t WorkerPool_Reserve(int32_t sharesWanted, int32_t itemSize, WorkerJob& job);

// Applies the function to every share, one per worker, and returns when all
// have finished; then sets done. One share runs on the calling thread; no
// share runs nothing. A job that has run already, or whose pool has been torn
// down since, no longer owns its workers: its shares run on the calling thread.
void WorkerPool_Run(WorkerFunction function, WorkerJob& job);

// Ends the job: workers of a job that never ran go back to idle; the buffers
// are freed and count becomes 0. A released job may be released again.
void WorkerPool_Release(WorkerJob& job);

// Gives back the slots whose flag is set, at most `count` of them: each
// becomes idle and is woken; each flag is cleared. `flags` has one entry per
// slot of the pool.
void WorkerPool_ReleaseWorkers(int32_t count, uint8_t* flags);

// Stops every worker, joins every thread the pool has started and frees the
// pool; the next reservation creates it anew. Meant for the core's shutdown
// callbacks.
void WorkerPool_Teardown();

// How long an idle worker waits for a new reservation before its thread ends
// (2 s unless changed; limited to 0 .. one day). A new value applies from the
// next idle period on.
void WorkerPool_SetIdleTimeout(std::chrono::milliseconds timeout);
std::chrono::milliseconds WorkerPool_IdleTimeout();

// Diagnostics: the number of slots (0 while there is no pool), and a slot's
// state (-1 for an index outside the pool).
int32_t WorkerPool_WorkerCount();
int32_t WorkerPool_SlotState(int32_t index);

}  // namespace vgp
