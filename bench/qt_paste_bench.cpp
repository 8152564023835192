// A paste in the running program costs what it pastes: three copied objects
// (two points and their segment) pasted through the Paste command into a
// page that holds 1,000 or 30,000 objects, with the events that follow it
// (the view's repaint, the command states). Each paste is undone, untimed,
// so that the page keeps its size. Beside them: pastes piled onto one place
// and their undo, and Select All with Copy of 10,000 objects as the menu
// items run them in the shown window.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <vector>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/clipboard/clipboard_commands.h"
#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "app/frame/core_commands.h"
#include "app/startup/idle_driver.h"
#include "app/view/sketch_frame.h"
#include "app/view/sketch_view.h"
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

// Segments with their two points, spread over the view, up to `objects`;
// with `besidePastes`, none where the pastes land (they walk 20 units right
// and down a paste, from the copied objects and then from the view's middle).
void FillWithSegments(int64_t objects, bool besidePastes = false) {
  int64_t made = 0;
  for (int64_t i = 0; made + 3 <= objects; i += 3) {
    const double x = 10 + static_cast<double>((i * 37) % 1800);
    const double y = 10 + static_cast<double>((i * 53) % 1000);
    // Clear of both walks and their labels, from (300, 300) and from the
    // view's middle, about (570, 430).
    const double offDiagonal = (y + 12) - (x + 20);
    if (besidePastes && offDiagonal > -400 && offDiagonal < 200) continue;
    GObj* a = PlacedFreePoint(x, y);
    GObj* b = PlacedFreePoint(x + 40, y + 25);
    AppendLink(kSegmentRow, {a, b});
    made += 3;
  }
}

