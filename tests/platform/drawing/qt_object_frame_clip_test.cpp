// Frame clipping on the Qt port, checked in exact pixels.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/drawing/object_frame_clip.h"
#include "platform/drawing/qt_graphics_port.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;

// The pixels of the colour, and whether exactly those inside the rectangle
// (device pixels, right and bottom excluded) have it.
int Count(const QImage& image, QRgb color) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == color;
  }
  return n;
}
bool ExactlyInside(const QImage& image, QRgb color, const QRect& rect) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) == color) != rect.contains(x, y)) return false;
    }
  }
  return true;
}

class QtObjectFrameClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vgp::testing::EnsureGuiApplication();
    SketchColorScheme scheme;
    scheme.background = 0x0000FF;  // red, as 0x00BBGGRR
    port_.SetColorScheme(scheme);
    port_.SetBackBufferSize(32, 32);
  }
  // A pass that fills nothing itself; the buffer starts white.
  void Begin(const PortRect* clip) {
    const Rect16 nothing{0, 0, 0, 0};
    port_.BeginPortFrame(&nothing, clip);
    ASSERT_EQ(port_.PortDrawingMode(), DrawingMode::kGdiPlus);
    PortModeScope device(port_);
    port_.ShapeFillRect({kWhite}, {0, 0, 32, 32});
  }
  void FillBlackEverywhere() {
    PortModeScope device(port_);
    port_.ShapeFillRect({kBlack}, {-100, -100, 100, 100});
  }

  QtGraphicsPort port_;
  // A cell of 10 x 6 at 1.5: the frame (0, 0, 15, 9).
  ScaledOutputState output_{-40, -70, 1.5, true};
  PageCellSize cell_{10, 6};
};

TEST_F(QtObjectFrameClipTest, TheFrameIsFilledWithTheBackgroundAndClipsWhatFollows) {
  Begin(nullptr);
  EXPECT_EQ(ClipPortToObjectFrame(port_, output_, cell_), (PortRect{0, 0, 15, 9}));
  EXPECT_EQ(port_.PortDrawingMode(), DrawingMode::kGdiPlus);
  EXPECT_TRUE(ExactlyInside(port_.BackBuffer(), kRed, QRect(0, 0, 15, 9)));

  // Drawn in shape mode too, the clip is aliased: whole pixels only.
  port_.ShapeFillRect({kBlack}, {-100, -100, 100, 100});
  port_.EndPortFrame();
  EXPECT_TRUE(ExactlyInside(port_.BackBuffer(), kBlack, QRect(0, 0, 15, 9)));
  EXPECT_EQ(Count(port_.BackBuffer(), kWhite), 32 * 32 - 15 * 9);
}

TEST_F(QtObjectFrameClipTest, TheFrameNarrowsTheClipThePassAlreadyHas) {
  const PortRect passClip{5, 4, 32, 32};
  Begin(&passClip);
  ClipPortToObjectFrame(port_, output_, cell_);
  EXPECT_TRUE(ExactlyInside(port_.BackBuffer(), kRed, QRect(5, 4, 10, 5)));
  FillBlackEverywhere();
  port_.EndPortFrame();
  EXPECT_TRUE(ExactlyInside(port_.BackBuffer(), kBlack, QRect(5, 4, 10, 5)));
  // The view rectangle is the whole frame, beyond the pass's clip.
  EXPECT_EQ(port_.viewRect, (PortRect{0, 0, 15, 9}));
}

TEST_F(QtObjectFrameClipTest, AWhiteBackgroundIsNotFilledButStillClips) {
  SketchColorScheme scheme = port_.ColorScheme();
  scheme.background = 0xFFFFFF;
  port_.SetColorScheme(scheme);
  Begin(nullptr);
  {
    PortModeScope device(port_);
    port_.ShapeFillRect({kBlack}, {0, 0, 32, 32});
  }
  ClipPortToObjectFrame(port_, output_, cell_);
  EXPECT_EQ(Count(port_.BackBuffer(), kBlack), 32 * 32);
  {
    PortModeScope device(port_);
    port_.ShapeFillRect({kWhite}, {0, 0, 32, 32});
  }
  port_.EndPortFrame();
  EXPECT_TRUE(ExactlyInside(port_.BackBuffer(), kWhite, QRect(0, 0, 15, 9)));
}

TEST_F(QtObjectFrameClipTest, APopOfThePortStateLiftsTheFrame) {
  Begin(nullptr);
  port_.PushPortState();
  ClipPortToObjectFrame(port_, output_, cell_);
  port_.PopPortState();
  FillBlackEverywhere();
  port_.EndPortFrame();
  EXPECT_EQ(Count(port_.BackBuffer(), kBlack), 32 * 32);
}

TEST_F(QtObjectFrameClipTest, TheFrameIsInLogicalCoordinates) {
  port_.scrollX = -4;
  port_.scrollY = -2;
  port_.SetBackBufferSize(32, 32);
  Begin(nullptr);
  ClipPortToObjectFrame(port_, output_, cell_);
  FillBlackEverywhere();
  port_.EndPortFrame();
  // Logical (0, 0) is the buffer's pixel (4, 2).
  EXPECT_TRUE(ExactlyInside(port_.BackBuffer(), kBlack, QRect(4, 2, 15, 9)));
}

}  // namespace
}  // namespace vgp
