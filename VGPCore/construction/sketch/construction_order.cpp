// Linking objects into the construction order and the category lists, and attaching them to their parents.

#include "VGPCore/construction/sketch/construction_order.h"

#include <climits>

#include "VGPCore/base/observer_list.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/look_listeners.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

namespace {

constexpr int32_t kHiddenCountGroup = 12;

bool InGroupA(const GObj* object) {
  if (object->kind == kPointKind) return object->constraint == kFreeRow;
  return object->kind == kStraightKind && object->genus == kRayGenus;
}

bool InGroupB(const GObj* object) {
  if (object->kind == kPointKind) {
    const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
    return object->constraint != kFreeRow && row && (row->flags & constraint_flag::kFreeParameter);
  }
  return object->kind == kStraightKind && object->genus == kSegmentGenus;
}

// Inserts the object right after the member (which may be the last).
void InsertAfter(GObj* member, GObj* object) {
  GObj* next = member->nextInCategory;
  object->previousInCategory = member;
  object->nextInCategory = next;
  member->nextInCategory = object;
  next->previousInCategory = object;
}

}  // namespace

void ResetVisitStamps(Sketch* sketch) {
  for (GObj* o = sketch->firstObject; o && o != kNoLink; o = o->nextInOrder) o->visitStamp = 0;
  sketch->visitStamp = 0;
}

int32_t NewVisitStamp(Sketch* sketch) {
  // Before the stamp wraps, no object may carry a value a new stamp could
  // take again.
  if (sketch->visitStamp >= INT32_MAX - 1) ResetVisitStamps(sketch);
  return ++sketch->visitStamp;
}

int AttachToParentLists(GObj* object) {
  const size_t count = PointerList_Count(object->parents);
  for (size_t i = 0; i < count; ++i) {
    auto* parent = static_cast<GObj*>(PointerList_At(object->parents, i));
    if (PointerList_Append(&parent->children, object)) continue;
    for (size_t j = 0; j < i; ++j) {
      auto* done = static_cast<GObj*>(PointerList_At(object->parents, j));
      PointerList_Remove(done->children, object, false);
    }
    return 0;
  }
  return 1;
}

int AttachToParents(GObj* object, ListHandle parents) {
  if (Sketch* sketch = CurrentSketch()) ++sketch->structureCounter;
  if (PointerList_Count(parents) == 0) {
    PointerList_Free(&parents);
    object->parents = 0;
    return 1;
  }
  object->parents = parents;
  if (AttachToParentLists(object)) return 1;
  PointerList_Free(&object->parents);
  return 0;
}

void LinkObjectIntoSketch(GObj* object, GObj* after) {
  Sketch* sketch = CurrentSketch();
  SketchServices& services = SketchServicesInUse();
  // A mark left from a pass over another sketch, or before the pass numbers
  // wrapped, must not make the object a member of a pass of this one.
  object->passMark = 0;
  ++sketch->structureCounter;
  services.UpdateFlagMarks(object);
  if (after == kNoLink) after = sketch->lastObject;
  if (after) {
    LinkIntoOrderAfter(sketch, object, after);
  } else {
    object->previousInOrder = nullptr;
    object->nextInOrder = sketch->firstObject;
    if (sketch->firstObject) {
      sketch->firstObject->previousInOrder = object;
      ++sketch->orderChanges;
    } else {
      sketch->lastObject = object;
      if (sketch->numberedAtOrderChanges == sketch->orderChanges) object->constructionIndex = 0;
    }
    sketch->firstObject = object;
    ++sketch->linkedObjects;
  }
  InsertIntoCategoryList(object);
  if (object->visibility == kObjectHiddenByUser) ++sketch->hiddenCount;
  if (CurrentIsFront()) services.MarkCommandGroupDirty(kHiddenCountGroup);
  // Told once the object is in place: a listener may ask whether it is linked.
  NotifyObjectObservers(object, kObserverLinked);
}

void UnlinkFromSketchLists(Sketch* sketch, GObj* object) {
  UnlinkFromOrder(sketch, object);
  object->previousInOrder = kNoLink;
  object->nextInOrder = kNoLink;
  RemoveFromCategoryList(object);
  if (object->visibility == kObjectHiddenByUser) --sketch->hiddenCount;
}

