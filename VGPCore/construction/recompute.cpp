/*
 * Recomputes sketch objects from their parents and finds the objects that a change reaches.
 * RecomputeObject settles one object from parents that must already be up to date, so the batch
 * routines let CollectDependents link the affected objects in sketch order and then run down that
 * chain. Chains go through workLink and membership is marked by visitStamp, both kept in the
 * objects, so a new collection overwrites the links of an earlier one. Separate walks follow
 * parents or children as a callback directs, and further routines restyle objects related to
 * changed ones and explain why an object is undefined.
 */
#include "VGPCore/construction/recompute.h"

#include <vector>

#include "VGPCore/construction/construction_checks.h"
#include "VGPCore/construction/construction_order.h"
#include "VGPCore/construction/construction_table.h"
#include "VGPCore/construction/core_allocator.h"
#include "VGPCore/construction/dirty_areas.h"
#include "VGPCore/construction/genus_table.h"
#include "VGPCore/construction/kind_table.h"
#include "VGPCore/construction/object_creation.h"
#include "VGPCore/construction/sketch.h"
#include "VGPCore/construction/sketch_services.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kUndefinedReasonList = 12;
constexpr int32_t kNoRelation = 4;

// The genera accepted for a candidate end at the first 0. Bit n of bits demands shared lineage
// with parent n of the object, so 3 tests parents 0 and 1, 7 tests 0 to 2, and 2 tests parent 1
// alone. Bit 0 also picks the anchor whose neighbours are searched: parent 0 when set, parent 1
// when clear.
struct RelationRow {
  int32_t genera[4];
  uint8_t bits;
  bool sameCentre;
};

constexpr RelationRow kRelations[4] = {
    {{7, 0, 0, 0}, 3, false},
    {{12, 33, 0, 0}, 3, false},
    {{22, 24, 0, 0}, 7, false},
    {{22, 24, 0, 0}, 2, true},
};

// The walks' callback and data: one pair for each direction, like the
// traversals they serve they are not re-entrant.
VisitRoutine g_ancestorCallback = nullptr;
intptr_t g_ancestorData = 0;
VisitRoutine g_descendantCallback = nullptr;
intptr_t g_descendantData = 0;

bool ObjectTypeMatches(const RelationRow& row, int32_t genus) {
  for (int32_t g : row.genera) {
    if (g == 0) break;
    if (GenusIsA(GenusRow{genus}, GenusRow{g})) return true;
  }
  return false;
}

bool IsPathGenus(int32_t genus) {
  const GenusRecord* record = GenusRecordAt(GenusRow{genus});
  return record && record->pathClass != PathClass::kNone;
}

// Puts an accepted candidate at the front of the chain. Passing over stamped objects stops one
// from being linked twice and keeps intact the workLink of objects that the caller has stamped.
// Rejected candidates stay unstamped.
void ConsiderCandidate(GObj* candidate, int32_t stamp, const RelationRow& relation, const GObj* object, GObj*& chain) {
  if (candidate->visitStamp == stamp || !IsDefinedAndShown(candidate)) return;
  if (!IsPathGenus(candidate->genus) || !ObjectTypeMatches(relation, candidate->genus)) return;
  if (relation.sameCentre && !Circle_SameCentre(object, candidate)) return;
  candidate->visitStamp = stamp;
  candidate->workLink = chain;
  chain = candidate;
}

// Goes depth first with its own stack, so long lines of descent do not deepen the call stack. A
// callback answer of 0 skips what lies beyond that object. Visits are not remembered: an object
// reached by two paths is visited twice unless the callback stops it, as VisitOnce does.
template <class Next>
void Walk(GObj* object, VisitRoutine callback, intptr_t data, Next listOf) {
  std::vector<GObj*> stack;
  stack.push_back(object);
  while (!stack.empty()) {
    GObj* at = stack.back();
    stack.pop_back();
    if (!callback(at, data)) continue;
    size_t count = 0;
    GObj* const* items = listOf(at, &count);
    // The last item is visited first.
    for (size_t i = 0; i < count; ++i) stack.push_back(items[i]);
  }
}

}  // namespace

