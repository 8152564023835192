#pragma once
// The queue of work deferred to the application's idle handler.
//
// Work that must not run inside the code that asks for it (a message raised
// while a modal loop or a download is under way) waits in a first-in
// first-out queue. The application's idle handler runs the head once per idle
// pass, before the idle tasks; shutdown flushes what is left.
//
// Main thread only.

#include <cstdint>

namespace vgp {

// Mode 0: do the work now, answer 1 when done (the entry is then dropped) and
// anything else to be called again on a later pass. Mode 1: the queue is being
// flushed at shutdown; release the data. The callback owns its data.
using DeferredCallbackFn = int32_t (*)(void* data, int32_t mode);

// Appends (callback, data) unless that pair is queued already; true either way.
// False when memory is short: nothing was queued and the caller keeps its data.
bool QueueDeferredCallback(DeferredCallbackFn callback, void* data);
// Calls the head entry with mode 0 and drops it when it answers 1. Entries the
// callback queues wait for later passes, one per pass.
void RunDeferredCallback();
// Calls every queued entry once with mode 1, oldest first, and empties the
// queue, including entries queued while it runs.
void FlushDeferredCallbacks();
// Entries waiting.
int32_t DeferredCallbackCount();

}  // namespace vgp
