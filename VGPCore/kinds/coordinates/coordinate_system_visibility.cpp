// Showing and hiding a coordinate system with its axes, origin and unit points.

#include "VGPCore/kinds/coordinates/coordinate_system_visibility.h"

#include <vector>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/coordinates/coordinate_system_creation.h"

namespace vgp {

namespace {

// Shows or hides a coordinate system as one undo step. SetCoordinateSystemShown walks from the
// system to its axes and on to their parents, and collects in a Chain those whose visibility has
// to change. The chain is linked through the objects' own workLink and goes to
// RecordObjectChainUndo as a whole. The selection is saved before the chained objects are taken
// out of it and rebuilt afterwards from what is still shown.
constexpr int32_t kAxisByLengthRow = 67;

GObj* ParentAt(const GObj* object, size_t index) {
  return PointerList_Count(object->parents) > index ? static_cast<GObj*>(PointerList_At(object->parents, index))
                                                    : nullptr;
}

bool IsUnitPoint(const GObj* o) {
  // The range test relies on the unit point rows being numbered consecutively.
  return GenusIsA(GenusRow{o->genus}, GenusRow{kUnitPointGenus}) ||
         (o->constraint >= kUnitPointXRow && o->constraint <= kUnitPointAxisFreeRow);
}

// A user's hidden object is shown again; objects hidden by construction (a
// tied unit point) stay as they are.
bool Differs(const GObj* o, bool show) {
  return show ? o->visibility == kObjectHiddenByUser : o->visibility == kObjectShown;
}

struct Chain {
  GObj* head = nullptr;
  GObj* tail = nullptr;
  void Add(GObj* o) {
    // Both axes usually stand on the same origin, so it is offered twice. A second link would
    // overwrite its workLink and cut or loop the chain.
    for (GObj* c = head; c; c = c->workLink) {
      if (c == o) return;
    }
    o->workLink = nullptr;
    if (tail) {
      tail->workLink = o;
    } else {
      head = o;
    }
    tail = o;
  }
};

}  // namespace

bool IsCoordinateSystemShown(const GObj* system) {
  if (!system) return false;
  if (system->visibility == kObjectShown) return true;
  // A system whose grid alone is hidden still counts as shown while both axes are visible.
  const GObj* x = ParentAt(system, 0);
  const GObj* y = ParentAt(system, 1);
  return x && y && x->visibility == kObjectShown && y->visibility == kObjectShown;
}

bool OnlyUnitPointsDepend(const GObj* point) {
  size_t count = 0;
  GObj* const* children = ChildrenOf(point, &count);
  for (size_t i = 0; i < count; ++i) {
    const GObj* child = children[i];
    if (AxisOf(child) || IsUnitPoint(child)) continue;
    // One visible dependent, such as a circle drawn about the origin, is enough to keep the point
    // on screen; hidden ones do not count.
    if (child->visibility == kObjectShown) return false;
  }
  return true;
}

int32_t SetCoordinateSystemShown(GObj* system, bool show) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || !CoordinateSystemOf(system)) return 0;
  Chain chain;
  auto consider = [&](GObj* o, bool supporting) {
    if (!o || !Differs(o, show)) return;
    // The dependency check matters only when hiding; showing brings a supporting point back
    // whatever hangs on it.
    if (supporting && !show && !OnlyUnitPointsDepend(o)) return;
    chain.Add(o);
  };
  consider(system, false);
  for (size_t i = 0; i < 2; ++i) {
    GObj* axis = ParentAt(system, i);
    if (!AxisOf(axis)) continue;
    // An axis on a circle is passed over here, so the circle stays as it is.
    if (axis->constraint == kAxisByUnitPointRow || axis->constraint == kAxisByLengthRow) {
      consider(ParentAt(axis, 0), true);
    }
  }
  for (size_t i = 0; i < 2; ++i) consider(ParentAt(system, i), false);
  for (size_t i = 0; i < 2; ++i) {
    GObj* axis = ParentAt(system, i);
    // For an axis scaled by a length the second parent is that length, not a unit point, so it is
    // left alone.
    if (axis && axis->constraint == kAxisByUnitPointRow) consider(ParentAt(axis, 1), true);
  }
  if (!chain.head) return 0;

  std::vector<GObj*> before;
  // The list is copied first because removing objects below changes the links it is read from.
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) before.push_back(o);
  for (GObj* o = chain.head; o; o = o->workLink) Selection_RemoveObject(o);
  const uint8_t type = show ? kUndoShown : kUndoHidden;
  const int32_t result =
      RecordObjectChainUndo(UndoDescription{type, static_cast<int16_t>(kCoordinateSystemDisplayCode), false, nullptr},
                            type, chain.head, true);
  // The selection as it was, oldest first, without what is hidden now.
  Selection_Clear();
  for (auto it = before.rbegin(); it != before.rend(); ++it) {
    if ((*it)->visibility == kObjectShown) Selection_Add(*it);
  }
  return result;
}

}  // namespace vgp
