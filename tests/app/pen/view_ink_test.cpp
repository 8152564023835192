// Marker ink in the sketch view, driven by synthetic mouse and tablet
// events: a stroke shown while drawn and kept in the annotation layer, a
// track erased out of it, the commit, pen points with their pressure, and an
// angle mark drawn with the gesture; the stroke, the erased track and the
// new mark against small stored images (VGP_WRITE_REFERENCES=1 writes them
// anew).

#include "app/pen/view_ink.h"

#include <QPointingDevice>
#include <QTabletEvent>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/ink/ink_layer_control.h"
#include "VGPCore/interaction/ink/ink_samples.h"
#include "VGPCore/kinds/pictures/picture_insertion.h"
#include "app/pen/view_pen.h"
#include "app/shell_fixture.h"
#include "support/qt_reference_images.h"

namespace vgp::testing {
namespace {

// What the window shows: the overlays (the ink among them) are laid over the
// back buffer only on the screen.
QImage Shown(CVGPView* view, const QRect& part) {
  return view->grab(part).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool IsBackground(QRgb pixel) { return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240; }

class ViewInkTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    saved_ = GlobalPreferences();
    GlobalPreferences().markerInk = 0;
    Use(kMarkerTool);
  }
  void TearDown() override {
    ShellTest::TearDown();
    GlobalPreferences() = saved_;
  }
  // The layer's pixel at a sketch point (the view is not scrolled): its alpha.
  int LayerAlpha(QPoint at) const {
    const VGPPixelBuffer& layer = view_->Pen().annotation;
    if (!layer.bitmap) return 0;
    const QPoint p = at - QPoint(layer.position.x, layer.position.y);
    return layer.bitmap->image.rect().contains(p) ? qAlpha(layer.bitmap->image.pixel(p)) : 0;
  }
  void SendWith(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, QPointF(at), QPointF(view_->mapToGlobal(at)), button, held, modifiers);
    QApplication::sendEvent(view_, &event);
  }
  void ShiftDrag(QPoint from, QPoint to) {
    SendWith(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
    SendWith(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    for (int i = 1; i <= 6; ++i) {
      SendWith(QEvent::MouseMove, from + (to - from) * i / 6, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
      Settle();
    }
    SendWith(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    Settle();
  }

  PreferencesRecord saved_;
};

TEST_F(ViewInkTest, AMouseStrokeIsShownWhileDrawnAndKeptInTheLayerWhenItEnds) {
  Move({100, 300});
  Press({100, 300});
  for (int i = 1; i <= 6; ++i) {
    Move({100 + 25 * i, 300 + 5 * i}, true);
    Settle();
  }
  // The mouse has no pressure: every sample has the middle one.
  ASSERT_GE(TheInkSamples().count, 6);
  for (int32_t i = 0; i < TheInkSamples().count; ++i) EXPECT_EQ(TheInkSamples().samples[i].pressure, 0.5f) << i;
  // Shown through the overlay while the smooth stroke goes on, not yet in the layer.
  EXPECT_FALSE(IsBackground(Shown(view_, QRect(175, 315, 1, 1)).pixel(0, 0)));
  EXPECT_EQ(LayerAlpha({175, 315}), 0);
  Release({250, 330});
  Settle();
  EXPECT_TRUE(ActivityRunning(activity::kMarkerInk));
  EXPECT_GT(LayerAlpha({175, 315}), 128);
  EXPECT_FALSE(RectIsEmpty(TheViewInk().stroke));
  ExpectMatchesReference(Shown(view_, QRect(90, 290, 170, 50)), "/app/pen/reference/view_stroke.png");
}

TEST_F(ViewInkTest, ShiftErasesATrackTenPenWidthsWideOutOfTheInk) {
  Drag({100, 300}, {300, 300});
  ASSERT_GT(LayerAlpha({200, 300}), 128);
  ShiftDrag({200, 250}, {200, 350});
  EXPECT_EQ(LayerAlpha({200, 300}), 0);
  EXPECT_EQ(LayerAlpha({206, 300}), 0);  // the pen is 2 wide, the eraser 20
  EXPECT_GT(LayerAlpha({215, 300}), 128);
  EXPECT_GT(LayerAlpha({120, 300}), 128);
  EXPECT_TRUE(ActivityRunning(activity::kMarkerInk));
  ExpectMatchesReference(Shown(view_, QRect(150, 270, 100, 60)), "/app/pen/reference/view_erased_track.png");
}

TEST_F(ViewInkTest, AChangeOfToolCommitsTheInkAsADrawingAndEmptiesTheLayer) {
  Drag({100, 300}, {300, 320});
  ASSERT_GT(LayerAlpha({200, 310}), 128);
  const Rect16 drawn = TheViewInk().stroke;
  Use(kMoveArrowTool);
  Settle();
  EXPECT_FALSE(ActivityRunning(activity::kMarkerInk));
  EXPECT_EQ(LayerAlpha({200, 310}), 0);
  EXPECT_TRUE(RectIsEmpty(TheViewInk().stroke));
  EXPECT_FALSE(SketchOverlayLinked(TheViewInk().overlay));
  // The drawing is a picture of the sketch now, where the ink was.
  const std::vector<GObj*> pictures = Objects(kPictureKind);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0]->genus, Picture_GenusFromCode(kDrawingOriginCode));
  // Its box holds the drawn rectangle with no more than a frame around it,
  // and the ink shows where it was drawn.
  EXPECT_LE(pictures[0]->bounds.left, drawn.left);
  EXPECT_GE(pictures[0]->bounds.left, drawn.left - 5);
  EXPECT_LE(pictures[0]->bounds.top, drawn.top);
  EXPECT_GE(pictures[0]->bounds.top, drawn.top - 5);
  EXPECT_GE(pictures[0]->bounds.right, drawn.right);
  EXPECT_LE(pictures[0]->bounds.right, drawn.right + 5);
  EXPECT_FALSE(IsBackground(view_->Port().BackBuffer().pixel(200, 310)));
  EXPECT_TRUE(IsBackground(view_->Port().BackBuffer().pixel(200, 295)));
  // Committing again with nothing drawn inserts nothing.
  {
    SketchScope scope(Page());
    InkLayerCommand(kInkCommit);
  }
  EXPECT_EQ(Objects(kPictureKind).size(), 1u);
}

TEST_F(ViewInkTest, ACommittedDrawingTakesTheColourOfItsInk) {
  // The ink and the pictures' colour class differ, so that the drawing's
  // colour can only come from its pixels.
  const uint32_t ink = 0x2030C0, pictures = 0xC03020;
  Page()->preferences.colorScheme[0] = ink;
  Page()->preferences.colorScheme[14] = pictures;
  Drag({100, 300}, {300, 340});
  Use(kMoveArrowTool);
  Settle();
  const std::vector<GObj*> drawn = Objects(kPictureKind);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0]->color, ink);
}