namespace {

// The object a copy coloured by values is drawn over: its source, when the
// source is drawn in the same list. Lists other than the layer-ordered one
// put a new object first, under what is there, and the copy lies exactly on
// its source: under it the colour would never show.
// The images an iteration makes of such a copy lie on those it makes of the
// source, and go right over them by the same rule.
GObj* ColouredSourceInList(GObj* object, int32_t category) {
  if (category == 1) return nullptr;
  GObj* source = nullptr;
  if (object->constraint == kColorByValueRow) {
    source = static_cast<GObj*>(PointerList_At(object->parents, 0));
  } else if (object->kind == kIteratedImageKind) {
    const auto* copy = static_cast<const GObj*>(PointerList_At(object->parents, 0));
    const auto* rule = static_cast<const GObj*>(PointerList_At(object->parents, 1));
    if (!copy || !rule || copy->constraint != kColorByValueRow) return nullptr;
    const GObj* copied = static_cast<const GObj*>(PointerList_At(copy->parents, 0));
    const size_t count = PointerList_Count(rule->children);
    for (size_t i = 0; i < count && !source; ++i) {
      auto* sibling = static_cast<GObj*>(PointerList_At(rule->children, i));
      if (sibling != object && sibling->kind == kIteratedImageKind && PointerList_At(sibling->parents, 0) == copied) {
        source = sibling;
      }
    }
  }
  if (!source || source->nextInCategory == kNoLink || GetObjectCategory(source) != category) return nullptr;
  return source;
}

void LinkIntoCategoryList(Sketch* sketch, GObj* object) {
  const int32_t category = GetObjectCategory(object);
  if (!sketch || category < 0 || category >= kCategoryCount) return;
  GObj*& first = sketch->categoryLists[category];
  if (GObj* source = first ? ColouredSourceInList(object, category) : nullptr) {
    InsertAfter(source, object);
    return;
  }
  if (!first) {
    if (category == 1 && object->layerOrder == kLayerOrderUnset) object->layerOrder = 0;
    object->previousInCategory = object;
    object->nextInCategory = object;
    first = object;
    return;
  }
  GObj* last = first->previousInCategory;
  if (category == 1) {
    if (object->layerOrder == kLayerOrderUnset) object->layerOrder = last->layerOrder + 1;
    if (object->layerOrder > first->layerOrder) {
      for (GObj* member = first->nextInCategory; member != first; member = member->nextInCategory) {
        if (member->layerOrder > object->layerOrder) {
          InsertAfter(member->previousInCategory, object);
          return;
        }
      }
      InsertAfter(last, object);
      return;
    }
  } else if (object->kind == kPointKind || object->kind == kStraightKind) {
    if (InGroupB(object)) {
      InsertAfter(last, object);
      return;
    }
    if (InGroupA(object) && !InGroupB(first)) {
      GObj* before = last;
      while (before != first && InGroupB(before)) before = before->previousInCategory;
      InsertAfter(before, object);
      return;
    }
  }
  InsertAfter(last, object);
  first = object;
}

}  // namespace

void InsertIntoCategoryList(GObj* object) {
  Sketch* sketch = CurrentSketch();
  LinkIntoCategoryList(sketch, object);
  if (sketch && object->nextInCategory != kNoLink) {
    NoteObjectLinkedToCategory(sketch, object);
    TellLinked(sketch, object);
  }
}

void RemoveFromCategoryList(GObj* object) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || object->nextInCategory == kNoLink || object->previousInCategory == kNoLink) return;
  NoteObjectUnlinkedFromCategory(sketch, object);
  TellUnlinking(sketch, object);
  const int32_t category = GetObjectCategory(object);
  if (category >= 0 && category < kCategoryCount) {
    GObj*& first = sketch->categoryLists[category];
    if (object->nextInCategory == object) {
      if (first == object) first = nullptr;
    } else {
      object->previousInCategory->nextInCategory = object->nextInCategory;
      object->nextInCategory->previousInCategory = object->previousInCategory;
      if (first == object) first = object->nextInCategory;
    }
    if (sketch->lastSelected[category] == object) sketch->lastSelected[category] = nullptr;
  }
  object->previousInCategory = kNoLink;
  object->nextInCategory = kNoLink;
}

void ReinsertIntoCategoryList(GObj* object) {
  RemoveFromCategoryList(object);
  InsertIntoCategoryList(object);
}

void NumberObjects(Sketch* sketch) {
  int32_t index = 0;
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) o->constructionIndex = index++;
  sketch->objectCount = index;
  sketch->numberedAtOrderChanges = sketch->orderChanges;
}

void EnsureObjectsNumbered(Sketch* sketch) {
  if (sketch->numberedAtOrderChanges != sketch->orderChanges) NumberObjects(sketch);
}

void MoveAfterParents(GObj* object) {
  Sketch* sketch = CurrentSketch();
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  if (!sketch || count == 0 || !IsLinked(object)) return;
  // The stamps go into the visit field, never the construction index, so the
  // renumbering below starts from the order as it is.
  const int32_t stamp = NewVisitStamp(sketch);
  size_t distinct = 0;
  for (size_t i = 0; i < count; ++i) {
    if (parents[i]->visitStamp != stamp) ++distinct;
    parents[i]->visitStamp = stamp;
  }
  GObj* latest = nullptr;
  size_t met = 0;
  for (GObj* o = object->nextInOrder; o && met < distinct; o = o->nextInOrder) {
    if (o->visitStamp == stamp) {
      latest = o;
      ++met;
    }
  }
  if (!latest) return;
  // Out of the order (not out of its category), and back in after the parent.
  UnlinkFromOrder(sketch, object);
  LinkIntoOrderAfter(sketch, object, latest);
  ++sketch->structureCounter;
  NumberObjects(sketch);
  size_t childCount = 0;
  ChildrenOf(object, &childCount);
  for (size_t i = 0; i < childCount; ++i) {
    auto* child = static_cast<GObj*>(PointerList_At(object->children, i));
    if (child->constructionIndex < object->constructionIndex) MoveAfterParents(child);
  }
}

void UnlinkFromOrder(Sketch* sketch, GObj* object) {
  --sketch->linkedObjects;
  GObj* previous = object->previousInOrder;
  GObj* next = object->nextInOrder;
  if (previous) {
    previous->nextInOrder = next;
  } else {
    sketch->firstObject = next;
  }
  if (next) {
    next->previousInOrder = previous;
  } else {
    sketch->lastObject = previous;
  }
}

void LinkIntoOrderAfter(Sketch* sketch, GObj* object, GObj* other) {
  ++sketch->linkedObjects;
  GObj* next = other->nextInOrder;
  object->previousInOrder = other;
  object->nextInOrder = next;
  other->nextInOrder = object;
  if (next) {
    next->previousInOrder = object;
    ++sketch->orderChanges;
  } else {
    sketch->lastObject = object;
    if (sketch->numberedAtOrderChanges == sketch->orderChanges) {
      if (other->constructionIndex < INT32_MAX) {
        object->constructionIndex = other->constructionIndex + 1;
      } else {
        ++sketch->orderChanges;
      }
    }
  }
}

}  // namespace vgp
