// Copying a 1920 x 1080 area of 10,000 points in every format the shell puts
// on the clipboard: the objects' script block, the PNG at the bitmap scale and
// the SVG; the same with the bitmap only; each picture delivered to a
// receiver asking for it after the copy; and the two pictures alone.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/clipboard/clipboard_commands.h"
#include "VGPCore/interaction/commands/selection_commands.h"
#include "app/clipboard/sketch_picture_copy.h"
#include "app/document/sketch_document.h"
#include "app/frame/main_frame.h"
#include "app/startup/program_services.h"
#include "app/startup/startup_stages.h"
#include "app/view/sketch_frame.h"
#include "chain_building.h"
#include "qt_bench_application.h"
#include "shell_run.h"

namespace vgp::bench {
namespace {

// The shell started and its page filled with 10,000 points over a full-HD area.
bool ShellWithAFullHdAreaOfPoints(ShellRun& shell, benchmark::State& state) {
  if (!shell.Ready()) {
    state.SkipWithError("the shell did not start");
    return false;
  }
  FillFullHdAreaWithPoints(shell);
  return true;
}

void BM_CopyFullHdAreaOf10000ObjectsInAllFormats(benchmark::State& state) {
  ShellRun shell;
  if (!ShellWithAFullHdAreaOfPoints(shell, state)) return;
  SketchScope scope(shell.Page());
  Command_SelectAll(kObjectGenus);
  for (auto _ : state) CopySelection(false);
}
BENCHMARK(BM_CopyFullHdAreaOf10000ObjectsInAllFormats)->Unit(benchmark::kMillisecond);

void BM_CopyFullHdAreaOf10000ObjectsBitmapOnly(benchmark::State& state) {
  ShellRun shell;
  if (!ShellWithAFullHdAreaOfPoints(shell, state)) return;
  SketchScope scope(shell.Page());
  Command_SelectAll(kObjectGenus);
  const PreferencesRecord saved = GlobalPreferences();
  GlobalPreferences().clipboardBitmapOnly = 1;
  for (auto _ : state) CopySelection(false);
  GlobalPreferences() = saved;
}
BENCHMARK(BM_CopyFullHdAreaOf10000ObjectsBitmapOnly)->Unit(benchmark::kMillisecond);

// A copy, then a receiver asking for one picture: only the asking is timed.
void DeliverOneFormat(benchmark::State& state, const char* format) {
  ShellRun shell;
  if (!ShellWithAFullHdAreaOfPoints(shell, state)) return;
  SketchScope scope(shell.Page());
  Command_SelectAll(kObjectGenus);
  for (auto _ : state) {
    state.PauseTiming();
    CopySelection(false);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    state.ResumeTiming();
    if (data == nullptr) {
      state.SkipWithError("nothing on the clipboard");
      return;
    }
    benchmark::DoNotOptimize(data->data(QString::fromLatin1(format)).size());
  }
}
void BM_DeliverThePngOfACopiedFullHdAreaOf10000Objects(benchmark::State& state) {
  DeliverOneFormat(state, kPngMimeType);
}
BENCHMARK(BM_DeliverThePngOfACopiedFullHdAreaOf10000Objects)->Unit(benchmark::kMillisecond)->Iterations(4);
void BM_DeliverTheSvgOfACopiedFullHdAreaOf10000Objects(benchmark::State& state) {
  DeliverOneFormat(state, kSvgMimeType);
}
BENCHMARK(BM_DeliverTheSvgOfACopiedFullHdAreaOf10000Objects)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_PngAndSvgOfAFullHdAreaOf10000Objects(benchmark::State& state) {
  ShellRun shell;
  if (!ShellWithAFullHdAreaOfPoints(shell, state)) return;
  for (auto _ : state) {
    QMimeData data;
    AddSketchPictureFormats(data, shell.Page(), Rect16{0, 0, 1920, 1080}, GlobalPreferences(), 96);
    benchmark::DoNotOptimize(data.formats().size());
  }
}
BENCHMARK(BM_PngAndSvgOfAFullHdAreaOf10000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
