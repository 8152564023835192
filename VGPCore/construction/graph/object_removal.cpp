// Unlinking and destroying objects, the delete cascade and restoring deleted objects.

#include "VGPCore/construction/graph/object_removal.h"

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/base/observer_list.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/look_watch.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/tables/construction_table.h"

namespace vgp {

namespace {

// Takes objects out of the sketch, either for undo or for good, and puts deleted ones back.
// DeleteObjects runs each root through CollectCascadeDelete, which removes dependents first, then
// the object, then the parents left without children; the chain this builds through the work links
// becomes one undo record. DetachDeletedObject leaves an object its own parents list and a saved
// predecessor, and RestoreDeletedObject works from these two. DestroyObject is the final path: it
// ends by freeing the record, so nothing may use the object afterwards.
constexpr uint32_t kDeleteEveryParent = 0x8000;
constexpr uint32_t kDeleteFirstParent = 0x10000;
constexpr uint32_t kDeleteSecondParent = 0x18000;
constexpr uint32_t kDeleteBothParents = 0x20000;

// The masked bits are compared as one value, not tested bit by bit: 0x18000 means the second
// parent alone, although it contains the bits of both 0x8000 and 0x10000. An object without a row
// gives 0 and takes no parent along.
uint32_t DeleteClass(const GObj* object) {
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
  return row ? row->flags & constraint_flag::kDeleteClassMask : 0;
}

void AppendToChain(CascadeResult& result, GObj* object) {
  object->workLink = nullptr;
  if (result.last) {
    result.last->workLink = object;
  } else {
    result.first = object;
  }
  result.last = object;
  ++result.count;
}

// A parent that existed only for the deleted object goes with it.
void TakeParentIfOrphaned(GObj* parent, CascadeResult& result) {
  // Called after the child has left the list, so a count of 0 means it was the last one. The
  // parent goes through the whole cascade, and its own delete class may take its parents in turn.
  if (parent && IsLinked(parent) && PointerList_Count(parent->children) == 0) CollectCascadeDelete(parent, result);
}

}  // namespace

// Only the parents' children lists change; the object's own parents list stays, which the cascade
// and a later restore rely on.
void DetachFromParents(GObj* object) {
  if (Sketch* sketch = CurrentSketch()) ++sketch->structureCounter;
  const size_t count = PointerList_Count(object->parents);
  for (size_t i = 0; i < count; ++i) {
    auto* parent = static_cast<GObj*>(PointerList_At(object->parents, i));
    // Search from the end: children are usually removed newest first (undo,
    // a sketch going away), which keeps a parent with a million children
    // from costing a million steps per child.
    size_t n = 0;
    ListItem* items = PointerList_Items(parent->children, &n);
    for (size_t k = n; k-- > 0;) {
      if (items[k] != object) continue;
      // The last child fills the gap, so the order of children is not kept: taking B out of A, B,
      // C, D leaves A, D, C. One entry goes per round, so a parent listed twice loses two.
      items[k] = items[n - 1];
      PointerList_SetCount(n - 1, parent->children);
      break;
    }
  }
}

void UnlinkObjectFromSketch(GObj* object) {
  Sketch* sketch = CurrentSketch();
  SketchServices& services = SketchServicesInUse();
  // Observers, motions and buttons are told before the link test, so they also hear of an object
  // that is already out of the order.
  NotifyObjectObservers(object, kObserverUnlinked);
  services.NotifyMotionsObjectChanged(object);
  services.StopButton(object);
  if (!sketch || !IsLinked(object)) return;
  ++sketch->structureCounter;
  UnlinkFromSketchLists(sketch, object);
}

void DestroyObject(GObj* object, bool unlink, bool freeLists) {
  if (!object) return;
  ForgetLookChange(object);
  Sketch* sketch = CurrentSketch();
  SketchServices& services = SketchServicesInUse();
  services.RemovePathIntersections(object);
  object->label.shown = 0;
  if (object->label.longLength != 0) {
    CoreFree(object->label.text.longText);
    object->label.text.longText = nullptr;
    object->label.longLength = 0;
  }
  services.FreeLabelTree(object);
  DetachFromParents(object);
  if (unlink) {
    UnlinkObjectFromSketch(object);
  } else if (!object->detachedCopy && !(sketch && sketch->toolDefinition.givenCount > 0)) {
    // UnlinkObjectFromSketch would have told the motions and buttons; when it is not run they are
    // told here, except for detached copies and while the sketch's tool definition has givens.
    services.NotifyMotionsObjectChanged(object);
    services.StopButton(object);
  }
  services.MarksObjectStateChanged(object, 0);
  NotifyObjectObservers(object, kObserverDestroyed);
  if (ObjectSideParts* side = FindObjectSideParts(object)) ObserverList_Close(&side->observers);
  // The kind's routine runs while the object's lists still exist, but its parents no longer list
  // it.
  if (const ClassDescriptor* row = KindDescriptorOf(object); row && row->destroy) row->destroy(object);
  if (freeLists) {
    PointerList_Free(&object->parents);
    PointerList_Free(&object->children);
    // A detached copy's parameter block is left alone even when the lists are freed.
    if (!object->detachedCopy) PointerList_Free(&object->parameterBlock);
  }
  FreeObjectRecord(object);
}

void DetachDeletedObject(GObj* object, int32_t markFlag) {
  SketchServices& services = SketchServicesInUse();
  // Helpers that are not part of the sketch (detached copies) die with it.
  for (size_t i = 0; i < PointerList_Count(object->children);) {
    auto* child = static_cast<GObj*>(PointerList_At(object->children, i));
    if (IsLinked(child)) {
      ++i;
      continue;
    }
    // The recursion takes the child out of this list and moves the last entry into its slot, so
    // the index stays where it is.
    DetachDeletedObject(child, markFlag);
    PointerList_Free(&child->parents);
    DestroyObject(child, false, true);
  }
  Selection_RemoveObject(object);
  services.InvalidateObject(object);
  DetachFromParents(object);
  // Read before the unlink, while the object still has its place in the order.
  GObj* predecessor = IsLinked(object) ? object->previousInOrder : nullptr;
  UnlinkObjectFromSketch(object);
  object->nextInCategory = predecessor;
  services.MarksObjectStateChanged(object, markFlag);
}

void CollectCascadeDelete(GObj* object, CascadeResult& result) {
  for (size_t i = 0; i < PointerList_Count(object->children);) {
    auto* child = static_cast<GObj*>(PointerList_At(object->children, i));
    if (!IsLinked(child)) {
      ++i;
      continue;
    }
    // Removing the child takes it out of this list; the slot gets another.
    CollectCascadeDelete(child, result);
  }
  // A child's delete class may already have taken this object as an orphaned parent during the
  // loop above; it is then in the chain and must not be added twice.
  if (!IsLinked(object)) return;
  DetachDeletedObject(object, 1);
  AppendToChain(result, object);
  auto parentAt = [object](size_t i) { return static_cast<GObj*>(PointerList_At(object->parents, i)); };
  switch (DeleteClass(object)) {
    case kDeleteEveryParent:
      for (size_t i = 0; i < PointerList_Count(object->parents); ++i) TakeParentIfOrphaned(parentAt(i), result);
      break;
    case kDeleteFirstParent:
      TakeParentIfOrphaned(parentAt(0), result);
      break;
    case kDeleteSecondParent:
      TakeParentIfOrphaned(parentAt(1), result);
      break;
    case kDeleteBothParents:
      TakeParentIfOrphaned(parentAt(0), result);
      TakeParentIfOrphaned(parentAt(1), result);
      break;
    default:
      break;
  }
}

void RestoreDeletedObjectAttached(GObj* object) {
  SketchServices& services = SketchServicesInUse();
  // The field holds the saved predecessor, so it is read before the category links are reset. Null
  // and kNoLink both mean there is none.
  GObj* predecessor = object->nextInCategory == kNoLink ? nullptr : object->nextInCategory;
  object->previousInCategory = kNoLink;
  object->nextInCategory = kNoLink;
  object->constructionIndex = 0;
  object->visitStamp = 0;
  if (Sketch* sketch = CurrentSketch()) ++sketch->structureCounter;
  LinkObjectIntoSketch(object, predecessor);
  services.FreeLabelTree(object);
  object->labelWidth = -1;
  services.RebuildCaptionLinks(object);
  if (object->label.level == 2 || object->label.level == 4) services.RederiveLabel(object);
  services.InvalidateObject(object);
}

// The saved predecessor must be back in the order first, so several objects return last removed
// first. With order 1, 2, 3, removing 3 and then 2 saves 2 for object 3 and 1 for object 2;
// restoring 2 and then 3 finds both.
int32_t RestoreDeletedObject(GObj* object) {
  // The parents take the object back before it is linked, so a shortage
  // leaves it where it was: out of the sketch, inside its undo record.
  if (!AttachToParentLists(object)) return kErrOutOfMemory;
  RestoreDeletedObjectAttached(object);
  return 0;
}

int32_t DeleteObjects(GObj* chain) {
  size_t roots = 0;
  for (GObj* o = chain; o; o = o->workLink) ++roots;
  if (roots == 0) return 0;
  // The cascade reuses the work links: keep the roots apart.
  auto** list = static_cast<GObj**>(CoreAlloc(roots * sizeof(GObj*)));
  if (!list) return kErrOutOfMemory;
  size_t n = 0;
  for (GObj* o = chain; o; o = o->workLink) list[n++] = o;
  CascadeResult result;
  // A root that an earlier root's cascade took adds nothing: with A and its child B as roots, A's
  // round takes B and then A, and B's round finds it unlinked.
  for (size_t i = 0; i < n; ++i) CollectCascadeDelete(list[i], result);
  CoreFree(list);
  if (result.count == 0) return 0;
  const UndoDescription description{kUndoDeleted, DisplayCodeOfChain(result.first), false, nullptr};
  UndoCursor cursor;
  // The record is sized for result.count objects, so the chain must stay as it is until
  // AppendChainSection has written it.
  UndoRecord* record = BeginUndoRecord(description, 1, UndoObjectBytes(result.count), cursor);
  if (!record) {
    // Put everything back, last removed first; the removals kept their room
    // in the parents' children lists.
    GObj* head = result.first;
    ReverseObjectChain(&head);
    for (GObj* o = head; o; o = o->workLink) RestoreDeletedObject(o);
    return kErrOutOfMemory;
  }
  AppendChainSection(result.first, kUndoDeleted, cursor, result.count);
  CommitUndoRecord(record, false);
  return 0;
}

}  // namespace vgp
