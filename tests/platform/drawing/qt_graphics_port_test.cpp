// The Qt port: passes, clip and background, aliased and anti-aliased modes, layers and shapes in pixels.

#include <gtest/gtest.h>

#include <vector>

#include <QGuiApplication>
#include <QPalette>

#include "platform/drawing/fade_level.h"
#include "platform/drawing/qt_dc_port.h"
#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/qt_measuring_port.h"
#include "platform/drawing/render_context.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

// Draws small figures through a 32 by 32 port and judges them by counting or reading pixels,
// mostly of its back buffer. The fixture gives each test its own port with a white background. A
// pass opened with Begin starts from that fill, while BeginWithoutFill keeps what an earlier pass
// left, so passes can be compared or laid over one another. Layer tests lend the port pixel
// buffers of their own and look at the buffer, the composited picture or both. The last tests
// leave the fixture and cover a port set up over a given image and the measuring port, which is
// acquired and released in pairs.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
// QRgb holds red above green above blue, whereas the scheme and pen state colours have red in the
// low byte: 0x0000FF there is expected to give this value. Shape pens and brushes use the QRgb
// order.
constexpr QRgb kRed = 0xFFFF0000;

// Counts exact matches only, alpha included, so a pixel blended at a smoothed edge is not counted.
int Count(const QImage& image, QRgb color) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == color;
  }
  return n;
}

// Pixels that are neither of the two colours: the anti-aliased edge.
int Blended(const QImage& image, QRgb a, QRgb b) {
  // Holds only for two different colours, since equal ones would be subtracted twice.
  return image.width() * image.height() - Count(image, a) - Count(image, b);
}

class QtGraphicsPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vgp::testing::EnsureGuiApplication();
    SketchColorScheme scheme;
    scheme.background = 0xFFFFFF;
    // The green that the highlight test expects from FillHighlightRect; it reads the same in
    // either byte order.
    scheme.mean = 0x00FF00;
    port_.SetColorScheme(scheme);
    port_.SetBackBufferSize(32, 32);
  }
  void Begin() {
    port_.BeginPortFrame(nullptr, nullptr);
    // A failed ASSERT returns from this helper only; the test that called it runs on.
    ASSERT_EQ(port_.PortDrawingMode(), DrawingMode::kGdiPlus);
  }
  // A pass over what the back buffer holds already.
  void BeginWithoutFill() {
    // The empty area is what keeps the old pixels, as a null area would have the whole buffer
    // filled with the background.
    const Rect16 nothing{0, 0, 0, 0};
    port_.BeginPortFrame(&nothing, nullptr);
    ASSERT_EQ(port_.PortDrawingMode(), DrawingMode::kGdiPlus);
  }
  // The layer covers the same pixels as the back buffer, so unscaled its coordinates are those of
  // the picture. Callers set the dirty part themselves where they composite it.
  VGPPixelBuffer MakeLayer(QRgb fill) {
    VGPPixelBuffer layer;
    PixelBufferResize(layer, 0, 0, 32, 32);
    layer.bitmap->image.fill(fill);
    return layer;
  }

  QtGraphicsPort port_;
};

TEST_F(QtGraphicsPortTest, APassFillsItsAreaInsideTheClipAndEndsWithoutMode) {
  SketchColorScheme scheme = port_.ColorScheme();
  scheme.background = 0x0000FF;  // red
  port_.SetColorScheme(scheme);
  const Rect16 area{0, 0, 20, 32};
  const PortRect clip{10, 0, 32, 16};
  port_.BeginPortFrame(&area, &clip);
  EXPECT_EQ(port_.PortDrawingMode(), DrawingMode::kGdiPlus);
  EXPECT_NE(port_.CurrentPainter(), nullptr);
  EXPECT_FALSE(port_.IsPortDrawingIntoLayer());
  port_.EndPortFrame();
  EXPECT_EQ(port_.PortDrawingMode(), DrawingMode::kNone);
  EXPECT_EQ(port_.CurrentPainter(), nullptr);
  const QImage& image = port_.BackBuffer();
  // Right and bottom edges are exclusive: columns 0 to 19 of the area meet columns 10 to 31 of the
  // clip in 10 columns, and the clip leaves rows 0 to 15.
  EXPECT_EQ(Count(image, kRed), 10 * 16);
  EXPECT_EQ(image.pixel(10, 0), kRed);
  EXPECT_EQ(image.pixel(19, 15), kRed);
  // Outside the filled part the test asks only for "not red", because this pass does not set those
  // pixels.
  EXPECT_NE(image.pixel(20, 0), kRed);
  EXPECT_NE(image.pixel(9, 0), kRed);
  EXPECT_NE(image.pixel(10, 16), kRed);
}

