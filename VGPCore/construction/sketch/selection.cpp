// Adding objects to and removing them from the selection, and collecting it into lists and chains.

#include "VGPCore/construction/sketch/selection.h"

#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"

namespace vgp {

namespace {

// Keeps the current sketch's selection as a singly linked list threaded through the objects'
// nextSelected, newest first. In that field kNoLink means not selected, while null means selected
// and last in the list. Adding, removing and clearing each advance selectionCounter and dirty the
// areas of the objects concerned, but mark the command groups only while CurrentIsFront holds. The
// collecting functions copy the list into an array or a workLink chain and leave the selection as
// it is.
void MarkSelectionGroups(SketchServices& services) {
  if (!CurrentIsFront()) return;
  for (int32_t group : kSelectionCommandGroups) services.MarkCommandGroupDirty(group);
}

}  // namespace

// A highlight drawn or taken away makes the object's area dirty.

void Selection_Add(GObj* object) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || object->nextSelected != kNoLink) return;
  SketchServices& services = SketchServicesInUse();
  object->nextSelected = sketch->selectionHead;
  sketch->selectionHead = object;
  MarkSelectionGroups(services);
  UniteObjectDirtyArea(sketch, object);
  ++sketch->selectionCounter;
  const int32_t category = services.ObjectCategory(object);
  // The range test keeps a category outside the table, such as a negative one, from writing beyond
  // lastSelected.
  if (category >= 0 && category < kCategoryCount) sketch->lastSelected[category] = object;
}

// The predecessor must be the object directly before this one in the list; null is taken to mean
// that this object is the head.
void Selection_Remove(GObj* object, GObj* predecessor) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || object->nextSelected == kNoLink) return;
  SketchServices& services = SketchServicesInUse();
  if (predecessor) {
    predecessor->nextSelected = object->nextSelected;
  } else {
    sketch->selectionHead = object->nextSelected;
  }
  object->nextSelected = kNoLink;
  UniteObjectDirtyArea(sketch, object);
  MarkSelectionGroups(services);
  ++sketch->selectionCounter;
}

void Selection_RemoveObject(GObj* object) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || object->nextSelected == kNoLink) return;
  GObj* predecessor = nullptr;
  for (GObj* at = sketch->selectionHead; at && at != object; at = at->nextSelected) predecessor = at;
  Selection_Remove(object, predecessor);
}

void Selection_Clear() {
  Sketch* sketch = CurrentSketch();
  if (!sketch || !sketch->selectionHead) return;
  SketchServices& services = SketchServicesInUse();
  MarkSelectionGroups(services);
  ++sketch->selectionCounter;
  for (GObj* object = sketch->selectionHead; object;) {
    // The link is read before it is overwritten, or the walk would go on from kNoLink.
    GObj* next = object->nextSelected;
    object->nextSelected = kNoLink;
    UniteObjectDirtyArea(sketch, object);
    object = next;
  }
  sketch->selectionHead = nullptr;
  for (GObj*& slot : sketch->lastSelected) slot = nullptr;
}

bool Selection_Collect(size_t extra, size_t* outCount, bool fromSelection, GObj* chainStart, ListHandle* out) {
  *out = 0;
  Sketch* sketch = CurrentSketch();
  GObj* first = fromSelection ? (sketch ? sketch->selectionHead : nullptr) : chainStart;
  auto next = [fromSelection](GObj* object) { return fromSelection ? object->nextSelected : object->workLink; };
  size_t count = 0;
  for (GObj* object = first; object; object = next(object)) ++count;
  if (outCount) *outCount = count;
  // An empty result without extra slots succeeds with the handle left at 0, so callers must judge
  // failure by the return value.
  if (count == 0 && extra == 0) return true;
  if (!PointerList_AllocCounted(count + extra, out, count)) return false;
  ListItem* items = PointerList_Items(*out, nullptr);
  // Filling from the back turns newest first into selection order: after selecting A, B, C the
  // walk meets C, B, A and stores them at 2, 1, 0. The extra slots come after them.
  size_t at = count;
  for (GObj* object = first; object; object = next(object)) items[--at] = object;
  return true;
}

bool Selection_CollectSelection(ListHandle* out, size_t extra) {
  return Selection_Collect(extra, nullptr, true, nullptr, out);
}

GObj* SelectionToChain(GObj** last) {
  Sketch* sketch = CurrentSketch();
  GObj* first = sketch ? sketch->selectionHead : nullptr;
  GObj* tail = nullptr;
  for (GObj* object = first; object; object = object->nextSelected) {
    // This replaces the object's earlier workLink, so a chain it was already on is lost.
    object->workLink = object->nextSelected;
    tail = object;
  }
  if (last) *last = tail;
  return first;
}

size_t Selection_Count() {
  Sketch* sketch = CurrentSketch();
  size_t count = 0;
  for (GObj* object = sketch ? sketch->selectionHead : nullptr; object; object = object->nextSelected) ++count;
  return count;
}

}  // namespace vgp
