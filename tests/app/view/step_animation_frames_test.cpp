// The timed animations as the window shows them: each step of a blink and
// of a mark's feedback is painted on screen before the next, on the clock
// the steps ask for; a step draws no object but those that change; input
// that arrives meanwhile ends the animation first; and the event loop never
// stops for long while one runs, even over costly ground.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/step_animations.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/commands/object_flash.h"
#include "app/shell_fixture.h"
#include "platform/drawing/fade_level.h"
#include "support/recording_platform.h"
#include "support/step_animation_clock.h"

namespace vgp::testing {
namespace {

constexpr int32_t kMarkVectorRow = 79;
constexpr int32_t kLocusRow = 21;
constexpr int32_t kHideRow = 22;
constexpr int32_t kSelectAllRow = 48;
constexpr int32_t kShowGridRow = 59;
constexpr int32_t kMidpointRow = 1;
constexpr int32_t kSplitMergeRow = 27;

// What one paint of the view showed.
struct Frame {
  int64_t ms = 0;      // on the test's clock, from the animation's start
  int32_t fade = 0;    // the fade level it was painted at
  int32_t passes = 0;  // the view's sketch passes so far
  QImage shown;        // the watched rectangle as the window showed it
};

// Counts the view's paints as the window system delivers them; after each,
// the watched rectangle is taken as the screen has it.
class PaintWatch final : public QObject {
 public:
  PaintWatch(CVGPView* view, const RecordingPlatform& clock) : view_(view), clock_(clock) {
    view_->installEventFilter(this);
  }
  ~PaintWatch() override { view_->removeEventFilter(this); }
  QRect watched;
  std::vector<Frame> frames;
  int64_t start = 0;
  int paintsSeen = 0;

  // Takes the screen's pixels of a paint delivered since the last call.
  void TakeFrame() {
    if (paintsSeen == taken_) return;
    taken_ = paintsSeen;
    Frame frame;
    frame.ms = clock_.now - start;
    frame.fade = fadeAtPaint_;
    frame.passes = view_->DrawPassCount();
    grabbing_ = true;
    frame.shown = view_->grab(watched).toImage().convertToFormat(QImage::Format_RGB32);
    grabbing_ = false;
    frames.push_back(frame);
  }

 protected:
  bool eventFilter(QObject* watchedObject, QEvent* event) override {
    if (watchedObject == view_ && event->type() == QEvent::Paint && !grabbing_) {
      ++paintsSeen;
      fadeAtPaint_ = GetFadeLevel();
    }
    return false;
  }

 private:
  CVGPView* view_;
  const RecordingPlatform& clock_;
  bool grabbing_ = false;
  int taken_ = 0;
  int32_t fadeAtPaint_ = 0;
};

// How much is drawn in the image: the darkness of its pixels against white.
int64_t Ink(const QImage& image) {
  int64_t ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      ink += 765 - qRed(p) - qGreen(p) - qBlue(p);
    }
  }
  return ink;
}

// Runs of pixels along the middle row that differ from the same row before.
int DashesAlongRow(const QImage& image, const QImage& before) {
  const int y = image.height() / 2;
  int runs = 0;
  bool in = false;
  for (int x = 0; x < image.width(); ++x) {
    const bool changed = image.pixel(x, y) != before.pixel(x, y);
    if (changed && !in) ++runs;
    in = changed;
  }
  return runs;
}

// Where an object stood at each paint the window delivered while the
// running animations were run out, on the test's clock from their start.
struct Placement {
  int64_t ms = 0;
  Rect16 bounds{};
};

class StepAnimationFramesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    previous_ = &Platform();
    // The test's clock starts where the program's stands and moves only
    // when the test moves it.
    clock_.frequency = previous_->ClockCounterFrequency();
    clock_.now = previous_->ReadClockCounter();
    clock_.tickCount = previous_->GetTickCount();
  }
  void TearDown() override {
    FinishStepAnimations();
    Settle();
    InstallPlatformServices(previous_);
    ShellTest::TearDown();
  }
  void UseTestClock() { InstallPlatformServices(&clock_); }
  // The idle passes as the event loop runs them, the clock moved on to each
  // next step's due time, the window's paints delivered after every pass.
  void RunAnimationsOut(PaintWatch& watch) {
    watch.start = clock_.now;
    for (int passes = 0; StepAnimationsRunning() && passes < 10000; ++passes) {
      int64_t due = 0;
      if (NextAnimationDue(due) && due > clock_.now) clock_.now = due;
      ServiceCoreIdle(false);
      QApplication::processEvents();
      watch.TakeFrame();
    }
    for (int i = 0; i < 3; ++i) {
      ServiceCoreIdle(false);
      QApplication::processEvents();
      watch.TakeFrame();
    }
  }
  // The running animations run out as the event loop runs them; at each
  // paint the window delivers, the one after the last step among them, the
  // callback is told the test clock's ticks since the start.
  void RunOutOnPaints(const PaintWatch& watch, const std::function<void(int64_t)>& painted) {
    int seen = watch.paintsSeen;
    const int64_t start = clock_.now;
    const auto look = [&] {
      QApplication::processEvents();
      if (watch.paintsSeen != seen) painted(clock_.now - start);
      seen = watch.paintsSeen;
    };
    for (int passes = 0; StepAnimationsRunning() && passes < 10000; ++passes) {
      look();
      int64_t due = 0;
      if (NextAnimationDue(due) && due > clock_.now) clock_.now = due;
      ServiceCoreIdle(false);
    }
    look();
  }
  // Where the object stood at each of those paints.
  std::vector<Placement> PlacementsPainted(const PaintWatch& watch, const GObj* object) {
    std::vector<Placement> placements;
    RunOutOnPaints(watch, [&](int64_t ticks) { placements.push_back({ticks, object->bounds}); });
    return placements;
  }
  // The middle of the object's box, in the view's pixels.
  QPoint CentreOf(const GObj* o) const {
    return ClientOf((o->bounds.left + o->bounds.right) / 2.0, (o->bounds.top + o->bounds.bottom) / 2.0);
  }
  // A point made with the point tool and then selected alone, as a hand does.
  GObj* NewSelectedPoint() {
    Use(kPointTool);
    Click({200, 150});
    GObj* point = Objects(kPointKind).back();
    SelectAt(CentreOf(point));
    return point;
  }
  QPoint ClientOf(double x, double y) const {
    return QPoint(static_cast<int>(x) - view_->Mapping().originX, static_cast<int>(y) - view_->Mapping().originY);
  }
  QRect ClientRectOf(const Rect16& r, int margin) const {
    return QRect(ClientOf(r.left, r.top), ClientOf(r.right, r.bottom)).adjusted(-margin, -margin, margin, margin);
  }
  static int64_t Ms(int64_t ticks, int64_t frequency) { return frequency == 0 ? ticks : ticks * 1000 / frequency; }

  RecordingPlatform clock_;
  PlatformServices* previous_ = nullptr;
};

// Hide blinks the point out in twenty frames, one painted per 25-ms level,
// each lighter than the one before, with no sketch pass between the first
// and the last; then the point is hidden as one step.
TEST_F(StepAnimationFramesTest, HideBlinksThePointOutInTwentyPaintedFrames) {
  GObj* point = NewSelectedPoint();
  UseTestClock();
  PaintWatch watch(view_, clock_);
  watch.watched = ClientRectOf(point->bounds, 3);
  ExecuteCoreCommandRow(kHideRow);
  EXPECT_TRUE(FlashRunning()) << "the command returns with its blink begun";
  RunAnimationsOut(watch);

  std::vector<const Frame*> blink;
  for (const Frame& frame : watch.frames) {
    if (frame.fade != 0) blink.push_back(&frame);
  }
  ASSERT_EQ(blink.size(), 20u);
  for (size_t i = 0; i < blink.size(); ++i) {
    EXPECT_EQ(blink[i]->fade, static_cast<int32_t>(i + 1));
    EXPECT_EQ(Ms(blink[i]->ms, clock_.frequency), 25 * static_cast<int64_t>(i)) << "frame " << i;
    if (i > 0) {
      EXPECT_LT(Ink(blink[i]->shown), Ink(blink[i - 1]->shown)) << "frame " << i << " fades";
    }
    // Each level is the point alone laid over the screen: no sketch pass.
    EXPECT_EQ(blink[i]->passes, blink[0]->passes) << "frame " << i;
  }
  EXPECT_GT(Ink(blink.front()->shown), 0);
  EXPECT_EQ(Ink(watch.frames.back().shown), 0);
  EXPECT_EQ(point->visibility, kObjectHiddenByUser);
  EXPECT_FALSE(HasDrawFlag(point, kDrawFlagFading | kDrawFlagLifted));
}

// The feedback of a vector between two points 190 pixels apart: ten frames
// of marching dashes (1, 3, 5, 7, 9, 10, 8, 6, 4 and 2 of them), 50 ms
// apart, then a frame without any; none of them draws the sketch again.
TEST_F(StepAnimationFramesTest, AVectorsFeedbackShowsItsDashesMarchingInTenFrames) {
  Use(kPointTool);
  Click({100, 200});
  Click({290, 200});
  const std::vector<GObj*> points = Objects(kPointKind);
  ASSERT_EQ(points.size(), 2u);
  SelectAt({100, 200});
  SelectAt({290, 200}, true);
  {
    SketchScope page(Page());
    ASSERT_EQ(Selection_Count(), 2u);
  }
  UseTestClock();
  PaintWatch watch(view_, clock_);
  // Between the points: marking takes them out of the selection, and their
  // highlights go.
  watch.watched = QRect(QPoint(110, 196), QPoint(280, 204));
  const QImage before = view_->grab(watch.watched).toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_TRUE(ExecuteCoreCommandRow(kMarkVectorRow));
  RunAnimationsOut(watch);

  std::vector<int> dashes;
  std::vector<int64_t> times;
  int64_t first = 0;
  ASSERT_FALSE(watch.frames.empty());
  for (const Frame& frame : watch.frames) {
    // The selection's change is drawn with the first step; the steps after
    // it lay the dashes over the screen only.
    EXPECT_EQ(frame.passes, watch.frames.front().passes);
    const int n = DashesAlongRow(frame.shown, before);
    // Frames before the first dash (the selection's change) and after the
    // one that shows them gone are not the feedback's.
    if (n == 0 && (dashes.empty() || dashes.back() == 0)) continue;
    if (times.empty()) first = frame.ms;
    dashes.push_back(n);
    times.push_back(Ms(frame.ms - first, clock_.frequency));
  }
  EXPECT_EQ(dashes, (std::vector<int>{1, 3, 5, 7, 9, 10, 8, 6, 4, 2, 0}));
  ASSERT_EQ(times.size(), 11u);
  for (size_t i = 0; i < times.size(); ++i) EXPECT_EQ(times[i], 50 * static_cast<int64_t>(i)) << "frame " << i;
}

// A merged point glides onto the other in twenty-five painted frames, 20 ms
// apart, each nearer; the merge is made when it arrives, as one step.
TEST_F(StepAnimationFramesTest, AMergedPointGlidesOntoTheOtherInTwentyFivePaintedFrames) {
  Use(kPointTool);
  Click({100, 200});
  Click({350, 200});
  const std::vector<GObj*> points = Objects(kPointKind);
  ASSERT_EQ(points.size(), 2u);
  GObj* moving = points[0];
  GObj* staying = points[1];
  const QPoint stood = CentreOf(moving);
  SelectAt({100, 200});
  SelectAt({350, 200}, true);
  UseTestClock();
  PaintWatch watch(view_, clock_);
  ASSERT_TRUE(ExecuteCoreCommandRow(kSplitMergeRow));
  const std::vector<Placement> painted = PlacementsPainted(watch, moving);
  ASSERT_EQ(painted.size(), 25u) << "every step painted";
  for (size_t i = 1; i < painted.size(); ++i) {
    EXPECT_GT(painted[i].bounds.left, painted[i - 1].bounds.left) << "frame " << i;
    EXPECT_EQ(Ms(painted[i].ms - painted[i - 1].ms, clock_.frequency), 20) << "frame " << i;
  }
  // The twenty-fourth step stands a twenty-fifth of the way short.
  EXPECT_NEAR((painted[23].bounds.left + painted[23].bounds.right) / 2.0,
              (staying->bounds.left + staying->bounds.right) / 2.0 - 250.0 / 25, 1.5);
  EXPECT_EQ(Objects(kPointKind).size(), 1u);
  EXPECT_EQ(Objects(kPointKind)[0], staying);
  // No step leaves the point behind where it stood: the window shows the
  // paper there and along the way.
  QApplication::processEvents();
  const QImage shown = view_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (int x = stood.x(); x < stood.x() + 200; x += 10) EXPECT_EQ(shown.pixel(x, stood.y()), qRgb(255, 255, 255)) << x;
}

// Shift+Enter glides a text into the column under the first selected in ten
// painted frames, 50 ms apart, each nearer; a press meanwhile ends it there.
TEST_F(StepAnimationFramesTest, LiningUpTextsGlidesThemInTenPaintedFrames) {
  for (const QPoint at : {QPoint(150, 100), QPoint(450, 420)}) {
    Use(kTextTool);
    Click(at);
    QTest::keyClicks(view_, QStringLiteral("abc"));
    Use(kMoveArrowTool);
  }
  const std::vector<GObj*> texts = Objects(kTextKind);
  ASSERT_EQ(texts.size(), 2u);
  SelectAt(CentreOf(texts[0]));
  SelectAt(CentreOf(texts[1]), true);
  UseTestClock();
  PaintWatch watch(view_, clock_);
  QTest::keyClick(view_, Qt::Key_Return, Qt::ShiftModifier);
  // QTest's Shift+Return click leaves the application's modifier state at
  // Shift: let it go, so that later clicks are not taken as Shift-clicks.
  QTest::keyRelease(view_, Qt::Key_Shift, Qt::NoModifier);
  ASSERT_TRUE(StepAnimationsRunning()) << "the key returns with the glide begun";
  const std::vector<Placement> painted = PlacementsPainted(watch, texts[1]);
  ASSERT_EQ(painted.size(), 10u);
  for (size_t i = 1; i < painted.size(); ++i) {
    EXPECT_LT(painted[i].bounds.top, painted[i - 1].bounds.top) << "frame " << i;
    EXPECT_EQ(Ms(painted[i].ms - painted[i - 1].ms, clock_.frequency), 50) << "frame " << i;
  }
  EXPECT_EQ(texts[1]->bounds.left, texts[0]->bounds.left);
  EXPECT_EQ(texts[1]->bounds.top, texts[0]->bounds.bottom + 2);
}

// An arrow key held moves the selected point a pixel a step: the first two
// steps 300 ms apart, then one a sketch tick, each painted before the next;
// the key's repeats steer the nudge, and its release ends it as one step.
TEST_F(StepAnimationFramesTest, AHeldArrowKeyNudgesThePointAPixelAPaintedFrame) {
  GObj* point = NewSelectedPoint();
  UseTestClock();
  IdleDriver driver({});
  PaintWatch watch(view_, clock_);
  const int16_t left = point->bounds.left;
  QTest::keyPress(view_, Qt::Key_Right);
  ASSERT_TRUE(StepAnimationsRunning()) << "the key returns with the nudge begun";
  std::vector<Placement> painted;
  int seen = watch.paintsSeen;
  const int64_t start = clock_.now;
  for (int passes = 0; Ms(clock_.now - start, clock_.frequency) < 1000 && passes < 100000; ++passes) {
    // The key repeats as a held key does, every 30 ms.
    if (passes % 30 == 29) QTest::keyPress(view_, Qt::Key_Right, Qt::NoModifier, -1);
    QApplication::processEvents();
    if (watch.paintsSeen != seen) painted.push_back({clock_.now - start, point->bounds});
    seen = watch.paintsSeen;
    clock_.AdvanceMilliseconds(1);
    ServiceCoreIdle(false);
  }
  ASSERT_TRUE(StepAnimationsRunning()) << "repeats do not end it";
  QTest::keyRelease(view_, Qt::Key_Right);
  // The next step finds no arrow held.
  for (int i = 0; i < 3 && StepAnimationsRunning(); ++i) {
    clock_.AdvanceMilliseconds(1);
    ServiceCoreIdle(false);
    QApplication::processEvents();
  }
  EXPECT_FALSE(StepAnimationsRunning());
  // One frame a pixel, none skipped or painted twice.
  std::vector<int> moved;
  for (const Placement& p : painted) {
    if (moved.empty() || p.bounds.left - left != moved.back()) moved.push_back(p.bounds.left - left);
  }
  ASSERT_GE(moved.size(), 10u);
  for (size_t i = 0; i < moved.size(); ++i) EXPECT_EQ(moved[i], static_cast<int>(i) + 1) << "frame " << i;
  // The second pixel waits 300 ms for the first.
  for (const Placement& p : painted) {
    if (p.bounds.left - left == 2) {
      EXPECT_GE(Ms(p.ms, clock_.frequency), 300);
      break;
    }
  }
  FrontSketchScope front;
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(point->bounds.left, left) << "one undo step takes the whole nudge back";
}

