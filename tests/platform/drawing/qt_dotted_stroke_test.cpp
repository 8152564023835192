// A dotted outline drawn through the port puts its dots where the dash
// pattern of a near-zero dash with round caps (one dot every two pen widths)
// puts them: lines, corners, polylines, ellipses and arcs at several widths
// give the same ink as Qt's own dashed stroke, within the smoothing of the
// discs' edges; a phase error of half a dot would give none of it. Held back
// and drawn tile by tile, the dots are those drawn at once, and those outside
// the clip cost nothing.

#include "platform/drawing/qt_dotted_stroke.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/qt_shape_conversion.h"
#include "platform/drawing/shape_primitives.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

constexpr QSize kSize{240, 160};

// How dark each pixel is, 0 (white) to 255 (black).
std::vector<int> Ink(const QImage& image) {
  std::vector<int> ink;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) ink.push_back(255 - qGray(rgb.pixel(x, y)));
  }
  return ink;
}

// The share of the reference's ink the other image misplaces: 0 for the same
// picture, 2 for dots all beside the reference's.
double Misplaced(const QImage& reference, const QImage& other) {
  const std::vector<int> a = Ink(reference), b = Ink(other);
  double total = 0, differing = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    total += a[i];
    differing += std::abs(a[i] - b[i]);
  }
  return total > 0 ? differing / total : 1.0;
}

// The outline stroked by Qt's dashing with the dotted pen, as the port drew
// every dotted outline before.
QImage QtDashed(const QPainterPath& outline, float width) {
  QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.strokePath(outline, QPenFromShapePen(CreateDrawPen(0xFF000000, width, kShapeDashDotted)));
  return image;
}

// The same through the port, in a pass of the back buffer.
QImage ThroughPort(const std::function<void(QtGraphicsPort&, const ShapePen&)>& draw, float width, bool tiled = true) {
  QtGraphicsPort port;
  port.SetTiledShapes(tiled);
  SketchColorScheme scheme;
  scheme.background = 0xFFFFFF;
  port.SetColorScheme(scheme);
  port.SetBackBufferSize(kSize.width(), kSize.height());
  port.clipRect = {0, 0, kSize.width(), kSize.height()};
  port.BeginPortFrame(nullptr, nullptr);
  draw(port, CreateDrawPen(0xFF000000, width, kShapeDashDotted));
  port.EndPortFrame();
  return port.BackBuffer().copy();
}

struct Outline {
  const char* name;
  QPainterPath path;  // as Qt strokes it
  std::function<void(QtGraphicsPort&, const ShapePen&)> draw;
};

std::vector<Outline> Outlines() {
  std::vector<Outline> outlines;
  {
    QPainterPath line(QPointF(10, 20));
    line.lineTo(230, 20);
    outlines.push_back({"line", line, [](QtGraphicsPort& p, const ShapePen& pen) {
                          p.ShapeDrawLine(pen, {10, 20}, {230, 20});
                        }});
  }
  {
    QPainterPath slanted(QPointF(12, 150));
    slanted.lineTo(200, 40);
    outlines.push_back({"slanted line", slanted, [](QtGraphicsPort& p, const ShapePen& pen) {
                          p.ShapeDrawLine(pen, {12, 150}, {200, 40});
                        }});
  }
  {
    const std::vector<PointF> points{{20, 40}, {120, 40}, {120, 140}, {37, 97}};
    QPainterPath polyline(QPointF(20, 40));
    for (size_t i = 1; i < points.size(); ++i) polyline.lineTo(points[i].x, points[i].y);
    outlines.push_back({"polyline with corners", polyline,
                        [points](QtGraphicsPort& p, const ShapePen& pen) { p.ShapeDrawPolyline(pen, points); }});
  }
  {
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(30, 30, 170, 110));
    outlines.push_back({"ellipse", ellipse, [](QtGraphicsPort& p, const ShapePen& pen) {
                          p.ShapeDrawEllipse(pen, {30, 30, 200, 140});
                        }});
  }
  {
    QPainterPath triangle(QPointF(40, 140));
    triangle.lineTo(120, 20);
    triangle.lineTo(210, 130);
    triangle.closeSubpath();
    const std::vector<PointF> points{{40, 140}, {120, 20}, {210, 130}};
    outlines.push_back(
        {"polygon", triangle, [points](QtGraphicsPort& p, const ShapePen& pen) { p.ShapeDrawPolygon(pen, points); }});
  }
  return outlines;
}

