// Moving objects behind their parents and renumbering the construction order after merges and splits.

#include "VGPCore/construction/graph/construction_order_moves.h"

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

namespace {

// Keeps the construction order in line with the parent links while objects move, and answers
// questions of ancestry. MoveBehindLatestParent picks the linked parent with the highest
// constructionIndex and leaves the move to MoveObjectAfter, whose renumbering lets the recursion
// in ReorderChildrenAfter compare current numbers. IsAncestor climbs the parent links depth first
// instead, stamping each parent it visits so that a shared ancestor is climbed only once.
bool AncestorWalk(GObj* object, const GObj* other, int32_t stamp) {
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  for (size_t i = 0; i < count; ++i) {
    GObj* parent = parents[i];
    if (parent == other) return true;
    if (parent->visitStamp == stamp) continue;
    parent->visitStamp = stamp;
    if (AncestorWalk(parent, other, stamp)) return true;
  }
  return false;
}

}  // namespace

void MoveObjectAfter(GObj* object, GObj* other) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || object == other || !IsLinked(object) || !IsLinked(other)) return;
  UnlinkFromOrder(sketch, object);
  LinkIntoOrderAfter(sketch, object, other);
  // The whole order is numbered again: the moves that follow compare indexes,
  // and numbers left over from an older order must not mislead them.
  NumberObjects(sketch);
  ++sketch->structureCounter;
}

bool MoveBehindLatestParent(GObj* object) {
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  GObj* latest = nullptr;
  for (size_t i = 0; i < count; ++i) {
    // An unlinked parent has no place in the order, so its index must not take part in the
    // comparison.
    if (!IsLinked(parents[i])) continue;
    if (!latest || parents[i]->constructionIndex > latest->constructionIndex) latest = parents[i];
  }
  // With parents at 1 and 5, an object at 3 moves behind the one at 5; with parents at 1 and 2 it
  // stays.
  if (!latest || latest->constructionIndex < object->constructionIndex) return false;
  MoveObjectAfter(object, latest);
  return true;
}

void ReorderChildrenAfter(GObj* object) {
  for (size_t i = 0; i < PointerList_Count(object->children); ++i) {
    auto* child = static_cast<GObj*>(PointerList_At(object->children, i));
    // The recursion stops at a child that stayed put, since its place relative to its own children
    // has not changed.
    if (IsLinked(child) && MoveBehindLatestParent(child)) ReorderChildrenAfter(child);
  }
}

void RenumberConstructionOrder() {
  if (Sketch* sketch = CurrentSketch()) NumberObjects(sketch);
}

bool IsAncestor(GObj* object, const GObj* other) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || !object || !other) return false;
  return AncestorWalk(object, other, NewVisitStamp(sketch));
}

}  // namespace vgp