TEST_F(QtGraphicsPortTest, APortWithoutBackBufferHasNothingToDrawOn) {
  QtGraphicsPort bare;
  bare.BeginPortFrame(nullptr, nullptr);
  // With no mode set, the drawing calls that follow must simply return; the test has no picture to
  // check.
  EXPECT_EQ(bare.PortDrawingMode(), DrawingMode::kNone);
  bare.PortDrawLine({0, 0}, {5, 5});
  bare.ShapeFillRect({0xFF000000}, {0, 0, 4, 4});
  bare.EndPortFrame();
  EXPECT_EQ(bare.PortDrawingMode(), DrawingMode::kNone);
}

TEST_F(QtGraphicsPortTest, DeviceModeDrawsAliasedAndShapeModeAntiAliased) {
  const ShapePen pen{0xFF000000, 1.0f, ShapeDash::kSolid};
  Begin();
  {
    // The scope is the only difference between the two halves of the test, so any blended pixels
    // come from the mode and not from the pen or the ends.
    PortModeScope device(port_);
    port_.ShapeDrawLine(pen, {0, 0}, {31, 13});
  }
  port_.EndPortFrame();
  EXPECT_EQ(Blended(port_.BackBuffer(), kWhite, kBlack), 0);
  // The line spans 32 columns; asking for more than 20 proves it was drawn without depending on
  // how its ends are rounded.
  EXPECT_GT(Count(port_.BackBuffer(), kBlack), 20);

  Begin();
  port_.ShapeDrawLine(pen, {0, 0}, {31, 13});
  port_.EndPortFrame();
  EXPECT_GT(Blended(port_.BackBuffer(), kWhite, kBlack), 20);
}

TEST_F(QtGraphicsPortTest, AnInvertingLineDrawnTwiceLeavesThePixelsAsTheyWere) {
  Begin();
  // Puts a colour other than white under the middle of the line, so that inversion is checked
  // channel by channel.
  port_.ShapeFillEllipse({0xFF3366CC}, {4, 4, 28, 28});
  port_.EndPortFrame();
  // Takes the pixels out of the buffer, since the later passes draw into it.
  const QImage before = port_.BackBuffer().copy();
  BeginWithoutFill();
  port_.DrawXorLine({2, 16}, {30, 16});
  // The inverting line must leave the pass in the mode it found.
  EXPECT_EQ(port_.PortDrawingMode(), DrawingMode::kGdiPlus);
  port_.EndPortFrame();
  EXPECT_NE(port_.BackBuffer(), before);
  EXPECT_EQ(port_.BackBuffer().pixel(2, 16), kBlack);  // white inverted
  EXPECT_EQ(port_.BackBuffer().pixel(16, 16), qRgb(0xFF - 0x33, 0xFF - 0x66, 0xFF - 0xCC));
  BeginWithoutFill();
  port_.DrawXorLine({2, 16}, {30, 16});
  port_.EndPortFrame();
  EXPECT_EQ(port_.BackBuffer(), before);
}

