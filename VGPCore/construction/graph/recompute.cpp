// Recomputing objects in construction order and the stamped walks over parents and children.

#include "VGPCore/construction/graph/recompute.h"

#include <array>
#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/look_changes.h"
#include "VGPCore/construction/sketch/look_listeners.h"
#include "VGPCore/construction/sketch/look_watch.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/sketch_view_services.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/genus_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kUndefinedReasonList = 12;
// The row leaves the reason to the point kind, which knows what its value
// or path lacks.
constexpr int kReasonOfThePoint = 21;
constexpr int32_t kNoRelation = 4;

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

void ConsiderCandidate(GObj* candidate, int32_t stamp, const RelationRow& relation, const GObj* object, GObj*& chain) {
  if (candidate->visitStamp == stamp || !IsDefinedAndShown(candidate)) return;
  if (!IsPathGenus(candidate->genus) || !ObjectTypeMatches(relation, candidate->genus)) return;
  if (relation.sameCentre && !Circle_SameCentre(object, candidate)) return;
  candidate->visitStamp = stamp;
  candidate->workLink = chain;
  chain = candidate;
}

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

// Asks for a record's header and the kind data after it: a pass over
// records that no longer fit in the caches asks for those it will reach
// next while it recomputes this one.
[[gnu::always_inline]] inline void PrefetchRecord(const GObj* object) {
  const char* at = reinterpret_cast<const char*>(object);
  __builtin_prefetch(at);
  __builtin_prefetch(at + 64);
  __builtin_prefetch(at + sizeof(GObj));
}

// How far ahead a pass over an array of records asks for them.
constexpr size_t kPrefetchDistance = 4;

// One object's recompute. The construction rows and their solvers are looked
// up once for a pass, in a few slots, so that a chain whose links alternate
// between constructions (a segment, then its midpoint) finds them too.
class Recomputer {
 public:
  explicit Recomputer(SketchServices& services)
      : services_(services),
        sketch_(CurrentSketch()),
        plainInvalidation_(sketch_ && IsPlainSketchServices(services) && PlainSketchViewServicesInForce()) {}
  // What the pass made dirty joins the sketch's dirty area once, at its end.
  ~Recomputer() { UniteDirtyArea(sketch_, dirty_); }
  Recomputer(const Recomputer&) = delete;
  Recomputer& operator=(const Recomputer&) = delete;

  // Inlined into each pass: in a long chain the call itself is a good part
  // of what one object costs.
  [[gnu::always_inline]] void Recompute(GObj* object, Rect16* rect, bool replaceLabel) {
    size_t count = 0;
    GObj* const* parents = ParentsOf(object, &count);
    Recompute(object, parents, count, rect, replaceLabel);
  }
  // With the parents already at hand, as a pass over the order has them.
  [[gnu::always_inline]] void Recompute(GObj* object, GObj* const* parents, size_t count, Rect16* rect,
                                        bool replaceLabel) {
    if (object->givenIndex != -1) return;
    NoteObjectAreaChanged(object);
    CountLookChange(object->motionState != 0);
    TellLookChanged(object);
    ++object->recomputeCount;
    const Construction& construction = LookUp(object->constraint);
    const ConstraintRecord* row = construction.row;
    int32_t defined = row ? 1 : 0;
    if (row && (row->flags & constraint_flag::kNeedsDefinedParents)) {
      for (size_t i = 0; i < count; ++i) {
        if (!parents[i]->defined) {
          defined = 0;
          break;
        }
      }
    }
    object->defined = defined;
    if (defined) {
      // The routine was looked up once for the construction; none leaves the object undefined.
      if (construction.solver) {
        construction.solver(object, parents, count);
      } else {
        object->defined = 0;
      }
    }
    if (replaceLabel && object->label.shown) {
      const ClassDescriptor* kind = KindDescriptorOf(object);
      if (kind && kind->hasLabel && kind->hasLabel(object)) services_.RepositionLabel(object);
    }
    if (rect) Unite(object, *rect);
  }

  // UnionObjectBounds, done here when the plain services are in force.
  [[gnu::always_inline]] void Unite(const GObj* object, Rect16& into) {
    if (!plainInvalidation_) {
      services_.UnionObjectBounds(object, into);
      return;
    }
    if (!IsDefinedAndShown(object)) return;
    UniteBounds(object->bounds, into);
    if (object->label.shown) UniteLabel(object, into);
  }

