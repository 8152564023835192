#pragma once
// The construction order and the category lists of the current sketch. Every
// object follows all of its parents in the construction order, so one forward
// pass finds the dependents of any set of objects; the category lists hold the
// objects of each drawing layer, circular and doubly linked through the
// objects' category links.

#include <cstdint>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

struct Sketch;

// Links the object into the construction order after `after` (kNoLink = at
// the end, null = at the start) and into its category list, then tells the
// object's observers (kObserverLinked).
void LinkObjectIntoSketch(GObj* object, GObj* after);
// The lists' side of taking a linked object out of the sketch: out of the
// construction order (its order links then unset) and its category list, and
// no longer counted as hidden. Whoever takes it out tells the rest.
void UnlinkFromSketchLists(Sketch* sketch, GObj* object);
// Puts the object's parents list into its header and the object into each
// parent's children list. 1, or 0 when memory is short (the parents list is
// then freed and nothing else changed).
int AttachToParents(GObj* object, ListHandle parents);
// Adds the object to the children lists of the parents its header names; 1,
// or 0 when memory is short (it is then in none of them).
int AttachToParentLists(GObj* object);

void InsertIntoCategoryList(GObj* object);
void RemoveFromCategoryList(GObj* object);
void ReinsertIntoCategoryList(GObj* object);

// Moves the object behind the last of its parents in construction order,
// renumbers the construction indexes and moves its children behind it in turn.
void MoveAfterParents(GObj* object);
// The two steps of every move in the construction order: take an object out
// (its category list is untouched), and put it back right after another.
void UnlinkFromOrder(Sketch* sketch, GObj* object);
void LinkIntoOrderAfter(Sketch* sketch, GObj* object, GObj* other);
// Numbers the objects 0, 1, 2 ... in construction order.
void NumberObjects(Sketch* sketch);
// Numbers them only when a change of the order since the last numbering left
// the indexes out of order: an object linked at the end takes the index after
// the last one's, and one taken out leaves a gap, so neither needs it.
void EnsureObjectsNumbered(Sketch* sketch);

// A fresh visit stamp of the sketch (never 0).
int32_t NewVisitStamp(Sketch* sketch);
// No object of the order keeps a stamp, and the next one is 1: what
// NewVisitStamp does before the stamps wrap, for a traversal that takes
// many stamps in a row and must not meet the wrap half way.
void ResetVisitStamps(Sketch* sketch);

// The object's parents as an array and their count (no copy: stale after
// anything that may move the list arena).
inline GObj* const* ParentsOf(const GObj* object, size_t* count) {
  return reinterpret_cast<GObj* const*>(PointerList_Items(object->parents, count));
}
inline GObj* const* ChildrenOf(const GObj* object, size_t* count) {
  return reinterpret_cast<GObj* const*>(PointerList_Items(object->children, count));
}
inline bool IsLinked(const GObj* object) { return object->nextInOrder != kNoLink; }

}  // namespace vgp
