// Writing the undo record of objects about to move, from their moving states.

#include "VGPCore/construction/commands/motion_undo.h"

#include <cstring>
#include <new>
#include <unordered_set>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/moved_objects_undo.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

namespace {

MovingSetRoutines g_movingSet;

bool MovesDirectly(const GObj* object) {
  switch (object->motionState) {
    case kMovedBox:
    case kMovedDirectly:
    case kValueChanged:
    case kMovedAndValueChanged:
      return true;
    default:
      return false;
  }
}

bool ChangesValue(const GObj* object) {
  return object->motionState == kValueChanged || object->motionState == kMovedAndValueChanged;
}

void InvalidateMovingSet() {
  if (g_movingSet.invalidate) g_movingSet.invalidate();
}

bool RecordedState(const GObj* object) { return MovesDirectly(object) || object->motionState == kMovedFreeParameter; }

// The objects whose states the record keeps, found in one pass over the
// moving-object set when it carries every moving state, or else over the
// whole construction order: in a long chain that moves, nearly all members
// are recomputed only, and each pass over them all would bring every header
// in again. Without memory for the list, every pass reads them all.
class StateHolders {
 public:
  StateHolders(Sketch* sketch, GObj* chain) : sketch_(sketch) {
    if (g_movingSet.members) members_ = g_movingSet.members(&count_);
    try {
      WalkAll([this](GObj* o) {
        if (RecordedState(o)) recorded_.push_back(o);
      });
      if (members_) AddChainOutsideSet(chain);
    } catch (const std::bad_alloc&) {
      recorded_.clear();
      walkAll_ = true;
      // Only the whole order is sure to hold every object with a state.
      members_ = nullptr;
    }
  }
  template <typename Visit>
  void ForEach(Visit visit) const {
    if (walkAll_) {
      WalkAll(visit);
      return;
    }
    for (GObj* o : recorded_) visit(o);
  }

 private:
  // The set lists what a drag or a motion moves. A caller that gives its
  // objects a state itself (parameters stepped by a key) passes them in the
  // chain; a set left over from a drag does not know them.
  void AddChainOutsideSet(GObj* chain) {
    std::unordered_set<const GObj*> listed;
    for (GObj* o = chain; o; o = o->workLink) {
      if (!RecordedState(o)) continue;
      if (listed.empty()) listed.insert(recorded_.begin(), recorded_.end());
      if (listed.insert(o).second) recorded_.push_back(o);
    }
  }

  template <typename Visit>
  void WalkAll(Visit visit) const {
    if (members_) {
      for (size_t i = 0; i < count_; ++i) visit(members_[i]);
    } else {
      for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) visit(o);
    }
  }

  Sketch* sketch_;
  GObj* const* members_ = nullptr;
  size_t count_ = 0;
  std::vector<GObj*> recorded_;
  bool walkAll_ = false;
};

// What the record holds, counted in the pass before it is written.
struct MotionUndoSize {
  size_t moved = 0;
  size_t geometryBytes = 0;
  size_t riders = 0;
  size_t riderBytes = 0;
  size_t valueObjects = 0;
  size_t values = 0;
  size_t selected = 0;

  size_t Sections() const { return 2 + riders + (valueObjects ? 1 : 0) + (selected ? 1 : 0); }
  size_t DataBytes() const {
    return UndoPadded(UndoObjectBytes(moved)) + UndoPadded(geometryBytes) + riderBytes +
           (valueObjects ? UndoPadded(MovedParameterValuesBytes(values)) : 0) +
           (selected ? UndoPadded(UndoObjectBytes(selected)) : 0);
  }
};

MotionUndoSize Measure(const StateHolders& holders, GObj* chain) {
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  MotionUndoSize size;
  holders.ForEach([&](GObj* o) {
    if (MovesDirectly(o)) {
      ++size.moved;
      size.geometryBytes += MovedGeometryEntryBytes(o);
    }
    if (o->motionState == kMovedFreeParameter) {
      ++size.riders;
      size.riderBytes += UndoPadded(MovedParameterBlockBytes(o));
    }
    if (ChangesValue(o)) {
      ++size.valueObjects;
      double value = 0;
      if (kinds.ParameterValue(o, value)) ++size.values;
    }
  });
  for (GObj* o = chain; o; o = o->workLink) {
    if (IsDefinedAndShown(o)) ++size.selected;
  }
  return size;
}

void WriteSections(const StateHolders& holders, GObj* chain, const MotionUndoSize& size, UndoCursor& cursor) {
  WriteSectionHeader(UndoObjectBytes(size.moved), cursor, kUndoMovedAlso);
  holders.ForEach([&](GObj* o) {
    if (!MovesDirectly(o)) return;
    std::memcpy(cursor.at, &o, sizeof(o));
    cursor.at += sizeof(o);
  });
  cursor.at += UndoPadded(UndoObjectBytes(size.moved)) - UndoObjectBytes(size.moved);

  WriteSectionHeader(size.geometryBytes, cursor, kUndoMovedGeometry);
  holders.ForEach([&](GObj* o) {
    if (MovesDirectly(o)) WriteMovedGeometryEntry(o, cursor);
  });

  holders.ForEach([&](GObj* o) {
    if (o->motionState == kMovedFreeParameter) AppendMovedParameterBlockSection(o, cursor);
  });

  if (size.valueObjects) {
    ObjectKindServices& kinds = ObjectKindServicesInUse();
    uint8_t* start = cursor.at;
    WriteSectionHeader(MovedParameterValuesBytes(size.values), cursor, kUndoMovedParameterValues);
    holders.ForEach([&](GObj* o) {
      MovedParameterValue entry{o, 0.0};
      if (!ChangesValue(o) || !kinds.ParameterValue(o, entry.value)) return;
      std::memcpy(cursor.at, &entry, sizeof(entry));
      cursor.at += sizeof(entry);
    });
    const MovedParameterValue end{nullptr, 0.0};
    std::memcpy(cursor.at, &end, sizeof(end));
    cursor.at = start + kUndoSectionHeaderBytes + UndoPadded(MovedParameterValuesBytes(size.values));
  }

  if (size.selected) {
    WriteSectionHeader(UndoObjectBytes(size.selected), cursor, kUndoSelectAfter);
    for (GObj* o = chain; o; o = o->workLink) {
      if (!IsDefinedAndShown(o)) continue;
      std::memcpy(cursor.at, &o, sizeof(o));
      cursor.at += sizeof(o);
    }
    cursor.at += UndoPadded(UndoObjectBytes(size.selected)) - UndoObjectBytes(size.selected);
  }
}

}  // namespace

void SetMovingSetRoutines(const MovingSetRoutines& routines) { g_movingSet = routines; }

int32_t RecordMotionUndo(const UndoDescription& description, GObj* chain) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return 0;
  if (g_movingSet.buildForNew) g_movingSet.buildForNew();
  StateHolders holders(sketch, chain);
  const MotionUndoSize size = Measure(holders, chain);
  UndoCursor cursor;
  UndoRecord* record = BeginUndoRecord(description, size.Sections(), size.DataBytes(), cursor);
  if (!record) {
    InvalidateMovingSet();
    return kErrOutOfMemory;
  }
  WriteSections(holders, chain, size, cursor);
  CommitUndoRecord(record, false);
  InvalidateMovingSet();
  return 0;
}

}  // namespace vgp
