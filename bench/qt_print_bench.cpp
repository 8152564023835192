// Printing's hot paths: one digit typed into the print preview's scale field
// of a 10,000-object sketch (the layout, the page array and the repaint of the
// two pages in sight), and the pagination of a script of about 2,000 lines
// (every line's styled text built and measured on the printer's page).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrinter>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/script_state.h"
#include "VGPCore/interaction/printing/print_scaling.h"
#include "app/document/sketch_document.h"
#include "app/frame/main_frame.h"
#include "app/print/preview_page_area.h"
#include "app/print/print_preview.h"
#include "app/print/script_print.h"
#include "app/startup/program_services.h"
#include "app/startup/startup_stages.h"
#include "app/view/sketch_frame.h"
#include "chain_building.h"
#include "platform/bridge/host_bridge.h"
#include "qt_bench_application.h"
#include "shell_run.h"
#include "tool_of_selection.h"

namespace vgp::bench {
namespace {

void BM_PreviewScaleDigitOf10000Objects(benchmark::State& state) {
  ShellRun shell;
  if (!shell.Ready()) {
    state.SkipWithError("the shell did not start");
    return;
  }
  Sketch* page = shell.Page();
  {
    SketchScope scope(page);
    for (int i = 0; i < 10000; ++i) PlacedFreePoint(10 + (i * 37) % 1400, 10 + (i * 53) % 900);
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(300);
  ViewPrintLayout layout;
  layout.layout.scale = 0;
  {
    CVgpPreview preview(page, layout, printer);
    if (!preview.SetPrintView()) {
      state.SkipWithError("the preview did not start");
      return;
    }
    preview.resize(1000, 750);
    preview.show();
    QApplication::processEvents();
    int digit = 0;
    for (auto _ : state) {
      // "10" becomes "10<digit>": the field is read, laid out and redrawn.
      preview.ScaleField()->setText(QStringLiteral("10%1").arg(digit));
      digit = (digit + 1) % 10;
      preview.Pages()->repaint();
    }
    state.counters["pages"] = preview.Pages()->MaxPage();
  }
}
BENCHMARK(BM_PreviewScaleDigitOf10000Objects)->Unit(benchmark::kMillisecond);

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

void BM_PaginateScriptOf2000Lines(benchmark::State& state) {
  ShellRun shell;
  if (!shell.Ready()) {
    state.SkipWithError("the shell did not start");
    return;
  }
  Sketch* tool = nullptr;
  {
    SketchScope scope(shell.Page());
    tool = ChainTool(666);
    Selection_Clear();
  }
  if (!tool) {
    state.SkipWithError("no tool");
    return;
  }
  SetCurrentScript(nullptr, tool);
  const int32_t lines = Script().lineCount;
  ScriptPrint print;
  print.SetContent(lines, QStringLiteral("A comment"), QStringLiteral("A heading"));
  size_t pages = 0;
  for (auto _ : state) {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    writer.setResolution(300);
    pages = print.PageStarts(&writer).size();
    benchmark::DoNotOptimize(pages);
  }
  state.counters["lines"] = lines;
  state.counters["pages"] = static_cast<double>(pages);
  SetCurrentScript(nullptr, nullptr);
  Sketch_Destroy(tool);
}
BENCHMARK(BM_PaginateScriptOf2000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
