#pragma once
// The selection of the current sketch: the objects the next command works on,
// an intrusive list through the objects' next-selected links headed by the
// most recently selected object. Every change raises the sketch's selection
// counter, adds the object's area to the dirty rectangle (its highlight
// changes) and, while the sketch is in front, marks the command states that
// depend on the selection for refresh.

#include <cstddef>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// The command states of what acts on the selection.
inline constexpr int32_t kSelectionCommandGroup = 1;

// Command update groups touched by selection changes: 1, 5, 7, 8 and 14.
inline constexpr int32_t kSelectionCommandGroups[] = {1, 5, 7, 8, 14};

// Selects an object that is not selected yet; a selected one changes nothing.
void Selection_Add(GObj* object);
// Deselects an object given its predecessor in the selection list (the object
// selected just after it), or null when the object is the head.
void Selection_Remove(GObj* object, GObj* predecessor);
// Finds the predecessor and deselects; an object that is not selected changes
// nothing.
void Selection_RemoveObject(GObj* object);
void Selection_Clear();
// Counts the selection (fromSelection) or a chain through the work links from
// chainStart, and copies it into a new list with room for extra items: the
// oldest selected object first and the head last (for a chain, its last object
// first). No objects and no extra room give the 0 handle. True, or false when memory
// is short (the handle is then 0).
bool Selection_Collect(size_t extra, size_t* outCount, bool fromSelection, GObj* chainStart, ListHandle* out);
bool Selection_CollectSelection(ListHandle* out, size_t extra);
// Links the selected objects through their work links, newest first; answers
// the first (null when none) and gives the last through the out place.
GObj* SelectionToChain(GObj** last);
// The number of selected objects.
size_t Selection_Count();

}  // namespace vgp
