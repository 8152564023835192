// A drag that 1,000 measurements and 1,000 calculations built on them follow.

#include <benchmark/benchmark.h>

#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/kinds/points/point_solvers.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "VGPCore/values/objects/value_objects.h"
#include "chain_building.h"
#include "fixed_metrics_port.h"

namespace vgp {
namespace {

bench::FixedMetricsPort g_measuring;

// Each measurement is the length of its own segment from the dragged point,
// and each calculation reads two measurements: the pass walks 3,000
// dependents of which 2,000 compute a value. With captions, each value also
// rewrites the number of its caption and lays the caption out again.
void DragValues(benchmark::State& state, bool withCaptions) {
  const int64_t count = state.range(0);
  bench::BuiltInKindsSketch sketch;
  RegisterValueKinds();
  if (withCaptions) {
    SetMeasuringPortSource({[] { return static_cast<GraphicsPort*>(&g_measuring); }, nullptr});
    RegisterObjectCaptions();
  }
  GObj* root = bench::PlacedFreePoint(0, 0);
  std::vector<GObj*> lengths;
  for (int64_t i = 0; i < count; ++i) {
    GObj* end = bench::PlacedFreePoint(static_cast<double>(i % 300), static_cast<double>(i / 300 + 1));
    GObj* segment = bench::AppendLink(kSegmentRow, {root, end});
    lengths.push_back(bench::AppendLink(43, {segment}));
  }
  GObj* last = nullptr;
  for (int64_t i = 0; i < count; ++i) {
    ValueObjectParams params;
    params.tokens = {token::Make(token::kParentValue, 0), token::kMultiply, 2, token::kAdd,
                     token::Make(token::kParentValue, 1)};
    ListHandle list = 0;
    PointerList_Append(&list, lengths[static_cast<size_t>(i)]);
    PointerList_Append(&list, lengths[static_cast<size_t>((i + 1) % count)]);
    GObj prototype{};
    prototype.constraint = kCalculationRow;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    uint16_t flags = 0;
    last = CreateObject(prototype, &params, list, 0, nullptr, true, false, &flags, false);
    if (last) RecomputeObject(last, nullptr, false);
  }
  bench::DragRootToAndFro(state, root, last, PointD{0, 0}, 2 * count, "ns_per_value");
  if (withCaptions) {
    UnregisterObjectCaptions();
    SetMeasuringPortSource({});
  }
  SetParentValueReader(nullptr);
  SetObjectValueReader(nullptr);
  SetReuseComparison(14, nullptr);
  SetValueColorRoutines(nullptr, nullptr);
  InstallObjectKindServices(nullptr);
}
void BM_DragWithMeasurementsAndCalculations(benchmark::State& state) { DragValues(state, false); }
BENCHMARK(BM_DragWithMeasurementsAndCalculations)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_DragWithValueCaptions(benchmark::State& state) { DragValues(state, true); }
BENCHMARK(BM_DragWithValueCaptions)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vgp
