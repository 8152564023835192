#pragma once
// What the benchmarks over long constructions share: a link made without
// looking for an equal object (every link of a chain is a new construction),
// a free point of the built-in point kind, and the cost per item reported.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "VGPCore/construction/gobj.h"
#include "VGPCore/construction/object_creation.h"
#include "VGPCore/construction/pointer_list_arena.h"
#include "VGPCore/construction/recompute.h"
#include "VGPCore/kinds/point_object.h"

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

// Items per iteration, and the time per item under the given name.
inline void ReportPerItem(benchmark::State& state, int64_t items, const char* name) {
  state.SetItemsProcessed(state.iterations() * items);
  state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations() * items),
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace vgp::bench
