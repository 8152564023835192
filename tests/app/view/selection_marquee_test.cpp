// The arrow's marquee over empty space as the user sees it: drawn in the
// view's back buffer while the drag lasts, redrawn where the rectangle moves
// to and erased where it was, and gone once the drag ends or is aborted.

#include <QImage>
#include <QKeyEvent>

#include "VGPCore/interaction/pointer/marquee_overlay.h"
#include "VGPCore/interaction/pointer/pointer_dispatch.h"
#include "VGPCore/interaction/pointer_state.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

bool IsBackground(QRgb pixel) { return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240; }

// Whether anything but background lies within two pixels of the point: the
// outline is dotted, so a single pixel may fall in a gap.
bool InkNear(const QImage& image, QPoint at) {
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const QPoint p = at + QPoint(dx, dy);
      if (image.rect().contains(p) && !IsBackground(image.pixel(p))) return true;
    }
  }
  return false;
}

class SelectionMarqueeTest : public ShellTest {
 protected:
  // What the window shows: the marquee lies over the back buffer on screen.
  QImage Shown() const { return view_->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
  // Presses on empty space and drags, without letting go.
  void HoldDrag(QPoint from, QPoint to, int steps = 4) {
    Move(from);
    Press(from);
    for (int i = 1; i <= steps; ++i) {
      Move(from + (to - from) * i / steps, true);
      Settle();
    }
  }
  void PressEscape() {
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view_, &event);
    Settle();
  }
};

TEST_F(SelectionMarqueeTest, TheRectangleIsDrawnWhileDraggingAndFollowsThePointer) {
  HoldDrag({100, 100}, {300, 260});
  ASSERT_EQ(Pointer().state, kPointerMarquee);
  EXPECT_TRUE(MarqueeOverlayShown());
  QImage shown = Shown();
  EXPECT_TRUE(InkNear(shown, {200, 100}));   // top edge
  EXPECT_TRUE(InkNear(shown, {300, 180}));   // right edge
  EXPECT_TRUE(InkNear(shown, {100, 180}));   // left edge
  EXPECT_TRUE(InkNear(shown, {200, 260}));   // bottom edge
  EXPECT_FALSE(InkNear(shown, {200, 180}));  // the inside of an empty sketch
  EXPECT_FALSE(InkNear(shown, {340, 300}));  // beyond the corner

  // Shrinking it: the new edges are drawn, the old ones erased.
  Move({220, 200}, true);
  Settle();
  shown = Shown();
  EXPECT_TRUE(InkNear(shown, {220, 150}));
  EXPECT_TRUE(InkNear(shown, {160, 200}));
  EXPECT_FALSE(InkNear(shown, {300, 180}));
  EXPECT_FALSE(InkNear(shown, {200, 260}));
  Release({220, 200});
  Settle();
}

TEST_F(SelectionMarqueeTest, NothingIsLeftBehindWhenTheDragEndsOrIsAborted) {
  enum class End { kRelease, kEscapeThenRelease, kAbort };
  struct Case {
    const char* name;
    End end;
  };
  for (const Case& c : {Case{"release", End::kRelease}, Case{"escape, then release", End::kEscapeThenRelease},
                        Case{"abort", End::kAbort}}) {
    SCOPED_TRACE(c.name);
    HoldDrag({120, 90}, {330, 240});
    ASSERT_TRUE(InkNear(Shown(), {330, 160}));
    if (c.end == End::kEscapeThenRelease) {
      // Escape leaves a marquee drag alone: it is still shown.
      PressEscape();
      EXPECT_EQ(Pointer().state, kPointerMarquee);
      EXPECT_TRUE(InkNear(Shown(), {330, 160}));
    }
    if (c.end == End::kAbort) {
      // As when the sketch's document goes away under the drag.
      SketchScope scope(Page());
      AbortPointerState();
    } else {
      Release({330, 240});
    }
    Settle();
    EXPECT_FALSE(MarqueeOverlayShown());
    const QImage shown = Shown();
    for (const QPoint at : {QPoint{120, 90}, QPoint{225, 90}, QPoint{330, 160}, QPoint{330, 240}, QPoint{120, 240}}) {
      EXPECT_FALSE(InkNear(shown, at)) << at.x() << "," << at.y();
    }
  }
}

TEST_F(SelectionMarqueeTest, ADragSmallerThanEightPixelsDrawsNoRectangle) {
  HoldDrag({150, 150}, {155, 156}, 2);
  ASSERT_EQ(Pointer().state, kPointerMarquee);
  EXPECT_FALSE(InkNear(Shown(), {155, 156}));
  EXPECT_FALSE(InkNear(Shown(), {150, 150}));
  Release({155, 156});
  Settle();
}

}  // namespace
}  // namespace vgp::testing
