// Interiors drawn on the Qt port, probed at key pixels: the translucent fill
// inside a polygon and nothing outside, the chord that bounds a circular
// segment, and the selection hatch that moves with a dragged polygon.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <numbers>
#include <vector>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/circles/arc_kinds.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/qt_graphics_port.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

constexpr int kSize = 64;

class QtInteriorDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vgp::testing::EnsureGuiApplication();
    ScaleObjectStyleMetrics(1.0);
    SketchColorScheme scheme;
    scheme.background = 0xFFFFFF;
    scheme.contrast = 0x000000;
    scheme.accent = 0x0505FA;
    scheme.second = 0x808080;
    port.SetColorScheme(scheme);
    port.clipRect = {0, 0, kSize, kSize};
    port.SetBackBufferSize(kSize, kSize);
  }

  GObj* Triangle(PointD first, float opacity) {
    polygon.header.kind = kPolygonKind;
    polygon.header.genus = kTriangleGenus;
    polygon.header.style[0] = 1;
    polygon.header.style[1] = kPenSolid;
    polygon.header.color = 0x0000FF;  // red
    polygon.header.opacity = opacity;
    vertices[0] = first;
    vertices[1] = {first.x + 40, first.y};
    vertices[2] = {first.x, first.y + 40};
    polygon.vertexCount = 3;
    polygon.vertices = vertices;
    return &polygon.header;
  }

  QImage Paint(void (*slot)(GObj*, GraphicsPort*), GObj* object) {
    port.BeginPortFrame(nullptr, nullptr);
    slot(object, &port);
    port.EndPortFrame();
    return port.BackBuffer().convertToFormat(QImage::Format_ARGB32);
  }

  QtGraphicsPort port;
  PolygonObject polygon{};
  PointD vertices[3];
};

TEST_F(QtInteriorDrawingTest, AHalfOpaqueRedPolygonTintsItsInsideAndLeavesTheOutsideWhite) {
  const QImage image = Paint(PolygonInterior_Draw, Triangle({10, 10}, 0.5f));
  const QRgb inside = image.pixel(20, 20);
  EXPECT_EQ(qRed(inside), 255);
  EXPECT_NEAR(qGreen(inside), 128, 2);
  EXPECT_NEAR(qBlue(inside), 128, 2);
  EXPECT_EQ(image.pixel(45, 45), qRgb(255, 255, 255));  // beyond the hypotenuse
  EXPECT_EQ(image.pixel(5, 20), qRgb(255, 255, 255));
}

TEST_F(QtInteriorDrawingTest, ACircularSegmentLeavesTheTriangleUnderItsChordEmptyAndASectorFillsIt) {
  ArcObject arc{};
  arc.header.kind = kArcInteriorKind;
  arc.header.color = 0xFF0000;  // blue
  arc.header.opacity = 1.0f;
  arc.arc.centre = {16, 16};
  arc.arc.radius = 40;
  arc.arc.startAngle = 0;
  arc.arc.endAngle = std::numbers::pi / 2;
  arc.arc.orientation = 1;
  const QPoint nearCentre(22, 22);  // between the centre and the chord
  const QPoint nearArc(40, 40);     // between the chord and the arc

  arc.header.genus = kCircularSegmentGenus;
  const QImage segment = Paint(ArcInterior_Draw, &arc.header);
  EXPECT_EQ(segment.pixel(nearCentre), qRgb(255, 255, 255));
  EXPECT_EQ(segment.pixel(nearArc), qRgb(0, 0, 255));

  arc.header.genus = kSectorGenus;
  const QImage sector = Paint(ArcInterior_Draw, &arc.header);
  EXPECT_EQ(sector.pixel(nearCentre), qRgb(0, 0, 255));
  EXPECT_EQ(sector.pixel(nearArc), qRgb(0, 0, 255));
}

// Which pixels of a 16 x 16 square inside the triangle, counted from its first
// vertex, the hatch covers.
std::vector<bool> HatchNearFirstVertex(const QImage& image, QPoint first) {
  std::vector<bool> covered;
  for (int y = 4; y < 20; ++y) {
    for (int x = 4; x < 20; ++x) covered.push_back(image.pixel(first + QPoint(x, y)) != qRgb(255, 255, 255));
  }
  return covered;
}

TEST_F(QtInteriorDrawingTest, TheHatchStaysPutOnAPolygonDraggedByAnOddDistance) {
  const std::vector<bool> before =
      HatchNearFirstVertex(Paint(PolygonInterior_DrawSelected, Triangle({8, 8}, 0)), {8, 8});
  const std::vector<bool> after =
      HatchNearFirstVertex(Paint(PolygonInterior_DrawSelected, Triangle({11, 13}, 0)), {11, 13});
  const size_t covered = static_cast<size_t>(std::count(before.begin(), before.end(), true));
  // A cross hatch: lines through the square, with gaps between them.
  EXPECT_GT(covered, before.size() / 8);
  EXPECT_LT(covered, before.size() / 2);
  EXPECT_EQ(before, after);

  // Scrolling the view moves the polygon and its hatch together as well.
  port.scrollX = 5;
  port.scrollY = 2;
  port.SetBackBufferSize(kSize, kSize);
  const std::vector<bool> scrolled =
      HatchNearFirstVertex(Paint(PolygonInterior_DrawSelected, Triangle({16, 16}, 0)), {11, 14});
  EXPECT_EQ(before, scrolled);
}

}  // namespace
}  // namespace vgp
