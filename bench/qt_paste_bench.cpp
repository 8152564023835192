// A paste in the running program costs what it pastes: three copied objects
// (two points and their segment) pasted through the Paste command into a
// page that holds 1,000 or 30,000 objects, with the events that follow it
// (the view's repaint, the command states). Each paste is undone, untimed,
// so that the page keeps its size.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <vector>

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

// Pastes that land on a pile: each one in the middle of the view (where a
// paste with no earlier one goes), over the copies pasted before it and a
// pile of `objects` copies of a segment there already; then each paste
// undone, the last first. The counters: the median paste and undo of the
// first ten and of the last ten, in milliseconds, with what they repaint.
void BM_PastesOntoAPileAndTheirUndo(benchmark::State& state) {
  EnsureQtApplication();
  ShellRun shell;
  shell.Show();
  if (!PageWithThreeObjectsCopied(shell, state, 0)) return;
  const int kPastes = static_cast<int>(state.range(1));
  {
    SketchScope scope(shell.Page());
    const Rect16 view = shell.Page()->visibleRect;
    const double x = (view.left + view.right) / 2.0;
    const double y = (view.top + view.bottom) / 2.0;
    for (int64_t i = 0; i + 3 <= state.range(0); i += 3) {
      AppendLink(kSegmentRow, {PlacedFreePoint(x - 60, y - 40), PlacedFreePoint(x + 60, y + 40)});
    }
  }
  Settle();
  for (auto _ : state) {
    std::vector<double> pastes;
    std::vector<double> undos;
    const int64_t before = ObjectCount(shell.Page());
    for (int i = 0; i < kPastes; ++i) {
      shell.Page()->lastPastePosition.x = 0x7fff;
      const auto start = std::chrono::steady_clock::now();
      PasteIntoPage(shell);
      pastes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["pasted"] = static_cast<double>(ObjectCount(shell.Page()) - before);
    for (int i = 0; i < kPastes; ++i) {
      const auto start = std::chrono::steady_clock::now();
      {
        SketchScope scope(shell.Page());
        UndoRedoRepeatedly(0);
      }
      Settle();
      undos.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    auto median = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    state.counters["objects_after"] = static_cast<double>(ObjectCount(shell.Page()));
    state.counters["paste_first_ms"] = median({pastes.begin(), pastes.begin() + 10});
    state.counters["paste_last_ms"] = median({pastes.end() - 10, pastes.end()});
    // The undos run last paste first: the first ten undo the last pastes.
    state.counters["undo_of_last_ms"] = median({undos.begin(), undos.begin() + 10});
    state.counters["undo_of_first_ms"] = median({undos.end() - 10, undos.end()});
  }
}
BENCHMARK(BM_PastesOntoAPileAndTheirUndo)->Args({0, 200})->Args({3000, 200})->Args({0, 1000})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vgp::bench
