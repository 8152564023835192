// Point transforms: exact quarter turns, translation, dilation and reflection, inverse drags and affine matrices.

#include "VGPCore/kinds/transforms/transform_params.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vgp {
namespace {

// Checks the point transforms, the inversion of drags and the affine matrices. The transforms
// share one call form: source and target doubles, which may be the same array, a count and the
// parameters. A positive count means that many x, y pairs, 0 a single length and -1 a single
// angle. Inverting a drag goes the other way: it rewrites the drag made on an image so that it
// fits the source of that image.
constexpr double kPi = std::numbers::pi;

// Sine and cosine are taken as given, not derived from an angle, so a test can pass pairs that no
// real angle has, such as 1 and 1.
TransformParams Rotation(double sine, double cosine, PointD centre) {
  TransformParams t;
  t.sin = sine;
  t.cos = cosine;
  t.centreX = centre.x;
  t.centreY = centre.y;
  return t;
}

TEST(PointTransformRotate, ExactQuarterAndHalfTurnsInTheirOrder) {
  struct Case {
    const char* name;
    double sine, cosine;
    PointD p, want;
  };
  // The cosine is looked at before the sine, as the first row shows. In the general row the offset
  // from the centre (1, 1) is (1, 0), which turns into (0.8, 0.6) and gives (1.8, 1.6).
  const Case cases[] = {
      {"cos 1 wins over sin 1", 1, 1, {3, 4}, {3, 4}},    {"sin 1: +x turns to +y (down)", 1, 6e-17, {2, 1}, {1, 2}},
      {"sin -1: +x turns up", -1, 6e-17, {2, 1}, {1, 0}}, {"cos -1", 1e-16, -1, {3, 4}, {-1, -2}},
      {"general", 0.6, 0.8, {2, 1}, {1.8, 1.6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PointD q = TransformPoint(PointTransform_Rotate, c.p, Rotation(c.sine, c.cosine, {1, 1}));
    EXPECT_DOUBLE_EQ(q.x, c.want.x);
    EXPECT_DOUBLE_EQ(q.y, c.want.y);
  }
}

TEST(PointTransformRotate, AnglesTurnAndStayWithinPlusMinusPi) {
  struct Case {
    double sine, cosine, angle, want;
  };
  // The shortened decimals are deliberate parts of the expected values: 1.5707963267949 is about
  // 3e-15 off pi / 2, more than the comparison allows in the quarter turn row. In the fifth row 3
  // + 0.6435 passes pi, so a full turn is taken off, leaving about -2.64.
  const Case cases[] = {
      {0.5, 1, 2, 2},                      // cos 1: no turn
      {1, 0, 0.5, 0.5 + 1.5707963267949},  // quarter turn
      {-1, 0, 0.5, 0.5 - 1.5707963267949},
      {0, -1, 0.5, 0.5 + 3.1415926535898 - 6.2831853071796},  // half turn, then brought back
      {0.6, 0.8, 3, 3 + std::atan(0.75) - 6.2831853071796},
      {0.6, -0.8, 0, std::atan(-0.75) + 3.1415926535898},  // cos < 0 adds pi
  };
  for (const Case& c : cases) {
    double a = c.angle;
    PointTransform_Rotate(&a, &a, -1, Rotation(c.sine, c.cosine, {0, 0}));
    EXPECT_DOUBLE_EQ(a, c.want) << c.sine << " " << c.cosine;
    // The range is open at -pi and closed at pi, so one direction never has two values.
    EXPECT_GT(a, -kPi);
    EXPECT_LE(a, kPi);
  }
  double length = 7;
  // Count 0 marks a length, which a turn leaves alone.
  PointTransform_Rotate(&length, &length, 0, Rotation(0.6, 0.8, {0, 0}));
  EXPECT_EQ(length, 7);
}

TEST(PointTransforms, TranslateDilateReflectCopy) {
  TransformParams t;
  t.dx = 3;
  t.dy = -2;
  // One parameter set carries a shift, a ratio and a mirror line at once, so each transform must
  // read only the fields it needs.
  t.ratio = -2;
  t.centreX = 1;
  t.centreY = 1;
  t.mirrorFirst = {0, 0};
  t.mirrorSecond = {1, 1};
  double points[4] = {2, 3, -1, 0};
  PointTransform_Translate(points, points, 2, t);
  EXPECT_EQ(points[0], 5);
  EXPECT_EQ(points[1], 1);
  EXPECT_EQ(points[2], 2);
  EXPECT_EQ(points[3], -2);
  // The offset (1, 2) from the centre times -2 is (-2, -4), which gives (-1, -3).
  const PointD d = TransformPoint(PointTransform_Dilate, {2, 3}, t);
  EXPECT_EQ(d.x, -1);
  EXPECT_EQ(d.y, -3);
  double length = 5;
  PointTransform_Dilate(&length, &length, 0, t);
  EXPECT_EQ(length, -10);  // a circle makes its radius positive again
  double angle = 0.3;
  PointTransform_Dilate(&angle, &angle, -1, t);
  EXPECT_EQ(angle, 0.3);
  // The mirror line is y = x, so the two coordinates swap.
  const PointD r = TransformPoint(PointTransform_Reflect, {4, 1}, t);
  EXPECT_DOUBLE_EQ(r.x, 1);
  EXPECT_DOUBLE_EQ(r.y, 4);
  // Direction 0 across a line of direction pi / 4 becomes pi / 2.
  angle = 0;
  PointTransform_Reflect(&angle, &angle, -1, t);
  EXPECT_DOUBLE_EQ(angle, kPi / 2);
  angle = -3;  // 2 pi / 4 + 3 lies beyond pi
  PointTransform_Reflect(&angle, &angle, -1, t);
  EXPECT_DOUBLE_EQ(angle, kPi / 2 + 3 - 6.2831853071796);
  const PointD c = TransformPoint(PointTransform_Copy, {4, 1}, t);
  EXPECT_EQ(c.x, 4);
  EXPECT_EQ(c.y, 1);
}

TEST(PointTransforms, TableByLayoutType) {
  EXPECT_EQ(PointTransformFor(kTransformTranslate), &PointTransform_Translate);
  EXPECT_EQ(PointTransformFor(kTransformRotate), &PointTransform_Rotate);
  EXPECT_EQ(PointTransformFor(kTransformDilate), &PointTransform_Dilate);
  EXPECT_EQ(PointTransformFor(kTransformReflect), &PointTransform_Reflect);
  EXPECT_EQ(PointTransformFor(kTransformCopy), &PointTransform_Copy);
  // 5 lies just past the last type, and the lookup gives null for it.
  EXPECT_EQ(PointTransformFor(5), nullptr);
}

TEST(TransformInvertDrag, TranslationDragsThroughTheInverseLinearPart) {
  struct Case {
    const char* name;
    uint32_t type;
    TransformParams image;
    PointD drag, want;
  };
  TransformParams quarter = Rotation(1, 0, {5, 5});
  TransformParams twice;
  twice.ratio = 2;
  TransformParams zero;
  zero.ratio = 0;
  TransformParams mirror;
  mirror.mirrorFirst = {3, 7};
  mirror.mirrorSecond = {13, 7};
  TransformParams moved;
  moved.dx = 4;
  // A dragged vector has no position, so the centre (5, 5) and the mirror's height 7 have no
  // effect. Ratio 0 has no inverse, so that drag is kept instead of being divided by 0.
  const Case cases[] = {
      {"rotation", kTransformRotate, quarter, {1, 0}, {0, -1}},
      {"dilation", kTransformDilate, twice, {4, 6}, {2, 3}},
      {"dilation by 0 leaves it", kTransformDilate, zero, {4, 6}, {4, 6}},
      {"reflection", kTransformReflect, mirror, {1, 1}, {1, -1}},
      {"translation leaves it", kTransformTranslate, moved, {1, 1}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransformParams drag;
    drag.dx = c.drag.x;
    drag.dy = c.drag.y;
    // Mode 0 adapts a translation drag; the next test uses 1 for a rotation drag and 2 for a
    // dilation drag.
    Transform_InvertDrag(c.type, c.image, 0, drag);
    EXPECT_DOUBLE_EQ(drag.dx, c.want.x);
    EXPECT_DOUBLE_EQ(drag.dy, c.want.y);
    // The forward linear part brings the adapted vector back.
    if (c.type == kTransformRotate) {
      const PointD back = TransformPoint(PointTransform_Rotate, {drag.dx, drag.dy}, Rotation(1, 0, {0, 0}));
      EXPECT_DOUBLE_EQ(back.x, c.drag.x);
      EXPECT_DOUBLE_EQ(back.y, c.drag.y);
    }
  }
}

TEST(TransformInvertDrag, RotationAndDilationDragsMapTheirCentre) {
  TransformParams drag;
  // Unlike a shift, a centre is a point and goes through the whole inverse, position included: the
  // quarter turn takes (1, 0) to (0, 1), so (0, 1) goes back to (1, 0).
  drag.centreX = 0;
  drag.centreY = 1;
  Transform_InvertDrag(kTransformRotate, Rotation(1, 0, {0, 0}), 1, drag);
  EXPECT_DOUBLE_EQ(drag.centreX, 1);
  EXPECT_DOUBLE_EQ(drag.centreY, 0);
  TransformParams moved;
  moved.dx = 5;
  drag.centreX = 10;
  drag.centreY = 10;
  Transform_InvertDrag(kTransformTranslate, moved, 2, drag);
  EXPECT_EQ(drag.centreX, 5);
  TransformParams twice;
  twice.ratio = 2;
  twice.centreX = 2;
  twice.centreY = 2;
  drag.centreX = 6;
  drag.centreY = 10;
  // Halving the offsets 4 and 8 from the centre (2, 2) gives (4, 6).
  Transform_InvertDrag(kTransformDilate, twice, 2, drag);
  EXPECT_EQ(drag.centreX, 4);
  EXPECT_EQ(drag.centreY, 6);
  TransformParams mirror;
  mirror.mirrorSecond = {1, 0};
  drag.centreX = 3;
  drag.centreY = 4;
  drag.sin = 0.5;
  // Mirroring reverses the sense of turning, so the sine changes sign along with the centre's y.
  Transform_InvertDrag(kTransformReflect, mirror, 1, drag);
  EXPECT_EQ(drag.centreX, 3);
  EXPECT_EQ(drag.centreY, -4);
  EXPECT_EQ(drag.sin, -0.5);
  Transform_InvertDrag(kTransformReflect, mirror, 3, drag);  // another mode: nothing
  EXPECT_EQ(drag.centreY, -4);
  EXPECT_EQ(drag.sin, -0.5);
}

TEST(AffineMatrix, MultiplyInvertApply) {
  // Matrices start as the identity, so only the entries that differ are set. They are stored by
  // rows, with the shifts in entries 2 and 5.
  AffineMatrix translate, scale, out;
  translate.m[2] = 5;
  scale.m[0] = 2;
  scale.m[4] = 2;
  // The output is the middle argument. Scaling first takes (1, 1) to (2, 2) and then to (7, 2);
  // the other order would give x = 12.
  AffineMatrix_Multiply(translate, out, scale);  // scale first
  const PointD source[] = {{1, 1}, {0, 0}};
  PointD mapped[2];
  AffineMatrix_Apply(out, source, mapped, 2);
  EXPECT_EQ(mapped[0].x, 7);
  EXPECT_EQ(mapped[0].y, 2);
  EXPECT_EQ(mapped[1].x, 5);
  AffineMatrix inverse;
  ASSERT_EQ(AffineMatrix_Invert(out, inverse), 1);
  // Undoing x' = 2x + 5 gives x = 0.5x' - 2.5.
  const double want[6] = {0.5, 0, -2.5, 0, 0.5, 0};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(inverse.m[i], want[i]) << i;
  AffineMatrix product;
  AffineMatrix_Multiply(inverse, product, out);
  AffineMatrix identity;
  AffineMatrix_SetIdentity(identity);
  // Exact equality holds because these entries and their products are exactly representable in
  // binary.
  EXPECT_TRUE(std::ranges::equal(product.m, identity.m));
  AffineMatrix singular;
  // The determinant is 2 * 2 - 4 * 1 = 0, so there is no inverse.
  singular.m[0] = 2;
  singular.m[1] = 4;
  singular.m[3] = 1;
  singular.m[4] = 2;
  // The output is filled beforehand to show that a failed inversion returns 0 and writes nothing
  // to it.
  AffineMatrix untouched = translate;
  EXPECT_EQ(AffineMatrix_Invert(singular, untouched), 0);
  EXPECT_TRUE(std::ranges::equal(untouched.m, translate.m));
  EXPECT_FALSE(std::ranges::equal(translate.m, identity.m));
}

}  // namespace
}  // namespace vgp
