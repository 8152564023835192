// The view's keys and touch points reach the core: arrows nudge, Tab walks,
// characters step, a second finger is a touch contact of its own.

#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/keyboard/arrow_nudge.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/interaction/touch/touch_contacts.h"
#include "VGPCore/kinds/points/point_object.h"
#include "app/shell_fixture.h"
#include "platform/bridge/qt_navigation_keys.h"

namespace vgp::testing {
namespace {

class SketchKeysTest : public ShellTest {
 protected:
  void Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(view_, &event);
  }
  // Two points clicked into being with the point tool; the first selected.
  std::vector<GObj*> TwoPoints() {
    Use(kPointTool);
    Click({200, 200});
    Click({260, 200});
    Use(kMoveArrowTool);
    const std::vector<GObj*> points = Objects(kPointKind);
    Sketch* previous = nullptr;
    SetCurrentSketch(Page(), &previous);
    Selection_Clear();
    if (!points.empty()) Selection_Add(points[0]);
    SetCurrentSketch(previous);
    return points;
  }
  // Whether the view shows anything but background within two pixels.
  bool InkAt(QPoint at) const {
    const QImage shown = view_->Port().BackBuffer().convertToFormat(QImage::Format_ARGB32);
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        const QPoint p = at + QPoint(dx, dy);
        const QRgb c = shown.rect().contains(p) ? shown.pixel(p) : qRgb(255, 255, 255);
        if (qRed(c) < 240 || qGreen(c) < 240 || qBlue(c) < 240) return true;
      }
    }
    return false;
  }
  std::vector<GObj*> Selected() const {
    std::vector<GObj*> out;
    for (GObj* o = Page()->selectionHead; o && o != kNoLink; o = o->nextSelected) out.push_back(o);
    return out;
  }
};

TEST_F(SketchKeysTest, NavigationKeysMapToTheCoresCodesWithTheirModifiers) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    uint16_t code;
  };
  const Case cases[] = {
      {Qt::Key_Left, Qt::NoModifier, 2},       {Qt::Key_Left, Qt::AltModifier, 13},
      {Qt::Key_Left, Qt::ControlModifier, 18}, {Qt::Key_Right, Qt::ControlModifier, 17},
      {Qt::Key_Up, Qt::ControlModifier, 0},    {Qt::Key_Down, Qt::AltModifier, 16},
      {Qt::Key_Tab, Qt::NoModifier, 9},        {Qt::Key_Backtab, Qt::ShiftModifier, 9},
      {Qt::Key_Return, Qt::ShiftModifier, 8},  {Qt::Key_Delete, Qt::AltModifier, 0},
      {Qt::Key_Escape, Qt::NoModifier, 1},     {Qt::Key_PageDown, Qt::NoModifier, 20},
      {Qt::Key_A, Qt::NoModifier, 0},          {Qt::Key_Home, Qt::ControlModifier, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(NavigationKeyCode(c.key, c.modifiers), c.code);
  }
}

TEST_F(SketchKeysTest, AnArrowPressedAndLetGoMovesTheSelectionOnePixel) {
  const std::vector<GObj*> points = TwoPoints();
  ASSERT_EQ(points.size(), 2u);
  ASSERT_EQ(Selected(), std::vector<GObj*>{points[0]});
  const double x = PointPosition(points[0]).x;
  // The release waits in the queue: the loop finds the key let go at its first look.
  QCoreApplication::postEvent(view_, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier));
  Key(QEvent::KeyPress, Qt::Key_Right);
  Settle();
  EXPECT_DOUBLE_EQ(PointPosition(points[0]).x, x + 1);
  EXPECT_DOUBLE_EQ(PointPosition(points[1]).x, 260);
}

