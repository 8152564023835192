// A drag step in the running program, from the view's mouse-move event to
// the end of the paint it causes (the sketch tick that applies the move, the
// paint of the dirty area into the back buffer, and the copy of the back
// buffer to the widget), for documents written to files and opened as the
// program opens them.
//
// BM_DragStepInTheProgram/N opens one document of N objects: segments with
// their points, copies stacked along a band at 200 places (the shape of the
// tests' large-document generator), and, made before them so that every
// copy is drawn over what they draw, probes: a free point with one dependent
// segment and one with two, out of view of the rest, in view away from the
// rest, and on the band. Each probe is pressed and moved to and fro through
// mouse events; the counters are the median milliseconds a move costs, with
// the layers of what does not move (`..._ms`, drawn in the idle time after
// the press, or at the first step where the press drew none) and with every
// object drawn again
// on every move (`..._full_ms`), the first move of each drag
// (`..._first_ms`) and the longest (`..._worst_ms`), then the same for a
// second drag of the same point (`..._again_...`, with `..._again_kept` 1
// when it took up the first drag's layers). Each drag's press is followed by
// the program's idle time (`..._press_ms`: the press's repaint and the
// layers drawn ahead of the drag); `..._stepfirst_...` is a first drag whose
// press draws no layers, so that they are drawn at its first step (nor do
// they grow between its steps). The paced first drag also counts the longest
// pass of the program's idle time between its moves (`..._idle_worst_ms`,
// where the layers grow in slices ahead of the drag) and those slices
// (`..._slices`); `..._nogrowth_...` are the paced and the fast first drag
// again with the layers not grown between steps, as before they were.
//
// BM_DragStepStarHub drags the hub of a star of 499,999 segments the same
// way, beside the core's own step (the drag applied and the dependents
// recomputed, nothing drawn), the menu states a press that selects the hub
// asks for, and a paint of the whole view.
//
// BM_DragStepDenseBlock/N opens a document whose N objects lie in one
// dense block in view (segments with their points scattered over 400 by 300
// units) beside probes in view away from it, and drags each probe as above,
// each move followed by the idle pass the program's loop runs once the
// move's events are handled (the one that keeps the scroll range): medians
// of the move (`..._move_ms`), of that pass (`..._idle_ms`) and of the two
// (`..._ms`).
//
// Every drag takes its point 120 pixels out along the band's direction in
// equal moves, so that it keeps meeting ground its first moves did not
// reach; the first drag with its layers drawn at the press is paced (the
// program's idle time runs after each move, untimed, as between a hand's
// moves), and `..._fast_...` is a first drag whose moves follow the press
// and each other with no idle time between, as a fast hand's do.
//
// BM_DragAfterAScroll first times the first hover over the band once the
// program has had the idle time after the open that a hand takes to reach
// the document, beside a later hover; then it drags the first band probe
// after the view was scrolled far away and back, twice: once after the
// open, once more after the same scroll, with how many times the spatial
// index was made each time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "app/frame/main_frame.h"
#include "app/startup/idle_driver.h"
#include "app/startup/program_services.h"
#include "app/startup/startup_stages.h"
#include "app/view/sketch_frame.h"
#include "app/view/sketch_view.h"
#include "chain_building.h"
#include "qt_bench_application.h"
#include "shell_run.h"

namespace vgp::bench {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A probe: the point a case drags, and the area the view scrolls to first.
struct Probe {
  const char* name;
  PointD point;
  PointD viewCorner;
};

// Out of view of the rest; in view, away from the band; on the band, a few
// pixels below it at a third and at two thirds of its length.
constexpr Probe kProbes[] = {
    {"out1", {5000, 3000}, {4700, 2700}}, {"out2", {5000, 3300}, {4700, 2700}}, {"away1", {1000, 700}, {0, 0}},
    {"away2", {1100, 800}, {0, 0}},       {"band1", {220, 128}, {0, 0}},        {"band2", {420, 228}, {0, 0}},
};

// The probes, then the band up to the number of objects.
void MakeProbesAndBand(int objects) {
  int made = 0;
  for (const Probe& probe : kProbes) {
    GObj* point = PlacedFreePoint(probe.point.x, probe.point.y);
    const bool two = probe.name[std::char_traits<char>::length(probe.name) - 1] == '2';
    AppendLink(kSegmentRow, {point, PlacedFreePoint(probe.point.x + 40, probe.point.y - 8)});
    made += 3;
    if (two) {
      AppendLink(kSegmentRow, {point, PlacedFreePoint(probe.point.x - 30, probe.point.y - 8)});
      made += 2;
    }
  }
  AddStackedSegments(made, objects);
}

constexpr PointD kHub{640, 480};

// The hub, then a segment to each of the points around it, in view.
void MakeStar(int segments) {
  GObj* hub = PlacedFreePoint(kHub.x, kHub.y);
  for (int i = 0; i < segments; ++i) {
    const double angle = 2 * 3.14159265358979323846 * i / segments;
    const double radius = 100 + (i * 7919) % 300;
    AppendLink(kSegmentRow,
               {hub, PlacedFreePoint(kHub.x + radius * std::cos(angle), kHub.y + radius * std::sin(angle))});
  }
}

// Probes in view away from the dense block: far from it, and a little to
// its right.
constexpr Probe kBlockProbes[] = {
    {"far1", {1000, 700}, {0, 0}},
    {"far2", {1100, 800}, {0, 0}},
    {"beside1", {560, 200}, {0, 0}},
};
constexpr Rect16 kDenseBlock{40, 40, 440, 340};

// The probes, then segments with their points at scattered places of the
// block, up to the number of objects.
void MakeProbesAndDenseBlock(int objects) {
  int made = 0;
  for (const Probe& probe : kBlockProbes) {
    GObj* point = PlacedFreePoint(probe.point.x, probe.point.y);
    AppendLink(kSegmentRow, {point, PlacedFreePoint(probe.point.x + 40, probe.point.y - 8)});
    made += 3;
    if (probe.name[std::char_traits<char>::length(probe.name) - 1] == '2') {
      AppendLink(kSegmentRow, {point, PlacedFreePoint(probe.point.x - 30, probe.point.y - 8)});
      made += 2;
    }
  }
  uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>((seed >> 8) % static_cast<uint32_t>(range));
  };
  const int width = kDenseBlock.right - kDenseBlock.left - 20;
  const int height = kDenseBlock.bottom - kDenseBlock.top - 20;
  for (; made + 3 <= objects; made += 3) {
    const double x = kDenseBlock.left + next(width);
    const double y = kDenseBlock.top + 10 + next(height);
    AppendLink(kSegmentRow, {PlacedFreePoint(x, y), PlacedFreePoint(x + next(20), y + next(21) - 10)});
  }
}

// The program with one document opened from its file, its window about
// 1260 x 940 in a main window of 1280 x 1000.
class OpenedDocument {
 public:
  explicit OpenedDocument(const QString& path) {
    EnsureQtApplication();
    started_ = StartSubsystems();
    if (!started_) return;
    frame_ = std::make_unique<CMainFrame>();
    services_.HostBridge().SetMainWindow(frame_.get());
    frame_->resize(1280, 1000);
    frame_->show();
    frame_->activateWindow();
    QApplication::processEvents();
    const Clock::time_point start = Clock::now();
    frame_->OpenFiles({path});
    child_ = frame_->ActiveChildFrame();
    if (child_) {
      // The document's window takes most of the main window.
      child_->parentWidget()->resize(1260, 940);
      child_->View()->repaint();
      QApplication::processEvents();
    }
    openMs_ = Milliseconds(Clock::now() - start);
    Settle();
    if (child_) {
      SketchScope scope(Page());
      SelectTool(kMoveArrowTool);
    }
  }
  ~OpenedDocument() {
    services_.HostBridge().SetMainWindow(nullptr);
    frame_.reset();
    QApplication::processEvents();
    if (started_) StopSubsystems();
  }
  OpenedDocument(const OpenedDocument&) = delete;
  OpenedDocument& operator=(const OpenedDocument&) = delete;

  // Whether the document opened, with how long it took; the run is told
  // when it did not.
  bool Ready(benchmark::State& state) const {
    if (child_ == nullptr) {
      state.SkipWithError("the document did not open");
      return false;
    }
    state.counters["open_ms"] = openMs_;
    return true;
  }
  CVGPView* View() const { return child_->View(); }
  Sketch* Page() const { return child_->Document()->CurrentPage(); }

