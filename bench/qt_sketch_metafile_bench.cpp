// Saving a sketch of 10,000 points as an enhanced metafile: the records of a
// 1920 x 1080 area drawn through our metafile device, and the whole save of
// kind 4 through a temporary file.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "VGPCore/interaction/printing/print_scaling.h"
#include "app/clipboard/sketch_metafile.h"
#include "app/document/document_file.h"
#include "app/document/sketch_document.h"
#include "chain_building.h"
#include "qt_bench_application.h"
#include "shell_run.h"

namespace vgp::bench {
namespace {

// Each benchmark starts its own shell and fills the page before timing, then repeats one export of
// that unchanged sketch. The first renders straight to bytes in memory, while the second goes
// through the document's save path to disk, so its time includes the file work. A failed setup
// skips the run before the loop.
void BM_MetafileOfAFullHdAreaOf10000Objects(benchmark::State& state) {
  ShellRun shell;
  if (!shell.Ready()) {
    state.SkipWithError("the shell did not start");
    return;
  }
  FillFullHdAreaWithPoints(shell);
  size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> metafile = RenderSketchToMetafile(shell.Page(), Rect16{0, 0, 1920, 1080}, 96);
    // Overwritten in each pass, so the counter reports the size of one metafile, not a total.
    bytes = metafile.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MetafileOfAFullHdAreaOf10000Objects)->Unit(benchmark::kMillisecond);

void BM_SaveASketchOf10000ObjectsAsEmf(benchmark::State& state) {
  ShellRun shell;
  if (!shell.Ready()) {
    state.SkipWithError("the shell did not start");
    return;
  }
  FillFullHdAreaWithPoints(shell);
  // Deletes the directory and the saved file when the function returns; all passes write to the
  // same path.
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("sketch.emf"));
  CVGPAppDoc* document = DocumentOfSketch(shell.Page());
  if (!document) {
    state.SkipWithError("no document");
    return;
  }
  for (auto _ : state) {
    // The kind is switched for this save alone and put back before the result is checked, so a
    // failed save leaves it restored too.
    document->saveKind = kSaveKindPicture;
    const int32_t result = SaveDocumentFile(*document, path);
    document->saveKind = kSaveKindCurrent;
    if (result != 0) state.SkipWithError("the save failed");
  }
}
BENCHMARK(BM_SaveASketchOf10000ObjectsAsEmf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