TEST_F(QtGraphicsPortTest, LayersAreCompositedOnceEachUpToTheIndexAsked) {
  VGPPixelBuffer trace0 = MakeLayer(kRed);
  VGPPixelBuffer trace1 = MakeLayer(0xFF00FF00);
  // A dirty part is x, y, width, height: layer 0 covers 0 to 3 and layer 1 covers 2 to 5, so they
  // overlap at 2 and 3.
  trace0.dirty = {0, 0, 4, 4};
  trace1.dirty = {2, 2, 4, 4};
  port_.SetLayerBuffer(0, &trace0);
  port_.SetLayerBuffer(1, &trace1);
  port_.viewRect = {0, 0, 32, 32};
  Begin();
  // An empty rectangle composites nothing, so the next layer stays 0.
  port_.CompositeLayersBeforeGroup(1, kEmptyRect16);
  EXPECT_EQ(port_.NextLayerToComposite(), 0);
  port_.CompositeLayersBeforeGroup(1, {0, 0, 10, 10});
  EXPECT_EQ(port_.NextLayerToComposite(), 1);
  port_.CompositeLayersBeforeGroup(3, {0, 0, 10, 10});
  EXPECT_EQ(port_.NextLayerToComposite(), 2);
  // Once composited a layer is not drawn again in the same pass.
  trace1.bitmap->image.fill(kBlack);
  port_.CompositeLayers(1);
  port_.CompositeLayers(0);
  EXPECT_EQ(port_.NextLayerToComposite(), 2);
  // Here the index asked for is included. Layer 2 was given no buffer, yet the counter still moves
  // past it to 3.
  port_.CompositeLayers(2);
  EXPECT_EQ(port_.NextLayerToComposite(), 3);
  port_.EndPortFrame();
  const QImage& image = port_.BackBuffer();
  EXPECT_EQ(image.pixel(0, 0), kRed);
  EXPECT_EQ(image.pixel(5, 5), 0xFF00FF00);
  EXPECT_EQ(image.pixel(2, 2), 0xFF00FF00);  // layer 1 lies over layer 0
  // Layer 1 was blackened after it had been composited, so a single black pixel would betray a
  // second drawing.
  EXPECT_EQ(Count(image, kBlack), 0);
  // Both layer images are coloured all over; white just past layer 1's last dirty pixel, 5, shows
  // that only the dirty part is copied.
  EXPECT_EQ(image.pixel(6, 6), kWhite);
}

TEST_F(QtGraphicsPortTest, CompositingWhileScaledDrawsTheLayerAtTheOutputScale) {
  VGPPixelBuffer trace0 = MakeLayer(kRed);
  trace0.dirty = {0, 0, 2, 2};
  port_.SetLayerBuffer(0, &trace0);
  RenderContext context(&port_);
  context.scaledOutput = {4, 0, 2.0, true};
  Begin();
  port_.SetCurrentRenderContext(&context);
  port_.CompositeLayers(0);
  // The context is a local that the port outlives, so it is taken off the port before the test
  // ends.
  port_.SetCurrentRenderContext(nullptr);
  port_.EndPortFrame();
  // (p + (4, 0)) x 2: the 2 x 2 dirty part lands at 8..11, 0..3.
  EXPECT_EQ(Count(port_.BackBuffer(), kRed), 16);
  EXPECT_EQ(port_.BackBuffer().pixel(8, 0), kRed);
  EXPECT_EQ(port_.BackBuffer().pixel(11, 3), kRed);
}

TEST_F(QtGraphicsPortTest, DrawingIntoALayerMarksItDirtyAndCutsTheBoundsToIt) {
  VGPPixelBuffer trace0;
  // Smaller than the back buffer, so that the bounds below, which reach to 20, stick out of the
  // layer.
  PixelBufferResize(trace0, 0, 0, 16, 16);
  port_.SetLayerBuffer(0, &trace0);
  Begin();
  Rect16 bounds{10, 10, 20, 20};
  bool inLayer = false;
  bool answered = false;  // by the query the draw slots ask
  // The first argument is not the buffer's slot: 5 draws into the buffer set for slot 0. The
  // callback has run by the time the call returns, and a callback left out would leave both flags
  // false.
  ASSERT_TRUE(port_.DrawIntoLayer(5, bounds, [&] {
    inLayer = port_.IsPortDrawingIntoLayer();
    // Asked through the base class as well, because a query that was hidden instead of overridden
    // could answer differently there.
    answered = static_cast<const GraphicsPort&>(port_).IsPortDrawingIntoLayer();
    port_.ShapeFillRect({0xFF0000FF}, {10, 10, 12, 12});
  }));
  EXPECT_TRUE(inLayer);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(port_.IsPortDrawingIntoLayer());
  EXPECT_FALSE(static_cast<const GraphicsPort&>(port_).IsPortDrawingIntoLayer());
  EXPECT_EQ(bounds, (Rect16{10, 10, 16, 16}));
  // As x, y, width, height this is the full 10 to 20 that was asked for, while the bounds handed
  // back stop at the layer's edge, 16.
  EXPECT_EQ(trace0.dirty, (PixelRect{10, 10, 10, 10}));
  EXPECT_EQ(port_.traceFadeCountdown, kTraceFadeSteps);
  EXPECT_EQ(trace0.bitmap->image.pixel(11, 11), 0xFF0000FFu);
  // The drawing goes to the layer alone; the back buffer would show it only after compositing.
  EXPECT_EQ(port_.BackBuffer().pixel(11, 11), kWhite);
  port_.EndPortFrame();

  port_.ClearPortLayers();
  EXPECT_EQ(trace0.bitmap->image.pixel(11, 11), 0u);
  EXPECT_EQ(trace0.dirty, (PixelRect{}));
  EXPECT_EQ(port_.traceFadeCountdown, 0);
  // Outside a pass no layer has a painter.
  EXPECT_FALSE(port_.DrawIntoLayer(1, bounds, [] {}));
}