const GObj* Circle_CentrePoint(const GObj* object) {
  if (!object) return nullptr;
  switch (object->constraint) {
    case 3:   // circle by centre and point
    case 4:   // circle by centre and radius
    case 92:  // arc about a centre point
      return static_cast<const GObj*>(PointerList_At(object->parents, 0));
    case 91:  // arc on a circle: the circle's centre
      return Circle_CentrePoint(static_cast<const GObj*>(PointerList_At(object->parents, 0)));
    default:
      return nullptr;
  }
}

// Compares the centre objects, not their coordinates: two points at the same place do not match,
// and neither do two objects without a centre.
bool Circle_SameCentre(const GObj* a, const GObj* b) {
  const GObj* centre = Circle_CentrePoint(a);
  return centre && centre == Circle_CentrePoint(b);
}

void UnionObjectBounds(const GObj* object, Rect16& rect) { SketchServicesInUse().UnionObjectBounds(object, rect); }

void RecomputeObject(GObj* object, Rect16* rect, bool replaceLabel) {
  if (object->givenIndex != -1) return;
  ++object->recomputeCount;
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  int32_t defined = row ? 1 : 0;
  // Without this flag the solver runs even when a parent is undefined.
  if (row && (row->flags & constraint_flag::kNeedsDefinedParents)) {
    for (size_t i = 0; i < count; ++i) {
      if (!parents[i]->defined) {
        defined = 0;
        break;
      }
    }
  }
  object->defined = defined;
  if (defined) RunSolver(row->solver, object, parents, count);
  if (replaceLabel && object->label.shown) {
    const ClassDescriptor* kind = KindDescriptorOf(object);
    if (kind && kind->hasLabel && kind->hasLabel(object)) SketchServicesInUse().RepositionLabel(object);
  }
  if (rect) UnionObjectBounds(object, *rect);
}

void RecomputeAllObjects(bool withOldBounds) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  Rect16 area = kEmptyRect16;
  for (GObj* object = sketch->firstObject; object && object != kNoLink; object = object->nextInOrder) {
    // The old bounds must be added before the recompute replaces them; the new ones are added
    // inside it.
    if (withOldBounds) UnionObjectBounds(object, area);
    RecomputeObject(object, &area, true);
  }
  if (!RectIsEmpty(area)) InvalidateSketchRect(&area);
}

void RecomputeAndRedrawObject(GObj* object) {
  SketchServices& services = SketchServicesInUse();
  services.InvalidateObject(object);
  RecomputeObject(object, nullptr, true);
  services.InvalidateObject(object);
}

// One pass is enough when parents come before children in sketch order: an object with a stamped
// parent joins, is stamped itself, and so draws in its own children. With B made from A and C from
// B, single mode from A links A, B, C and returns 3. Chain mode links the starting objects anew as
// well, so their order on entry does not matter.
size_t CollectDependents(GObj** head, bool single) {
  Sketch* sketch = CurrentSketch();
  GObj* start = *head;
  if (!sketch || !start) return 0;
  const int32_t stamp = NewVisitStamp(sketch);
  GObj* tail = nullptr;
  GObj* from = nullptr;
  if (single || !start->workLink) {
    start->visitStamp = stamp;
    start->workLink = nullptr;
    tail = start;
    from = start->nextInOrder == kNoLink ? nullptr : start->nextInOrder;
  } else {
    // The whole chain is stamped before any link changes, since the pass below rewrites workLink.
    for (GObj* o = start; o; o = o->workLink) o->visitStamp = stamp;
    *head = nullptr;
    from = sketch->firstObject;
  }
  size_t joined = 0;
  for (GObj* o = from; o; o = o->nextInOrder) {
    if (o->visitStamp != stamp) {
      size_t n = 0;
      GObj* const* parents = ParentsOf(o, &n);
      size_t i = 0;
      while (i < n && parents[i]->visitStamp != stamp) ++i;
      if (i == n) continue;
      o->visitStamp = stamp;
    }
    if (tail) {
      tail->workLink = o;
    } else {
      *head = o;
    }
    tail = o;
    ++joined;
  }
  // The last object may still carry a link from an earlier chain.
  if (tail) tail->workLink = nullptr;
  // Single mode: the start and its dependents; chain mode: one more than the
  // members found.
  return joined + 1;
}

