// Finding and counting the merge groups of a point: the children that must keep one common point.

#include "VGPCore/construction/commands/merge_groups.h"

#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

namespace {

bool TakesParentsAsSet(const GObj* object) {
  const ConstraintRecord* row =
      object->constraint == kFreeRow ? nullptr : ConstraintRecordAt(ConstraintRow{object->constraint});
  return row && (row->flags & constraint_flag::kParentsAsSet);
}

bool InCoordinateStructure(const GObj* object) {
  return object->kind == kCoordinateSystemKind || GenusIsA(GenusRow{object->genus}, GenusRow{kAxisGenus}) ||
         GenusIsA(GenusRow{object->genus}, GenusRow{kCoordinateSystemGenus});
}

// The objects a set-like child reaches besides the point: its other parents,
// and for an axis or grid every part of its coordinate system with their
// parents.
std::vector<GObj*> Reach(GObj* child, GObj* point, int32_t stamp) {
  std::vector<GObj*> reached;
  std::vector<GObj*> structure{child};
  child->visitStamp = stamp;
  while (!structure.empty()) {
    GObj* o = structure.back();
    structure.pop_back();
    reached.push_back(o);
    const bool walkOn = InCoordinateStructure(o);
    for (ListHandle list : {o->parents, walkOn ? o->children : ListHandle{0}}) {
      size_t count = 0;
      auto* const* items = reinterpret_cast<GObj* const*>(PointerList_Items(list, &count));
      for (size_t i = 0; i < count; ++i) {
        GObj* next = items[i];
        if (next == point || next->visitStamp == stamp) continue;
        next->visitStamp = stamp;
        if (InCoordinateStructure(next)) {
          structure.push_back(next);
        } else {
          reached.push_back(next);
        }
      }
    }
  }
  return reached;
}

int32_t Find(std::vector<int32_t>& parent, int32_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

}  // namespace

MergeGroups FindMergeGroups(GObj* point) {
  MergeGroups groups;
  Sketch* sketch = CurrentSketch();
  size_t count = 0;
  GObj* const* children = ChildrenOf(point, &count);
  // A point with many children (the hub of a star) is asked on every change
  // of the command states: no search over the children for each child.
  std::unordered_set<const GObj*> listed;
  listed.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    if (listed.insert(children[i]).second) groups.children.push_back(children[i]);
  }
  const auto n = static_cast<int32_t>(groups.children.size());
  std::vector<int32_t> parent(static_cast<size_t>(n));
  std::iota(parent.begin(), parent.end(), 0);
  if (sketch) {
    // Which set-like child reached each object first.
    std::unordered_map<const GObj*, int32_t> owner;
    for (int32_t i = 0; i < n; ++i) {
      GObj* child = groups.children[static_cast<size_t>(i)];
      if (!TakesParentsAsSet(child)) continue;
      for (GObj* o : Reach(child, point, NewVisitStamp(sketch))) {
        const auto [it, first] = owner.try_emplace(o, i);
        if (!first) parent[static_cast<size_t>(Find(parent, i))] = Find(parent, it->second);
      }
    }
  }
  std::vector<int32_t> number(static_cast<size_t>(n), -1);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t root = Find(parent, i);
    if (number[static_cast<size_t>(root)] < 0) number[static_cast<size_t>(root)] = groups.count++;
    groups.group.push_back(number[static_cast<size_t>(root)]);
  }
  return groups;
}

int32_t CountMergeGroups(GObj* point) { return FindMergeGroups(point).count; }

}  // namespace vgp
