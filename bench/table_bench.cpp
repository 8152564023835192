// A table of 5 parameters with 1,000 entries: refreshing its live row as a
// parameter changes during a drag, and laying the whole table out again and
// drawing it.

#include <benchmark/benchmark.h>

#include <vector>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/kinds/tables/table_rows.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "VGPCore/values/objects/value_objects.h"
#include "chain_building.h"
#include "fixed_metrics_port.h"
#include "platform/drawing/objects/table_drawing.h"

namespace vgp {
namespace {

constexpr int kColumns = 5;
constexpr int kEntries = 1000;

bench::FixedMetricsPort g_tableMeasuring;

// A drag step of the parameter: its new value, then everything it drives.
void MoveParameter(GObj* parameter, double value) {
  SetParameterValue(parameter, value);
  RecomputeObject(parameter, nullptr, false);
  RecomputeDependents(parameter);
}

class TableSketch {
 public:
  TableSketch() {
    RegisterValueKinds();
    SetMeasuringPortSource({[] { return static_cast<GraphicsPort*>(&g_tableMeasuring); }, nullptr});
    RegisterObjectCaptions();
    ListHandle parents = 0;
    for (int j = 0; j < kColumns; ++j) {
      ValueObjectParams free;
      free.tokens = {static_cast<ExpressionToken>(j + 1)};
      GObj prototype{};
      prototype.kind = kValueKind;
      prototype.layerOrder = kLayerOrderUnset;
      prototype.opacity = 1.0f;
      uint16_t flags = 0;
      GObj* parameter = CreateObject(prototype, &free, 0, 0, nullptr, true, false, &flags, false);
      RecomputeObject(parameter, nullptr, false);
      parameters.push_back(parameter);
      PointerList_Append(&parents, parameter);
    }
    uint16_t flags = 0;
    table = CreateConstrainedObject(0, ConstraintRow{kTableRow}, parents, nullptr, 0, true, false, &flags);
    RecomputeObject(table, nullptr, false);
    for (int i = 1; i < kEntries; ++i) {
      MoveParameter(parameters[0], i * 0.37);
      Table_AddRow(TableObjectOf(table));
    }
  }
  ~TableSketch() {
    UnregisterObjectCaptions();
    SetMeasuringPortSource({});
  }
  TableSketch(const TableSketch&) = delete;
  TableSketch& operator=(const TableSketch&) = delete;

  std::vector<GObj*> parameters;
  GObj* table = nullptr;
};

// One drag step: the dragged parameter is recomputed, then the table, whose
// live row takes the new value and measures it.
void BM_TableLiveRowRefresh(benchmark::State& state) {
  bench::BuiltInKindsSketch sketch;
  TableSketch tables;
  double value = 0.5;
  for (auto _ : state) {
    value += 0.01;
    MoveParameter(tables.parameters[2], value);
    benchmark::DoNotOptimize(TableObjectOf(tables.table)->width);
  }
  state.counters["entries"] = static_cast<double>(TableObjectOf(tables.table)->rows - 2);
}
BENCHMARK(BM_TableLiveRowRefresh)->Unit(benchmark::kMicrosecond);

void BM_TableRelayoutAndDraw(benchmark::State& state) {
  bench::BuiltInKindsSketch sketch;
  TableSketch tables;
  bench::FixedMetricsPort port;
  for (auto _ : state) {
    Table_Relayout(TableObjectOf(tables.table));
    DrawTable(&port, tables.table, nullptr, 1.0f);
  }
  state.counters["entries"] = static_cast<double>(TableObjectOf(tables.table)->rows - 2);
}
BENCHMARK(BM_TableRelayoutAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp
