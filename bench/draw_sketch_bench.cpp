// A view's paint walks every drawing layer of the sketch, and a drag repaints
// many times a second, so the walk itself must cost little next to the
// drawing. The port here draws nothing: what is measured is the pass over the
// categories, the region and highlight decisions and the slot calls, per
// object of the sketch. Points, lines, circles, polygons and texts go into
// their own layers as in a real sketch; every tenth object is selected.

#include <benchmark/benchmark.h>

#include <vector>

#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "platform/drawing/render_context.h"

#include "fixed_metrics_port.h"

namespace vgp {
namespace {

using FixedMetricsPort = vgp::bench::FixedMetricsPort;

// One primitive per object, as a point or a segment would draw.
void DrawOne(GObj* object, GraphicsPort* port) {
  const Rect16& b = object->bounds;
  port->PortDrawLine({static_cast<float>(b.left), static_cast<float>(b.top)},
                     {static_cast<float>(b.right), static_cast<float>(b.bottom)});
}

struct BenchSketch {
  Sketch* sketch = nullptr;

  explicit BenchSketch(int count) {
    ResetKindTable();
    KindOperations ops;
    ops.draw = &DrawOne;
    ops.drawSelected = &DrawOne;
    ops.drawScaled = &DrawOne;
    const int32_t kinds[] = {1, 1, 1, 2, 3, 4, 0, 1, 2, 5};
    for (int32_t kind : kinds) RegisterKindOperations(KindId{kind}, ops);
    sketch = Sketch_Create(nullptr);
    SetCurrentSketch(sketch);
    sketch->visibleRect = {0, 0, 1600, 1000};
    for (int i = 0; i < count; ++i) {
      GObj prototype{};
      GObj* object = CreateObjectRecord(kinds[i % 10], prototype);
      if (!object) break;
      const auto x = static_cast<int16_t>((i * 37) % 1600);
      const auto y = static_cast<int16_t>((i * 53) % 1000);
      object->bounds = {x, y, static_cast<int16_t>(x + 20), static_cast<int16_t>(y + 20)};
      object->extent = {0, y, 1600, static_cast<int16_t>(y + 1)};
      object->defined = 1;
      LinkObjectIntoSketch(object, kNoLink);
      if (i % 10 == 3) Selection_Add(object);
    }
  }
  ~BenchSketch() {
    Sketch_Destroy(sketch);
    SetCurrentSketch(nullptr);
    ResetKindTable();
  }
  BenchSketch(const BenchSketch&) = delete;
  BenchSketch& operator=(const BenchSketch&) = delete;
};

// The whole view repainted.
void BM_DrawSketchWholeView(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BenchSketch bench(count);
  FixedMetricsPort port;
  RenderContext context(&port);
  for (auto _ : state) {
    DrawSketch(context, bench.sketch->visibleRect, kDrawPassScreen, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DrawSketchWholeView)->Arg(1000)->Arg(20000)->Arg(100000);

// A 100 x 100 dirty rectangle, as a dragged point and its segments leave.
void BM_DrawSketchSmallRegion(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BenchSketch bench(count);
  FixedMetricsPort port;
  RenderContext context(&port);
  const Rect16 region{400, 300, 500, 400};
  for (auto _ : state) {
    DrawSketch(context, region, kDrawPassScreen, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DrawSketchSmallRegion)->Arg(1000)->Arg(20000)->Arg(100000);

// The same area found by walking every category list, as without the index.
void BM_DrawSketchSmallRegionWalkingEveryObject(benchmark::State& state) {
  SetSpatialIndexInUse(false);
  BM_DrawSketchSmallRegion(state);
  SetSpatialIndexInUse(true);
}
BENCHMARK(BM_DrawSketchSmallRegionWalkingEveryObject)->Arg(100000);

}  // namespace
}  // namespace vgp
