#pragma once
// Observer lists: listeners told of changes to, or the end of, what another part owns.
//
// Lets one part of the program learn that something owned by another part
// changes or goes away, without the owner knowing who listens. An observer is
// retired by marking it fired; fired entries are freed lazily, at the next
// notification or close, so that an observer may retire itself or others from
// inside a notification.

#include <cstdint>

namespace vgp {

// Events the owners send.
enum ObserverEvent : int32_t {
  kObserverClosed = 0,     // the list is closed; the subject is null
  kObserverDestroyed = 1,  // the object or sketch is being destroyed
  kObserverUnlinked = 2,   // the object left its sketch's construction order; the page stopped being current
  kObserverLinked = 3,     // the object was linked into its sketch's construction order
  kObserverEditBegins = 4,
  kObserverEditEnds = 5,
};

// (subject, the observer's own data, event); the subject is null on close.
using ObserverCallback = void (*)(void* subject, void* data, int32_t event);

struct ObserverEntry {
  ObserverEntry* next = nullptr;
  void* data = nullptr;
  ObserverCallback callback = nullptr;
  int32_t fired = 0;  // 1 once retired: never called again, freed by the next prune
};

// The first entry, newest first; null when empty.
using ObserverList = ObserverEntry*;

// A new entry at the front, or null (nothing added) when memory is short.
ObserverEntry* ObserverList_Add(ObserverList* list, void* data, ObserverCallback callback);
// Calls the entry once with (null, data, 0) and marks it fired; an entry that
// has fired already is left alone.
void ObserverList_Retire(ObserverEntry* entry);
// Calls every entry that has not fired, front to back; entries added during the
// pass are not called in it. Prunes afterwards when any entry has fired.
void ObserverList_Notify(ObserverList* list, void* subject, int32_t event);
// Calls every entry that has not fired with (null, data, 0), marks it fired and
// prunes, which leaves the list empty.
void ObserverList_Close(ObserverList* list);
// Frees every fired entry and keeps the others in their order.
void ObserverList_Prune(ObserverList* list);

}  // namespace vgp
