// A rename of an object that many named points hang on lays out every one of
// their labels again (measured on the port, clamped and placed), so the cost
// per label decides how long a rename of a busy parent stalls. Here 10,000
// named points sit on one segment; each iteration renames the segment and
// relays out all their labels through the registered label layout.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/kind_object_services.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/records/parameter_block_codes.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/register_captions.h"

#include "fixed_metrics_port.h"

namespace vgp {
namespace {

bench::FixedMetricsPort g_port;

GObj* Build(int32_t row, std::vector<GObj*> parents, ListHandle block = 0) {
  ListHandle list = 0;
  for (GObj* p : parents) PointerList_Append(&list, p);
  uint16_t flags = 0;
  GObj* object = CreateConstrainedObject(0, ConstraintRow{row}, list, nullptr, block, true, true, &flags);
  if (object && flags == kCreatedNew) RecomputeObject(object, nullptr, false);
  return object;
}

GObj* FreePoint(double x, double y) {
  GObj* point = Build(0, {});
  Point_SetPosition(point, x, y, 1, nullptr, false);
  return point;
}

void BM_RelayoutLabelsAfterParentRename(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  AllocateMemoryReserves();
  ResetKindTable();
  ResetPathGeometryReaders();
  RegisterBuiltInKinds();
  InstallKindObjectServices();
  SetMeasuringPortSource({[] { return static_cast<GraphicsPort*>(&g_port); }, nullptr});
  RegisterObjectCaptions();
  Sketch* sketch = Sketch_Create(nullptr);
  SetCurrentSketch(sketch);
  ActivateCurrentSketch();

  GObj* segment = Build(2, {FreePoint(0, 0), FreePoint(1000, 400)});
  const PathMethods* methods = PathMethodsOf(segment);
  std::vector<GObj*> points;
  points.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count && methods; ++i) {
    const double t = (i + 0.5) / count;
    GObj* point =
        Build(15, {segment}, MakeParameterBlockList(methods->encodeParameter(segment, t), methods->parameterWords));
    if (!point) break;
    const std::string name = "P" + std::to_string(i);
    SetUserLabel(point, std::u16string(name.begin(), name.end()), false);
    ShowObjectLabel(point, true, nullptr, false);
    points.push_back(point);
  }

  // A label that was never measured would make the figure meaningless.
  if (points.empty() || points.back()->labelWidth <= 0) state.SkipWithError("labels were not measured");
  bool flip = false;
  for (auto _ : state) {
    SetUserLabel(segment, flip ? u"s" : u"t", false);
    flip = !flip;
    for (GObj* point : points) {
      GObj_RelayoutCaption(false, point);
      RepositionLabel(point);
    }
    benchmark::DoNotOptimize(points.back()->labelWidth);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));

  Sketch_Destroy(sketch);
  SetCurrentSketch(nullptr);
  ActivateCurrentSketch();
  UnregisterObjectCaptions();
  SetMeasuringPortSource({});
  InstallObjectKindServices(nullptr);
  FreeMemoryReserves();
  ResetPathGeometryReaders();
  RemoveParameterBlockCodeTables();
  ResetKindTable();
}
BENCHMARK(BM_RelayoutLabelsAfterParentRename)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp
