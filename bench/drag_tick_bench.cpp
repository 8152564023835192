// One tick of an interactive drag: what moves is recomputed, not the sketch.
//
// Each case starts a real drag (analysis, snapshot, undo record) once and
// then times the tick that applies a new pointer position: the dragged
// objects are put back to their start and transformed, and the moving-object
// set is recomputed.

#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>
#include <vector>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "chain_building.h"

namespace vgp {
namespace {

// A front sketch with the built-in kinds and a view of 1920 x 1080.
class DragSketch {
 public:
  DragSketch() {
    Sketch* sketch = CurrentSketch();
    ActivateCurrentSketch();
    sketch->visibleRect = Rect16{0, 0, 1920, 1080};
  }
  ~DragSketch() { EndDragMove(); }
  DragSketch(const DragSketch&) = delete;
  DragSketch& operator=(const DragSketch&) = delete;

 private:
  bench::BuiltInKindsSketch kinds_;
};

// Unrelated objects after everything else: free points and segments between them.
void AddUnrelated(int64_t count) {
  GObj* previous = nullptr;
  for (int64_t i = 0; i < count; ++i) {
    const double x = 50 + static_cast<double>(i % 1800);
    const double y = 600 + static_cast<double>((i / 1800) % 400);
    if (previous && i % 2 == 1) {
      bench::AppendLink(kSegmentRow, {previous, bench::PlacedFreePoint(x, y)});
      ++i;
      previous = nullptr;
    } else {
      previous = bench::PlacedFreePoint(x, y);
    }
  }
}

// A hit test away from everything, as the pointer's next move makes: it
// brings the spatial index up to date (and makes it at the first one).
void HitTestAway() { HitTest_AtPoint(SketchPoint{-2000, -2000}, nullptr, false, nullptr, nullptr); }

// Starts a drag of the point pressed where it is, then times ticks that
// move it by one pixel to and fro, each followed by what is given.
void TimeTicks(benchmark::State& state, GObj* dragged, const GObj* last, void (*afterTick)() = nullptr) {
  GObj* chain = dragged;
  dragged->workLink = nullptr;
  DragRecordsPtr records = BuildDragRecords(kDragTranslate, chain);
  const PointD at = PointPosition(dragged);
  const SketchPoint press{static_cast<int16_t>(at.x), static_cast<int16_t>(at.y)};
  if (!records || BeginDragMove(dragged, nullptr, std::move(records), press, UndoDescription{}) != 1) {
    state.SkipWithError("the drag did not start");
    return;
  }
  Sketch* sketch = CurrentSketch();
  double dx = 0;
  for (auto _ : state) {
    dx = 1.0 - dx;
    SetDragCurrentPosition(press.x + dx, press.y, false);
    SketchTick(&sketch->ticker);
    if (afterTick) afterTick();
  }
  if (!last->defined) state.SkipWithError("the dependents lost their value");
  EndDragMove();
}

// 10,000 objects of which 1,000 move: a point and 999 segments from it to
// points that stay, the rest unrelated.
// Fills the sketch and answers the dragged point and its last dependent.
std::pair<GObj*, GObj*> AddPointWith999SegmentsAmong10000() {
  GObj* dragged = bench::PlacedFreePoint(500, 300);
  GObj* last = nullptr;
  for (int i = 0; i < 999; ++i) {
    GObj* other = bench::PlacedFreePoint(100 + i, 100 + (i % 50));
    last = bench::AppendLink(kSegmentRow, {dragged, other});
  }
  AddUnrelated(10000 - 1 - 2 * 999);
  return {dragged, last};
}

void BM_DragTick1000Of10000(benchmark::State& state) {
  DragSketch sketch;
  const auto [dragged, last] = AddPointWith999SegmentsAmong10000();
  TimeTicks(state, dragged, last);
}
BENCHMARK(BM_DragTick1000Of10000)->Unit(benchmark::kMicrosecond);

// The same once the sketch has its spatial index (a hit test made it, as the
// pointer's first move does): each recomputed object is announced to it.
void BM_DragTick1000Of10000WithIndex(benchmark::State& state) {
  DragSketch sketch;
  const auto [dragged, last] = AddPointWith999SegmentsAmong10000();
  HitTestAway();
  TimeTicks(state, dragged, last);
}
BENCHMARK(BM_DragTick1000Of10000WithIndex)->Unit(benchmark::kMicrosecond);

// A point with two dependents (a segment and its midpoint) followed by
// unrelated objects up to the sketch's size.
void BM_DragTickPointWith2Dependents(benchmark::State& state) {
  DragSketch sketch;
  GObj* dragged = bench::PlacedFreePoint(500, 300);
  GObj* segment = bench::AppendLink(kSegmentRow, {dragged, bench::PlacedFreePoint(700, 350)});
  GObj* midpoint = bench::AppendLink(kMidpointRow, {segment});
  AddUnrelated(state.range(0) - 4);
  TimeTicks(state, dragged, midpoint);
}
BENCHMARK(BM_DragTickPointWith2Dependents)->Arg(300)->Arg(300000)->Unit(benchmark::kMicrosecond);

// What the start of that drag costs (analysis, snapshot, undo record, the
// set's build and the first tick), once per drag: the set is built from the
// dragged point's descendants and the undo record reads the set, so the cost
// should not grow with the objects that do not move.
void BM_DragStartPointWith2Dependents(benchmark::State& state) {
  DragSketch sketch;
  GObj* dragged = bench::PlacedFreePoint(500, 300);
  GObj* segment = bench::AppendLink(kSegmentRow, {dragged, bench::PlacedFreePoint(700, 350)});
  bench::AppendLink(kMidpointRow, {segment});
  AddUnrelated(state.range(0) - 4);
  for (auto _ : state) {
    dragged->workLink = nullptr;
    DragRecordsPtr records = BuildDragRecords(kDragTranslate, dragged);
    if (!records ||
        BeginDragMove(dragged, nullptr, std::move(records), SketchPoint{500, 300}, UndoDescription{}) != 1) {
      state.SkipWithError("the drag did not start");
      return;
    }
    SetDragCurrentPosition(501, 300, false);
    SketchTick(&CurrentSketch()->ticker);
    EndDragMove();
    state.PauseTiming();
    ClearUndoHistory(CurrentSketch());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DragStartPointWith2Dependents)->Arg(300)->Arg(300000)->Arg(3000000)->Unit(benchmark::kMicrosecond);

// A line through the point and the given number of lines, each
// perpendicular to the one before, through one fixed point; answers the last.
GObj* AddPerpendicularChain(GObj* point, int64_t lines) {
  GObj* through = bench::PlacedFreePoint(900, 500);
  GObj* line = bench::AppendLink(kLineRow, {point, bench::PlacedFreePoint(700, 350)});
  for (int64_t i = 0; i < lines; ++i) line = bench::AppendLink(5, {through, line});
  return line;
}

// The point of that chain dragged: every line is recomputed and clipped to
// the view on each tick.
void BM_DragTickPerpendicularChain(benchmark::State& state) {
  DragSketch sketch;
  GObj* dragged = bench::PlacedFreePoint(500, 300);
  TimeTicks(state, dragged, AddPerpendicularChain(dragged, state.range(0)));
  bench::ReportPerItem(state, state.range(0), "ns_per_line");
}
BENCHMARK(BM_DragTickPerpendicularChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A chain of links, each a segment from the link before to a free point of
// its own and that segment's midpoint; answers the last midpoint.
GObj* AddMidpointChain(GObj* root, int64_t links) {
  GObj* last = root;
  // The free points lie round a circle, so that no segment collapses.
  for (int64_t i = 0; i < links; ++i) {
    const double angle = 0.7 * static_cast<double>(i);
    GObj* far = bench::PlacedFreePoint(960 + 400 * std::cos(angle), 540 + 400 * std::sin(angle));
    last = bench::AppendLink(kMidpointRow, {bench::AppendLink(kSegmentRow, {last, far})});
  }
  return last;
}

// The root of a midpoint chain dragged: the cost per link (two dependent
// objects) of a tick.
void BM_DragTickMidpointChain(benchmark::State& state) {
  DragSketch sketch;
  GObj* root = bench::PlacedFreePoint(960, 540);
  GObj* last = AddMidpointChain(root, state.range(0));
  TimeTicks(state, root, last);
  bench::ReportPerItem(state, state.range(0), "ns_per_link");
}
BENCHMARK(BM_DragTickMidpointChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The press that starts a drag of the root of a long chain, where
// everything the sketch holds moves: the analysis, the snapshot, the undo
// record and the moving set's build, then the drag's end.
void TimePresses(benchmark::State& state, GObj* root, int64_t links) {
  const PointD at = PointPosition(root);
  const SketchPoint press{static_cast<int16_t>(at.x), static_cast<int16_t>(at.y)};
  for (auto _ : state) {
    root->workLink = nullptr;
    DragRecordsPtr records = BuildDragRecords(kDragTranslate, root);
    if (!records || BeginDragMove(root, nullptr, std::move(records), press, UndoDescription{}) != 1) {
      state.SkipWithError("the drag did not start");
      return;
    }
    EndDragMove();
    state.PauseTiming();
    ClearUndoHistory(CurrentSketch());
    state.ResumeTiming();
  }
  bench::ReportPerItem(state, links, "ns_per_link");
}

void BM_DragPressMidpointChain(benchmark::State& state) {
  DragSketch sketch;
  GObj* root = bench::PlacedFreePoint(960, 540);
  AddMidpointChain(root, state.range(0));
  TimePresses(state, root, state.range(0));
}
BENCHMARK(BM_DragPressMidpointChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same on a chain of lines, each perpendicular to the one before.
void BM_DragPressPerpendicularChain(benchmark::State& state) {
  DragSketch sketch;
  GObj* dragged = bench::PlacedFreePoint(500, 300);
  AddPerpendicularChain(dragged, state.range(0));
  TimePresses(state, dragged, state.range(0));
}
BENCHMARK(BM_DragPressPerpendicularChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The hub of a star: a point with the given number of segments to free
// points of their own, dragged. Each tick recomputes every segment and
// makes its old and new area dirty; with the second argument 1 the sketch
// has its spatial index, to which each is announced, and which files it
// again before its next query (a hit test after each tick, as the pointer's
// next move makes).
void BM_DragTickStarHub(benchmark::State& state) {
  DragSketch sketch;
  GObj* hub = bench::PlacedFreePoint(960, 540);
  GObj* last = nullptr;
  for (int64_t i = 0; i < state.range(0); ++i) {
    const double angle = 0.001 * static_cast<double>(i);
    const double radius = 100 + static_cast<double>(i % 400);
    last = bench::AppendLink(
        kSegmentRow, {hub, bench::PlacedFreePoint(960 + radius * std::cos(angle), 540 + radius * std::sin(angle))});
  }
  const bool indexed = state.range(1) != 0;
  if (indexed) HitTestAway();
  TimeTicks(state, hub, last, indexed ? &HitTestAway : nullptr);
  bench::ReportPerItem(state, state.range(0), "ns_per_dependent");
}
BENCHMARK(BM_DragTickStarHub)->Args({499999, 0})->Args({499999, 1})->Unit(benchmark::kMillisecond);

// The press on that hub.
void BM_DragPressStarHub(benchmark::State& state) {
  DragSketch sketch;
  GObj* hub = bench::PlacedFreePoint(960, 540);
  for (int64_t i = 0; i < state.range(0); ++i) {
    const double angle = 0.001 * static_cast<double>(i);
    bench::AppendLink(kSegmentRow,
                      {hub, bench::PlacedFreePoint(960 + 300 * std::cos(angle), 540 + 300 * std::sin(angle))});
  }
  TimePresses(state, hub, state.range(0));
}
BENCHMARK(BM_DragPressStarHub)->Arg(499999)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp
