// The callout painted with Qt: the body's colour inside, a shadow outside the
// box that is darkest beside it and fades to the right and downward, nothing
// of the shadow inside the box, and a fainter balloon at lower opacity.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/drawing/callout/qt_callout_painting.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

QImage Paint(const CalloutOutline& outline, int alpha) {
  testing::EnsureGuiApplication();
  QImage image(120, 100, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintCallout(painter, outline, alpha);
  painter.end();
  return image;
}

TEST(QtCalloutPainting, BodyInsideShadowOutsideFadingOutward) {
  const CalloutOutline outline = BuildCalloutOutline(Rect16{10, 10, 90, 70}, 2, false);  // box 10..84 × 10..66
  const QImage image = Paint(outline, 255);
  const QColor inside = image.pixelColor(40, 40);
  EXPECT_EQ(inside.red(), kCalloutBodyRed);
  EXPECT_EQ(inside.blue(), kCalloutBodyBlue);
  // Right of the box: darker next to it than further out, white past the shadow.
  const int near = image.pixelColor(86, 40).red();
  const int far = image.pixelColor(89, 40).red();
  const int past = image.pixelColor(95, 40).red();
  EXPECT_LT(near, far);
  EXPECT_LT(far, 255);
  EXPECT_EQ(past, 255);
  // Below the box likewise, over its four units.
  EXPECT_LT(image.pixelColor(40, 67).red(), image.pixelColor(40, 69).red());
  EXPECT_EQ(image.pixelColor(40, 75).red(), 255);
  // Nothing left of or above the box.
  EXPECT_EQ(image.pixelColor(5, 40).red(), 255);
  EXPECT_EQ(image.pixelColor(40, 5).red(), 255);
  // The outline is drawn dark.
  EXPECT_LT(image.pixelColor(10, 40).red(), 128);
}

TEST(QtCalloutPainting, LowerOpacityPaintsFainter) {
  const CalloutOutline outline = BuildCalloutOutline(Rect16{10, 10, 90, 70}, 0, true);
  const QImage strong = Paint(outline, 255);
  const QImage faint = Paint(outline, CalloutAlpha(0.3f));
  EXPECT_GT(faint.pixelColor(10, 30).red(), strong.pixelColor(10, 30).red()) << "the outline";
  EXPECT_GT(faint.pixelColor(86, 30).red(), strong.pixelColor(86, 30).red()) << "the shadow";
  const QImage none = Paint(outline, 0);
  EXPECT_EQ(none.pixelColor(10, 30), QColor(Qt::white));
}

TEST(QtCalloutPainting, PathFollowsTheOutline) {
  const CalloutOutline outline = BuildCalloutOutline(Rect16{5, 3, 43, 36}, 2, true);
  const QPainterPath path = CalloutPath(outline);
  EXPECT_TRUE(path.contains(QPointF(20, 20)));
  EXPECT_TRUE(path.contains(QPointF(16, 10))) << "inside the pointer";
  EXPECT_FALSE(path.contains(QPointF(8, 10))) << "beside the pointer";
  EXPECT_FALSE(path.contains(QPointF(40, 8))) << "beside the pointer, above the box";
  EXPECT_FALSE(path.contains(QPointF(40, 34))) << "the shadow's room is not the body";
}

}  // namespace
}  // namespace vgp