// The array starts with the object itself, ends in null and belongs to the caller. The answer is
// null when the allocation fails.
GObj** CollectDependentsArray(GObj* object) {
  GObj* head = object;
  const size_t count = CollectDependents(&head, true);
  auto** array = static_cast<GObj**>(CoreAlloc((count + 1) * sizeof(GObj*)));
  if (!array) return nullptr;
  size_t i = 0;
  for (GObj* o = head; o; o = o->workLink) array[i++] = o;
  array[i] = nullptr;
  return array;
}

size_t RecomputeDependents(GObj* object) {
  GObj* head = object;
  CollectDependents(&head, true);
  SketchServices& services = SketchServicesInUse();
  size_t count = 0;
  // workLink is read after the recompute, so nothing called in this loop may reuse it.
  for (GObj* o = head; o; o = o->workLink, ++count) {
    services.InvalidateObject(o);
    RecomputeObject(o, nullptr, true);
    services.InvalidateObject(o);
  }
  return count;
}

// An object that depends on several members of the chain is still recomputed once, because
// CollectDependents merges all dependents into one chain. The links of the chain passed in are
// rewritten.
size_t RecomputeObjects(GObj* chain) {
  if (!chain) return 0;
  GObj* head = chain;
  CollectDependents(&head, false);
  SketchServices& services = SketchServicesInUse();
  size_t count = 0;
  for (GObj* o = head; o; o = o->workLink, ++count) {
    services.InvalidateObject(o);
    RecomputeObject(o, nullptr, true);
    services.InvalidateObject(o);
  }
  return count;
}

void VisitAncestors(VisitRoutine callback, intptr_t data, bool includeStart, GObj* object) {
  g_ancestorCallback = callback;
  g_ancestorData = data;
  auto parentsOf = [](GObj* o, size_t* n) { return ParentsOf(o, n); };
  if (includeStart) {
    Walk(object, g_ancestorCallback, g_ancestorData, parentsOf);
    return;
  }
  // Each parent starts its own walk, first parent first. A walk from the object would take the
  // last parent first, since Walk pops from the end.
  size_t count = 0;
  ParentsOf(object, &count);
  for (size_t i = 0; i < count; ++i) {
    Walk(static_cast<GObj*>(PointerList_At(object->parents, i)), g_ancestorCallback, g_ancestorData, parentsOf);
  }
}

void VisitDescendants(VisitRoutine callback, intptr_t data, bool includeStart, GObj* object) {
  g_descendantCallback = callback;
  g_descendantData = data;
  auto childrenOf = [](GObj* o, size_t* n) { return ChildrenOf(o, n); };
  if (includeStart) {
    Walk(object, g_descendantCallback, g_descendantData, childrenOf);
    return;
  }
  size_t count = 0;
  ChildrenOf(object, &count);
  for (size_t i = 0; i < count; ++i) {
    Walk(static_cast<GObj*>(PointerList_At(object->children, i)), g_descendantCallback, g_descendantData, childrenOf);
  }
}

// Serves as a walk callback with a fresh stamp as its data: the first visit marks the object and
// answers 1, a later one answers 0 and ends that path.
int VisitOnce(GObj* object, intptr_t stamp) {
  if (object->visitStamp == static_cast<int32_t>(stamp)) return 0;
  object->visitStamp = static_cast<int32_t>(stamp);
  return 1;
}

