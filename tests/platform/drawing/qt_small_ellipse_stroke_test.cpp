// Rims stroked from kept outlines give the pixels of the painter's own
// stroke, bit for bit: thousands of small ellipses at places that share
// their position within a pixel (so that kept outlines are used) and at
// scattered ones, of many sizes and wide pens, over a busy background, under
// a moved view and a tile's clip. Pens and views the painter strokes by other
// means are left to it.

#include "platform/drawing/qt_small_ellipse_stroke.h"

#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <vector>

#include "support/qt_busy_background.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

struct Rim {
  QRectF bounds;
  QPen pen;
};

// Colours either new for every rim or taken from a few, as the points of a
// sketch share theirs (some of them translucent).
enum class Colours { kScattered, kFew };

std::vector<Rim> Rims(unsigned seed, Colours colours = Colours::kScattered) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> anywhere(-10, 430), size(1.5, QtSmallEllipseStroke::kLargest),
      width(1.01, 4.5), phase(0, 1);
  // A few places within a pixel, as the points of a sketch on whole or
  // half units share them; floats, as the port's rectangles hold them.
  const double phases[] = {0, 0.5, static_cast<float>(phase(random))};
  struct Style {
    double width, height, pen;
    Qt::PenJoinStyle join;
  };
  const Style styles[] = {{6, 6, 2, Qt::MiterJoin},
                          {9.5, 9.5, 1.5, Qt::BevelJoin},
                          {static_cast<float>(size(random)), static_cast<float>(size(random)),
                           static_cast<float>(width(random)), Qt::SvgMiterJoin},
                          {static_cast<float>(size(random)), 7, static_cast<float>(width(random)), Qt::RoundJoin}};
  std::vector<Rim> rims;
  for (int i = 0; i < 3000; ++i) {
    const bool scattered = i % 5 == 0;
    const double x =
        scattered ? static_cast<float>(anywhere(random)) : static_cast<int>(anywhere(random)) + phases[random() % 3];
    const double y = scattered ? static_cast<float>(anywhere(random) * 0.75)
                               : static_cast<int>(anywhere(random) * 0.75) + phases[random() % 3];
    const Style& style = styles[random() % 4];
    QColor colour = QColor::fromRgb(random() & 0xFFFFFF);
    colour.setAlpha(i % 4 == 0 ? 255 : 60 + static_cast<int>(random() % 190));
    if (colours == Colours::kFew) {
      const QColor few[] = {QColor(200, 30, 30), QColor(20, 20, 160), QColor(0, 128, 0, 140), QColor(250, 200, 0, 70)};
      colour = few[random() % 4];
    }
    const QPen pen(colour, style.pen, Qt::SolidLine, Qt::FlatCap, style.join);
    rims.push_back({QRectF(x, y, style.width, style.height), pen});
  }
  return rims;
}

QImage Draw(const std::vector<Rim>& rims, const QTransform& view, const QRect& clip, QtSmallEllipseStroke* kept,
            int* fromKept) {
  QImage image = vgp::testing::BusyBackground(11);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setTransform(view);
  if (!clip.isNull()) painter.setClipRect(clip);
  for (const Rim& rim : rims) {
    painter.setPen(rim.pen);
    painter.setBrush(Qt::NoBrush);
    if (kept && kept->Stroke(painter, rim.bounds, painter.pen())) {
      ++*fromKept;
      continue;
    }
    painter.drawEllipse(rim.bounds);
  }
  return image;
}

TEST(QtSmallEllipseStroke, KeptOutlinesGiveThePaintersPixelsBitForBit) {
  vgp::testing::EnsureGuiApplication();
  std::vector<vgp::testing::ViewCase> views = vgp::testing::WholePixelViews();
  views.push_back({"moved by a fraction", QTransform::fromTranslate(0.5, -0.25), QRect()});
  for (unsigned seed = 1; seed <= 3; ++seed) {
    const std::vector<Rim> rims = Rims(seed);
    for (const vgp::testing::ViewCase& view : views) {
      SCOPED_TRACE(::testing::Message() << view.name << ", seed " << seed);
      QtSmallEllipseStroke kept;
      int fromKept = 0;
      const QImage painted = Draw(rims, view.view, view.clip, nullptr, nullptr);
      const QImage stroked = Draw(rims, view.view, view.clip, &kept, &fromKept);
      // Most rims share a kept outline; the test is void otherwise.
      EXPECT_GT(fromKept, 1500);
      EXPECT_EQ(vgp::testing::DifferingPixels(painted, stroked), 0);
    }
  }
}

TEST(QtSmallEllipseStroke, RimsCopiedFromKeptImagesGiveThePaintersPixelsBitForBit) {
  vgp::testing::EnsureGuiApplication();
  const std::vector<vgp::testing::ViewCase> views = vgp::testing::WholePixelViews();
  for (unsigned seed = 1; seed <= 3; ++seed) {
    const std::vector<Rim> rims = Rims(seed, Colours::kFew);
    for (const vgp::testing::ViewCase& view : views) {
      SCOPED_TRACE(::testing::Message() << view.name << ", seed " << seed);
      QtSmallEllipseStroke kept;
      int fromKept = 0;
      const QImage painted = Draw(rims, view.view, view.clip, nullptr, nullptr);
      const QImage stroked = Draw(rims, view.view, view.clip, &kept, &fromKept);
      // Many rims are copied from a kept image (the scattered ones crowd
      // some kept outlines out); the test is void otherwise.
      EXPECT_GT(kept.Copies(), 500);
      EXPECT_EQ(vgp::testing::DifferingPixels(painted, stroked), 0);
    }
  }
}

TEST(QtSmallEllipseStroke, AViewMovedByAFractionFillsTheKeptOutlines) {
  vgp::testing::EnsureGuiApplication();
  const std::vector<Rim> rims = Rims(4, Colours::kFew);
  const QTransform view = QTransform::fromTranslate(0.5, -0.25);
  QtSmallEllipseStroke kept;
  int fromKept = 0;
  const QImage painted = Draw(rims, view, QRect(), nullptr, nullptr);
  const QImage stroked = Draw(rims, view, QRect(), &kept, &fromKept);
  EXPECT_GT(fromKept, 1500);
  EXPECT_EQ(kept.Copies(), 0);
  EXPECT_EQ(vgp::testing::DifferingPixels(painted, stroked), 0);
}

TEST(QtSmallEllipseStroke, PensAndViewsStrokedOtherwiseAreLeftToThePainter) {
  vgp::testing::EnsureGuiApplication();
  QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  const QImage blank = image;
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF small(10.5, 10.5, 6, 6);
  struct Case {
    const char* name;
    QPen pen;
    QRectF bounds;
    QTransform view;
    bool smoothing;
  };
  const QPen wide(Qt::black, 2);
  QPen dashed = wide;
  dashed.setStyle(Qt::DashLine);
  QPen cosmetic = wide;
  cosmetic.setCosmetic(true);
  const Case cases[] = {
      {"a pixel wide", QPen(Qt::black, 1), small, {}, true},
      {"hairline", QPen(Qt::black, 0), small, {}, true},
      {"dashed", dashed, small, {}, true},
      {"cosmetic", cosmetic, small, {}, true},
      {"gradient", QPen(QBrush(QLinearGradient(0, 0, 10, 10)), 2), small, {}, true},
      {"large", wide, QRectF(4, 4, 40, 40), {}, true},
      {"scaled view", wide, small, QTransform::fromScale(2, 2), true},
      {"turned view", wide, small, QTransform().rotate(30), true},
      {"unsmoothed", wide, small, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QtSmallEllipseStroke kept;
    painter.setTransform(c.view);
    painter.setRenderHint(QPainter::Antialiasing, c.smoothing);
    // Asked three times: neither a first nor a kept outline is used.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(kept.Stroke(painter, c.bounds.translated(i, 0), c.pen));
  }
  painter.end();
  EXPECT_EQ(image, blank);
}

}  // namespace
}  // namespace vgp
