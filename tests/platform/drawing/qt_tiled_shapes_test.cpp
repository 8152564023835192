// Shapes held back and drawn tile by tile give the same pixels as shapes
// drawn at once: a mixed scene across many tile borders, with a scroll
// origin, a clip, unsmoothed and source-copy shapes, shapes too large to
// hold, device drawing and a state push in between, compared pixel for pixel;
// and a large sketch's thousands of small shapes, held in many chunks.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/shape_primitives.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

// A pass begun on a white back buffer of the size, under the scroll origin.
void BeginPass(QtGraphicsPort& port, bool tiled, QSize size, QPoint scroll, const PortRect* clip) {
  port.SetTiledShapes(tiled);
  SketchColorScheme scheme;
  scheme.background = 0xFFFFFF;
  port.SetColorScheme(scheme);
  port.scrollX = static_cast<int16_t>(scroll.x());
  port.scrollY = static_cast<int16_t>(scroll.y());
  port.SetBackBufferSize(size.width(), size.height());
  port.BeginPortFrame(nullptr, clip);
}

// 700 x 600 spans three tiles across and three down.
QImage Paint(bool tiled, const PortRect* clip) {
  QtGraphicsPort port;
  BeginPass(port, tiled, {700, 600}, {40, -30}, clip);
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

// A sketch's worth of small shapes, as a large document's first paint holds
// them: discs with rims, lines between them, pies and hatched fills, with
// pens and brushes that change from shape to shape or stay for a run, far
// more than one chunk of held calls holds.
QImage PaintMany(bool tiled) {
  QtGraphicsPort port;
  BeginPass(port, tiled, {600, 520}, {7, 0}, nullptr);
  std::mt19937 random(11);
  std::uniform_real_distribution<float> x(-10, 610), y(-10, 530), step(-60, 60), size(2, 9);
  for (int i = 0; i < 12000; ++i) {
    const float ax = x(random), ay = y(random), r = size(random);
    const uint32_t colour = (i / 40) % 3 == 0 ? 0x2040A0u : static_cast<uint32_t>(random() & 0xFFFFFF);
    const ShapePen pen = CreateDrawPen(ArgbFromColorRef(colour, 0.5f + (i % 5) / 10.0f), 1.0f + (i % 3), 0);
    const ShapeBrush brush{ArgbFromColorRef(colour ^ 0xFFFFFF, 0.6f),
                           i % 97 == 0 ? ShapeHatch::kDiagonalCross : ShapeHatch::kSolid};
    switch (i % 4) {
      case 0:
        port.ShapeFillEllipse(brush, {ax - r, ay - r, ax + r, ay + r});
        port.ShapeDrawEllipse(pen, {ax - r, ay - r, ax + r, ay + r});
        break;
      case 1:
        port.ShapeDrawLine(pen, {ax, ay}, {ax + step(random), ay + step(random)});
        break;
      case 2:
        port.ShapeFillPie(brush, {ax - 3 * r, ay - 3 * r, ax + 3 * r, ay + 3 * r}, 15.0f * (i % 24), 100.0f);
        port.ShapeDrawPie(pen, {ax - 3 * r, ay - 3 * r, ax + 3 * r, ay + 3 * r}, 15.0f * (i % 24), 100.0f);
        break;
      default:
        port.ShapeFillRect(brush, {ax, ay, ax + 2 * r, ay + r});
        port.ShapeDrawRect(pen, {ax, ay, ax + 2 * r, ay + r});
        break;
    }
  }
  port.EndPortFrame();
  return port.BackBuffer().copy();
}

TEST(QtTiledShapesTest, ManySmallShapesTiledAndDirectGiveTheSamePixels) {
  vgp::testing::EnsureGuiApplication();
  const QImage direct = PaintMany(false);
  const QImage tiled = PaintMany(true);
  ASSERT_EQ(direct.size(), tiled.size());
  EXPECT_TRUE(direct == tiled);
  EXPECT_NE(direct.pixel(300, 260), 0xFFFFFFFFu);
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
