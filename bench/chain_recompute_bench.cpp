// Moving the free point at the root of a chain of dependent objects and
// recomputing everything built on it, reported per dependent object. Each
// link averages its predecessor with a fixed anchor point, through a point
// kind made for the benchmark and registered through the kind table.

#include <benchmark/benchmark.h>

#include "VGPCore/construction/construction_order.h"
#include "VGPCore/construction/kind_defaults.h"
#include "VGPCore/construction/kind_table.h"
#include "VGPCore/construction/object_creation.h"
#include "VGPCore/construction/recompute.h"
#include "VGPCore/construction/sketch.h"

namespace vgp {
namespace {

struct BenchPoint {
  GObj header;
  double x;
  double y;
};

BenchPoint* Of(GObj* o) { return reinterpret_cast<BenchPoint*>(o); }

void Average(GObj* object, GObj* const* parents, size_t count) {
  double x = 0;
  double y = 0;
  for (size_t i = 0; i < count; ++i) {
    x += Of(parents[i])->x;
    y += Of(parents[i])->y;
  }
  Of(object)->x = x / static_cast<double>(count);
  Of(object)->y = y / static_cast<double>(count);
  Point_UpdateScreenBounds(object, PointD{Of(object)->x, Of(object)->y});
}

struct Chain {
  Sketch* sketch = nullptr;
  GObj* root = nullptr;

  explicit Chain(int64_t length) {
    ResetKindTable();
    KindOperations ops;
    ops.instanceSize = sizeof(BenchPoint);
    RegisterKindOperations(KindId{1}, ops);
    RegisterSolver(SolverId::Point_SolveMidpoint, &Average);
    sketch = Sketch_Create(nullptr);
    SetCurrentSketch(sketch);
    uint16_t flags = 0;
    GObj* anchor = CreateConstrainedObject(0, ConstraintRow{0}, 0, nullptr, 0, true, false, &flags);
    root = CreateConstrainedObject(0, ConstraintRow{0}, 0, nullptr, 0, true, false, &flags);
    anchor->defined = 1;
    root->defined = 1;
    GObj* previous = root;
    for (int64_t i = 0; i < length; ++i) {
      ListHandle parents = 0;
      PointerList_Append(&parents, previous);
      PointerList_Append(&parents, anchor);
      // No reuse: every link is a different construction anyway.
      GObj prototype{};
      prototype.constraint = 1;
      prototype.layerOrder = kLayerOrderUnset;
      prototype.opacity = 1.0f;
      GObj* link = CreateObject(prototype, nullptr, parents, 0, nullptr, true, false, &flags, false);
      RecomputeObject(link, nullptr, false);
      previous = link;
    }
  }
  ~Chain() {
    Sketch_Destroy(sketch);
    SetCurrentSketch(nullptr);
    ResetKindTable();
  }
};

void BM_MoveRootOfChain(benchmark::State& state) {
  const int64_t length = state.range(0);
  Chain chain(length);
  double x = 0;
  for (auto _ : state) {
    x += 1.0;
    Of(chain.root)->x = x;
    benchmark::DoNotOptimize(RecomputeDependents(chain.root));
  }
  // Items are dependent objects: the time per item is the cost per dependent.
  state.SetItemsProcessed(state.iterations() * length);
  state.counters["ns_per_dependent"] = benchmark::Counter(static_cast<double>(state.iterations() * length),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MoveRootOfChain)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Only finding the dependents, without recomputing them: what one walk over
// the construction order costs, the part of the above that memory decides
// once the chain no longer fits in the caches.
void BM_CollectDependentsOfChain(benchmark::State& state) {
  const int64_t length = state.range(0);
  Chain chain(length);
  for (auto _ : state) {
    GObj* head = chain.root;
    benchmark::DoNotOptimize(CollectDependents(&head, true));
  }
  state.SetItemsProcessed(state.iterations() * length);
  state.counters["ns_per_dependent"] = benchmark::Counter(static_cast<double>(state.iterations() * length),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CollectDependentsOfChain)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp
