// The shell as a user meets it: the start-up to a shown window with a new
// document painted, and the repaint of the view after one drag tick on a
// sketch of 10,000 objects (the tick's recompute and the paint of its dirty
// area into the view's back buffer, as the idle pass does them); and the open
// of a document of 100,000 or 1,000,000 objects from its file to the first
// paint of its window.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/interaction/custom_transforms/custom_transformation_list.h"
#include "VGPCore/interaction/custom_transforms/transformation_commands.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/pictures/picture_insertion.h"
#include "app/document/document_file.h"
#include "app/document/sketch_document.h"
#include "app/frame/main_frame.h"
#include "app/startup/program_services.h"
#include "app/startup/startup_stages.h"
#include "app/view/sketch_frame.h"
#include "app/view/sketch_view.h"
#include "chain_building.h"
#include "platform/bridge/host_bridge.h"
#include "platform/drawing/qt_picture_layer.h"
#include "qt_bench_application.h"
#include "shell_run.h"

namespace vgp::bench {
namespace {

// Start-up as the application runs it, from the services to the first paint.
void BM_StartupToShownWindow(benchmark::State& state) {
  EnsureQtApplication();
  for (auto _ : state) {
    auto services = std::make_unique<ProgramServices>();
    if (!StartSubsystems()) {
      state.SkipWithError("the subsystems did not start");
      break;
    }
    auto frame = std::make_unique<CMainFrame>();
    services->HostBridge().SetMainWindow(frame.get());
    CChildFrame* child = frame->OnFileNew();
    frame->show();
    child->View()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    services->HostBridge().SetMainWindow(nullptr);
    frame.reset();
    StopSubsystems();
    services.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// 10,000 objects in a full-HD view; a point with two segments is dragged by
// one pixel to and fro.
void BM_RepaintAfterDragTick10000(benchmark::State& state) {
  EnsureQtApplication();
  ProgramServices services;
  if (!StartSubsystems()) {
    state.SkipWithError("the subsystems did not start");
    return;
  }
  {
    CMainFrame frame;
    services.HostBridge().SetMainWindow(&frame);
    frame.resize(1920, 1080);
    CChildFrame* child = frame.OnFileNew();
    child->parentWidget()->resize(1900, 1000);
    frame.show();
    QApplication::processEvents();
    CVGPView* view = child->View();
    Sketch* page = child->Document()->CurrentPage();
    {
      SketchScope scope(page);
      GObj* dragged = PlacedFreePoint(600, 400);
      AppendLink(kSegmentRow, {dragged, PlacedFreePoint(700, 420)});
      AppendLink(kSegmentRow, {dragged, PlacedFreePoint(560, 480)});
      for (int i = 5; i < 10000; i += 2) {
        const double x = 20 + (i * 7) % 1800;
        const double y = 20 + (i * 13) % 950;
        AppendLink(kSegmentRow, {PlacedFreePoint(x, y), PlacedFreePoint(x + 9, y + 5)});
      }
      Host().FlushDirtyRegion(true);
      dragged->workLink = nullptr;
      DragRecordsPtr records = BuildDragRecords(kDragTranslate, dragged);
      const SketchPoint press{600, 400};
      if (!records || BeginDragMove(dragged, nullptr, std::move(records), press, UndoDescription{}) != 1) {
        state.SkipWithError("the drag did not start");
      } else {
        double dx = 0;
        for (auto _ : state) {
          dx = 1.0 - dx;
          SetDragCurrentPosition(press.x + dx, press.y, false);
          SketchTick(&page->ticker);
          Host().FlushDirtyRegion(true);
          benchmark::DoNotOptimize(view->Port().BackBuffer().constBits());
        }
        EndDragMove();
      }
    }
    services.HostBridge().SetMainWindow(nullptr);
  }
  StopSubsystems();
}
BENCHMARK(BM_RepaintAfterDragTick10000)->Unit(benchmark::kMillisecond);

// The two shapes of a large document. Stacked: the document the
// large-document generator of the tests writes, free points two by two with a
// segment over each two, copies stacked at 200 places in the first 600 by 300
// units of the page. Star: one hub point and segments from it to free points
// on a ring around it, so the hub has every segment as a dependent.
enum class LargeShape : int64_t { kStacked = 0, kStar = 1 };

void BuildLargeSketch(LargeShape shape, int objects) {
  if (shape == LargeShape::kStacked) {
    AddStackedSegments(0, objects);
    return;
  }
  GObj* hub = PlacedFreePoint(300, 220);
  for (int made = 1; made + 2 <= objects; made += 2) {
    const double angle = 0.0001 * made;
    AppendLink(kSegmentRow, {hub, PlacedFreePoint(300 + 180 * std::cos(angle), 220 + 180 * std::sin(angle))});
  }
}

// Written through the program's own writer.
bool WriteLargeDocument(const QString& path, LargeShape shape, int objects) {
  return WriteDocumentMadeBy(path, [shape, objects] { BuildLargeSketch(shape, objects); });
}

// Each document file is written once per run of the benchmarks and removed
// when the run ends.
class LargeDocumentFiles {
 public:
  ~LargeDocumentFiles() {
    for (const auto& [key, path] : paths_) QFile::remove(path);
  }
  // Empty when the file could not be written.
  QString PathOf(LargeShape shape, int objects) {
    const auto key = std::make_pair(static_cast<int64_t>(shape), objects);
    if (const auto found = paths_.find(key); found != paths_.end()) return found->second;
    const QString path = QDir::temp().filePath(QStringLiteral("vgpbench-open-%1-%2-%3.vgp")
                                                   .arg(QCoreApplication::applicationPid())
                                                   .arg(key.first)
                                                   .arg(objects));
    if (!WriteLargeDocument(path, shape, objects)) return {};
    paths_[key] = path;
    return path;
  }

 private:
  std::map<std::pair<int64_t, int>, QString> paths_;
};

LargeDocumentFiles& LargeFiles() {
  static LargeDocumentFiles files;
  return files;
}

// The calling thread's processor time, its kernel time (page faults) with
// it: unlike the clock on the wall, it hardly moves with the machine's load.
double ThreadProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One timed open in the running program, as the Open command or the command
// line does it: a main window of 1280 x 1000 shown (untimed), the file read
// into a new document with its window made and shown, and the first paint of
// its view. Timing is paused again when it returns; the caller reads the
// document, then closes the window with CloseOpenedWindow.
struct OpenedWindow {
  std::unique_ptr<CMainFrame> frame;
  CChildFrame* child = nullptr;  // null when the document did not open
  double openSeconds = 0;
  double paintSeconds = 0;
};

OpenedWindow OpenAndPaintOnce(benchmark::State& state, ProgramServices& services, const QString& path) {
  using Clock = std::chrono::steady_clock;
  state.PauseTiming();
  OpenedWindow window;
  window.frame = std::make_unique<CMainFrame>();
  services.HostBridge().SetMainWindow(window.frame.get());
  window.frame->resize(1280, 1000);
  window.frame->show();
  QApplication::processEvents();
  state.ResumeTiming();
  const Clock::time_point start = Clock::now();
  window.frame->OpenFiles({path});
  window.child = window.frame->ActiveChildFrame();
  const Clock::time_point opened = Clock::now();
  if (window.child) window.child->View()->repaint();
  QApplication::processEvents();
  const Clock::time_point painted = Clock::now();
  state.PauseTiming();
  window.openSeconds = std::chrono::duration<double>(opened - start).count();
  window.paintSeconds = std::chrono::duration<double>(painted - opened).count();
  if (!window.child) state.SkipWithError("the document did not open");
  return window;
}

void CloseOpenedWindow(benchmark::State& state, ProgramServices& services, OpenedWindow& window) {
  services.HostBridge().SetMainWindow(nullptr);
  window.frame.reset();
  QApplication::processEvents();
  state.ResumeTiming();
}

// Opening a large document in the running program, as the Open command or the
// command line does it: the file read into a new document, its window made
// and shown, and the first paint of its view. The counters split the time
// into the read (the installed document reader), the window and the first
// paint, give the read's processor time apart (read_cpu_ms: what the read
// costs when the machine is loaded), and count the objects the default view
// shows. Arguments: the object count and the shape.
void BM_OpenLargeDocumentToFirstPaint(benchmark::State& state) {
  EnsureQtApplication();
  ProgramServices services;
  if (!StartSubsystems()) {
    state.SkipWithError("the subsystems did not start");
    return;
  }
  const auto shape = static_cast<LargeShape>(state.range(1));
  const QString path = LargeFiles().PathOf(shape, static_cast<int>(state.range(0)));
  if (path.isEmpty()) {
    state.SkipWithError("the document could not be written");
    StopSubsystems();
    return;
  }
  using Clock = std::chrono::steady_clock;
  double readSeconds = 0;
  double readProcessorSeconds = 0;
  const DocumentReader reader = InstalledDocumentReader();
  InstallDocumentReader([&reader, &readSeconds, &readProcessorSeconds](const QString& file, CVGPAppDoc& document) {
    const Clock::time_point start = Clock::now();
    const double processorStart = ThreadProcessorSeconds();
    const int32_t result = reader(file, document);
    readProcessorSeconds += ThreadProcessorSeconds() - processorStart;
    readSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    return result;
  });
  double openSeconds = 0;
  double paintSeconds = 0;
  double shown = 0;
  double objects = 0;
  for (auto _ : state) {
    OpenedWindow window = OpenAndPaintOnce(state, services, path);
    openSeconds += window.openSeconds;
    paintSeconds += window.paintSeconds;
    if (window.child) {
      Sketch* page = window.child->Document()->CurrentPage();
      SketchScope scope(page);
      const Rect16 view = page->visibleRect;
      shown = objects = 0;
      for (const GObj* o = page->firstObject; o; o = o->nextInOrder) {
        ++objects;
        // Every object here is a point or a segment between two points: it
        // shows when its last point lies in the view.
        const auto* point = o->constraint == kSegmentRow ? static_cast<const GObj*>(PointerList_At(o->parents, 1)) : o;
        const PointD at = PointPosition(point);
        if (at.x >= view.left && at.x < view.right && at.y >= view.top && at.y < view.bottom) ++shown;
      }
    }
    CloseOpenedWindow(state, services, window);
  }
  InstallDocumentReader(reader);
  const auto runs = static_cast<double>(state.iterations());
  state.counters["read_ms"] = runs > 0 ? readSeconds * 1000 / runs : 0;
  state.counters["read_cpu_ms"] = runs > 0 ? readProcessorSeconds * 1000 / runs : 0;
  state.counters["window_ms"] = runs > 0 ? (openSeconds - readSeconds) * 1000 / runs : 0;
  state.counters["paint_ms"] = runs > 0 ? paintSeconds * 1000 / runs : 0;
  state.counters["objects"] = objects;
  state.counters["shown"] = shown;
  StopSubsystems();
}
BENCHMARK(BM_OpenLargeDocumentToFirstPaint)
    ->ArgNames({"objects", "star"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// 24 pictures of 300 x 200 pixels, each on three points (top left, bottom
// right, bottom left) in a grid of six by four; sheared, the bottom edge
// lies 60 units right of the top one. A mapped document also carries the
// image of each sheared picture under a custom transformation applied as the
// Transform menu applies it: a reflection in a line, replayed as an affine
// picture image, or the midpoint of the pre-image and a fixed point through a
// segment, which the menu can only carry as a traced mesh of up to 50,000
// cells a picture.
enum class PictureShape { kUpright = 0, kSheared = 1, kReflected = 2, kMeshed = 3 };

void MapSelectedPictures(PictureShape shape) {
  GObj* preImage = PlacedFreePoint(30, 30);
  GObj* image = nullptr;
  if (shape == PictureShape::kReflected) {
    image = AppendLink(kReflectionRow,
                       {preImage, AppendLink(kLineRow, {PlacedFreePoint(0, 980), PlacedFreePoint(1300, 1000)})});
  } else {
    image = AppendLink(kMidpointRow, {AppendLink(kSegmentRow, {PlacedFreePoint(700, 500), preImage})});
  }
  CustomTransformation* map = CustomTransformation_New(preImage, image, u"map");
  if (!map || !AddCustomTransformation(map)) return;
  ApplyCustomTransformation(CountCustomTransformations(CurrentSketch()) - 1);
}

bool WriteTwentyFourPictures(const QString& path, PictureShape shape) {
  return WriteDocumentMadeBy(path, [shape] {
    std::vector<GObj*> pictures;
    for (int i = 0; i < 24; ++i) {
      PictureImage* image = CreateBorderedBitmap(300, 200);
      if (!image) return;
      for (int y = 1; y <= 200; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image->bitmap.scanLine(y));
        for (int x = 1; x <= 300; ++x) row[x] = qRgb((x + 7 * i) & 0xFF, (x * y) & 0xFF, (x ^ y ^ i) & 0xFF);
      }
      FillBorder(*image);
      const double left = 20 + (i % 6) * 200, top = 20 + (i / 6) * 220;
      const double shift = shape == PictureShape::kUpright ? 0 : 60;
      GObj* topLeft = PlacedFreePoint(left, top);
      GObj* bottomRight = PlacedFreePoint(left + shift + 150, top + 150);
      GObj* bottomLeft = PlacedFreePoint(left + shift, top + 150);
      Selection_Clear();
      Selection_Add(topLeft);
      Selection_Add(bottomRight);
      Selection_Add(bottomLeft);
      PictureSource source{image};
      Picture_Insert(false, nullptr, &source, kPlaceOnSelection);
      if (CurrentSketch()->lastObject->kind == kPictureKind) pictures.push_back(CurrentSketch()->lastObject);
    }
    Selection_Clear();
    if (shape == PictureShape::kReflected || shape == PictureShape::kMeshed) {
      for (GObj* picture : pictures) Selection_Add(picture);
      MapSelectedPictures(shape);
      Selection_Clear();
    }
  });
}

// Opening the document of 24 pictures and its first paint, as the Open
// command does them. Argument: the shape of the pictures (above).
void BM_OpenTwentyFourPicturesToFirstPaint(benchmark::State& state) {
  EnsureQtApplication();
  ProgramServices services;
  if (!StartSubsystems()) {
    state.SkipWithError("the subsystems did not start");
    return;
  }
  const QString path = QDir::temp().filePath(
      QStringLiteral("vgpbench-pictures-%1-%2.vgp").arg(QCoreApplication::applicationPid()).arg(state.range(0)));
  if (!WriteTwentyFourPictures(path, static_cast<PictureShape>(state.range(0)))) {
    state.SkipWithError("the document could not be written");
    StopSubsystems();
    return;
  }
  double paintSeconds = 0;
  double pictures = 0;
  double meshCells = 0;
  for (auto _ : state) {
    OpenedWindow window = OpenAndPaintOnce(state, services, path);
    paintSeconds += window.paintSeconds;
    if (window.child) {
      Sketch* page = window.child->Document()->CurrentPage();
      SketchScope scope(page);
      pictures = meshCells = 0;
      for (const GObj* o = page->firstObject; o; o = o->nextInOrder) {
        if (!o->defined) continue;
        if (o->kind == kPictureKind) ++pictures;
        if (o->constraint == kPictureImageRow) {
          ++pictures;
          meshCells += PointArrayOf(o)->sampleCount;
        }
      }
    }
    CloseOpenedWindow(state, services, window);
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["paint_ms"] = runs > 0 ? paintSeconds * 1000 / runs : 0;
  state.counters["pictures"] = pictures;
  state.counters["mesh_cells"] = meshCells;
  QFile::remove(path);
  StopSubsystems();
}
BENCHMARK(BM_OpenTwentyFourPicturesToFirstPaint)->ArgName("shape")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