  static void Settle() {
    for (int i = 0; i < 3; ++i) {
      QApplication::processEvents();
      ServiceCoreIdle(true);
    }
  }
  void ScrollTo(PointD corner) {
    for (QScrollBar* bar : child_->findChildren<QScrollBar*>()) {
      const int value = static_cast<int>(bar->orientation() == Qt::Horizontal ? corner.x : corner.y);
      if (value > bar->maximum()) bar->setMaximum(value);
      if (value < bar->minimum()) bar->setMinimum(value);
      bar->setValue(value);
    }
    Settle();
    View()->repaint();
  }
  QPoint ClientOf(PointD at) const {
    return QPoint(static_cast<int>(std::lround(at.x)) - View()->Mapping().originX,
                  static_cast<int>(std::lround(at.y)) - View()->Mapping().originY);
  }
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(View()->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(View(), &event);
  }
  // One move of a drag as the program meets it: the move event (whose idle
  // pass runs the sketch's tick, made due, and flushes the dirty area into
  // the back buffer), then the copy to the widget.
  double Move(QPoint at) {
    const Clock::time_point start = Clock::now();
    Page()->ticker.task.due = 0;
    Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    View()->repaint();
    return Milliseconds(Clock::now() - start);
  }
  // Presses on the point, drags it to and fro (past the distance at which a
  // press becomes a drag); answers the median move and the first one, or -1
  // when no drag started.
  // How far a drag takes the point, in pixels, and the place of a point that
  // far along the band's direction.
  static constexpr int kTravel = 120;
  static QPoint Along(int pixels) {
    return QPoint(static_cast<int>(std::lround(pixels * 0.894)), static_cast<int>(std::lround(pixels * 0.447)));
  }
  void Drag(PointD point, int moves, double& median, double& first) {
    double worst = 0;
    Drag(point, moves, median, first, worst);
  }
  // The same, with the longest move (the one that made the layers).
  // With pressMs, the program's idle time after the press (its repaint and
  // the layers drawn ahead of the drag) runs before the first move, as when
  // a hand presses and then moves, and is timed with the press.
  // Paced, the program's idle time also runs after each move (one pass of
  // the event loop, as between the moves of a hand), timed on its own: with
  // idleWorst, the longest of those passes (what a move arriving during one
  // waits for at most); otherwise the moves follow each other and the press
  // at once, as a fast hand's do.
  void Drag(PointD point, int moves, double& median, double& first, double& worst, double* pressMs = nullptr,
            bool paced = false, double* idleWorst = nullptr) {
    const QPoint at = ClientOf(point);
    Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    const Clock::time_point pressed = Clock::now();
    Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    if (pressMs) {
      QApplication::processEvents();
      *pressMs = Milliseconds(Clock::now() - pressed);
    }
    std::vector<double> times;
    first = Move(at + Along(12));
    if (!IsDragMoveActive()) {
      median = first = -1;
      Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
      return;
    }
    // Out along the band, each move a few pixels past the last, so that the
    // drag keeps meeting ground its first moves did not reach.
    double longestIdle = 0;
    for (int i = 1; i <= moves; ++i) {
      times.push_back(Move(at + Along(12 + (kTravel - 12) * i / moves)));
      if (paced) {
        const Clock::time_point idle = Clock::now();
        QApplication::processEvents();
        longestIdle = std::max(longestIdle, Milliseconds(Clock::now() - idle));
      }
    }
    if (idleWorst) *idleWorst = longestIdle;
    // Back where it was, for the next drag of the same point.
    Move(at);
    Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    Settle();
    median = Median(times);
    worst = std::max(first, *std::max_element(times.begin(), times.end()));
  }

  // What a drag along a way cost: the press with the first pass of the
  // program's idle time after it, the median and the longest move, and the
  // longest pass of the idle time between moves (what a move that arrives
  // during one waits for).
  struct DragTimes {
    double press = 0;
    double median = 0;
    double worst = 0;
    double idleWorst = 0;
    // Which move was the longest, counted from 1.
    int worstAt = 0;
    // The longest of all of them: the longest a hand waits.
    double Wait() const { return std::max({press, worst, idleWorst}); }
  };
  // Presses on the point and moves it through the way (client offsets from
  // it), then back onto it and lets go. With paceMs, the program's idle time
  // runs after the press and after each move, pass by pass, until that long
  // since the move began, as between the moves of a hand at that pace;
  // without, the moves follow the press and each other at once.
  DragTimes DragAlong(PointD point, const std::vector<QPoint>& way, double paceMs) {
    DragTimes times;
    const QPoint at = ClientOf(point);
    Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    const auto idle = [&](Clock::time_point from) {
      while (Milliseconds(Clock::now() - from) < paceMs) {
        const Clock::time_point pass = Clock::now();
        QApplication::processEvents();
        times.idleWorst = std::max(times.idleWorst, Milliseconds(Clock::now() - pass));
      }
    };
    const Clock::time_point pressed = Clock::now();
    Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    QApplication::processEvents();
    times.press = Milliseconds(Clock::now() - pressed);
    idle(pressed);
    std::vector<double> moves;
    for (const QPoint& offset : way) {
      const Clock::time_point start = Clock::now();
      moves.push_back(Move(at + offset));
      if (paceMs > 0) idle(start);
    }
    Move(at);
    Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    Settle();
    if (!moves.empty()) {
      times.median = Median(moves);
      const auto worst = std::max_element(moves.begin(), moves.end());
      times.worst = *worst;
      times.worstAt = static_cast<int>(worst - moves.begin()) + 1;
    }
    return times;
  }

