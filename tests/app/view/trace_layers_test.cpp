// Traces in the view: a traced point dragged along a known path leaves its
// trace where it went, in the trace layer and on the screen; the trace
// fades by 15/16 a step and goes after the last step; Erase Traces and a
// new viewport take it away; scrolling carries it along.

#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/points/point_object.h"
#include "app/frame/core_commands.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

constexpr int32_t kTraceRow = 29;
constexpr int32_t kEraseTracesRow = 71;

bool IsBackground(QRgb pixel) { return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240; }

class TraceLayersTest : public ShellTest {
 protected:
  // A traced point at (100, 200), dragged to (400, 200) and then down to
  // (400, 350); the first stretch is what the tests look at.
  void SetUp() override {
    ShellTest::SetUp();
    Use(kPointTool);
    Click({100, 200});
    Use(kMoveArrowTool);
    Click({600, 500});
    Click({100, 200});
    ASSERT_NE(Page()->selectionHead, nullptr) << "the point is selected";
    ExecuteCoreCommandRow(kTraceRow);
    Settle();
    Click({600, 500});  // nothing selected: only the trace is drawn
    ASSERT_EQ(Objects(kPointKind).size(), 1u);
    point_ = Objects(kPointKind).front();
    ASSERT_NE(point_->traced, 0);
  }

  // A drag at a hand's pace: the sketch tick moves the point between the
  // pointer's moves.
  void SlowDrag(QPoint from, QPoint to, int steps) {
    Move(from);
    Press(from);
    for (int i = 1; i <= steps; ++i) {
      Move(from + (to - from) * i / steps, true);
      QTest::qWait(35);
      Settle();
    }
    Release(to);
    Settle();
  }
  void DragAlong() {
    SlowDrag({100, 200}, {400, 200}, 30);
    SlowDrag({400, 200}, {400, 350}, 15);
  }

  QImage Screen() const { return view_->Port().BackBuffer().convertToFormat(QImage::Format_ARGB32); }
  // The alpha of the trace layer at a sketch point (zoom 1).
  int LayerAlpha(QPoint at) {
    VGPPixelBuffer& layer = view_->TraceLayer(1);
    if (!layer.bitmap) return -1;
    const QPoint p = at - QPoint(layer.position.x, layer.position.y);
    if (!layer.bitmap->image.rect().contains(p)) return -1;
    return qAlpha(layer.bitmap->image.pixel(p));
  }
  // The strongest alpha of the trace layer in a small square around the point.
  int LayerAlphaNear(QPoint at) {
    int best = 0;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) best = std::max(best, LayerAlpha(at + QPoint(dx, dy)));
    }
    return best;
  }
  bool InkNear(const QImage& image, QPoint at) {
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        const QPoint p = at + QPoint(dx, dy);
        if (image.rect().contains(p) && !IsBackground(image.pixel(p))) return true;
      }
    }
    return false;
  }

  GObj* point_ = nullptr;
};

TEST_F(TraceLayersTest, ADraggedTracedPointLeavesItsTraceWhereItWent) {
  EXPECT_FALSE(InkNear(Screen(), {250, 200}));
  EXPECT_TRUE(RectIsEmpty(Page()->traceArea));
  DragAlong();
  EXPECT_NEAR(PointPosition(point_).x, 400, 0.5);
  EXPECT_NEAR(PointPosition(point_).y, 350, 0.5);
  const QImage shown = Screen();
  // On the path, away from where the point stands now.
  for (QPoint at : {QPoint(150, 200), QPoint(250, 200), QPoint(350, 200), QPoint(400, 275)}) {
    EXPECT_GT(LayerAlphaNear(at), 0) << at.x() << "," << at.y();
    EXPECT_TRUE(InkNear(shown, at)) << at.x() << "," << at.y();
  }
  // Off the path nothing.
  for (QPoint at : {QPoint(250, 260), QPoint(250, 140), QPoint(300, 300)}) {
    EXPECT_EQ(LayerAlphaNear(at), 0) << at.x() << "," << at.y();
    EXPECT_FALSE(InkNear(shown, at)) << at.x() << "," << at.y();
  }
  EXPECT_LE(Page()->traceArea.left, 100);
  EXPECT_GE(Page()->traceArea.right, 400);
  EXPECT_EQ(view_->Port().traceFadeCountdown, 40);
}

