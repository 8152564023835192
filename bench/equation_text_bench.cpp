// A drag that 1,000 equation texts follow: each line through the dragged point
// shows its equation in a coordinate system, and every step rewrites the
// numbers of each caption (switching no form) and lays it out again.

#include <benchmark/benchmark.h>

#include <vector>

#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/register_captions.h"
#include "chain_building.h"
#include "fixed_metrics_port.h"

namespace vgp {
namespace {

// At namespace scope because the port source below is a captureless lambda, which can only return
// the address of something that outlives the benchmark function.
bench::FixedMetricsPort g_measuring;

constexpr int32_t kLineEquationRow = 58;

// Parents are appended in the order given, and that order is what the row sees, so callers must
// keep it. The new link is recomputed at once, so an object built on it later finds its parent
// already worked out. When creation fails the result is null and nothing is recomputed.
GObj* LinkWith(int32_t row, std::initializer_list<GObj*> parents, void* data, ListHandle block = 0) {
  ListHandle list = 0;
  for (GObj* parent : parents) PointerList_Append(&list, parent);
  GObj prototype{};
  prototype.constraint = row;
  prototype.layerOrder = kLayerOrderUnset;
  prototype.opacity = 1.0f;
  uint16_t flags = 0;
  GObj* link = CreateObject(prototype, data, list, block, nullptr, true, false, &flags, false);
  if (link) RecomputeObject(link, nullptr, false);
  return link;
}

// Origin (400, 300), 50 pixels to the unit, y upwards.
GObj* SquareSystem() {
  GObj* origin = bench::PlacedFreePoint(400, 300);
  GObj* unit = bench::AppendLink(kUnitPointXRow, {origin}, MakeParameterBlockList(MakeSingleParameterBlock(50), 2));
  AxisParameters horizontal{1, 0};
  AxisParameters vertical{0, 0};
  GObj* xAxis = LinkWith(kAxisByUnitPointRow, {origin, unit}, &horizontal);
  // The second axis gets its own unit point, tied to the first, so the one parameter of 50 above
  // sets the scale of both axes.
  GObj* yAxis = LinkWith(kAxisByUnitPointRow, {origin, bench::AppendLink(kUnitPointTiedRow, {unit})}, &vertical);
  CoordinateSystemParameters square{kGridSquare, kGridLines};
  return LinkWith(kCoordinateSystemRow, {xAxis, yAxis}, &square);
}

void BM_DragWithEquationTexts(benchmark::State& state) {
  const int64_t count = state.range(0);
  bench::BuiltInKindsSketch sketch;
  SetMeasuringPortSource({[] { return static_cast<GraphicsPort*>(&g_measuring); }, nullptr});
  RegisterObjectCaptions();
  GObj* system = SquareSystem();
  GObj* root = bench::PlacedFreePoint(410, 290);
  GObj* last = nullptr;
  for (int64_t i = 0; i < count; ++i) {
    // Ends fill rows of 300: i = 299 lands at (799, 100) and i = 300 at (500, 101). No two ends
    // coincide for the count used, and all start at least 90 pixels to the right of the root at x
    // = 410, so no line starts out degenerate.
    GObj* end = bench::PlacedFreePoint(static_cast<double>(500 + i % 300), static_cast<double>(100 + i / 300));
    GObj* line = bench::AppendLink(kLineRow, {root, end});
    last = bench::AppendLink(kLineEquationRow, {line, system});
  }
  bench::DragRootToAndFro(state, root, last, PointD{410, 290}, count, "ns_per_text");
  // Undone in the reverse order of the setup, so a port source is in place for as long as the
  // captions are registered.
  UnregisterObjectCaptions();
  SetMeasuringPortSource({});
}
BENCHMARK(BM_DragWithEquationTexts)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vgp