 private:
  ProgramServices services_;
  bool started_ = false;
  std::unique_ptr<CMainFrame> frame_;
  CChildFrame* child_ = nullptr;
  double openMs_ = 0;
};

QString BenchFile(const char* what) {
  return QDir::temp().filePath(QStringLiteral("vgpbench-%1-%2.vgp").arg(what).arg(QCoreApplication::applicationPid()));
}

// Writes the document, or tells the run why not.
bool WriteDocument(benchmark::State& state, const QString& path, const std::function<void()>& build) {
  EnsureQtApplication();
  ProgramServices services;
  const bool written = StartSubsystems() && WriteDocumentMadeBy(path, build);
  StopSubsystems();
  if (!written) state.SkipWithError("the document could not be written");
  return written;
}

// 10^3, 10^5 and 10^6 objects, one run each: a run writes and opens a
// document, seconds at the largest.
void OpenedOnceAtEachSize(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
}

void BM_DragStepInTheProgram(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const QString path = BenchFile("drag");
  if (!WriteDocument(state, path, [objects] { MakeProbesAndBand(objects); })) return;
  // A move over the layers costs a fraction of a millisecond; one that draws
  // everything under it again at 10^6 objects, most of a second.
  constexpr int kMoves = 41;
  const int fullMoves = objects >= 1000000 ? 5 : 15;
  for (auto _ : state) {
    OpenedDocument program(path);
    if (!program.Ready(state)) break;
    for (const Probe& probe : kProbes) {
      const std::string name = probe.name;
      program.ScrollTo(probe.viewCorner);
      double median = 0;
      double first = 0;
      double worst = 0;
      double press = 0;
      // A first drag with the layers drawn where the steps need them, none
      // at the press.
      program.View()->DropDragLayers();
      program.View()->SetDragLayersAhead(false);
      program.Drag(probe.point, kMoves, median, first, worst, &press);
      program.View()->SetDragLayersAhead(true);
      program.View()->DropDragLayers();
      state.counters[name + "_stepfirst_press_ms"] = press;
      state.counters[name + "_stepfirst_first_ms"] = first;
      state.counters[name + "_stepfirst_ms"] = median;
      // A first drag, its layers drawn at the press.
      const int builds = program.View()->Layers().Builds();
      const int takenUp = program.View()->Layers().TakenUpAhead();
      const int slices = program.View()->LayerSlicesGrown();
      double idleWorst = 0;
      program.Drag(probe.point, kMoves, median, first, worst, &press, true, &idleWorst);
      state.counters[name + "_press_ms"] = press;
      state.counters[name + "_idle_worst_ms"] = idleWorst;
      state.counters[name + "_slices"] = program.View()->LayerSlicesGrown() - slices;
      state.counters[name + "_ms"] = median;
      state.counters[name + "_worst_ms"] = worst;
      state.counters[name + "_layers"] = program.View()->Layers().Builds() - builds;
      state.counters[name + "_ahead"] = program.View()->Layers().TakenUpAhead() - takenUp;
      state.counters[name + "_first_ms"] = first;
      // The same point again: its layers are kept from the drag before.
      const int resumes = program.View()->Layers().Resumes();
      program.Drag(probe.point, kMoves, median, first, worst, &press);
      state.counters[name + "_again_press_ms"] = press;
      state.counters[name + "_again_ms"] = median;
      state.counters[name + "_again_first_ms"] = first;
      state.counters[name + "_again_worst_ms"] = worst;
      state.counters[name + "_again_kept"] = program.View()->Layers().Resumes() - resumes;
      // A fast hand: the moves follow the press with no idle time between,
      // the layers of the drag before let go.
      program.View()->DropDragLayers();
      program.Drag(probe.point, kMoves, median, first, worst);
      state.counters[name + "_fast_first_ms"] = first;
      state.counters[name + "_fast_ms"] = median;
      state.counters[name + "_fast_worst_ms"] = worst;
      // The same two first drags with the layers not grown between steps
      // (the press drawing them in one piece, a step over its area and a
      // margin), for the comparison within one run.
      program.View()->SetLayerGrowth(CVGPView::LayerGrowth::kOff);
      program.View()->DropDragLayers();
      program.Drag(probe.point, kMoves, median, first, worst, &press, true);
      state.counters[name + "_nogrowth_press_ms"] = press;
      state.counters[name + "_nogrowth_worst_ms"] = worst;
      program.View()->DropDragLayers();
      program.Drag(probe.point, kMoves, median, first, worst);
      state.counters[name + "_nogrowth_fast_first_ms"] = first;
      state.counters[name + "_nogrowth_fast_worst_ms"] = worst;
      program.View()->SetLayerGrowth(CVGPView::LayerGrowth::kInIdlePasses);
      program.View()->SetDragLayerUse(CVGPView::DragLayerUse::kOff);
      program.Drag(probe.point, fullMoves, median, first);
      program.View()->SetDragLayerUse(CVGPView::DragLayerUse::kWhenWorthIt);
      state.counters[std::string(probe.name) + "_full_ms"] = median;
    }
  }
  QFile::remove(path);
}
BENCHMARK(BM_DragStepInTheProgram)->Apply(OpenedOnceAtEachSize);