// A point double-clicked with everything selected is marked as the centre,
// and its feedback is laid over the screen step after step while the
// selection stays (Mark Centre in the menu is offered for a point alone).
TEST_F(StepAnimationFramesTest, DoubleClickingAPointWithEverythingSelectedShowsItsFeedback) {
  Use(kPointTool);
  for (int i = 0; i < 6; ++i) Click({100 + 60 * i, 200 + 20 * (i % 3)});
  Use(kSegmentTool);
  Click({120, 400});
  Click({300, 460});
  Use(kMoveArrowTool);
  GObj* centre = Objects(kPointKind).front();
  const QPoint at = CentreOf(centre);
  Row(kSelectAllRow);
  Settle();
  size_t selected = 0;
  {
    FrontSketchScope front;
    selected = Selection_Count();
  }
  ASSERT_GT(selected, 8u);
  UseTestClock();
  PaintWatch watch(view_, clock_);
  const int32_t overlaid = view_->OverlayPaintCount();
  // QTest's double-click sends the second press alone: the first comes first.
  QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(view_, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_TRUE(StepAnimationsRunning()) << "the feedback runs";
  RunAnimationsOut(watch);
  // Ten steps; the first may share the paint of the press's own changes.
  EXPECT_GE(view_->OverlayPaintCount() - overlaid, 9);
  FrontSketchScope front;
  EXPECT_EQ(Page()->marks[kMarkCentre].object, centre);
  EXPECT_EQ(Selection_Count(), selected);
}

// Undo All takes the steps back one a painted frame, 50 ms apart, the
// newest first, until none is left.
TEST_F(StepAnimationFramesTest, UndoAllTakesEachStepBackInAPaintedFrameOfItsOwn) {
  Use(kPointTool);
  for (int i = 0; i < 4; ++i) Click({150 + 100 * i, 200});
  Use(kMoveArrowTool);
  const std::vector<GObj*> points = Objects(kPointKind);
  ASSERT_EQ(points.size(), 4u);
  UseTestClock();
  PaintWatch watch(view_, clock_);
  {
    FrontSketchScope front;
    ASSERT_EQ(UndoRedoRepeatedly(kUndoCommandAllSteps), 0);
  }
  EXPECT_TRUE(StepAnimationsRunning()) << "the command returns after its first step";
  // How many of the points each painted frame shows, from the frame of the
  // command's own step on.
  std::vector<size_t> shown;
  std::vector<int64_t> times;
  RunOutOnPaints(watch, [&](int64_t ticks) {
    shown.push_back(Objects(kPointKind).size());
    times.push_back(ticks);
  });
  EXPECT_EQ(shown, (std::vector<size_t>{3, 2, 1, 0}));
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_EQ(Ms(times[i] - times[i - 1], clock_.frequency), int64_t{kUndoAllStepMs}) << "frame " << i;
  }
}

// A press while the point blinks ends the blink first: the point is hidden,
// as one step that undo takes back, before the press acts.
TEST_F(StepAnimationFramesTest, APressDuringTheBlinkEndsItAndTheHideIsDoneFirst) {
  GObj* point = NewSelectedPoint();
  UseTestClock();
  IdleDriver driver({});
  ExecuteCoreCommandRow(kHideRow);
  ServiceCoreIdle(false);
  clock_.AdvanceMilliseconds(25);
  ServiceCoreIdle(false);
  ASSERT_TRUE(FlashRunning());
  EXPECT_EQ(point->visibility, kObjectShown);
  QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, QPoint(400, 400));
  EXPECT_FALSE(FlashRunning());
  EXPECT_FALSE(StepAnimationsRunning());
  EXPECT_EQ(point->visibility, kObjectHiddenByUser);
  EXPECT_EQ(GetFadeLevel(), 0);
  {
    FrontSketchScope front;
    ASSERT_EQ(UndoOrRedo(true), 0);
  }
  EXPECT_EQ(point->visibility, kObjectShown);
}