TEST_F(QtGraphicsPortTest, ClearingLeavesTheAnnotationLayer) {
  VGPPixelBuffer trace1 = MakeLayer(kRed);
  VGPPixelBuffer notes = MakeLayer(kRed);
  port_.SetLayerBuffer(1, &trace1);
  port_.SetLayerBuffer(kAnnotationLayer, &notes);
  port_.ClearPortLayers();
  EXPECT_EQ(trace1.bitmap->image.pixel(0, 0), 0u);
  EXPECT_EQ(notes.bitmap->image.pixel(0, 0), kRed);
}

TEST_F(QtGraphicsPortTest, TheBackgroundFillSkipsWhiteButFillsAnyOtherColour) {
  port_.viewRect = {4, 4, 8, 8};
  Begin();
  port_.ShapeFillRect({0xFF000000}, {0, 0, 32, 32});
  // The buffer is black by now, so a white fill would show; the count of all 1024 pixels proves
  // there was none.
  port_.FillPortBackground();
  port_.EndPortFrame();
  EXPECT_EQ(Count(port_.BackBuffer(), kBlack), 32 * 32);

  SketchColorScheme scheme = port_.ColorScheme();
  scheme.background = 0x000000;
  port_.SetColorScheme(scheme);
  Begin();
  // Begin has just filled the buffer with the new black background, so it is made white first to
  // let the fill of viewRect stand out: 4 to 7 each way, 16 pixels.
  port_.ShapeFillRect({0xFFFFFFFF}, {0, 0, 32, 32});
  port_.FillPortBackground();
  port_.EndPortFrame();
  EXPECT_EQ(Count(port_.BackBuffer(), kBlack), 16);
  EXPECT_EQ(port_.BackBuffer().pixel(4, 4), kBlack);
  EXPECT_EQ(port_.BackBuffer().pixel(8, 8), kWhite);
}

TEST_F(QtGraphicsPortTest, LogicalCoordinatesFollowTheScrollOrigin) {
  port_.scrollX = 100;
  port_.scrollY = -50;
  // The size is the same; the call is repeated once the scroll origin is set, and the rectangle is
  // then origin plus size: 100 + 32 = 132 and -50 + 32 = -18.
  port_.SetBackBufferSize(32, 32);
  EXPECT_EQ(port_.backBufferRect, (PortRect{100, -50, 132, -18}));
  Begin();
  {
    PortModeScope device(port_);
    port_.ShapeFillRect({0xFF000000}, {101, -49, 103, -48});
  }
  port_.EndPortFrame();
  // Less the origin, 101 to 103 by -49 to -48 becomes 1 to 3 by 1 to 2, which is two pixels.
  EXPECT_EQ(Count(port_.BackBuffer(), kBlack), 2);
  EXPECT_EQ(port_.BackBuffer().pixel(1, 1), kBlack);
  EXPECT_EQ(port_.BackBuffer().pixel(2, 1), kBlack);
}

TEST_F(QtGraphicsPortTest, APopPutsBackThePenClipAndFontOfItsPush) {
  Begin();
  port_.SetPenState({0x0000FF, 1.0f, 3.0f, kPenSolid});
  port_.SelectTextFont(PortFont{1, 9}, 0);
  port_.SelectTextFont(PortFont{1, 9}, 0x0000FF);
  // The two selections differ only in colour, and that must not cost a second font.
  EXPECT_EQ(port_.FontsCreated(), 1);
  const int nineWide = port_.MeasureText(u"MMMM");

  port_.PushPortState();
  port_.IntersectPortClip({0, 0, 8, 8});
  port_.SetPenState({0x00FF00, 1.0f, 1.0f, kPenSolid});
  port_.SelectTextFont(PortFont{1, 30}, 0);
  EXPECT_EQ(port_.FontsCreated(), 2);
  EXPECT_GT(port_.MeasureText(u"MMMM"), nineWide);
  port_.PortFillRect({0, 0, 16, 16});
  port_.PopPortState();

  EXPECT_EQ(port_.GetPenState().color, 0x0000FFu);
  EXPECT_EQ(port_.MeasureText(u"MMMM"), nineWide);
  port_.SelectTextFont(PortFont{1, 9}, 0);
  EXPECT_EQ(port_.FontsCreated(), 2);  // the font of the push came back, not a new one
  // Lies wholly outside the 8 by 8 clip of the push, so its 16 red pixels show that both the clip
  // and the pen colour came back.
  port_.PortFillRect({20, 20, 24, 24});
  port_.EndPortFrame();
  EXPECT_EQ(Count(port_.BackBuffer(), 0xFF00FF00), 64);
  EXPECT_EQ(Count(port_.BackBuffer(), kRed), 16);
}