// A trace is the point drawn dimmed, at half its opacity, once where it went:
// the same trace whether the hand paused there or not, and whatever else
// repaints the place meanwhile.
TEST_F(TraceLayersTest, APauseInTheDragLeavesTheSameTraceAsPassingThrough) {
  Move({100, 200});
  Press({100, 200});
  for (QPoint at : {QPoint(180, 200), QPoint(260, 200), QPoint(340, 200)}) {
    Move(at, true);
    QTest::qWait(35);
    Settle();
    if (at.x() == 260) {
      // The pause: the sketch ticks on and the view repaints the place.
      for (int i = 0; i < 8; ++i) {
        QTest::qWait(35);
        Settle();
        view_->repaint();
      }
    }
  }
  Release({340, 200});
  Settle();
  const int passed = LayerAlpha({180, 200});
  const int paused = LayerAlpha({260, 200});
  EXPECT_GT(passed, 0);
  EXPECT_LE(passed, 130) << "half the point's opacity";
  EXPECT_EQ(paused, passed);
}

TEST_F(TraceLayersTest, EachFadeStepTakesASixteenthAndTheLastStepClearsTheTraces) {
  DragAlong();
  const QPoint on(250, 200);
  int alpha = LayerAlpha(on);
  ASSERT_GT(alpha, 0);
  for (int step = 1; step <= 5; ++step) {
    Document()->FadeTraces();
    alpha = (alpha * 240) >> 8;
    EXPECT_EQ(LayerAlpha(on), alpha) << "step " << step;
  }
  Settle();
  EXPECT_TRUE(InkNear(Screen(), on));
  for (int step = 6; step <= 40; ++step) Document()->FadeTraces();
  EXPECT_EQ(LayerAlphaNear(on), 0);
  EXPECT_TRUE(RectIsEmpty(Page()->traceArea)) << "no fading left: the traces are gone";
  Settle();
  EXPECT_FALSE(InkNear(Screen(), on));
}

TEST_F(TraceLayersTest, TheSketchTickFadesTracesWhenTheSketchAsksForIt) {
  DragAlong();
  const QPoint on(250, 200);
  const int alpha = LayerAlpha(on);
  ASSERT_GT(alpha, 0);
  Page()->preferences.traceFading = 0;
  for (int i = 0; i < 5; ++i) {
    SketchTick(&Page()->ticker);
  }
  EXPECT_EQ(LayerAlpha(on), alpha) << "no fading asked for";
  Page()->preferences.traceFading = 16;  // a fade step every tick
  Page()->ticker.traceFadeCountdown = 1;
  for (int i = 0; i < 3; ++i) SketchTick(&Page()->ticker);
  EXPECT_EQ(LayerAlpha(on), (((alpha * 240) >> 8) * 240 >> 8) * 240 >> 8);
}

TEST_F(TraceLayersTest, EraseTracesClearsTheLayersAndTheScreen) {
  DragAlong();
  ASSERT_TRUE(InkNear(Screen(), {250, 200}));
  ExecuteCoreCommandRow(kEraseTracesRow);
  Settle();
  EXPECT_TRUE(RectIsEmpty(Page()->traceArea));
  EXPECT_EQ(LayerAlphaNear({250, 200}), 0);
  EXPECT_FALSE(InkNear(Screen(), {250, 200}));
  EXPECT_TRUE(InkNear(Screen(), {400, 350})) << "the point itself stays";
  EXPECT_EQ(view_->Port().traceFadeCountdown, 0);
  // A new trace starts from nothing.
  SlowDrag({400, 350}, {450, 350}, 5);
  EXPECT_FALSE(InkNear(Screen(), {250, 200}));
  EXPECT_TRUE(InkNear(Screen(), {425, 350}));
}

TEST_F(TraceLayersTest, TracesScrollWithTheView) {
  DragAlong();
  for (QScrollBar* bar : child_->findChildren<QScrollBar*>()) {
    if (bar->orientation() != Qt::Horizontal) continue;
    bar->setMaximum(std::max(bar->maximum(), 60));
    bar->setValue(60);
  }
  Settle();
  ASSERT_EQ(view_->Mapping().originX, 60);
  const QImage shown = Screen();
  EXPECT_TRUE(InkNear(shown, {250 - 60, 200}));
  EXPECT_TRUE(InkNear(shown, {350 - 60, 200}));
  EXPECT_FALSE(InkNear(shown, {250 - 60, 260}));
  EXPECT_GT(LayerAlphaNear({250, 200}), 0) << "the layer keeps the trace where it is on the sketch";
}

}  // namespace
}  // namespace vgp::testing