  // How every pass over dependents recomputes: invalidated before and after.
  void RecomputeAndInvalidate(GObj* object) {
    size_t count = 0;
    GObj* const* parents = ParentsOf(object, &count);
    RecomputeAndInvalidate(object, parents, count);
  }
  [[gnu::always_inline]] void RecomputeAndInvalidate(GObj* object, GObj* const* parents, size_t count) {
    if (plainInvalidation_) {
      InvalidatePlain(object);
      Recompute(object, parents, count, nullptr, true);
      InvalidatePlain(object);
      return;
    }
    services_.InvalidateObject(object);
    Recompute(object, parents, count, nullptr, true);
    services_.InvalidateObject(object);
  }

 private:
  // What InvalidateObject does with the plain services, without the three
  // calls through them: in a long chain they cost more than the solvers.
  [[gnu::always_inline]] void InvalidatePlain(const GObj* object) {
    if (!IsDefinedAndShown(object)) return;
    UniteBounds(object->bounds, dirty_);
    if (object->label.shown) UniteLabel(object, dirty_);
  }
  // Twice for every object of a pass: the four sides at once where the
  // machine has 16-bit vector lanes.
  static void UniteBounds(const Rect16& r, Rect16& into) {
#if defined(__SSE2__)
    static_assert(sizeof(Rect16) == 8 && offsetof(Rect16, right) == 4);
    const __m128i sides = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&r));
    // Right and bottom against left and top: an empty rectangle is skipped.
    const __m128i across = _mm_shufflelo_epi16(sides, _MM_SHUFFLE(1, 0, 3, 2));
    if (_mm_movemask_epi8(_mm_cmplt_epi16(across, sides)) & 0xF) return;
    const __m128i held = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&into));
    const __m128 lower = _mm_castsi128_ps(_mm_min_epi16(held, sides));
    const __m128 upper = _mm_castsi128_ps(_mm_max_epi16(held, sides));
    // Left and top from the minimum, right and bottom from the maximum.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&into), _mm_castps_si128(_mm_move_ss(upper, lower)));
#else
    if (r.right < r.left || r.bottom < r.top) return;
    if (r.left < into.left) into.left = r.left;
    if (r.top < into.top) into.top = r.top;
    if (r.right > into.right) into.right = r.right;
    if (r.bottom > into.bottom) into.bottom = r.bottom;
#endif
  }
  [[gnu::noinline]] static void UniteLabel(const GObj* object, Rect16& into) {
    Rect16 label;
    if (PlainLabelRect(object, label)) UniteBounds(label, into);
  }

  struct Construction {
    // -1 is no row, so an empty slot already answers for it.
    int32_t constraint = -1;
    const ConstraintRecord* row = nullptr;
    SolverRoutine solver = nullptr;
  };

  const Construction& LookUp(int32_t constraint) {
    Construction& slot = slots_[static_cast<uint32_t>(constraint) % slots_.size()];
    if (slot.constraint != constraint) {
      slot.constraint = constraint;
      slot.row = ConstraintRecordAt(ConstraintRow{constraint});
      slot.solver = slot.row ? SolverRoutineOf(slot.row->solver) : nullptr;
    }
    return slot;
  }

  SketchServices& services_;
  Sketch* const sketch_;
  Rect16 dirty_ = kEmptyRect16;
  // The plain services are in force: invalidation is done here.
  const bool plainInvalidation_;
  std::array<Construction, 4> slots_{};
};

// Recomputes a chain collected beforehand, in chain order.
size_t RecomputeChain(GObj* head, SketchServices& services) {
  Recomputer recomputer(services);
  size_t count = 0;
  for (GObj* o = head; o; o = o->workLink, ++count) recomputer.RecomputeAndInvalidate(o);
  return count;
}

// A pass started while another runs on the sketch (from a solver) collects
// its members first and recomputes them from a copy of the chain, so that
// what its own solvers start cannot change them either; the chain is linked
// again afterwards when a traversal ran in between. Without memory for the
// copy it recomputes along the chain.
size_t RecomputeCollected(Sketch* sketch, GObj* head, SketchServices& services) {
  const int32_t stamp = sketch->visitStamp;
  size_t count = 0;
  for (GObj* o = head; o; o = o->workLink) ++count;
  auto** members = count ? static_cast<GObj**>(CoreAlloc(count * sizeof(GObj*), kAllocNoReserves)) : nullptr;
  if (!members) return RecomputeChain(head, services);
  size_t i = 0;
  for (GObj* o = head; o; o = o->workLink) members[i++] = o;
  Recomputer recomputer(services);
  for (i = 0; i < count; ++i) recomputer.RecomputeAndInvalidate(members[i]);
  if (sketch->visitStamp != stamp) {
    for (i = 0; i + 1 < count; ++i) members[i]->workLink = members[i + 1];
    members[count - 1]->workLink = nullptr;
  }
  CoreFree(members);
  return count;
}

