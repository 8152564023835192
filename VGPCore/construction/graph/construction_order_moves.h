#pragma once
// Keeping the construction order consistent while the graph itself is edited
// (merging and splitting objects): every object must follow its parents, so
// an object that gains a later parent moves behind it, and its children after
// it in turn.

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Takes the object out of the construction order and puts it right after the
// other; the objects between the two places are renumbered in order.
void MoveObjectAfter(GObj* object, GObj* other);
// Moves the object behind its latest linked parent when that parent does not
// come before it; true when it moved.
bool MoveBehindLatestParent(GObj* object);
// Moves each child behind its latest parent, and its children after it.
void ReorderChildrenAfter(GObj* object);
// Numbers all objects 0, 1, 2 ... in construction order.
void RenumberConstructionOrder();
// True when the other object is a parent, grandparent ... of the object.
bool IsAncestor(GObj* object, const GObj* other);

}  // namespace vgp
