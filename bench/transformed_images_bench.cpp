// Dragging a vertex of a hexagon that carries a chain of rotated images, each
// the image of the one before (a rosette): every image recomputes its
// parameters from its block and maps all six vertices. Then a chain of
// rotated points on the real kinds, where the per-image cost of computing the
// parameters is most of the work. Reported per image.

#include <benchmark/benchmark.h>

#include "chain_building.h"

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/kind_registration.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/transforms/transform_solver.h"

namespace vgp {
namespace {

struct BenchPoint {
  GObj header;
  double x;
  double y;
};

constexpr int32_t kRotateByBlockLayout = 15;

// A fixed turn, sine 0.3.
TransformBlock Turn() {
  TransformBlock turn;
  turn.angle.sin = 0.3;
  turn.angle.cos = 0.9539392014169456;
  return turn;
}

// The source turned about the centre by the block's angle.
GObj* RotatedImage(GObj* source, GObj* centre, const TransformBlock& turn) {
  ListHandle block = 0;
  TransformBlock_MakeList(kRotateByBlockLayout, turn, &block);
  return bench::AppendLink(kFixedRotationRow, {source, centre}, block);
}

struct Rosette {
  Sketch* sketch = nullptr;
  GObj* vertex = nullptr;

  static GObj* FreePoint(double x, double y) {
    uint16_t flags = 0;
    GObj* p = CreateConstrainedObject(0, ConstraintRow{0}, 0, nullptr, 0, true, false, &flags);
    reinterpret_cast<BenchPoint*>(p)->x = x;
    reinterpret_cast<BenchPoint*>(p)->y = y;
    p->defined = 1;
    return p;
  }

  explicit Rosette(int64_t images) {
    ResetKindTable();
    KindOperations point;
    point.instanceSize = sizeof(BenchPoint);
    RegisterKindOperations(KindId{1}, point);
    RegisterPolygonKind();
    RegisterTransformSolvers();
    sketch = Sketch_Create(nullptr);
    SetCurrentSketch(sketch);
    ListHandle parents = 0;
    for (int i = 0; i < 6; ++i) {
      GObj* p = FreePoint(100 + 20 * i, 100 + (i % 2) * 30);
      if (i == 0) vertex = p;
      PointerList_Append(&parents, p);
    }
    uint16_t flags = 0;
    GObj* previous = CreateConstrainedObject(0, ConstraintRow{kPolygonRow}, parents, nullptr, 0, true, false, &flags);
    RecomputeObject(previous, nullptr, false);
    GObj* centre = FreePoint(0, 0);
    const TransformBlock turn = Turn();
    for (int64_t i = 0; i < images; ++i) previous = RotatedImage(previous, centre, turn);
  }
  ~Rosette() {
    Sketch_Destroy(sketch);
    SetCurrentSketch(nullptr);
    ResetKindTable();
  }
};

void BM_DragVertexOfRotatedImages(benchmark::State& state) {
  const int64_t images = state.range(0);
  Rosette rosette(images);
  double x = 0;
  for (auto _ : state) {
    x += 0.5;
    reinterpret_cast<BenchPoint*>(rosette.vertex)->x = 100 + x;
    benchmark::DoNotOptimize(RecomputeDependents(rosette.vertex));
  }
  bench::ReportPerItem(state, images, "ns_per_image");
}
BENCHMARK(BM_DragVertexOfRotatedImages)->Arg(10)->Arg(100)->Arg(1000);

// Each point the image of the one before, turned about one fixed centre by
// the angle its block stores.
struct RotatedPointChain {
  bench::BuiltInKindsSketch kinds;
  GObj* root = nullptr;
  GObj* last = nullptr;

  explicit RotatedPointChain(int64_t images) {
    root = bench::PlacedFreePoint(100, 50);
    GObj* centre = bench::PlacedFreePoint(0, 0);
    last = root;
    for (int64_t i = 0; i < images; ++i) last = RotatedImage(last, centre, Turn());
  }
};

void BM_DragRootOfRotatedPointChain(benchmark::State& state) {
  const int64_t images = state.range(0);
  RotatedPointChain chain(images);
  bench::DragRootToAndFro(state, chain.root, chain.last, PointD{100, 50}, images, "ns_per_image");
}
BENCHMARK(BM_DragRootOfRotatedPointChain)->Arg(100)->Arg(1000)->Arg(100000);

}  // namespace
}  // namespace vgp