TEST_F(ViewInkTest, InkErasedToNothingLeavesNoPicture) {
  Drag({100, 300}, {140, 300});
  ShiftDrag({70, 300}, {170, 300});
  Use(kMoveArrowTool);
  Settle();
  EXPECT_TRUE(Objects(kPictureKind).empty());
}

TEST_F(ViewInkTest, TabletEventsFeedThePenAndTheMouseEventsQtMakesOfThemDrawWithItsPressure) {
  GlobalPreferences().markerInk = 2;  // pressure when the pen has it
  QPointingDevice pen(QStringLiteral("pen"), 7, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                      QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 1);
  auto tablet = [&](QEvent::Type type, QPoint at, qreal pressure, Qt::MouseButtons buttons) {
    QTabletEvent event(type, &pen, QPointF(at), QPointF(view_->mapToGlobal(at)), pressure, 0, 0, 0, 0, 0,
                       Qt::NoModifier, type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton, buttons);
    QApplication::sendEvent(view_, &event);
    // Left unaccepted, so that Qt makes the mouse events of it.
    EXPECT_FALSE(event.isAccepted());
  };
  Move({100, 300});
  tablet(QEvent::TabletPress, {100, 300}, 0.8, Qt::LeftButton);
  EXPECT_EQ(view_->Pen().record.Count(), 1);
  Press({100, 300});
  for (int i = 1; i <= 4; ++i) {
    tablet(QEvent::TabletMove, {100 + 20 * i, 300}, 0.2 * i, Qt::LeftButton);
    Move({100 + 20 * i, 300}, true);
  }
  // The pen's points and pressures, not the mouse's; with pressure the
  // discs go into the layer as the pen moves, the last sample kept to start
  // the next segment.
  const InkSampleBuffer& samples = TheInkSamples();
  ASSERT_GE(samples.count, 1);
  EXPECT_GT(LayerAlpha({140, 300}), 0);
  EXPECT_FLOAT_EQ(samples.samples[samples.count - 1].pressure, 0.4f);
  EXPECT_FLOAT_EQ(samples.samples[samples.count - 1].x, 180.0f);
  EXPECT_EQ(TheViewInk().pressureStyle, 1);
  EXPECT_EQ(view_->Pen().record.Count(), 0);
  tablet(QEvent::TabletRelease, {180, 300}, 0, Qt::NoButton);
  Release({180, 300});
  Settle();
  EXPECT_GT(LayerAlpha({160, 300}), 128);
  // The release's separator was consumed with the stroke's end.
  EXPECT_EQ(view_->Pen().record.Count(), 0);
}

TEST_F(ViewInkTest, TheGestureBetweenTwoSegmentsShowsANewAngleMark) {
  Use(kSegmentTool);
  Click({100, 400});
  Click({300, 400});
  Click({100, 400});
  Click({100, 250});
  Use(kMarkerTool);
  ASSERT_EQ(Objects(kStraightKind).size(), 2u);
  Drag({100, 400}, {150, 350});
  ASSERT_EQ(Objects(kAngleMarkKind).size(), 1u);
  EXPECT_FALSE(ActivityRunning(activity::kMarkerInk));
  ExpectMatchesReference(Shown(view_, QRect(90, 340, 60, 70)), "/app/pen/reference/view_new_angle_mark.png");
}

}  // namespace
}  // namespace vgp::testing
