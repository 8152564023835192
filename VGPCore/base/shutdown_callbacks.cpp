// The list of callbacks that the core's shutdown runs near its end.

#include "VGPCore/base/shutdown_callbacks.h"

namespace vgp {

namespace {

ObserverList g_shutdownCallbacks = nullptr;

}  // namespace

ObserverEntry* AddShutdownCallback(void* data, ObserverCallback callback) {
  return ObserverList_Add(&g_shutdownCallbacks, data, callback);
}

void CloseShutdownCallbacks() { ObserverList_Close(&g_shutdownCallbacks); }

int ShutdownCallbackCount() {
  int count = 0;
  for (const ObserverEntry* entry = g_shutdownCallbacks; entry; entry = entry->next) {
    if (!entry->fired) ++count;
  }
  return count;
}

}  // namespace vgp
