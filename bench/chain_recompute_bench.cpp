// Moving the free point at the root of a chain of dependent objects and
// recomputing everything built on it, reported per dependent object. In the
// first case each link averages its predecessor with a fixed anchor point,
// through a point kind made for the benchmark; in the second the links are
// the real point kind's midpoints of segments from the predecessor to a free
// point of the link's own, so that every link is two dependent objects.

#include <benchmark/benchmark.h>

#include <cmath>

#include "chain_building.h"

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/points/point_rows.h"
#include "VGPCore/kinds/records/parameter_block_codes.h"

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
    for (int64_t i = 0; i < length; ++i) previous = bench::AppendLink(1, {previous, anchor});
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
  bench::ReportPerItem(state, length, "ns_per_dependent");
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
  bench::ReportPerItem(state, length, "ns_per_dependent");
}
BENCHMARK(BM_CollectDependentsOfChain)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

struct MidpointChain {
  bench::BuiltInKindsSketch kinds;
  GObj* root = nullptr;
  GObj* last = nullptr;

  explicit MidpointChain(int64_t links) {
    root = bench::PlacedFreePoint(0, 0);
    last = root;
    // Midpoints towards one fixed point would close in on it until a segment
    // collapses; the free points of the links lie round a circle instead, so
    // that every link stays defined.
    for (int64_t i = 0; i < links; ++i) {
      const double angle = 0.7 * static_cast<double>(i);
      GObj* far = bench::PlacedFreePoint(1000 * std::cos(angle), 1000 * std::sin(angle));
      last = bench::AppendLink(kMidpointRow, {bench::AppendLink(2, {last, far})});
    }
  }
};

// The root moves to and fro near the centre, never onto a link's point.
void BM_MoveRootOfMidpointChain(benchmark::State& state) {
  const int64_t links = state.range(0);
  MidpointChain chain(links);
  bench::DragRootToAndFro(state, chain.root, chain.last, PointD{0, 0}, 2 * links, "ns_per_dependent");
}
BENCHMARK(BM_MoveRootOfMidpointChain)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp
