// Building several objects as one undo step: object batches and gesture edit lists, rolled back on failure.

#include "VGPCore/construction/commands/object_batch.h"

#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/commands/look_undo.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/work_link_chain.h"
#include "VGPCore/construction/tables/construction_checks.h"

namespace vgp {

namespace {

// One result of a batch, kept in an array from CoreAlloc until the step is recorded or rolled
// back. Every return after the allocation has to free that array.
struct BatchEntry {
  GObj* object;
  uint16_t flags;
};

// Created is the absence of flags, so it is tested by equality, while reshown is tested as a bit:
// a value of 3 counts as reshown, and 1 alone leaves the object out of both undo chains.
constexpr uint16_t kEntryCreated = 0;
constexpr uint16_t kEntryReused = 1;
constexpr uint16_t kEntryReshown = 2;

// Goes from the newest entry to the oldest, because a later object may be built on an earlier one.
// With count 3 it visits 2, 1, 0; with count 0 it does nothing.
void RollBackEntries(BatchEntry* entries, size_t count, BatchRollback rollback, void* context) {
  for (size_t i = count; i-- > 0;) rollback(i, context, entries[i].object, entries[i].flags);
}

// Copies a chain into a list, since the work links can be overwritten while the list keeps the
// members and their order. A null chain gives an empty list.
std::vector<GObj*> ChainToList(GObj* chain) {
  std::vector<GObj*> list;
  for (GObj* o = chain; o; o = o->workLink) list.push_back(o);
  return list;
}

// Undoes one edit-list pair the way a rolled-back batch entry is undone.
void UndoEditEntry(GObj* object, uint16_t flags) {
  if (flags == kEntryCreated) {
    // The object's area is invalidated while the object still exists; after DestroyObject there is
    // nothing left to take it from.
    SketchServicesInUse().InvalidateObject(object);
    DestroyObject(object, true, true);
  } else if ((flags & kEntryReshown) && object->visibility != kObjectHiddenByUser) {
    SetObjectHidden(object, kObjectHiddenByUser, false);
  }
}

}  // namespace

// Ready-made rollback for RunObjectBatch that needs neither the index nor the context. A reused
// object existed before the batch and stays as it is.
void RollBackBatchEntry(size_t, void*, GObj* object, uint16_t flags) {
  if (flags == kEntryCreated) {
    DestroyObject(object, true, true);
  } else if (flags & kEntryReshown) {
    SetObjectHidden(object, kObjectHiddenByUser, false);
  }
}

// Runs in two phases: all objects are produced first, and only when none failed are selection,
// visibility and the undo record touched. Returns the last object produced, or null on failure.
GObj* RunObjectBatch(bool selectResults, bool hideParents, size_t count, BatchProducer producer, BatchRollback rollback,
                     void* context, int32_t undoName) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || count == 0) return nullptr;
  auto* entries = static_cast<BatchEntry*>(CoreAlloc(count * sizeof(BatchEntry)));
  if (!entries) return nullptr;
  // What making the objects changes of others (their labels shown to name
  // the new ones, a line through the same points dashed) goes with the step.
  LookChange looks;
  size_t produced = 0;
  GObj* last = nullptr;
  for (size_t i = 0; i < count; ++i) {
    // Reset for each call, so a producer that leaves the flags alone reports a created object.
    uint16_t flags = 0;
    last = producer(i, context, &flags);
    if (!last) break;
    entries[produced++] = BatchEntry{last, flags};
    // A new object is recomputed at once, so that the next producer call can build on its computed
    // state.
    if (flags == kEntryCreated) RecomputeObject(last, nullptr, true);
  }
  if (produced < count) {
    RollBackEntries(entries, produced, rollback, context);
    CoreFree(entries);
    return nullptr;
  }

  if (selectResults) Selection_Clear();
  GObj* created = nullptr;
  GObj* reshown = nullptr;
  GObj* hiddenParents = nullptr;
  for (size_t i = 0; i < produced; ++i) {
    GObj* object = entries[i].object;
    if (IsDefinedAndShown(object)) {
      const ClassDescriptor* row = KindDescriptorOf(object);
      if (selectResults && row && row->drawSelected) Selection_Add(object);
      Rect16 area = kEmptyRect16;
      UnionObjectBounds(object, area);
      UniteDirtyArea(sketch, area);
    }
    if (entries[i].flags & kEntryReshown) {
      // Each object is put at the head of its chain, so A, B, C end up linked as C, B, A. An
      // object produced twice would link to itself and the walks over the chain would never end;
      // EditList_Dedup prevents this for edit lists.
      object->workLink = reshown;
      reshown = object;
    } else if (entries[i].flags == kEntryCreated) {
      object->workLink = created;
      created = object;
    }
    if (hideParents) {
      auto* parent = static_cast<GObj*>(PointerList_At(object->parents, 0));
      // Hiding the parent makes this test fail the next time, so a parent shared by several
      // results enters the chain only once.
      if (parent && parent->visibility == kObjectShown) {
        SetObjectHidden(parent, kObjectHiddenBySystem, false);
        parent->workLink = hiddenParents;
        hiddenParents = parent;
      }
    }
  }

  // Without a name, or when every object was merely reused, no undo record is written and the
  // results simply stay.
  if (undoName == kNoUndoName || (!created && !reshown)) {
    CoreFree(entries);
    return last;
  }

  // The related objects are found through the work links: the chains are
  // kept apart while they are, and made again afterwards.
  const std::vector<GObj*> createdList = ChainToList(created);
  const std::vector<GObj*> reshownList = ChainToList(reshown);
  const std::vector<GObj*> hiddenList = ChainToList(hiddenParents);
  for (GObj* o : createdList) looks.Forget(o);
  if (created) RefreshRelatedObjects(created);
  created = ChainByWorkLink(createdList);
  reshown = ChainByWorkLink(reshownList);
  hiddenParents = ChainByWorkLink(hiddenList);
  const size_t createdCount = createdList.size();
  const size_t reshownCount = reshownList.size();
  const size_t hiddenCount = hiddenList.size();
  // Measured only after RefreshRelatedObjects has run and the created objects were forgotten. The
  // section count and bytes reserved from here must match the sections appended below.
  const size_t lookBytes = looks.SectionBytes();
  const size_t sections = (createdCount ? 1 : 0) + (reshownCount ? 1 : 0) + (hiddenCount ? 1 : 0) + (lookBytes ? 1 : 0);
  const UndoDescription description{static_cast<uint16_t>(created ? kUndoCreated : kUndoShown),
                                    static_cast<int16_t>(undoName), false, nullptr};
  UndoCursor cursor;
  UndoRecord* record = BeginUndoRecord(description, sections,
                                       UndoObjectBytes(createdCount + reshownCount + hiddenCount) + lookBytes, cursor);
  if (!record) {
    if (selectResults) Selection_Clear();
    // The parents this batch hid are shown again before its objects go, so
    // that the failed step leaves no trace.
    for (GObj* parent = hiddenParents; parent;) {
      // The link is read before the call, so the walk does not depend on what showing the parent
      // does to it.
      GObj* next = parent->workLink;
      SetObjectHidden(parent, kObjectShown, false);
      parent = next;
    }
    RollBackEntries(entries, produced, rollback, context);
    CoreFree(entries);
    return nullptr;
  }
  if (createdCount) AppendChainSection(created, kUndoCreated, cursor, createdCount);
  if (reshownCount) AppendChainSection(reshown, kUndoShown, cursor, reshownCount);
  if (hiddenCount) AppendChainSection(hiddenParents, kUndoHidden, cursor, hiddenCount);
  if (lookBytes) looks.AppendSection(cursor);
  CommitUndoRecord(record, false);
  CoreFree(entries);
  return last;
}