// The same ground dragged over twice: the band probe in the band's middle
// pressed and taken 300 pixels out along the band, back through where it
// started to 300 pixels the other way, and back, in moves of 4 pixels. The
// first drag (`first_...`) and a second one of the same point along the same
// way (`again_...`, `again_kept` 1 when it took up the first drag's layers)
// are paced as a hand moving 200 pixels a second (a move every 20 ms, the
// program's idle time running between); `..._wait_ms` is the longest a hand
// waits in the drag (the press with its first idle pass, a move, or a pass of
// the idle time a move may arrive during). `fast_...` and `fast_again_...`
// are the two drags again with the moves one after the other at once, the
// layers let go before the first.
void BM_DragOverTheSameGround(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const QString path = BenchFile("ground");
  if (!WriteDocument(state, path, [objects] { MakeProbesAndBand(objects); })) return;
  constexpr int kReach = 300;
  constexpr int kStep = 4;
  constexpr double kPaceMs = 20;
  std::vector<QPoint> way;
  for (int p = 12; p <= kReach; p += kStep) way.push_back(OpenedDocument::Along(p));
  for (int p = kReach - kStep; p >= -kReach; p -= kStep) way.push_back(OpenedDocument::Along(p));
  for (int p = -kReach + kStep; p <= 0; p += kStep) way.push_back(OpenedDocument::Along(p));
  const Probe& probe = kProbes[5];
  for (auto _ : state) {
    OpenedDocument program(path);
    if (!program.Ready(state)) break;
    program.ScrollTo(probe.viewCorner);
    const auto record = [&state](const std::string& name, const OpenedDocument::DragTimes& times) {
      state.counters[name + "_press_ms"] = times.press;
      state.counters[name + "_ms"] = times.median;
      state.counters[name + "_worst_ms"] = times.worst;
      state.counters[name + "_worst_at"] = times.worstAt;
      state.counters[name + "_idle_worst_ms"] = times.idleWorst;
      state.counters[name + "_wait_ms"] = times.Wait();
    };
    for (const double pace : {kPaceMs, 0.0}) {
      const std::string prefix = pace > 0 ? "" : "fast_";
      program.View()->DropDragLayers();
      record(prefix + "first", program.DragAlong(probe.point, way, pace));
      const int resumes = program.View()->Layers().Resumes();
      record(prefix + "again", program.DragAlong(probe.point, way, pace));
      state.counters[prefix + "again_kept"] = program.View()->Layers().Resumes() - resumes;
    }
  }
  QFile::remove(path);
}
BENCHMARK(BM_DragOverTheSameGround)->Arg(100000)->Arg(1000000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_DragStepStarHub(benchmark::State& state) {
  const int segments = static_cast<int>(state.range(0));
  const QString path = BenchFile("star");
  if (!WriteDocument(state, path, [segments] { MakeStar(segments); })) return;
  constexpr int kMoves = 5;
  for (auto _ : state) {
    OpenedDocument program(path);
    if (!program.Ready(state)) break;
    double median = 0;
    double first = 0;
    double worst = 0;
    double press = 0;
    // A first drag with the layers drawn at its first step, then one with
    // them drawn at the press, then the same again with them kept.
    program.View()->SetDragLayersAhead(false);
    program.Drag(kHub, kMoves, median, first, worst, &press);
    program.View()->SetDragLayersAhead(true);
    program.View()->DropDragLayers();
    state.counters["stepfirst_press_ms"] = press;
    state.counters["stepfirst_first_ms"] = first;
    state.counters["stepfirst_move_ms"] = median;
    const int takenUp = program.View()->Layers().TakenUpAhead();
    program.Drag(kHub, kMoves, median, first, worst, &press);
    state.counters["press_ms"] = press;
    state.counters["move_ms"] = median;
    state.counters["first_ms"] = first;
    state.counters["worst_ms"] = worst;
    state.counters["ahead"] = program.View()->Layers().TakenUpAhead() - takenUp;
    program.Drag(kHub, kMoves, median, first, worst, &press);
    state.counters["again_press_ms"] = press;
    state.counters["again_ms"] = median;
    state.counters["again_first_ms"] = first;
    state.counters["again_worst_ms"] = worst;
    program.View()->SetDragLayerUse(CVGPView::DragLayerUse::kOff);
    program.Drag(kHub, kMoves, median, first);
    program.View()->SetDragLayerUse(CVGPView::DragLayerUse::kWhenWorthIt);
    state.counters["move_full_ms"] = median;

    // The core alone: the drag applied to the hub and the dependents
    // recomputed, as the tick does, nothing painted.
    const QPoint at = program.ClientOf(kHub);
    program.Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    program.Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    program.Move(at + QPoint(12, 6));
    std::vector<double> core;
    {
      SketchScope scope(program.Page());
      for (int i = 0; i < kMoves; ++i) {
        const Clock::time_point start = Clock::now();
        SetDragCurrentPosition(kHub.x + (i % 2 == 0 ? 9 : 12), kHub.y + (i % 2 == 0 ? 5 : 6), false);
        ApplyDragStep();
        core.push_back(Milliseconds(Clock::now() - start));
      }
    }
    state.counters["core_step_ms"] = Median(core);
    program.Send(QEvent::MouseButtonRelease, at + QPoint(12, 6), Qt::LeftButton, Qt::NoButton);
    program.Settle();

    // The menu states that a press selecting the hub asks for, all of them
    // at once: the first moves of a drag pay them, one group a move.
    std::vector<double> states;
    for (int i = 0; i < kMoves; ++i) {
      SketchScope scope(program.Page());
      for (int32_t group : kSelectionCommandGroups) MarkCommandGroupDirty(group);
      const Clock::time_point start = Clock::now();
      FlushCommandStates();
      states.push_back(Milliseconds(Clock::now() - start));
    }
    state.counters["states_ms"] = Median(states);

    // What is in view drawn once, all of it.
    std::vector<double> whole;
    for (int i = 0; i < kMoves; ++i) {
      const Clock::time_point start = Clock::now();
      {
        SketchScope scope(program.Page());
        const Rect16 client = program.View()->ClientSketchRect();
        InvalidateSketchRect(&client);
        program.View()->RedrawDirtyArea(true);
      }
      program.View()->repaint();
      whole.push_back(Milliseconds(Clock::now() - start));
    }
    state.counters["whole_view_ms"] = Median(whole);
  }
  QFile::remove(path);
}
BENCHMARK(BM_DragStepStarHub)->Arg(499999)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// First, the first hover after the document opened, as a user meets it: the
// program's idle time runs until no idle work is left (`open_idle_ms`, at
// most ten seconds; a hand takes some time to reach the document), then the
// pointer comes over a band probe (`open_first_hover_ms`); a hover over the
// other band probe and back (`open_later_hover_ms`, the median of ten) is
// what every later one costs; `open_index_makings` counts the spatial
// indexes made from the open on.
//
// Then a drag over the band once the view has been scrolled far away and
// back, as a user meets it: the pointer comes over the point (the hover's hit
// test), the press, the first move; beside the median of the later moves and
// how many times the spatial index was made meanwhile. The first drag after
// the document opened (`first_...`) and one after the same scroll again
// (`again_...`).
void BM_DragAfterAScroll(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const QString path = BenchFile("scroll");
  if (!WriteDocument(state, path, [objects] { MakeProbesAndBand(objects); })) return;
  constexpr int kMoves = 9;
  const Probe& band = kProbes[4];
  for (auto _ : state) {
    const uint64_t openMakings = SpatialIndexMakings();
    OpenedDocument program(path);
    if (!program.Ready(state)) break;
    const Clock::time_point idleFrom = Clock::now();
    while (Milliseconds(Clock::now() - idleFrom) < 10000 && ServiceCoreIdle(true) != 0) QApplication::processEvents();
    state.counters["open_idle_ms"] = Milliseconds(Clock::now() - idleFrom);
    auto hover = [&program](PointD at) {
      const Clock::time_point start = Clock::now();
      program.Send(QEvent::MouseMove, program.ClientOf(at), Qt::NoButton, Qt::NoButton);
      return Milliseconds(Clock::now() - start);
    };
    state.counters["open_first_hover_ms"] = hover(band.point);
    std::vector<double> later;
    for (int i = 0; i < 10; ++i) later.push_back(hover(kProbes[i % 2 == 0 ? 5 : 4].point));
    state.counters["open_later_hover_ms"] = Median(later);
    state.counters["open_index_makings"] = static_cast<double>(SpatialIndexMakings() - openMakings);
    for (const std::string run : {"first_", "again_"}) {
      program.ScrollTo({4700, 2700});
      program.ScrollTo(band.viewCorner);
      const uint64_t makings = SpatialIndexMakings();
      const QPoint at = program.ClientOf(band.point);
      const Clock::time_point start = Clock::now();
      program.Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
      state.counters[run + "hover_ms"] = Milliseconds(Clock::now() - start);
      program.Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
      state.counters[run + "step_ms"] = program.Move(at + QPoint(12, 6));
      std::vector<double> later;
      for (int i = 0; i < kMoves; ++i) later.push_back(program.Move(at + (i % 2 == 0 ? QPoint(9, 5) : QPoint(12, 6))));
      program.Move(at);
      program.Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
      program.Settle();
      state.counters[run + "move_ms"] = Median(later);
      state.counters[run + "index_makings"] = static_cast<double>(SpatialIndexMakings() - makings);
    }
  }
  QFile::remove(path);
}
BENCHMARK(BM_DragAfterAScroll)->Apply(OpenedOnceAtEachSize);

void BM_DragStepDenseBlock(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const QString path = BenchFile("block");
  if (!WriteDocument(state, path, [objects] { MakeProbesAndDenseBlock(objects); })) return;
  constexpr int kMoves = 41;
  for (auto _ : state) {
    OpenedDocument program(path);
    if (!program.Ready(state)) break;
    for (const Probe& probe : kBlockProbes) {
      program.ScrollTo(probe.viewCorner);
      const QPoint at = program.ClientOf(probe.point);
      program.Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
      program.Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
      const double first = program.Move(at + QPoint(12, 6));
      if (!IsDragMoveActive()) {
        program.Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        state.SkipWithError("no drag started");
        break;
      }
      ServiceCoreIdle(true);
      std::vector<double> moves;
      std::vector<double> idles;
      std::vector<double> both;
      for (int i = 0; i < kMoves; ++i) {
        const double move = program.Move(at + (i % 2 == 0 ? QPoint(9, 5) : QPoint(12, 6)));
        const Clock::time_point start = Clock::now();
        ServiceCoreIdle(true);
        const double idle = Milliseconds(Clock::now() - start);
        moves.push_back(move);
        idles.push_back(idle);
        both.push_back(move + idle);
      }
      program.Move(at);
      program.Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
      program.Settle();
      const std::string name = probe.name;
      state.counters[name + "_ms"] = Median(both);
      state.counters[name + "_move_ms"] = Median(moves);
      state.counters[name + "_idle_ms"] = Median(idles);
      state.counters[name + "_first_ms"] = first;
    }
  }
  QFile::remove(path);
}
BENCHMARK(BM_DragStepDenseBlock)->Apply(OpenedOnceAtEachSize);

}  // namespace
}  // namespace vgp::bench
