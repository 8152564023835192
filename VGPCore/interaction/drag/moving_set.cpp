// Building, invalidating and recomputing the moving-object set of the current sketch.

#include "VGPCore/interaction/drag/moving_set.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/commands/motion_undo.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/drag/interactive_drag.h"
#include "VGPCore/kinds/paths/path_methods.h"

namespace vgp {

namespace {

// Point arrays traced along a path by their third parent.
constexpr int32_t kLocusRow = 42;
constexpr int32_t kTracedPathRow = 115;
// Path end types whose driver, moved along the path, cannot change the trace.
constexpr int32_t kClosedPath = 0;
constexpr int32_t kSegmentPath = 1;

bool Append(MovingSet& set, GObj* object) {
  if (set.count == set.capacity) {
    const int32_t capacity = set.capacity ? set.capacity * 2 : 64;
    void* block = set.objects;
    if (!CoreRealloc(false, static_cast<size_t>(capacity) * sizeof(GObj*), &block)) return false;
    set.objects = static_cast<GObj**>(block);
    set.capacity = capacity;
  }
  set.objects[set.count++] = object;
  if (object->motionState == kMovingFunctionDefinition) ++set.functionDefinitions;
  return true;
}

MotionObjectMarker g_motionMarker = nullptr;

bool IsBoxObject(const GObj* object) {
  const ClassDescriptor* kind = KindDescriptorOf(object);
  return kind && kind->isBoxObject;
}

uint32_t RowFlags(const GObj* object) {
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
  return row ? row->flags : 0;
}

// A parent's role for the object (the mode-0 drag response at its position);
// 7 means the parent does not drive the object.
int32_t ParentRole(const GObj* object, size_t position) {
  return DragResponse(object, kDragTranslate, static_cast<int32_t>(position));
}

// Moving a point along a closed path or a segment leaves the locus it drives
// as it was, unless what it traces moves as well.
bool LocusUnchanged(const GObj* object, GObj* const* parents, size_t count, const GObj* singleMovedPoint) {
  if (object->constraint != kLocusRow && object->constraint != kTracedPathRow) return false;
  if (!singleMovedPoint || count < 3 || parents[2] != singleMovedPoint) return false;
  if (parents[1]->motionState != kNotMoving) return false;
  size_t pointParents = 0;
  GObj* const* onPath = ParentsOf(singleMovedPoint, &pointParents);
  if (pointParents == 0) return false;
  const PathMethods* methods = PathMethodsOf(onPath[0]);
  if (!methods || !methods->endType) return false;
  const int32_t end = methods->endType(onPath[0]);
  return end == kClosedPath || end == kSegmentPath;
}

}  // namespace

void InvalidateMovingSet() {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  MovingSet& set = sketch->movingSet;
  if (!set.stale) {
    // A set that gave no state away has nothing to take back, whatever
    // was added or removed since: no walk of the sketch after each edit.
    if (set.structureCounter == sketch->structureCounter || (set.count == 0 && set.coversStates)) {
      for (int32_t i = 0; i < set.count; ++i) set.objects[i]->motionState = kNotMoving;
    } else {
      // Objects were added or removed since: the list may name objects that
      // are gone, so the states are cleared through the sketch instead.
      for (GObj* o = sketch->firstObject; o && o != kNoLink; o = o->nextInOrder) {
        if (o->motionState != kSteppedParameter) o->motionState = kNotMoving;
      }
    }
  }
  set.count = 0;
  set.functionDefinitions = 0;
  set.stale = 1;
  set.coversStates = 0;
}

void EnsureMovingSet() {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  if (sketch->movingSet.stale || sketch->movingSet.structureCounter != sketch->structureCounter) {
    BuildMovingSet(false);
  }
}

namespace {

BuildMode g_buildMode = BuildMode::kAuto;

// The states one object takes as the build reaches it, its parents' states
// being final; true when it belongs to the set.
bool TakeState(GObj* o, const GObj* singleMovedPoint) {
  size_t count = 0;
  GObj* const* parents = ParentsOf(o, &count);
  bool allParentsMove = true;
  bool movingParent = false;
  for (size_t n = 0; n < count; ++n) {
    const int32_t state = parents[n]->motionState;
    if (state == kNotMoving || state == kMovedBox) {
      allParentsMove = false;
      if (movingParent) break;
    } else if (ParentRole(o, n) != 7) {
      movingParent = true;
      if (!allParentsMove) break;
    }
  }
  const int32_t state = o->motionState;
  if (!movingParent) {
    return state == kMovedBox || state == kMovedDirectly || state == kValueChanged || state == kMovedAndValueChanged;
  }
  if (state == kMovedDirectly) {
    if (RowFlags(o) & constraint_flag::kFreeParameter) o->motionState = kMovedFreeParameter;
    return true;
  }
  if (state == kMovedBox) {
    o->motionState = kMovedDirectly;
    return true;
  }
  if (LocusUnchanged(o, parents, count, singleMovedPoint)) return false;
  const uint32_t flags = RowFlags(o);
  if (flags & constraint_flag::kFunctionDefinition) {
    o->motionState = kMovingFunctionDefinition;
  } else if (allParentsMove && !(flags & constraint_flag::kFreeParameter)) {
    o->motionState = kMovingDriven;
  } else {
    o->motionState = kMovingDependent;
  }
  return true;
}

// The objects moved directly and everything linked that depends on them, in
// construction order: what the build must visit, since every other object
// has no moving state and no moving parent. False when the walk over the
// whole order is the better way (a large share of the sketch moves) or the
// only one (memory is short).
bool CollectMembers(Sketch* sketch, const std::vector<GObj*>& moved, std::vector<GObj*>& members) {
  EnsureObjectsNumbered(sketch);
  // Past a quarter of the sketch the walk is the better way: the collection
  // stops there rather than visiting the rest for nothing.
  const size_t limit = g_buildMode == BuildMode::kAuto && sketch->lastObject
                           ? (static_cast<size_t>(sketch->lastObject->constructionIndex) + 1) / 4
                           : SIZE_MAX;
  try {
    const int32_t stamp = NewVisitStamp(sketch);
    std::vector<GObj*> pending;
    for (GObj* o : moved) {
      if (o->visitStamp == stamp || !IsLinked(o)) continue;
      o->visitStamp = stamp;
      pending.push_back(o);
    }
    // An object that is not linked is not in the construction order, and
    // neither the walk nor this collection goes through it.
    while (!pending.empty()) {
      GObj* o = pending.back();
      pending.pop_back();
      members.push_back(o);
      if (members.size() > limit) return false;
      size_t count = 0;
      GObj* const* children = ChildrenOf(o, &count);
      for (size_t n = 0; n < count; ++n) {
        GObj* child = children[n];
        if (child->visitStamp == stamp || !IsLinked(child)) continue;
        child->visitStamp = stamp;
        pending.push_back(child);
      }
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  const auto before = [](const GObj* a, const GObj* b) { return a->constructionIndex < b->constructionIndex; };
  std::sort(members.begin(), members.end(), before);
  // Two objects with one index mean an order the numbering did not follow.
  for (size_t i = 1; i < members.size(); ++i) {
    if (members[i - 1]->constructionIndex != members[i]->constructionIndex) continue;
    NumberObjects(sketch);
    std::sort(members.begin(), members.end(), before);
    break;
  }
  return true;
}

// Gives the objects the records move directly their states (each state it
// replaces handed to note) and lists them; answers how many.
template <typename Note>
int32_t MarkMovedDirectly(const DragRecords& records, std::vector<GObj*>& moved, GObj*& firstMarked, bool& knowsMoved,
                          Note note) {
  int32_t marked = 0;
  for (const DragRecord& record : records.records) {
    if (!record.object || !DragRecordMovesObject(record)) continue;
    note(record.object);
    record.object->motionState = IsBoxObject(record.object) ? kMovedBox : kMovedDirectly;
    if (marked++ == 0) firstMarked = record.object;
    try {
      if (knowsMoved) moved.push_back(record.object);
    } catch (const std::bad_alloc&) {
      knowsMoved = false;
    }
  }
  return marked;
}

// Visits in construction order every object the build must give its state:
// the objects moved directly and what depends on them when they are known
// and few, or else the whole order. members holds what was collected. False
// when visit stopped it.
template <typename Visit>
bool VisitInOrder(Sketch* sketch, const std::vector<GObj*>& moved, bool knowsMoved, std::vector<GObj*>& members,
                  Visit visit) {
  if (knowsMoved && g_buildMode != BuildMode::kWalk && CollectMembers(sketch, moved, members)) {
    for (GObj* o : members) {
      if (!visit(o)) return false;
    }
    return true;
  }
  members.clear();
  for (GObj* o = sketch->firstObject; o && o != kNoLink; o = o->nextInOrder) {
    if (!visit(o)) return false;
  }
  return true;
}

}  // namespace

void BuildMovingSet(bool onlyNew) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  MovingSet& set = sketch->movingSet;
  // A stale set has given its states up already.
  if (!set.stale) InvalidateMovingSet();
  set.structureCounter = sketch->structureCounter;
  set.coversStates = 0;

  // The objects moved directly.
  int32_t marked = 0;
  GObj* firstMarked = nullptr;
  std::vector<GObj*> moved;
  bool knowsMoved = true;
  InteractiveDrag& drag = TheInteractiveDrag();
  if (CurrentIsFront() && DragActiveIn(sketch) && drag.records && (!onlyNew || drag.recordsChanged)) {
    if (onlyNew) drag.recordsChanged = false;
    marked = MarkMovedDirectly(*drag.records, moved, firstMarked, knowsMoved, [](GObj*) {});
  }
  // Motions move their objects too; which ones, only their states tell.
  if (g_motionMarker) {
    const int32_t byMotions = g_motionMarker(onlyNew, marked == 0 ? &firstMarked : nullptr);
    if (byMotions > 0) knowsMoved = false;
    marked += byMotions;
  }
  set.stale = 0;
  if (marked == 0) {
    // Nothing moves: every moving state there is (none) is in the set.
    set.coversStates = 1;
    return;
  }
  const GObj* singleMovedPoint = marked == 1 && firstMarked->kind == kPointKind ? firstMarked : nullptr;

  std::vector<GObj*> members;
  const bool whole = VisitInOrder(sketch, moved, knowsMoved, members,
                                  [&](GObj* o) { return !TakeState(o, singleMovedPoint) || Append(set, o); });
  if (!whole) {
    // Without room for the whole set a tick would leave objects behind:
    // the set is given up and built again on the next tick, and no
    // object keeps a state it was given on the way.
    InvalidateMovingSet();
    for (GObj* member : members) member->motionState = kNotMoving;
    return;
  }
  set.coversStates = 1;
}

bool MarkMovingSetOf(const DragRecords& records, std::vector<GObj*>& objects, std::vector<MotionStateWas>& changed) {
  Sketch* sketch = CurrentSketch();
  objects.clear();
  changed.clear();
  if (!sketch) return false;
  try {
    const auto note = [&](GObj* o) { changed.push_back({o, o->motionState}); };
    GObj* firstMarked = nullptr;
    std::vector<GObj*> moved;
    bool knowsMoved = true;
    const int32_t marked = MarkMovedDirectly(records, moved, firstMarked, knowsMoved, note);
    if (marked == 0) return true;
    const GObj* singleMovedPoint = marked == 1 && firstMarked->kind == kPointKind ? firstMarked : nullptr;
    std::vector<GObj*> members;
    VisitInOrder(sketch, moved, knowsMoved, members, [&](GObj* o) {
      const int32_t was = o->motionState;
      const bool member = TakeState(o, singleMovedPoint);
      try {
        if (o->motionState != was) changed.push_back({o, was});
      } catch (const std::bad_alloc&) {
        o->motionState = was;
        throw;
      }
      if (member) objects.push_back(o);
      return true;
    });
    return true;
  } catch (const std::bad_alloc&) {
    // Put back in the order given, so that each object ends with the state
    // it had first.
    for (auto it = changed.rbegin(); it != changed.rend(); ++it) it->object->motionState = it->state;
    changed.clear();
    objects.clear();
    return false;
  }
}

void RecomputeMovingSet() {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  const MovingSet& set = sketch->movingSet;
  Rect16 total = kEmptyRect16;
  // Without function definitions the whole set is one recompute pass and
  // the members' states need not be looked at.
  if (set.functionDefinitions == 0) {
    RecomputeObjectsInOrder(set.objects, static_cast<size_t>(set.count), total);
    if (!RectIsEmpty(total)) InvalidateSketchRect(&total);
    return;
  }
  // Runs of ordinary members go through the recompute pass at once; a
  // function definition adds its areas only when its defined state changes.
  int32_t runStart = 0;
  for (int32_t i = 0; i <= set.count; ++i) {
    if (i < set.count && set.objects[i]->motionState != kMovingFunctionDefinition) continue;
    RecomputeObjectsInOrder(set.objects + runStart, static_cast<size_t>(i - runStart), total);
    runStart = i + 1;
    if (i == set.count) break;
    GObj* o = set.objects[i];
    const int16_t wasDefined = o->defined;
    Rect16 own = kEmptyRect16;
    UnionObjectBounds(o, own);
    RecomputeObject(o, &own, true);
    if ((o->defined != 0) != (wasDefined != 0)) RectUnion(total, own);
  }
  if (!RectIsEmpty(total)) InvalidateSketchRect(&total);
}

GObj* const* MovingSetObjects(size_t* count) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) {
    if (count) *count = 0;
    return nullptr;
  }
  if (count) *count = static_cast<size_t>(sketch->movingSet.count);
  return sketch->movingSet.objects;
}

void SetMotionObjectMarker(MotionObjectMarker marker) { g_motionMarker = marker; }

void SetMovingSetBuildMode(BuildMode mode) { g_buildMode = mode; }

void InstallMovingSetRoutines() {
  MovingSetRoutines routines;
  routines.buildForNew = [] { BuildMovingSet(true); };
  routines.invalidate = &InvalidateMovingSet;
  routines.members = [](size_t* count) -> GObj* const* {
    Sketch* sketch = CurrentSketch();
    if (!sketch || sketch->movingSet.stale || !sketch->movingSet.coversStates) return nullptr;
    *count = static_cast<size_t>(sketch->movingSet.count);
    return sketch->movingSet.objects;
  };
  SetMovingSetRoutines(routines);
}

}  // namespace vgp
