// A paste in the running program costs what it pastes: three copied objects
// (two points and their segment) pasted through the Paste command into a
// page that holds 1,000 or 30,000 objects, with the events that follow it
// (the view's repaint, the command states). Each paste is undone, untimed,
// so that the page keeps its size.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/clipboard/clipboard_commands.h"
#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "app/startup/idle_driver.h"
#include "chain_building.h"
#include "qt_bench_application.h"
#include "shell_run.h"

namespace vgp::bench {
namespace {

// What the program does between two user actions: the events, then the
// idle work (the command states among it).
void Settle() {
  for (int i = 0; i < 2; ++i) {
    QApplication::processEvents();
    ServiceCoreIdle(true);
  }
}

int64_t ObjectCount(const Sketch* sketch) {
  int64_t count = 0;
  for (const GObj* o = sketch->firstObject; o; o = o->nextInOrder) ++count;
  return count;
}

// Segments with their two points, spread over the view, up to `objects`.
void FillWithSegments(int64_t objects) {
  for (int64_t i = 0; i + 3 <= objects; i += 3) {
    const double x = 10 + static_cast<double>((i * 37) % 1800);
    const double y = 10 + static_cast<double>((i * 53) % 1000);
    GObj* a = PlacedFreePoint(x, y);
    GObj* b = PlacedFreePoint(x + 40, y + 25);
    AppendLink(kSegmentRow, {a, b});
  }
}

// The page filled with `objects` objects, then two labelled points and their
// segment made and copied as the Copy command does; false (and the run
// skipped) when the shell did not start or nothing reached the clipboard.
bool PageWithThreeObjectsCopied(const ShellRun& shell, benchmark::State& state, int64_t objects) {
  if (!shell.Ready()) {
    state.SkipWithError("the shell did not start");
    return false;
  }
  Settle();
  {
    SketchScope scope(shell.Page());
    shell.Page()->visibleRect = Rect16{0, 0, 1920, 1080};
    FillWithSegments(objects);
    GObj* a = PlacedFreePoint(300, 300);
    GObj* b = PlacedFreePoint(420, 380);
    GObj* segment = AppendLink(kSegmentRow, {a, b});
    // The copies are named as the originals were, by the next free letters.
    for (GObj* o : {a, b, segment}) ShowObjectLabel(o, true, nullptr, false);
    Selection_Clear();
    for (GObj* o : {a, b, segment}) Selection_Add(o);
    CopySelection(false);
  }
  Settle();
  if (!CurrentClipboardState().flags.constructionData) {
    state.SkipWithError("nothing was copied");
    return false;
  }
  return true;
}

// The Paste command on the page, with what the program does after it.
void PasteIntoPage(const ShellRun& shell) {
  {
    SketchScope scope(shell.Page());
    Command_Paste(0);
  }
  Settle();
}

void BM_PasteThreeObjectsIntoAPageOf(benchmark::State& state) {
  // The application first, so that the shell watches its clipboard.
  EnsureQtApplication();
  ShellRun shell;
  if (!PageWithThreeObjectsCopied(shell, state, state.range(0))) return;
  const int64_t before = ObjectCount(shell.Page());
  for (auto _ : state) {
    PasteIntoPage(shell);
    state.PauseTiming();
    if (ObjectCount(shell.Page()) != before + 3) {
      state.SkipWithError("the paste did not make three objects");
      break;
    }
    {
      SketchScope scope(shell.Page());
      UndoRedoRepeatedly(0);
    }
    Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PasteThreeObjectsIntoAPageOf)->Arg(1000)->Arg(30000)->Unit(benchmark::kMillisecond);

// The same pastes one after the other, each kept, as a user pasting again
// and again: 1,000 of them into the page, timed each.
void BM_ThousandPastesKeptInAPageOf(benchmark::State& state) {
  EnsureQtApplication();
  ShellRun shell;
  if (!PageWithThreeObjectsCopied(shell, state, state.range(0))) return;
  const int64_t before = ObjectCount(shell.Page());
  for (auto _ : state) PasteIntoPage(shell);
  if (ObjectCount(shell.Page()) != before + 3 * state.iterations()) state.SkipWithError("a paste made no objects");
}
BENCHMARK(BM_ThousandPastesKeptInAPageOf)->Arg(1000)->Arg(30000)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
