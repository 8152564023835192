#pragma once
// The watcher told before an object's look changes: its style, colour, caption
// style, label (shown, name, place) or layer. An edit that keeps its changes
// for undo installs one while it runs, so that what the code under it changes
// on the side (a parent's label shown, a related line dashed) is kept too.

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

struct LookWatch {
  void (*note)(void* context, GObj* object) = nullptr;
  // The object is destroyed: the watcher lets go of it.
  void (*forget)(void* context, GObj* object) = nullptr;
  void* context = nullptr;
};

// Installs the watch and answers the one it replaces, for the caller to put back.
LookWatch SetLookWatch(LookWatch watch);

// Tells the watch in force, when there is one, that the object's look is about to change.
void NoteLookChange(GObj* object);
// Tells it that the object is being destroyed.
void ForgetLookChange(GObj* object);

}  // namespace vgp