// Searches the parents and children of one anchor parent, then narrows the finds by shared
// lineage. The object itself is sure to be left out only if the caller stamped it beforehand, as
// RefreshRelatedObjects does.
GObj* CollectRelatedObjects(int32_t stamp, GObj* object) {
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
  if (!row || row->relationClass < 0 || row->relationClass >= kNoRelation || !IsDefinedAndShown(object)) {
    return nullptr;
  }
  const RelationRow& relation = kRelations[row->relationClass];
  auto* anchor = static_cast<GObj*>(PointerList_At(object->parents, (relation.bits & 1) ? 0 : 1));
  if (!anchor) return nullptr;
  anchor->visitStamp = stamp;
  GObj* chain = nullptr;
  size_t count = 0;
  GObj* const* items = ParentsOf(anchor, &count);
  for (size_t i = 0; i < count; ++i) ConsiderCandidate(items[i], stamp, relation, object, chain);
  items = ChildrenOf(anchor, &count);
  for (size_t i = 0; i < count; ++i) ConsiderCandidate(items[i], stamp, relation, object, chain);
  // Each set bit filters the chain once more, so a survivor shares lineage with every parent the
  // bits name. A named parent that is missing empties the chain.
  for (size_t bit = 0; bit < 3 && chain; ++bit) {
    if (!(relation.bits & (1u << bit))) continue;
    const auto* parent = static_cast<const GObj*>(PointerList_At(object->parents, bit));
    GObj* kept = nullptr;
    GObj* keptTail = nullptr;
    for (GObj* c = chain; c;) {
      GObj* next = c->workLink;
      if (parent && SharesParentLineage(c, parent)) {
        c->workLink = nullptr;
        if (keptTail) {
          keptTail->workLink = c;
        } else {
          kept = c;
        }
        keptTail = c;
      } else {
        // Lets a dropped candidate be considered again for another object under the same stamp.
        c->visitStamp = 0;
      }
      c = next;
    }
    chain = kept;
  }
  return chain;
}

void RefreshRelatedObjects(GObj* chain) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || !chain) return;
  const int32_t stamp = NewVisitStamp(sketch);
  for (GObj* o = chain; o; o = o->workLink) o->visitStamp = stamp;
  std::vector<GObj*> related;
  std::vector<GObj*> onAxis;
  for (GObj* o = chain; o; o = o->workLink) {
    for (GObj* r = CollectRelatedObjects(stamp, o); r;) {
      GObj* next = r->workLink;
      if (r->kind == 9) {
        // All finds for o come in a row, so a look at the last entry is enough to add it once.
        if (onAxis.empty() || onAxis.back() != o) onAxis.push_back(o);
      } else {
        related.push_back(r);
      }
      r = next;
    }
  }
  SketchServices& services = SketchServicesInUse();
  for (GObj* r : related) {
    if (r->style[1] != 2) continue;
    r->style[1] = 1;
    services.InvalidateObject(r);
  }
  // The changed object itself is altered here, not the kind 9 object found. Its style[0] goes up
  // by one and stops at 3: 2 becomes 3, and 3 stays.
  for (GObj* o : onAxis) {
    if (o->style[0] + 1 < 4) ++o->style[0];
    services.InvalidateObject(o);
  }
}

// parent and positionFlag are written only when exactly one parent is undefined, so the caller
// must set them beforehand. A defined object leaves the buffer empty.
void DescribeUndefinedObject(const GObj* object, char16_t* buffer, size_t capacity, int32_t* positionFlag,
                             GObj** parent) {
  if (capacity > 0) buffer[0] = 0;
  if (object->defined) return;
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  size_t undefined = 0;
  GObj* last = nullptr;
  for (size_t i = 0; i < count; ++i) {
    if (!parents[i]->defined) {
      ++undefined;
      last = parents[i];
    }
  }
  int item = 0;
  if (undefined > 1) {
    item = 3;
  } else if (undefined == 1) {
    item = 2;
    if (parent) *parent = last;
    if (positionFlag) *positionFlag = 1;
  } else {
    // No parent is to blame, so the constraint's own row supplies the reason.
    const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
    item = row ? row->undefinedReason : 0;
  }
  GetListString(kUndefinedReasonList, item, buffer, capacity);
}

}  // namespace vgp
