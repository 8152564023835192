// Observer lists: adding, retiring and notifying listeners, with fired entries freed lazily.

#include "VGPCore/base/observer_list.h"

#include "VGPCore/base/core_allocator.h"

namespace vgp {

namespace {

// Notifications may nest (an observer changes another subject, or the same
// one). A list that a pass is walking is not pruned by a nested call: its
// fired entries are freed when that pass ends, so that no pass sees the
// successor it holds freed under it.
struct WalkFrame {
  const ObserverList* list;
  WalkFrame* outer;
};
WalkFrame* g_walks = nullptr;

class ScopedWalk {
 public:
  explicit ScopedWalk(const ObserverList* list) : frame_{list, g_walks} { g_walks = &frame_; }
  ~ScopedWalk() { g_walks = frame_.outer; }
  ScopedWalk(const ScopedWalk&) = delete;
  ScopedWalk& operator=(const ScopedWalk&) = delete;

 private:
  WalkFrame frame_;
};

bool BeingWalked(const ObserverList* list) {
  for (const WalkFrame* frame = g_walks; frame; frame = frame->outer) {
    if (frame->list == list) return true;
  }
  return false;
}

}  // namespace

ObserverEntry* ObserverList_Add(ObserverList* list, void* data, ObserverCallback callback) {
  auto* entry = CoreNew<ObserverEntry>();
  if (!entry) return nullptr;
  entry->data = data;
  entry->callback = callback;
  entry->next = *list;
  *list = entry;
  return entry;
}

void ObserverList_Retire(ObserverEntry* entry) {
  if (!entry || entry->fired) return;
  entry->fired = 1;
  entry->callback(nullptr, entry->data, kObserverClosed);
}

void ObserverList_Notify(ObserverList* list, void* subject, int32_t event) {
  bool anyFired = false;
  {
    ScopedWalk walk(list);
    for (ObserverEntry* entry = *list; entry; entry = entry->next) {
      if (!entry->fired) entry->callback(subject, entry->data, event);
      anyFired = anyFired || entry->fired;
    }
  }
  if (anyFired && !BeingWalked(list)) ObserverList_Prune(list);
}

void ObserverList_Close(ObserverList* list) {
  // Entries added by a closing observer are closed as well.
  for (bool live = true; live;) {
    live = false;
    ScopedWalk walk(list);
    for (ObserverEntry* entry = *list; entry; entry = entry->next) {
      if (entry->fired) continue;
      live = true;
      entry->fired = 1;
      entry->callback(nullptr, entry->data, kObserverClosed);
    }
  }
  if (!BeingWalked(list)) ObserverList_Prune(list);
}

void ObserverList_Prune(ObserverList* list) {
  ObserverEntry** link = list;
  while (ObserverEntry* entry = *link) {
    if (entry->fired) {
      *link = entry->next;
      CoreDelete(entry);
    } else {
      link = &entry->next;
    }
  }
}

}  // namespace vgp