// Many lines in one call (a grid's) draw what the lines drawn one by one draw.
TEST_F(QtGraphicsPortTest, LinesInOneCallDrawAsTheyDoOneByOne) {
  // Read in pairs as start and end: the lines x = 3, y = 7, the diagonal and x = 20.
  const std::vector<PointF> ends = {{3, 0}, {3, 31}, {0, 7}, {31, 7}, {0, 0}, {31, 31}, {20, 2}, {20, 29}};
  const auto draw = [&](bool batched) {
    Begin();
    {
      PortModeScope device(port_);
      port_.SetPenState({0xFF0000, 1.0f, 1.0f, kPenSolid});
      if (batched) {
        port_.PortDrawLines(ends);
      } else {
        for (size_t i = 0; i + 1 < ends.size(); i += 2) port_.PortDrawLine(ends[i], ends[i + 1]);
      }
    }
    port_.EndPortFrame();
    return port_.BackBuffer().copy();
  };
  const QImage single = draw(false);
  const QImage batched = draw(true);
  // Guards the equality below, which two blank pictures would also meet. One line covers about 32
  // pixels, so more than 60 takes at least two.
  EXPECT_GT(Count(single, 0xFF0000FFu), 60);
  EXPECT_EQ(batched, single);
}

TEST_F(QtGraphicsPortTest, AShapePenSurvivesNoOtherPenOrRestoreInBetween) {
  const ShapePen red{0xFFFF0000, 1.0f, ShapeDash::kSolid};
  Begin();
  {
    PortModeScope device(port_);
    port_.ShapeDrawLine(red, {0, 2}, {31, 2});
    port_.SetPenState({0xFF0000, 1.0f, 1.0f, kPenSolid});  // blue
    port_.PortDrawLine({0, 4}, {31, 4});
    // The same red pen as two lines before, with a blue one used in between; a port that compared
    // it only with its last shape pen would draw this line blue.
    port_.ShapeDrawLine(red, {0, 6}, {31, 6});
    port_.PushPortState();
    port_.ShapeDrawLine({0xFF00FF00, 1.0f, ShapeDash::kSolid}, {0, 8}, {31, 8});
    port_.PopPortState();
    // Green was last set inside the push, and the pop has put the earlier pen back, so the equal
    // pen must be set again.
    port_.ShapeDrawLine({0xFF00FF00, 1.0f, ShapeDash::kSolid}, {0, 10}, {31, 10});
    port_.ShapeFillEllipse({0xFF000000}, {20, 20, 24, 24});
    // The filled ellipse has no outline, so the red pen has to be in force again after it.
    port_.ShapeDrawLine(red, {0, 12}, {31, 12});
  }
  port_.EndPortFrame();
  const QImage& image = port_.BackBuffer();
  EXPECT_EQ(image.pixel(5, 2), kRed);
  EXPECT_EQ(image.pixel(5, 4), 0xFF0000FFu);
  EXPECT_EQ(image.pixel(5, 6), kRed);
  EXPECT_EQ(image.pixel(5, 8), 0xFF00FF00u);
  EXPECT_EQ(image.pixel(5, 10), 0xFF00FF00u);
  EXPECT_EQ(image.pixel(22, 22), kBlack);
  EXPECT_EQ(image.pixel(5, 12), kRed);
  // The small ellipse has no outline: nothing of it lies outside its box.
  EXPECT_EQ(image.pixel(19, 22), kWhite);
  EXPECT_EQ(image.pixel(24, 22), kWhite);
}

TEST_F(QtGraphicsPortTest, EraseAndHighlightFillWithThePortColours) {
  Begin();
  port_.ShapeFillRect({0xFF000000}, {0, 0, 32, 32});
  port_.EraseRect({0, 0, 4, 4});
  port_.FillHighlightRect({10, 10, 12, 13});
  port_.EndPortFrame();
  EXPECT_EQ(Count(port_.BackBuffer(), kWhite), 16);
  EXPECT_EQ(Count(port_.BackBuffer(), 0xFF00FF00), 6);
}

