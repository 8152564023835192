// A view of many points, each a disc and a rim as a sketch draws them, gives
// the same pixels whether the port copies the points met again from kept
// images or fills every one: points on whole and half units and at scattered
// places, opaque and translucent, under a scroll origin and a clip, tiled and
// drawn at once.

#include <gtest/gtest.h>

#include <QPoint>
#include <QSize>
#include <random>

#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/shape_primitives.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

struct Pass {
  bool copied;
  bool tiled;
  const PortRect* clip;
};

QImage PaintPoints(const Pass& pass, int64_t* copies) {
  QtGraphicsPort port;
  port.SetTiledShapes(pass.tiled);
  port.SetCopiedPoints(pass.copied);
  SketchColorScheme scheme;
  scheme.background = 0xFFFFFF;
  port.SetColorScheme(scheme);
  port.scrollX = 37;
  port.scrollY = -21;
  port.SetBackBufferSize(700, 600);
  port.BeginPortFrame(nullptr, pass.clip);
  std::mt19937 random(5);
  std::uniform_int_distribution<int> x(0, 740), y(-30, 600);
  std::uniform_real_distribution<float> anywhere(0, 1);
  const ShapeBrush fills[] = {ShapeBrush{ArgbFromColorRef(0x2020C0, 1.0f)},
                              ShapeBrush{ArgbFromColorRef(0x20A020, 0.5f)}};
  const ShapePen rims[] = {CreateDrawPen(ArgbFromColorRef(0x000000, 1.0f), 1.5f, 0),
                           CreateDrawPen(ArgbFromColorRef(0x800000, 0.6f), 2.0f, 0)};
  const float radii[] = {3.0f, 4.5f};
  for (int i = 0; i < 20000; ++i) {
    const int kind = i % 2;
    const float half = (i % 3 == 0) ? 0.5f : 0.0f;
    const float cx = static_cast<float>(x(random)) + (i % 11 == 0 ? anywhere(random) : half);
    const float cy = static_cast<float>(y(random)) + (i % 11 == 0 ? anywhere(random) : half);
    const float r = radii[(i / 2) % 2];
    const RectF bounds{cx - r, cy - r, cx + r, cy + r};
    port.ShapeFillEllipse(fills[kind], bounds);
    port.ShapeDrawEllipse(rims[kind], bounds);
  }
  port.EndPortFrame();
  *copies = port.PointsCopied();
  return port.BackBuffer().copy();
}

TEST(QtCopiedPointsTest, PointsCopiedFromKeptImagesGiveThePixelsOfPointsFilledEach) {
  vgp::testing::EnsureGuiApplication();
  const PortRect clip{60, 40, 610, 530};
  const Pass passes[][2] = {
      {{false, true, nullptr}, {true, true, nullptr}},
      {{false, false, nullptr}, {true, false, nullptr}},
      {{false, true, &clip}, {true, true, &clip}},
  };
  for (const auto& pair : passes) {
    SCOPED_TRACE(::testing::Message() << "tiled " << pair[0].tiled << ", clipped " << (pair[0].clip != nullptr));
    int64_t filledCopies = 0, copiedCopies = 0;
    const QImage filled = PaintPoints(pair[0], &filledCopies);
    const QImage copied = PaintPoints(pair[1], &copiedCopies);
    EXPECT_EQ(filledCopies, 0);
    // Many of the 40,000 rims and discs are copied (those at scattered
    // places and the first of each kind are not); the test is void otherwise.
    EXPECT_GT(copiedCopies, 15000);
    ASSERT_EQ(filled.size(), copied.size());
    EXPECT_TRUE(filled == copied);
    // The points were drawn at all.
    EXPECT_NE(filled.pixel(350, 300), 0xFFFFFFFFu);
  }
}

}  // namespace
}  // namespace vgp
