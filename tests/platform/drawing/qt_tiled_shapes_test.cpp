// Shapes held back and drawn tile by tile give the same pixels as shapes
// drawn at once: a mixed scene across many tile borders, with a scroll
// origin, a clip, unsmoothed and source-copy shapes, shapes too large to
// hold, device drawing and a state push in between, compared pixel for pixel.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <random>
#include <vector>

#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/shape_primitives.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

// 700 x 600 spans three tiles across and three down.
QImage Paint(bool tiled, const PortRect* clip) {
  QtGraphicsPort port;
  port.SetTiledShapes(tiled);
  SketchColorScheme scheme;
  scheme.background = 0xFFFFFF;
  port.SetColorScheme(scheme);
  port.scrollX = 40;
  port.scrollY = -30;
  port.SetBackBufferSize(700, 600);
  port.BeginPortFrame(nullptr, clip);
  std::mt19937 random(3);
  std::uniform_real_distribution<float> x(0, 760), y(-40, 600), step(-120, 120), size(1, 40);
  for (int i = 0; i < 400; ++i) {
    const float ax = x(random), ay = y(random);
    const ShapePen pen =
        CreateDrawPen(ArgbFromColorRef(random() & 0xFFFFFF, 0.4f + (i % 7) / 10.0f), 1.0f + (i % 4), i % 3);
    const ShapeBrush brush{ArgbFromColorRef(random() & 0xFFFFFF, 0.3f + (i % 5) / 10.0f)};
    switch (i % 6) {
      case 0:
        port.ShapeDrawLine(pen, {ax, ay}, {ax + step(random), ay + step(random)});
        break;
      case 1:
        port.ShapeFillEllipse(brush, {ax, ay, ax + size(random), ay + size(random)});
        break;
      case 2: {
        const float r = size(random) * 2;
        port.ShapeDrawArc(pen, {ax - r, ay - r, ax + r, ay + r}, 30.0f * (i % 12), 200.0f);
        break;
      }
      case 3: {
        const std::vector<PointF> points{{ax, ay}, {ax + 90, ay + 20}, {ax + 30, ay + 110}};
        port.ShapeFillPolygon(brush, points);
        port.ShapeDrawPolygon(pen, points);
        break;
      }
      case 4:
        DrawRoundedRect(port, ax, ay, ax + 80, ay + 50, 10.0f, pen, &brush);
        break;
      default:
        port.ShapeDrawEllipse(pen, {ax, ay, ax + 3 * size(random), ay + size(random)});
        break;
    }
    if (i == 150) {
      // Unsmoothed and source-copy shapes inside a saved state.
      port.PushPortState();
      port.SetShapeSmoothing(false);
      port.SetShapeCompositing(ShapeCompositing::kSourceCopy);
      port.ShapeFillRect(ShapeBrush{0x80FF0000u}, {300, 200, 420, 330});
      port.ShapeDrawLine(pen, {250, 250}, {500, 260});
      port.PopPortState();
    }
    if (i % 50 == 25) {
      // Lines across the whole view and large circles go between the held shapes.
      port.ShapeDrawLine(pen, {-50, ay}, {800, ay + step(random)});
      port.ShapeDrawEllipse(pen, {ax - 300, ay - 300, ax + 300, ay + 300});
    }
    if (i == 250) {
      // Device drawing in between must land over what came before it.
      const PortModeScope device(port);
      port.PortDrawLine({0, 0}, {700, 600});
    }
  }
  port.EndPortFrame();
  return port.BackBuffer().copy();
}

TEST(QtTiledShapesTest, TiledAndDirectDrawingGiveTheSamePixels) {
  vgp::testing::EnsureGuiApplication();
  const QImage direct = Paint(false, nullptr);
  const QImage tiled = Paint(true, nullptr);
  ASSERT_EQ(direct.size(), tiled.size());
  EXPECT_TRUE(direct == tiled);

  const PortRect clip{100, 120, 620, 500};
  EXPECT_TRUE(Paint(false, &clip) == Paint(true, &clip));
  // The scene is not empty, and the clip changes it.
  EXPECT_FALSE(direct == Paint(false, &clip));
}

TEST(QtTiledShapesTest, ShapesShowInTheBufferBeforeThePassEnds) {
  vgp::testing::EnsureGuiApplication();
  QtGraphicsPort port;
  SketchColorScheme scheme;
  scheme.background = 0xFFFFFF;
  port.SetColorScheme(scheme);
  port.SetBackBufferSize(300, 300);
  port.BeginPortFrame(nullptr, nullptr);
  port.ShapeFillRect(ShapeBrush{0xFF0000FFu}, {10, 10, 290, 290});
  // Read in the middle of the pass: what is held back is drawn first.
  EXPECT_EQ(port.BackBuffer().pixel(150, 150), 0xFF0000FFu);
  port.EndPortFrame();
}

}  // namespace
}  // namespace vgp
