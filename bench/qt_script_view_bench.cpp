// The script view refilled with a script of about 1,000 lines: every line's
// styled text built and measured, the list refilled and its item heights set,
// as when a long tool becomes the script or the text size changes (the "+"
// button repeats every 250 ms, so a refill must stay well below that).

#include <benchmark/benchmark.h>

#include <QApplication>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/script_state.h"
#include "app/document/sketch_document.h"
#include "app/frame/main_frame.h"
#include "app/script/script_view.h"
#include "app/startup/program_services.h"
#include "app/startup/startup_stages.h"
#include "app/view/sketch_frame.h"
#include "chain_building.h"
#include "platform/bridge/host_bridge.h"
#include "qt_bench_application.h"
#include "tool_of_selection.h"

namespace vgp::bench {
namespace {

// A tool of links + 1 free points (its givens) joined by `links` segments
// with their midpoints (its steps): 3 x links + 4 lines.
Sketch* ChainTool(int links) {
  GObj* from = PlacedFreePoint(10, 10);
  Selection_Add(from);
  for (int i = 0; i < links; ++i) {
    GObj* to = PlacedFreePoint(20 + i % 700, 30 + (i * 7) % 500);
    Selection_Add(to);
    GObj* segment = AppendLink(kSegmentRow, {from, to});
    Selection_Add(segment);
    Selection_Add(AppendLink(kMidpointRow, {segment}));
    from = to;
  }
  return ToolOfSelection();
}

// measureOnly: the lines measured again (a text-size step) without refilling the list.
void RunScriptViewBench(benchmark::State& state, bool measureOnly) {
  EnsureQtApplication();
  ProgramServices services;
  if (!StartSubsystems()) {
    state.SkipWithError("the subsystems did not start");
    return;
  }
  {
    CMainFrame frame;
    services.HostBridge().SetMainWindow(&frame);
    CChildFrame* child = frame.OnFileNew();
    QApplication::processEvents();
    Sketch* page = child->Document()->CurrentPage();
    CScriptView* view = frame.ScriptView();
    Sketch* tool = nullptr;
    {
      SketchScope scope(page);
      tool = ChainTool(332);
      Selection_Clear();
    }
    if (!view || !tool) {
      state.SkipWithError("no view or no tool");
    } else {
      SetCurrentScript(nullptr, tool);
      const int32_t lines = Script().lineCount;
      view->FillStepList(lines);
      for (auto _ : state) {
        if (measureOnly) {
          view->RemeasureStepLines();
        } else {
          view->FillStepList(lines);
        }
        benchmark::DoNotOptimize(view->LineSizes().data());
      }
      state.counters["lines"] = lines;
      SetCurrentScript(nullptr, nullptr);
      Sketch_Destroy(tool);
    }
    services.HostBridge().SetMainWindow(nullptr);
  }
  StopSubsystems();
}
void BM_RefillScriptOf1000Lines(benchmark::State& state) { RunScriptViewBench(state, false); }
void BM_RemeasureScriptOf1000Lines(benchmark::State& state) { RunScriptViewBench(state, true); }
BENCHMARK(BM_RefillScriptOf1000Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemeasureScriptOf1000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
