// The watch of look changes in force.

#include "VGPCore/construction/sketch/look_watch.h"

#include "VGPCore/construction/sketch/look_changes.h"
#include "VGPCore/construction/sketch/look_listeners.h"

namespace vgp {

namespace {

// Sends each look change to the count, the listeners and then the one watch in force, which nested
// edits must put back.
LookWatch g_watch;

}  // namespace

LookWatch SetLookWatch(LookWatch watch) {
  const LookWatch previous = g_watch;
  g_watch = watch;
  return previous;
}

void NoteLookChange(GObj* object) {
  CountLookChange(false);
  TellLookChanged(object);
  // A null object is still counted and passed to the listeners; only the watch is skipped.
  if (g_watch.note && object) g_watch.note(g_watch.context, object);
}

void ForgetLookChange(GObj* object) {
  if (g_watch.forget && object) g_watch.forget(g_watch.context, object);
}

}  // namespace vgp