// Finding the dependents and recomputing them in one walk over the
// construction order: an object is recomputed as soon as the walk knows that
// it belongs, so each header is brought in once. Membership lives in the
// pass mark, which no traversal but this pass writes; a solver may start any
// traversal (a walk, a collection, another recompute) without changing which
// objects this pass reaches. A recompute started while this pass runs on the
// sketch does not mark (RecomputeCollected).
// Members also get the pass's visit stamp and are chained through the work
// link, as a collection leaves them.
class FusedPass {
 public:
  FusedPass(Sketch* sketch, SketchServices& services)
      : sketch_(sketch), recomputer_(services), mark_(NewPassMark(sketch)), stamp_(NewVisitStamp(sketch)) {
    ++sketch_->recomputeDepth;
  }
  ~FusedPass() { --sketch_->recomputeDepth; }
  FusedPass(const FusedPass&) = delete;
  FusedPass& operator=(const FusedPass&) = delete;

  // A member known before the walk (the start, a member of a given chain).
  void Mark(GObj* object) {
    object->visitStamp = stamp_;
    object->passMark = mark_;
  }
  void Join(GObj* object) {
    size_t count = 0;
    GObj* const* parents = ParentsOf(object, &count);
    Join(object, parents, count);
  }
  [[gnu::always_inline]] void Join(GObj* object, GObj* const* parents, size_t count) {
    Mark(object);
    object->workLink = nullptr;
    if (tail_) {
      tail_->workLink = object;
    } else {
      head_ = object;
    }
    tail_ = object;
    ++count_;
    recomputer_.RecomputeAndInvalidate(object, parents, count);
  }
  void Walk(GObj* from) {
    for (GObj* o = from; o; o = o->nextInOrder) {
      Prefetch(o->nextInOrder);
      size_t count = 0;
      GObj* const* parents = ParentsOf(o, &count);
      if (o->passMark == mark_ || AnyMarked(parents, count)) Join(o, parents, count);
    }
  }
  // Answers the number recomputed.
  size_t Finish() {
    // Every traversal takes a fresh stamp; when one ran inside a solver it may
    // have chained other objects through the members' work links.
    if (sketch_->visitStamp != stamp_) Relink();
    return count_;
  }

 private:
  static uint32_t NewPassMark(Sketch* sketch) {
    if (sketch->recomputePass == UINT32_MAX) {
      for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) o->passMark = 0;
      sketch->recomputePass = 0;
    }
    return ++sketch->recomputePass;
  }

  // The walk follows the order's links from record to record; asking for the
  // next record, and the one after it, while this one is recomputed hides
  // much of the wait for them once a long chain no longer fits in the caches.
  static void Prefetch(const GObj* next) {
    if (!next) return;
    PrefetchRecord(next);
    const GObj* after = next->nextInOrder;
    if (after && after != kNoLink) __builtin_prefetch(after);
  }

  bool AnyMarked(GObj* const* parents, size_t count) const {
    for (size_t i = 0; i < count; ++i) {
      if (parents[i]->passMark == mark_) return true;
    }
    return false;
  }

  void Relink() {
    if (!head_) return;
    GObj* last = head_;
    for (GObj* o = head_->nextInOrder; o && o != kNoLink && last != tail_; o = o->nextInOrder) {
      if (o->passMark != mark_) continue;
      last->workLink = o;
      last = o;
    }
    last->workLink = nullptr;
  }

  Sketch* sketch_;
  Recomputer recomputer_;
  const uint32_t mark_;
  const int32_t stamp_;
  GObj* head_ = nullptr;
  GObj* tail_ = nullptr;
  size_t count_ = 0;
};

}  // namespace

const GObj* Circle_CentrePoint(const GObj* object) {
  if (!object) return nullptr;
  switch (object->constraint) {
    case kCircleCentrePointRow:
    case kCircleCentreRadiusRow:
    case kArcAboutCentreRow:
      return static_cast<const GObj*>(PointerList_At(object->parents, 0));
    case kArcOnCircleRow:  // the circle's centre
      return Circle_CentrePoint(static_cast<const GObj*>(PointerList_At(object->parents, 0)));
    default:
      return nullptr;
  }
}

bool Circle_SameCentre(const GObj* a, const GObj* b) {
  const GObj* centre = Circle_CentrePoint(a);
  return centre && centre == Circle_CentrePoint(b);
}

void UnionObjectBounds(const GObj* object, Rect16& rect) {
  NoteObjectAreaChanged(object);
  SketchServicesInUse().UnionObjectBounds(object, rect);
}

void RecomputeObject(GObj* object, Rect16* rect, bool replaceLabel) {
  Recomputer(SketchServicesInUse()).Recompute(object, rect, replaceLabel);
}