// The page filled with `objects` objects, then two labelled points and their
// segment made and copied as the Copy command does; false (and the run
// skipped) when the shell did not start or nothing reached the clipboard.
bool PageWithThreeObjectsCopied(const ShellRun& shell, benchmark::State& state, int64_t objects,
                                bool besidePastes = false, SketchPoint far = {420, 380}) {
  if (!shell.Ready()) {
    state.SkipWithError("the shell did not start");
    return false;
  }
  Settle();
  {
    SketchScope scope(shell.Page());
    shell.Page()->visibleRect = Rect16{0, 0, 1920, 1080};
    FillWithSegments(objects, besidePastes);
    GObj* a = PlacedFreePoint(300, 300);
    GObj* b = PlacedFreePoint(far.x, far.y);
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

// The same paste in the shown window, where each paste and its undo repaint
// what they cover. Each paste lands 20 units on from the last until it
// leaves the view, then in its middle: the second argument 1 among the
// objects, 0 on ground they leave clear around it; the third 1 paints the
// pieces of each edit's area each alone (the view's default), 0 their
// rectangle whole, as before; the fourth 1 copies a long sloped segment
// (720 by 480 units) in place of the short one (120 by 80). The counters: the undo, timed apart (its
// median in milliseconds); how often the spatial index was made, or numbered
// a category list again, per paste and undo; the areas painted per paste and
// undo.
void BM_PasteThreeObjectsIntoAShownPageOf(benchmark::State& state) {
  EnsureQtApplication();
  ShellRun shell;
  shell.Show();
  shell.View()->SetPaintsPiecesApart(state.range(2) != 0);
  const SketchPoint far = state.range(3) != 0 ? SketchPoint{1020, 780} : SketchPoint{420, 380};
  if (!PageWithThreeObjectsCopied(shell, state, state.range(0), state.range(1) == 0, far)) return;
  const int64_t before = ObjectCount(shell.Page());
  // The first paste pays the making of the index, as the first repaint of
  // any edit would.
  PasteIntoPage(shell);
  {
    SketchScope scope(shell.Page());
    UndoRedoRepeatedly(0);
  }
  Settle();
  const uint64_t makings = SpatialIndexMakings();
  const uint64_t numbered = SpatialIndexListsNumbered();
  const int32_t passes = shell.View()->DrawPassCount();
  std::vector<double> undos;
  for (auto _ : state) {
    PasteIntoPage(shell);
    state.PauseTiming();
    if (ObjectCount(shell.Page()) != before + 3) {
      state.SkipWithError("the paste did not make three objects");
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    {
      SketchScope scope(shell.Page());
      UndoRedoRepeatedly(0);
    }
    Settle();
    undos.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    state.ResumeTiming();
  }
  if (undos.empty()) return;
  std::sort(undos.begin(), undos.end());
  state.counters["undo_ms"] = undos[undos.size() / 2];
  const double steps = static_cast<double>(undos.size());
  state.counters["index_makings"] = static_cast<double>(SpatialIndexMakings() - makings) / steps;
  state.counters["lists_numbered"] = static_cast<double>(SpatialIndexListsNumbered() - numbered) / steps;
  state.counters["areas"] = static_cast<double>(shell.View()->DrawPassCount() - passes) / (2 * steps);
}
BENCHMARK(BM_PasteThreeObjectsIntoAShownPageOf)
    ->ArgNames({"objects", "among", "apart", "long"})
    ->ArgsProduct({{1000, 30000}, {1, 0}, {1, 0}, {0}})
    ->ArgsProduct({{1000, 30000}, {1}, {1, 0}, {1}})
    ->Unit(benchmark::kMillisecond);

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
// undone, the last first. The third argument: 1 with the layers the view
// keeps between edits, 0 without them (every repaint draws what lies in its
// area, as before they were kept). The counters: the median paste and undo
// of the first ten and of the last ten, and the longest of each, in
// milliseconds, with what they repaint; how often the layers were made, and
// how many objects were drawn into them and taken out again.
void BM_PastesOntoAPileAndTheirUndo(benchmark::State& state) {
  EnsureQtApplication();
  ShellRun shell;
  shell.Show();
  if (!PageWithThreeObjectsCopied(shell, state, 0)) return;
  const int kPastes = static_cast<int>(state.range(1));
  shell.View()->SetEditLayerUse(state.range(2) != 0 ? CVGPView::EditLayerUse::kWhenWorthIt
                                                    : CVGPView::EditLayerUse::kOff);
  const EditLayers& kept = shell.View()->KeptLayers();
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
    state.counters["paste_longest_ms"] = *std::max_element(pastes.begin(), pastes.end());
    state.counters["undo_longest_ms"] = *std::max_element(undos.begin(), undos.end());
    state.counters["layers_made"] = kept.Builds();
    state.counters["drawn_in"] = kept.Joined();
    state.counters["taken_out"] = kept.TakenOut();
  }
}
BENCHMARK(BM_PastesOntoAPileAndTheirUndo)
    ->Args({0, 200, 0})
    ->Args({0, 200, 1})
    ->Args({3000, 200, 0})
    ->Args({3000, 200, 1})
    ->Args({0, 1000, 0})
    ->Args({0, 1000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Select All and Copy as their menu items run them (the front sketch
// current, the command states first, the repaint after), over 10,000 points
// in the shown window, with the events and idle work that follow each; the
// selection is cleared, untimed, between two runs. The counters: the median
// Select All and Copy of the runs (and the Copy item alone), in milliseconds.
constexpr int32_t kSelectAllRow = 48;
constexpr int32_t kCopyRow = 112;

void BM_SelectAllAndCopyOf10000ObjectsInTheProgram(benchmark::State& state) {
  EnsureQtApplication();
  ShellRun shell;
  if (!shell.Ready()) {
    state.SkipWithError("the shell did not start");
    return;
  }
  shell.Show();
  {
    // Spread over what the window shows, as a user's 10,000 points would be.
    SketchScope scope(shell.Page());
    const Rect16 view = shell.Page()->visibleRect;
    const int width = std::max(view.right - view.left - 20, 100);
    const int height = std::max(view.bottom - view.top - 20, 100);
    for (int i = 0; i < 10000; ++i)
      PlacedFreePoint(view.left + 10 + (i * 37) % width, view.top + 10 + (i * 53) % height);
    InvalidateSketchRect(nullptr);
  }
  Settle();
  std::vector<double> selects;
  std::vector<double> copies;
  std::vector<double> commands;
  int64_t copyPasses = 0;
  auto ms = [](auto from, auto to) { return std::chrono::duration<double, std::milli>(to - from).count(); };
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ExecuteCoreCommandRow(kSelectAllRow);
    Settle();
    const auto selected = std::chrono::steady_clock::now();
    const int32_t passes = shell.View()->DrawPassCount();
    ExecuteCoreCommandRow(kCopyRow);
    const auto command = std::chrono::steady_clock::now();
    Settle();
    const auto copied = std::chrono::steady_clock::now();
    copyPasses += shell.View()->DrawPassCount() - passes;
    selects.push_back(ms(start, selected));
    copies.push_back(ms(selected, copied));
    commands.push_back(ms(selected, command));
    state.PauseTiming();
    const Sketch* page = shell.Page();
    int64_t count = 0;
    for (const GObj* o = page->selectionHead; o && o != kNoLink; o = o->nextSelected) ++count;
    if (count != 10000 || !CurrentClipboardState().flags.constructionData) {
      state.SkipWithError("Select All and Copy did not put the 10,000 points on the clipboard");
      break;
    }
    {
      SketchScope scope(shell.Page());
      Selection_Clear();
    }
    Settle();
    state.ResumeTiming();
  }
  if (selects.empty()) return;
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["select_all_ms"] = median(selects);
  state.counters["copy_ms"] = median(copies);
  // The Copy item alone, before the events and idle work after it.
  state.counters["copy_item_ms"] = median(commands);
  // Paints of the view after a Copy, which changes nothing it shows.
  state.counters["copy_paints"] = static_cast<double>(copyPasses) / static_cast<double>(selects.size());
}
BENCHMARK(BM_SelectAllAndCopyOf10000ObjectsInTheProgram)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
