#pragma once
// Hiding and showing objects. An object is shown (0), hidden by the user (1)
// or hidden by the system (4); the sketch counts the linked objects in state
// 1, and the show-hidden command is enabled while that count is above 0.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

void SetObjectHidden(GObj* object, int32_t state, bool recordUndo);
// SetObjectHidden only when the state differs.
void SetObjectVisibility(GObj* object, int32_t state, bool recordUndo);
// One undo step hiding (7) or showing (8) the object. 0 or 100.
int32_t RecordVisibilityUndo(GObj* object, bool show);

bool HasBindingDependent(const GObj* object);
// Whether a hidden object's caption may wait until it is shown again (true,
// with would-hide set): not while it is shown, nor while a shown dependent
// quotes it, unless it is a detached copy.
bool QueryHideState(const GObj* object, int32_t* wouldHide);
void ReverseObjectChain(GObj** head);
bool IsAnimatableObject(const GObj* object);

}  // namespace vgp
