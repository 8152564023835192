#pragma once
// Callbacks registered by parts whose work the core's shutdown must end.
//
// Parts that start something the core's shutdown must end (the worker pool's
// threads, the audio output) register a callback here instead of being known
// to the shutdown code. Shutdown closes the list near its end, after the
// documents and tables are gone and before the memory reserves are freed.

#include "VGPCore/base/observer_list.h"

namespace vgp {

// Registers a callback, called once with a null subject, the data and event
// kObserverClosed at shutdown (or earlier, when its owner retires the entry
// through ObserverList_Retire). Null when memory is short.
ObserverEntry* AddShutdownCallback(void* data, ObserverCallback callback);
// Calls every registered callback that has not fired yet, newest first, and
// empties the list.
void CloseShutdownCallbacks();
// Entries that have not fired yet.
int ShutdownCallbackCount();

}  // namespace vgp