// The list holds pairs, the object and then its flags stored as a pointer value, so a created
// object's second item is null. Reused objects are not listed, as there is nothing to undo. On
// false the object has already been undone and must not be used again.
bool EditList_Add(ListHandle* list, GObj* object, uint16_t flags) {
  if (flags == kEntryReused) return true;
  if (!PointerList_Append(list, object)) {
    UndoEditEntry(object, flags);
    return false;
  }
  if (!PointerList_Append(list, reinterpret_cast<ListItem>(static_cast<uintptr_t>(flags)))) {
    // Takes the object back out, so that the list never ends in half a pair.
    PointerList_Shrink(list, 1);
    UndoEditEntry(object, flags);
    return false;
  }
  Rect16 area = kEmptyRect16;
  RecomputeObject(object, &area, true);
  UniteDirtyArea(CurrentSketch(), area);
  SketchServicesInUse().ShowLabelIfWanted(object);
  return true;
}

// keepCount counts list items, not pairs: pass 4 to keep two objects. Whole pairs are removed,
// newest first, so with 8 items and a keepCount of 5 the list shrinks to 4.
void EditList_RollBack(size_t keepCount, ListHandle* list) {
  while (PointerList_Count(*list) > keepCount && PointerList_Count(*list) >= 2) {
    const size_t count = PointerList_Count(*list);
    auto* object = static_cast<GObj*>(PointerList_At(*list, count - 2));
    const auto flags = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(PointerList_At(*list, count - 1)));
    UndoEditEntry(object, flags);
    PointerList_Shrink(list, 2);
  }
}