TEST_F(SketchKeysTest, AnArrowHeldForAWhileMovesTheSelectionSeveralPixels) {
  const std::vector<GObj*> points = TwoPoints();
  const double y = PointPosition(points[0]).y;
  QTimer::singleShot(800, view_, [this] {
    QCoreApplication::postEvent(view_, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier));
  });
  Key(QEvent::KeyPress, Qt::Key_Down);
  // The nudge runs in the event loop's passes until the key is let go.
  QElapsedTimer waited;
  waited.start();
  do {
    Settle();
  } while (NudgeRunning() && waited.elapsed() < 10000);
  EXPECT_FALSE(NudgeRunning());
  // Two 300 ms pauses, then a pixel per tick.
  EXPECT_GE(PointPosition(points[0]).y, y + 3);
  EXPECT_LE(PointPosition(points[0]).y, y + 30);
}

TEST_F(SketchKeysTest, TabWalksToTheNextPointRatherThanTheNextWidget) {
  const std::vector<GObj*> points = TwoPoints();
  view_->setFocus();
  Key(QEvent::KeyPress, Qt::Key_Tab);
  Settle();
  EXPECT_EQ(Selected(), std::vector<GObj*>{points[1]});
  Key(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
  Settle();
  EXPECT_EQ(Selected().size(), 2u);
}

TEST_F(SketchKeysTest, EscapeStillClearsTheSelection) {
  TwoPoints();
  Key(QEvent::KeyPress, Qt::Key_Escape);
  Settle();
  EXPECT_TRUE(Selected().empty());
}

// Escape in the middle of a segment drag: the arrow is chosen and nothing of
// the segment being made stays, not when the button is let go either.
TEST_F(SketchKeysTest, EscapeDuringASegmentDragCancelsTheSegmentBeingMade) {
  Use(kSegmentTool);
  const QPoint from(120, 120);
  const QPoint to(320, 200);
  Move(from);
  Press(from);
  for (int i = 1; i <= 4; ++i) {
    Move(from + (to - from) * i / 6, true);
    Settle();
  }
  const QPoint reached = from + (to - from) * 4 / 6;
  ASSERT_TRUE(InkAt((from + reached) / 2));
  Key(QEvent::KeyPress, Qt::Key_Escape);
  Key(QEvent::KeyRelease, Qt::Key_Escape);
  Settle();
  EXPECT_EQ(CurrentTool(), kMoveArrowTool);
  // What was shown of the segment and its points is wiped from the view.
  for (const QPoint at : {from, (from + reached) / 2, reached}) EXPECT_FALSE(InkAt(at)) << at.x() << "," << at.y();
  Move(to, true);
  Settle();
  Release(to);
  Settle();
  EXPECT_TRUE(Objects().empty());
  EXPECT_EQ(Page()->firstObject, nullptr);
  EXPECT_FALSE(Document()->IsModified());
  // The arrow goes on working as usual afterwards.
  Use(kSegmentTool);
  Drag({100, 300}, {300, 320});
  EXPECT_EQ(Objects(kStraightKind).size(), 1u);
}

TEST_F(SketchKeysTest, TheFirstFingerIsTheMouseAndTheSecondATouchContactOfTheCore) {
  Use(kPointTool);
  const std::unique_ptr<QPointingDevice> touchscreen(QTest::createTouchDevice());
  QPointingDevice* device = touchscreen.get();
  QTest::touchEvent(view_, device).press(0, QPoint(150, 150));
  QTest::touchEvent(view_, device).stationary(0).press(1, QPoint(300, 220));
  EXPECT_EQ(TouchContactsDown(), 1);
  ASSERT_NE(TouchList_Find(1), nullptr);
  EXPECT_EQ(TouchList_Find(0), nullptr);
  QTest::touchEvent(view_, device).stationary(0).move(1, QPoint(310, 230));
  QTest::touchEvent(view_, device).release(0, QPoint(150, 150)).release(1, QPoint(310, 230));
  Settle();
  EXPECT_EQ(TouchContactsDown(), 0);
  // The first finger's tap made a point where it touched, as a click does.
  const std::vector<GObj*> points = Objects(kPointKind);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NEAR(PointPosition(points[0]).x, 150, 0.5);
  EXPECT_NEAR(PointPosition(points[0]).y, 150, 0.5);
}

}  // namespace
}  // namespace vgp::testing