void RecomputeObjectsInOrder(GObj* const* objects, size_t count, Rect16& area) {
  Recomputer recomputer(SketchServicesInUse());
  // The walk over the order fetches its next record ahead; so does this
  // pass over an array, where the records further on are known at once.
  for (size_t i = 0; i < count; ++i) {
    if (i + kPrefetchDistance < count) PrefetchRecord(objects[i + kPrefetchDistance]);
    GObj* object = objects[i];
    recomputer.Unite(object, area);
    recomputer.Recompute(object, &area, true);
  }
}

void RecomputeObjectsQuietly(GObj* const* objects, size_t count) {
  Recomputer recomputer(SketchServicesInUse());
  for (size_t i = 0; i < count; ++i) recomputer.Recompute(objects[i], nullptr, false);
}

void RecomputeAllObjects(bool withOldBounds) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  Rect16 area = kEmptyRect16;
  Recomputer recomputer(SketchServicesInUse());
  for (GObj* object = sketch->firstObject; object && object != kNoLink; object = object->nextInOrder) {
    if (withOldBounds) recomputer.Unite(object, area);
    recomputer.Recompute(object, &area, true);
  }
  if (!RectIsEmpty(area)) InvalidateRecomputedArea(area);
}

void RecomputeAndRedrawObject(GObj* object) {
  SketchServices& services = SketchServicesInUse();
  services.InvalidateObject(object);
  RecomputeObject(object, nullptr, true);
  services.InvalidateObject(object);
}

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
  if (tail) tail->workLink = nullptr;
  // Single mode: the start and its dependents; chain mode: one more than the
  // members found.
  return joined + 1;
}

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
  if (!object) return 0;
  Sketch* sketch = CurrentSketch();
  SketchServices& services = SketchServicesInUse();
  // Without a current sketch the lists are out of reach (its arena is parked).
  if (!sketch) return 0;
  if (sketch->recomputeDepth > 0) {
    GObj* head = object;
    CollectDependents(&head, true);
    return RecomputeCollected(sketch, head, services);
  }
  FusedPass pass(sketch, services);
  pass.Join(object);
  pass.Walk(object->nextInOrder == kNoLink ? nullptr : object->nextInOrder);
  return pass.Finish();
}

size_t RecomputeObjects(GObj* chain) {
  if (!chain) return 0;
  if (!chain->workLink) return RecomputeDependents(chain);
  Sketch* sketch = CurrentSketch();
  SketchServices& services = SketchServicesInUse();
  if (!sketch) return 0;
  if (sketch->recomputeDepth > 0) {
    GObj* head = chain;
    CollectDependents(&head, false);
    return RecomputeCollected(sketch, head, services);
  }
  FusedPass pass(sketch, services);
  for (GObj* o = chain; o; o = o->workLink) pass.Mark(o);
  pass.Walk(sketch->firstObject);
  return pass.Finish();
}

void VisitAncestors(VisitRoutine callback, intptr_t data, bool includeStart, GObj* object) {
  auto parentsOf = [](GObj* o, size_t* n) { return ParentsOf(o, n); };
  if (includeStart) {
    Walk(object, callback, data, parentsOf);
    return;
  }
  size_t count = 0;
  ParentsOf(object, &count);
  for (size_t i = 0; i < count; ++i) {
    Walk(static_cast<GObj*>(PointerList_At(object->parents, i)), callback, data, parentsOf);
  }
}

void VisitDescendants(VisitRoutine callback, intptr_t data, bool includeStart, GObj* object) {
  auto childrenOf = [](GObj* o, size_t* n) { return ChildrenOf(o, n); };
  if (includeStart) {
    Walk(object, callback, data, childrenOf);
    return;
  }
  size_t count = 0;
  ChildrenOf(object, &count);
  for (size_t i = 0; i < count; ++i) {
    Walk(static_cast<GObj*>(PointerList_At(object->children, i)), callback, data, childrenOf);
  }
}

int VisitOnce(GObj* object, intptr_t stamp) {
  if (object->visitStamp == static_cast<int32_t>(stamp)) return 0;
  object->visitStamp = static_cast<int32_t>(stamp);
  return 1;
}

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
      if (r->kind == kAxisKind) {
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
    NoteLookChange(r);
    r->style[1] = 1;
    services.InvalidateObject(r);
  }
  for (GObj* o : onAxis) {
    if (o->style[0] + 1 < 4) ++o->style[0];
    services.InvalidateObject(o);
  }
}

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
    const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
    item = row ? row->undefinedReason : 0;
    if (item == kReasonOfThePoint) item = ObjectKindServicesInUse().PointUndefinedReason(object);
  }
  GetListString(kUndefinedReasonList, item, buffer, capacity);
}

}  // namespace vgp