// Keeps the first pair of each object, with its flags, and closes the gaps in place. The items A
// 0, B 2, A 2 become A 0, B 2: kept is 4 of 6, and the last two are cut off.
void EditList_Dedup(ListHandle* list) {
  const size_t count = PointerList_Count(*list);
  Sketch* sketch = CurrentSketch();
  if (count <= 2 || !sketch) return;
  const int32_t stamp = NewVisitStamp(sketch);
  ListItem* items = PointerList_Items(*list, nullptr);
  size_t kept = 0;
  for (size_t i = 0; i + 1 < count; i += 2) {
    auto* object = static_cast<GObj*>(items[i]);
    if (object->visitStamp == stamp) continue;
    object->visitStamp = stamp;
    items[kept] = items[i];
    items[kept + 1] = items[i + 1];
    kept += 2;
  }
  if (kept < count) PointerList_Shrink(list, count - kept);
}

// Lets a finished edit list act as a batch producer: it makes nothing, and entry i is read from
// items 2i and 2i + 1.
GObj* EditList_Entry(size_t index, void* list, uint16_t* flags) {
  const ListHandle handle = *static_cast<ListHandle*>(list);
  auto* object = static_cast<GObj*>(PointerList_At(handle, 2 * index));
  *flags = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(PointerList_At(handle, 2 * index + 1)));
  return object;
}

// Frees the list whatever the result, so the caller must not use its entries afterwards. An empty
// list records nothing and gives false.
bool EditList_Commit(ListHandle* list) {
  EditList_Dedup(list);
  const size_t pairs = PointerList_Count(*list) / 2;
  if (pairs == 0) {
    PointerList_Free(list);
    return false;
  }
  GenusRow genus{static_cast<GObj*>(PointerList_At(*list, 0))->genus};
  for (size_t i = 1; i < pairs; ++i) {
    genus = CommonGenus(genus, GenusRow{static_cast<GObj*>(PointerList_At(*list, 2 * i))->genus});
  }
  // Names come in pairs per genus, one object first and several second: genus 5 gives 8 for one
  // pair and 9 for more. Counting after the dedup keeps one object listed twice from being named
  // as several.
  const int32_t name = RawValue(genus) * 2 - 2 + (pairs > 1 ? 1 : 0);
  GObj* result = RunObjectBatch(false, false, pairs, &EditList_Entry, &RollBackBatchEntry, list, name);
  PointerList_Free(list);
  return result != nullptr;
}

}  // namespace vgp