TEST(QtDcPortTest, APortOverAWidgetSurfaceTakesTheSystemColoursAndDrawsInDeviceMode) {
  vgp::testing::EnsureGuiApplication();
  QImage surface(8, 8, QImage::Format_ARGB32_Premultiplied);
  surface.fill(Qt::white);
  QtGraphicsPort port;
  // The scroll origin and view are given values here so that the checks can tell that the setup
  // resets them.
  port.scrollX = 40;
  port.viewRect = {1, 2, 3, 4};
  ASSERT_TRUE(InitGraphicsPortForDc(port, &surface));
  EXPECT_EQ(port.PortDrawingMode(), DrawingMode::kGdi);
  EXPECT_EQ(port.scrollX, 0);
  EXPECT_EQ(port.viewRect, PortRect{});
  const QPalette palette = QGuiApplication::palette();
  const QColor highlight = palette.color(QPalette::Highlight);
  const QColor window = palette.color(QPalette::Base);
  EXPECT_EQ(port.ColorScheme().background,
            static_cast<ColorRef>(window.red() | window.green() << 8 | window.blue() << 16));
  port.FillHighlightRect({0, 0, 2, 2});
  QtGraphicsPort busy;
  EXPECT_FALSE(InitGraphicsPortForDc(busy, nullptr));
  EXPECT_EQ(busy.PortDrawingMode(), DrawingMode::kNone);
  ReleaseGraphicsPortForDc(port);
  EXPECT_EQ(port.PortDrawingMode(), DrawingMode::kNone);
  // Each channel is half way between the highlight and 255, rounded down: 48 would give (48 + 255)
  // / 2 = 151.
  EXPECT_EQ(surface.pixel(1, 1),
            qRgb((highlight.red() + 255) / 2, (highlight.green() + 255) / 2, (highlight.blue() + 255) / 2));
  EXPECT_EQ(surface.pixel(2, 2), 0xFFFFFFFFu);
}

TEST(QtMeasuringPortTest, MeasuresOnItsOwnPortWhenNoneIsGivenAndHandsAGivenOneBack) {
  vgp::testing::EnsureGuiApplication();
  QtGraphicsPort mine;
  EXPECT_EQ(AcquireMeasuringPort(&mine), &mine);
  ReleaseMeasuringPort(&mine);
  EXPECT_EQ(mine.PortDrawingMode(), DrawingMode::kNone);

  GraphicsPort* port = AcquireMeasuringPort(nullptr);
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->PortDrawingMode(), DrawingMode::kGdiPlus);
  port->SelectTextFont(PortFont{}, 0);
  EXPECT_GT(port->MeasureText(u"abc"), 0);
  EXPECT_GT(port->GetPortFontMetrics().ascent, 0);
  ReleaseMeasuringPort(port);
  EXPECT_EQ(port->PortDrawingMode(), DrawingMode::kNone);
  // The port for null outlives its release, and the next caller gets the same one.
  EXPECT_EQ(AcquireMeasuringPort(nullptr), port);
  ReleaseMeasuringPort(port);
}

// A measure inside a measure (a label measured while its caption is) shares
// the port; the outer release is the one that ends it.
TEST(QtMeasuringPortTest, AMeasureInsideAMeasureLeavesThePortEndedWhenTheOuterOneIsReleased) {
  vgp::testing::EnsureGuiApplication();
  GraphicsPort* outer = AcquireMeasuringPort(nullptr);
  GraphicsPort* inner = AcquireMeasuringPort(nullptr);
  ASSERT_EQ(inner, outer);
  // Both pointers are the same, so the port cannot tell the callers apart; this first release must
  // leave the pass open.
  ReleaseMeasuringPort(inner);
  EXPECT_EQ(outer->PortDrawingMode(), DrawingMode::kGdiPlus) << "the outer measure still runs";
  outer->SelectTextFont(PortFont{}, 0);
  EXPECT_GT(outer->MeasureText(u"abc"), 0);
  ReleaseMeasuringPort(outer);
  EXPECT_EQ(outer->PortDrawingMode(), DrawingMode::kNone);
  // static_cast checks nothing, so this relies on the port given for null being a QtGraphicsPort.
  EXPECT_EQ(static_cast<QtGraphicsPort*>(outer)->CurrentPainter(), nullptr);
}

}  // namespace
}  // namespace vgp
