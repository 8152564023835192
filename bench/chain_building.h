#pragma once
// What the benchmarks over long constructions share: a link made without
// looking for an equal object (every link of a chain is a new construction),
// a free point of the built-in point kind, and the cost per item reported.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/records/parameter_block_codes.h"

namespace vgp::bench {

// The object of the row over the parents (and the parameter block, owned by
// the object then), recomputed once.
inline GObj* AppendLink(int32_t row, std::initializer_list<GObj*> parents, ListHandle block = 0) {
  ListHandle list = 0;
  for (GObj* parent : parents) PointerList_Append(&list, parent);
  GObj prototype{};
  prototype.constraint = row;
  prototype.layerOrder = kLayerOrderUnset;
  prototype.opacity = 1.0f;
  uint16_t flags = 0;
  GObj* link = CreateObject(prototype, nullptr, list, block, nullptr, true, false, &flags, false);
  RecomputeObject(link, nullptr, false);
  return link;
}

// A free point where it is placed; the built-in point kind must be registered.
inline GObj* PlacedFreePoint(double x, double y) {
  uint16_t flags = 0;
  GObj* point = CreateConstrainedObject(0, ConstraintRow{0}, 0, nullptr, 0, true, false, &flags);
  Point_SetPosition(point, x, y, 1, nullptr, false);
  return point;
}

// A current sketch with every built-in kind registered; both go at the end.
class BuiltInKindsSketch {
 public:
  BuiltInKindsSketch() {
    ResetKindTable();
    ResetPathGeometryReaders();
    RegisterBuiltInKinds();
    sketch_ = Sketch_Create(nullptr);
    SetCurrentSketch(sketch_);
  }
  ~BuiltInKindsSketch() {
    Sketch_Destroy(sketch_);
    SetCurrentSketch(nullptr);
    ResetPathGeometryReaders();
    RemoveParameterBlockCodeTables();
    ResetKindTable();
  }
  BuiltInKindsSketch(const BuiltInKindsSketch&) = delete;
  BuiltInKindsSketch& operator=(const BuiltInKindsSketch&) = delete;

 private:
  Sketch* sketch_ = nullptr;
};

void ReportPerItem(benchmark::State& state, int64_t items, const char* name);

// Moves the root of a chain to and fro by one pixel from where it is placed
// and recomputes everything built on it; the chain must end defined, before
// and after.
inline void DragRootToAndFro(benchmark::State& state, GObj* root, const GObj* last, PointD at, int64_t items,
                             const char* name) {
  if (!last || !last->defined) {
    state.SkipWithError("the chain did not build");
    return;
  }
  double x = 0;
  for (auto _ : state) {
    x = 1.0 - x;
    Point_SetPosition(root, at.x + x, at.y, 1, nullptr, false);
    benchmark::DoNotOptimize(RecomputeDependents(root));
  }
  if (!last->defined) state.SkipWithError("the chain lost its value");
  ReportPerItem(state, items, name);
}

// Items per iteration, and the time per item under the given name.
inline void ReportPerItem(benchmark::State& state, int64_t items, const char* name) {
  state.SetItemsProcessed(state.iterations() * items);
  state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations() * items),
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace vgp::bench