TEST(QtDottedStrokeTest, TheDotsLieWhereTheDashPatternPutsThem) {
  testing::EnsureGuiApplication();
  for (const Outline& outline : Outlines()) {
    for (const float width : {0.5f, 1.0f, 1.5f, 2.0f, 3.0f, 6.0f}) {
      const QImage reference = QtDashed(outline.path, width);
      EXPECT_LT(Misplaced(reference, ThroughPort(outline.draw, width)), 0.35) << outline.name << " at width " << width;
    }
  }
}

TEST(QtDottedStrokeTest, AComparisonOfDotsMovedByHalfTheirSpacingFails) {
  // Guards the measure above: the dots of a line moved by one width along it.
  testing::EnsureGuiApplication();
  QPainterPath line(QPointF(10, 20));
  line.lineTo(230, 20);
  const QImage moved = ThroughPort(
      [](QtGraphicsPort& p, const ShapePen& pen) {
        p.ShapeDrawLine(pen, {13, 20}, {233, 20});
      },
      3.0f);
  EXPECT_GT(Misplaced(QtDashed(line, 3.0f), moved), 1.0);
}

TEST(QtDottedStrokeTest, DotsDrawnTileByTileAreThoseDrawnAtOnce) {
  testing::EnsureGuiApplication();
  for (const Outline& outline : Outlines()) {
    const QImage tiled = ThroughPort(outline.draw, 3.0f, true);
    const QImage atOnce = ThroughPort(outline.draw, 3.0f, false);
    EXPECT_EQ(tiled, atOnce) << outline.name;
  }
}

// The current pen of the core's primitives and the shape pens read one dash
// number the same way: 0 dotted, 1 the program's dash.
TEST(QtDottedStrokeTest, TheCurrentPensDashNumbersAreThoseOfTheShapePens) {
  testing::EnsureGuiApplication();
  QPainterPath line(QPointF(10, 20));
  line.lineTo(230, 20);
  auto stroked = [&](int dash) {
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(line, QPenFromShapePen(CreateDrawPen(0xFF000000, 2.0f, dash)));
    return image;
  };
  for (const int dash : {kShapeDashDotted, kShapeDashProgram}) {
    const QImage drawn = ThroughPort(
        [dash](QtGraphicsPort& p, const ShapePen&) {
          CurrentPenState pen;
          pen.width = 2.0f;
          pen.dash = dash;
          p.SetPenState(pen);
          p.PortDrawLine({10, 20}, {230, 20});
        },
        2.0f);
    EXPECT_LT(Misplaced(stroked(dash), drawn), 0.2) << dash;
    EXPECT_GT(Misplaced(stroked(dash == kShapeDashDotted ? kShapeDashProgram : kShapeDashDotted), drawn), 0.5) << dash;
  }
}

TEST(QtDottedStrokeTest, OnlyTheDotsWithinReachOfTheRectangleAreGiven) {
  QPainterPath line(QPointF(0, 0));
  line.lineTo(1000, 0);
  std::vector<QPointF> all, some;
  DottedOutlineCentres(line, 2.0, {}, all);
  // One dot every four units from the start, short of the end.
  ASSERT_EQ(all.size(), 250u);
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], QPointF(4.0 * i, 0)) << i;
  DottedOutlineCentres(line, 2.0, QRectF(500, -10, 20, 20), some);
  // 498 to 522 lie within a width of it: the same places as in the whole.
  EXPECT_EQ(some, (std::vector<QPointF>{{500, 0}, {504, 0}, {508, 0}, {512, 0}, {516, 0}, {520, 0}}));
  // The pattern runs on round a corner, and starts again with each figure.
  QPainterPath corner(QPointF(0, 0));
  corner.lineTo(5, 0);
  corner.lineTo(5, 5);
  corner.moveTo(20, 20);
  corner.lineTo(20, 22);
  std::vector<QPointF> turned;
  DottedOutlineCentres(corner, 1.0, {}, turned);
  EXPECT_EQ(turned, (std::vector<QPointF>{{0, 0}, {2, 0}, {4, 0}, {5, 1}, {5, 3}, {20, 20}}));
}

}  // namespace
}  // namespace vgp
