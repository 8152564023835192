// A pick in the plot-point dialog, from the core's pick callback to the
// dialog refitted around the picked value's caption: two calculations of
// 200 tokens each, picked in turn into the same field, so that each pick
// builds a new long caption, measures it and lays the row out again.

#include <benchmark/benchmark.h>

#include <QMainWindow>
#include <QTimer>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/construction/test_point_kind.h"
#include "VGPCore/interaction/commands/plot_picking.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/values/expressions/expression_token.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "VGPCore/values/records/value_records.h"
#include "dialogs/plot/plot_point_dialog.h"
#include "dialogs/register_dialogs.h"
#include "platform/bridge/qt_program_window.h"
#include "qt_bench_application.h"
#include "qt_dialog_sketch.h"
#include "support/recording_port.h"

namespace vgp::bench {
namespace {

constexpr int kCaptionTokens = 200;

// a + b + a + ... in 200 tokens.
GObj* LongCalculation(GObj* a, GObj* b) {
  ValueObjectParams params;
  for (int i = 0; static_cast<int>(params.tokens.size()) < kCaptionTokens - 1; ++i) {
    if (i > 0) params.tokens.push_back(token::kAdd);
    params.tokens.push_back(token::Make(token::kParentValue, static_cast<uint32_t>(i % 2)));
  }
  return Make(kCalculationRow, {a, b}, &params);
}

void PlotDialogPickRefit(benchmark::State& state) {
  DialogBenchSketch bench;
  GObj* segment = Make(kSegmentRow, {FreePointAt(0, 0), FreePointAt(30, 40)}, nullptr);
  GObj* other = Make(kSegmentRow, {FreePointAt(0, 0), FreePointAt(60, 80)}, nullptr);
  GObj* a = Make(43, {segment}, nullptr);
  GObj* b = Make(43, {other}, nullptr);
  GObj* values[2] = {LongCalculation(a, b), LongCalculation(b, a)};

  PlotPointModel model;
  {
    const PlotPickSession session(model);
    CPlotPoint dialog(nullptr, &model);
    QTimer::singleShot(0, [&] {
      int turn = 0;
      const auto data = reinterpret_cast<uintptr_t>(&model);
      for (auto _ : state) {
        PickHandler handler = nullptr;
        PlotPoint_Pick(values[turn++ % 2], nullptr, kPlotPickFirst, data, &handler);
        dialog.ApplyPickedHandler(SketchPickHandler(handler));
        benchmark::DoNotOptimize(dialog.size());
      }
      dialog.reject();
    });
    dialog.DoModal();
  }
}
BENCHMARK(PlotDialogPickRefit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
