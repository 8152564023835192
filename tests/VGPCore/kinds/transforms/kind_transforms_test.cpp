// Transforming each kind's geometry: points, straight objects, polygons, circles, arcs and the output transform.

#include "VGPCore/kinds/transforms/kind_transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace vgp {
namespace {

constexpr double kPi = std::numbers::pi;

TransformParams Dilation(double ratio, PointD centre) {
  TransformParams t;
  t.ratio = ratio;
  t.centreX = centre.x;
  t.centreY = centre.y;
  return t;
}

TransformParams MirrorAlongX() {
  TransformParams t;
  t.mirrorFirst = {-10, 0};
  t.mirrorSecond = {10, 0};
  return t;
}

TEST(KindTransforms, PointsStraightObjectsAndPolygons) {
  TransformParams move;
  move.dx = 3;
  move.dy = -2;
  const PointD p = Point_TransformGeometry({1, 1}, move, PointTransform_Translate);
  EXPECT_EQ(p.x, 4);
  EXPECT_EQ(p.y, -1);
  LineRecord line;
  Straight_TransformGeometry(MakeLineRecord({0, 0}, {10, 0}), line, Dilation(2, {5, 0}), PointTransform_Dilate);
  EXPECT_EQ(line.p0.x, -5);
  EXPECT_EQ(line.p1.x, 15);
  const std::vector<PointD> square = {{0, 0}, {10, 0}, {10, 10}};
  std::vector<PointD> image(3);
  Polygon_TransformGeometry(square, image, MirrorAlongX(), PointTransform_Reflect);
  EXPECT_EQ(image[2].y, -10);
  EXPECT_EQ(image[1].x, 10);
}

TEST(KindTransforms, CircleRadiusStaysPositive) {
  struct Case {
    double ratio;
    double radius;
  };
  for (const Case& c : {Case{2, 20}, Case{-2, 20}, Case{0.5, 5}, Case{0, 0}}) {
    PointD centre;
    double radius;
    Circle_TransformGeometry({10, 0}, 10, Dilation(c.ratio, {0, 0}), PointTransform_Dilate, centre, radius);
    EXPECT_EQ(radius, c.radius) << c.ratio;
    EXPECT_EQ(centre.x, 10 * c.ratio);
  }
}

// The upper half of a circle of radius 50 about the origin, counter-clockwise.
ArcGeometry UpperHalf() { return Arc_FromThreePoints({50, 0}, {0, -50}, {-50, 0}, ArcOutlineKind::kArc); }

TEST(KindTransforms, ReflectedArcRunsTheOtherWay) {
  const ArcGeometry arc = UpperHalf();
  ASSERT_EQ(arc.orientation, -1);
  const ArcGeometry image = Arc_TransformGeometry(arc, kTransformReflect, MirrorAlongX(), ArcOutlineKind::kArc);
  ASSERT_TRUE(image.defined);
  EXPECT_EQ(image.orientation, 1);
  // The lower half now: from right (0) growing through down to left (pi).
  EXPECT_NEAR(image.startAngle, 0, 1e-12);
  EXPECT_NEAR(std::fabs(image.endAngle), kPi, 1e-9);  // pi and -pi are one direction
  EXPECT_NEAR(image.startPoint.x, 50, 1e-9);
  EXPECT_NEAR(image.endPoint.x, -50, 1e-9);
  EXPECT_EQ(image.bounds.bottom, 51);
  EXPECT_EQ(image.bounds.top, 0);
}

TEST(KindTransforms, ArcDilatedByANegativeRatioTurnsHalfRound) {
  const ArcGeometry arc = UpperHalf();
  const ArcGeometry image = Arc_TransformGeometry(arc, kTransformDilate, Dilation(-2, {0, 0}), ArcOutlineKind::kArc);
  ASSERT_TRUE(image.defined);
  EXPECT_EQ(image.radius, 100);
  EXPECT_EQ(image.orientation, -1);
  // The upper half through the centre becomes the lower half: angles turned by pi.
  EXPECT_NEAR(image.startAngle, 0, 1e-12);   // pi turned by pi
  EXPECT_NEAR(image.endAngle, -kPi, 1e-12);  // 0 turned by pi
  EXPECT_NEAR(image.startPoint.x, -2 * arc.startPoint.x, 1e-9);
  EXPECT_NEAR(image.startPoint.y, -2 * arc.startPoint.y, 1e-9);
  EXPECT_NEAR(image.endPoint.x, -2 * arc.endPoint.x, 1e-9);
  EXPECT_EQ(image.bounds.bottom, 101);  // it passes the lowest point now
}

TEST(KindTransforms, ArcRotatedAQuarterTurn) {
  TransformParams quarter;
  quarter.sin = 1;  // screen orientation: +x turns towards +y
  quarter.cos = 0;
  const ArcGeometry image = Arc_TransformGeometry(UpperHalf(), kTransformRotate, quarter, ArcOutlineKind::kArc);
  ASSERT_TRUE(image.defined);
  EXPECT_EQ(image.orientation, -1);
  // The upper half turned clockwise as seen is the right half.
  EXPECT_NEAR(image.startPoint.y, -50, 1e-9);
  EXPECT_NEAR(image.endPoint.y, 50, 1e-9);
  EXPECT_EQ(image.bounds.right, 51);
}

TEST(KindTransforms, StraightArcTransformsItsTwoPoints) {
  const ArcGeometry straight = Arc_FromThreePoints({0, 0}, {5, 0}, {10, 0}, ArcOutlineKind::kArc);
  TransformParams move;
  move.dx = 1;
  move.dy = 2;
  const ArcGeometry image = Arc_TransformGeometry(straight, kTransformTranslate, move, ArcOutlineKind::kArc);
  EXPECT_EQ(image.orientation, 0);
  EXPECT_TRUE(PointsEqual(StraightArc_First(image), {1, 2}));
  EXPECT_TRUE(PointsEqual(StraightArc_Second(image), {11, 2}));
  EXPECT_EQ(image.screenEnd, (SketchPoint{11, 2}));
}

TEST(KindTransforms, OutputTransformOfScaledDrawing) {
  const OutputTransform output{10, -5, 2};
  const PointD p = OutputTransform_Apply(output, {1.5, 7});
  EXPECT_EQ(p.x, 23);
  EXPECT_EQ(p.y, 4);
  EXPECT_EQ(OutputTransform_Apply16(output, {20000, 3}), (SketchPoint{30000, -4}));
  EXPECT_EQ(OutputTransform_Apply16({0.25, 0, 1}, {2, 0}).x, 2);  // 2.25 rounds down
}

TEST(KindTransforms, PointRectangleTest) {
  struct Case {
    PointD p;
    double r;
    Rect16 rect;
    bool meets;
  };
  const Case cases[] = {
      {{10, 10}, 3, {13, 13, 20, 20}, true},                                            // corner to corner
      {{10, 10}, 3, {14, 10, 20, 20}, false}, {{10.5, 10}, 3, {14, 10, 20, 20}, true},  // ceil(13.5) = 14
      {{10, 10}, 3, {0, 0, 6, 6}, false},     {{10, 10}, 3, {0, 0, 7, 7}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Point_IntersectsRectGeometry(c.p, c.r, c.rect), c.meets) << c.p.x;
}

}  // namespace
}  // namespace vgp
