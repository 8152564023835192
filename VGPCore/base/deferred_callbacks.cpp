// The first-in first-out queue of work deferred to the application's idle handler.

#include "VGPCore/base/deferred_callbacks.h"

#include "VGPCore/base/core_allocator.h"

namespace vgp {

namespace {

struct DeferredCallback {
  DeferredCallback* next = nullptr;
  DeferredCallback* previous = nullptr;
  DeferredCallbackFn callback = nullptr;
  void* data = nullptr;
};

DeferredCallback* g_head = nullptr;
DeferredCallback* g_tail = nullptr;
// The entry whose mode-0 call is under way. A callback may open a modal loop
// whose idle handler comes back here; the head must not run a second time
// inside its own call, and a flush from inside must not leave the outer call
// holding a freed entry.
DeferredCallback* g_inCall = nullptr;

void Unlink(DeferredCallback* entry) {
  (entry->previous ? entry->previous->next : g_head) = entry->next;
  (entry->next ? entry->next->previous : g_tail) = entry->previous;
  entry->next = nullptr;
  entry->previous = nullptr;
}

}  // namespace

bool QueueDeferredCallback(DeferredCallbackFn callback, void* data) {
  for (const DeferredCallback* entry = g_head; entry; entry = entry->next) {
    if (entry->callback == callback && entry->data == data) return true;
  }
  auto* entry = CoreNew<DeferredCallback>();
  if (!entry) return false;
  entry->callback = callback;
  entry->data = data;
  entry->previous = g_tail;
  (g_tail ? g_tail->next : g_head) = entry;
  g_tail = entry;
  return true;
}

void RunDeferredCallback() {
  DeferredCallback* entry = g_head;
  if (!entry || g_inCall) return;
  g_inCall = entry;
  const int32_t answer = entry->callback(entry->data, 0);
  const bool stillQueued = g_inCall == entry;
  g_inCall = nullptr;
  if (answer == 1 && stillQueued) {
    Unlink(entry);
    CoreDelete(entry);
  }
}

void FlushDeferredCallbacks() {
  while (DeferredCallback* entry = g_head) {
    Unlink(entry);
    if (g_inCall == entry) g_inCall = nullptr;
    entry->callback(entry->data, 1);
    CoreDelete(entry);
  }
}

int32_t DeferredCallbackCount() {
  int32_t count = 0;
  for (const DeferredCallback* entry = g_head; entry; entry = entry->next) ++count;
  return count;
}

}  // namespace vgp
