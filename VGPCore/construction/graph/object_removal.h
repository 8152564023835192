#pragma once
// Taking objects out of a sketch: unlinking them for undo, destroying them for
// good, and the cascade that decides what a delete takes with it.

#include <cstddef>
#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Destroys an object: its cache entries, label, parent links, observers and
// kind data. With unlink it leaves the construction order first; with
// freeLists its parents, children and parameter block go too.
void DestroyObject(GObj* object, bool unlink, bool freeLists);
// Takes the object out of its parents' children lists.
void DetachFromParents(GObj* object);
// Takes the object out of the construction order and its category list.
void UnlinkObjectFromSketch(GObj* object);
// Removes one object of a delete and keeps it for undo: its predecessor in
// construction order is kept in its next-in-category link.
void DetachDeletedObject(GObj* object, int32_t markFlag);

// The objects one delete removes, in removal order, chained through the work
// link from first to last.
struct CascadeResult {
  GObj* first = nullptr;
  GObj* last = nullptr;
  size_t count = 0;
};
// Removes the object with its dependents and the parents its delete class
// takes, and appends each to the result's chain. Objects no longer linked are
// skipped.
void CollectCascadeDelete(GObj* object, CascadeResult& result);
// Links a deleted object back after its saved predecessor and re-attaches it
// to its parents; 0, or 100 when memory is short (nothing changed then).
int32_t RestoreDeletedObject(GObj* object);
// The same for an object whose parents' children lists already hold it.
void RestoreDeletedObjectAttached(GObj* object);

// Deletes the objects of a chain with everything they take along as one undo
// step. 0, or 100 when memory is short (nothing changed then).
int32_t DeleteObjects(GObj* chain);

}  // namespace vgp
