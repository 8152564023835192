// Discs copied from kept images give the pixels of their polygons filled,
// bit for bit: thousands of small discs of a few colours (some translucent)
// at places that share their position within a pixel and at scattered ones,
// over a busy background, under a moved view and a tile's clip. Views, brushes
// and painters the copy would not match are left to the painter.

#include "platform/drawing/qt_small_disc_fill.h"

#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <vector>

#include "support/qt_busy_background.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

struct Disc {
  QRectF bounds;
  QColor colour;
};

std::vector<Disc> Discs(unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> anywhere(-10, 430), size(1.5, kSmallEllipse), phase(0, 1);
  // A few places within a pixel, as the points of a sketch on whole or
  // half units share them; floats, as the port's rectangles hold them.
  const double phases[] = {0, 0.5, static_cast<float>(phase(random))};
  const double sizes[] = {6, 9.5, static_cast<float>(size(random)), static_cast<float>(size(random))};
  const QColor colours[] = {QColor(200, 30, 30), QColor(20, 20, 160), QColor(0, 128, 0, 140), QColor(250, 200, 0, 70)};
  std::vector<Disc> discs;
  for (int i = 0; i < 3000; ++i) {
    const bool scattered = i % 5 == 0;
    const double x =
        scattered ? static_cast<float>(anywhere(random)) : static_cast<int>(anywhere(random)) + phases[random() % 3];
    const double y = scattered ? static_cast<float>(anywhere(random) * 0.75)
                               : static_cast<int>(anywhere(random) * 0.75) + phases[random() % 3];
    const double width = sizes[random() % 3];
    // Now and then an ellipse of another height, never met again.
    const double height = i % 7 == 0 ? static_cast<float>(size(random)) : width;
    discs.push_back({QRectF(x, y, width, height), colours[random() % 2]});
  }
  return discs;
}

QImage Draw(const std::vector<Disc>& discs, const QTransform& view, const QRect& clip, QtSmallDiscFill* kept) {
  QImage image = vgp::testing::BusyBackground(7);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setTransform(view);
  if (!clip.isNull()) painter.setClipRect(clip);
  painter.setPen(Qt::NoPen);
  QPolygonF polygon;
  for (const Disc& disc : discs) {
    const QBrush brush(disc.colour);
    if (kept && kept->Fill(painter, disc.bounds, brush)) continue;
    painter.setBrush(brush);
    EXPECT_TRUE(SmallEllipsePolygon(disc.bounds, polygon));
    painter.drawPolygon(polygon);
  }
  return image;
}

TEST(QtSmallDiscFill, DiscsCopiedFromKeptImagesGiveThePolygonsPixelsBitForBit) {
  vgp::testing::EnsureGuiApplication();
  const std::vector<vgp::testing::ViewCase> views = vgp::testing::WholePixelViews();
  for (unsigned seed = 1; seed <= 3; ++seed) {
    const std::vector<Disc> discs = Discs(seed);
    for (const vgp::testing::ViewCase& view : views) {
      SCOPED_TRACE(::testing::Message() << view.name << ", seed " << seed);
      QtSmallDiscFill kept;
      const QImage painted = Draw(discs, view.view, view.clip, nullptr);
      const QImage copied = Draw(discs, view.view, view.clip, &kept);
      // Many discs are copied (the scattered ones crowd some kept images
      // out); the test is void otherwise.
      EXPECT_GT(kept.Copies(), 1000);
      EXPECT_EQ(vgp::testing::DifferingPixels(painted, copied), 0);
    }
  }
}

TEST(QtSmallDiscFill, ViewsBrushesAndPaintersTheCopyWouldNotMatchAreLeftToThePainter) {
  vgp::testing::EnsureGuiApplication();
  QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  const QImage blank = image;
  QImage opaque(64, 64, QImage::Format_RGB32);
  opaque.fill(Qt::white);
  const QImage opaqueBlank = opaque;
  const QRectF small(10.5, 10.5, 6, 6);
  struct Case {
    const char* name;
    QBrush brush;
    QRectF bounds;
    QTransform view;
    bool smoothing = true;
    bool pen = false;
    qreal opacity = 1;
    QPainter::CompositionMode compositing = QPainter::CompositionMode_SourceOver;
    bool otherFormat = false;
  };
  const QBrush red(Qt::red);
  const Case cases[] = {
      {"hatched", QBrush(Qt::red, Qt::DiagCrossPattern), small, {}},
      {"gradient", QBrush(QLinearGradient(0, 0, 10, 10)), small, {}},
      {"large", red, QRectF(4, 4, 20, 20), {}},
      {"scaled view", red, small, QTransform::fromScale(2, 2)},
      {"view moved by a fraction", red, small, QTransform::fromTranslate(0.5, 0)},
      {"unsmoothed", red, small, {}, false},
      {"with a pen", red, small, {}, true, true},
      {"translucent painter", red, small, {}, true, false, 0.5},
      {"other compositing", red, small, {}, true, false, 1, QPainter::CompositionMode_Multiply},
      {"buffer of another format", red, small, {}, true, false, 1, QPainter::CompositionMode_SourceOver, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QPainter painter(c.otherFormat ? &opaque : &image);
    painter.setRenderHint(QPainter::Antialiasing, c.smoothing);
    painter.setTransform(c.view);
    painter.setPen(c.pen ? QPen(Qt::black, 2) : QPen(Qt::NoPen));
    painter.setOpacity(c.opacity);
    painter.setCompositionMode(c.compositing);
    QtSmallDiscFill kept;
    // Asked three times at one place within a pixel: no image is used.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(kept.Fill(painter, c.bounds.translated(i, 0), c.brush));
    EXPECT_EQ(kept.Copies(), 0);
  }
  EXPECT_EQ(image, blank);
  EXPECT_EQ(opaque, opaqueBlank);
}

}  // namespace
}  // namespace vgp