// The longest time the event loop stood still while a command and its
// animation ran, by the program's own clock, the best of three tries: a
// machine busy with other work stretches a gap now and then, a stall of the
// program's own comes back every time.
class EventLoopGapTest : public StepAnimationFramesTest {
 protected:
  static constexpr qint64 kLongestGapMs = 100;

  qint64 LongestGap(const std::function<void()>& command) {
    // The idle passes as the program's idle driver runs them between events.
    QTimer idle;
    QObject::connect(&idle, &QTimer::timeout, [] { ServiceCoreIdle(false); });
    idle.start(1);
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
      longest = std::max(longest, clock.elapsed() - last);
      last = clock.elapsed();
    });
    beat.start(5);
    QCoreApplication::processEvents();
    last = clock.elapsed();
    QTimer::singleShot(0, [&] { command(); });
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while ((StepAnimationsRunning() || clock.elapsed() < 50) && clock.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    longest = std::max(longest, clock.elapsed() - last);
    return longest;
  }
  qint64 BestOfThree(const std::function<void()>& prepare, const std::function<void()>& command) {
    qint64 best = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3 && best > kLongestGapMs; ++run) {
      prepare();
      best = std::min(best, LongestGap(command));
      FinishStepAnimations();
    }
    return best;
  }
};

TEST_F(EventLoopGapTest, HidingALocusOverAGridNeverStopsTheLoopForLong) {
  Row(kShowGridRow);
  Use(kCompassTool);
  Click({300, 300});
  Click({500, 300});
  Use(kPointTool);
  Click({300, 500});
  Click({700, 600});
  GObj* driver = Objects(kPointKind)[Objects(kPointKind).size() - 2];
  Use(kSegmentTool);
  Click({300, 500});
  Click({700, 600});
  SelectAt({500, 550});
  Row(kMidpointRow);
  GObj* midpoint = Objects(kPointKind).back();
  ASSERT_NE(midpoint, driver);
  SelectAt({500, 550});
  SelectAt({300, 500}, true);
  Row(kLocusRow);
  GObj* locus = Objects().back();
  ASSERT_NE(locus->kind, kPointKind) << "a locus was made";
  const qint64 gap = BestOfThree(
      [&] {
        FrontSketchScope front;
        if (locus->visibility != kObjectShown) UndoOrRedo(true);
        Selection_Clear();
        Selection_Add(locus);
      },
      [] { ExecuteCoreCommandRow(kHideRow); });
  EXPECT_EQ(locus->visibility, kObjectHiddenByUser);
  EXPECT_LE(gap, kLongestGapMs);
}

TEST_F(EventLoopGapTest, MarkingWithEverythingSelectedNeverStopsTheLoopForLong) {
  Use(kPointTool);
  for (int i = 0; i < 30; ++i) Click({60 + 25 * i, 100 + 13 * (i % 7)});
  Use(kSegmentTool);
  for (int i = 0; i < 12; ++i) {
    Click({80 + 50 * i, 500});
    Click({120 + 50 * i, 620});
  }
  // A point marked as the centre while everything stays selected, its
  // highlights under the rings.
  const int32_t overlaid = view_->OverlayPaintCount();
  GObj* centre = Objects(kPointKind).front();
  const qint64 gap = BestOfThree([] { Row(kSelectAllRow); },
                                 [centre] {
                                   FrontSketchScope front;
                                   Marks_Set(kMarkCentre, centre, nullptr, true);
                                 });
  EXPECT_GT(view_->OverlayPaintCount(), overlaid) << "the mark's feedback ran";
  EXPECT_LE(gap, kLongestGapMs);
}

}  // namespace
}  // namespace vgp::testing
