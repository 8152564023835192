// Wide smoothed lines come out the same whatever clip a repaint puts around
// them: sloped lines of every pen the sketch strokes (widths, flat and square
// ends, dashes, translucent colours, a scaled view), drawn whole and drawn
// again under clips that cut them, match pixel for pixel inside the clip.

#include "platform/drawing/qt_clip_stable_lines.h"

#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <string>
#include <vector>

#include "support/qt_test_application.h"

namespace vgp {
namespace {

struct PenCase {
  double width;
  Qt::PenCapStyle cap;
  Qt::PenStyle style;
  QColor colour;
  double scale;
};

std::vector<QLineF> SlopedLines() {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> anywhere(10, 390);
  std::vector<QLineF> lines{{20, 30, 380, 270}, {350, 20, 40, 290}, {60, 290, 70, 10}, {15, 150, 385, 152}};
  for (int i = 0; i < 12; ++i)
    lines.emplace_back(anywhere(random), anywhere(random) * 0.75, anywhere(random), anywhere(random) * 0.75);
  return lines;
}

QImage Draw(const PenCase& c, const QRect& clip, bool asPath) {
  QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!clip.isNull()) painter.setClipRect(clip);
  painter.scale(c.scale, c.scale);
  QPen pen(c.colour, c.width, c.style, c.cap);
  painter.setPen(pen);
  const std::vector<QLineF> lines = SlopedLines();
  for (const QLineF& line : lines) {
    const QLineF drawn(line.p1() / c.scale, line.p2() / c.scale);
    if (asPath) {
      QPainterPath path(drawn.p1());
      path.lineTo(drawn.p2());
      StrokePathClipStable(painter, path, pen);
    } else {
      StrokeLinesClipStable(painter, &drawn, 1);
    }
  }
  return image;
}

// Pixels of the clip that differ between the two pictures, and how many of
// the clip's pixels carry ink (so that a case which draws nothing fails).
std::pair<int, int> DifferingAndInked(const QImage& whole, const QImage& clipped, const QRect& clip) {
  int differing = 0;
  int inked = 0;
  for (int y = clip.top(); y <= clip.bottom(); ++y) {
    for (int x = clip.left(); x <= clip.right(); ++x) {
      differing += whole.pixel(x, y) != clipped.pixel(x, y);
      inked += (whole.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    }
  }
  return {differing, inked};
}

TEST(QtClipStableLines, ALineCutByAClipHasThePixelsOfTheWholeLine) {
  testing::EnsureGuiApplication();
  const PenCase cases[] = {
      {2, Qt::FlatCap, Qt::SolidLine, QColor(0, 0, 160), 1},
      {1.5, Qt::FlatCap, Qt::SolidLine, QColor(0, 0, 160), 1},
      {3, Qt::SquareCap, Qt::SolidLine, QColor(200, 0, 0), 1},
      {2, Qt::FlatCap, Qt::DashLine, QColor(0, 0, 160), 1},
      {4, Qt::FlatCap, Qt::DotLine, QColor(0, 120, 0), 1},
      {2, Qt::FlatCap, Qt::SolidLine, QColor(0, 0, 160, 120), 1},
      {1, Qt::FlatCap, Qt::SolidLine, QColor(0, 0, 160), 2.5},
      {1, Qt::FlatCap, Qt::SolidLine, QColor(0, 0, 0), 1},
  };
  const QRect clips[] = {{100, 80, 90, 70}, {0, 0, 256, 256}, {256, 0, 144, 256}, {37, 141, 301, 23}};
  for (const PenCase& c : cases) {
    for (const bool asPath : {false, true}) {
      const QImage whole = Draw(c, QRect(), asPath);
      for (const QRect& clip : clips) {
        const auto [differing, inked] = DifferingAndInked(whole, Draw(c, clip, asPath), clip);
        const std::string what = "width " + std::to_string(c.width) + " cap " + std::to_string(c.cap) + " style " +
                                 std::to_string(c.style) + " scale " + std::to_string(c.scale) +
                                 (asPath ? " as a path" : " as lines");
        EXPECT_EQ(differing, 0) << what;
        EXPECT_GT(inked, 0) << what;
      }
    }
  }
}

// The outline stands for the stroke: the same pixels give or take the few
// levels by which two ways of smoothing the same shape differ, nothing
// missing or added (ends included).
TEST(QtClipStableLines, TheOutlineCoversWhatTheStrokeCovers) {
  testing::EnsureGuiApplication();
  for (const Qt::PenCapStyle cap : {Qt::FlatCap, Qt::SquareCap}) {
    const PenCase c{3, cap, Qt::SolidLine, QColor(0, 0, 0), 1};
    const QImage ours = Draw(c, QRect(), false);
    QImage qts(400, 300, QImage::Format_ARGB32_Premultiplied);
    qts.fill(Qt::white);
    {
      QPainter painter(&qts);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(QPen(c.colour, c.width, c.style, c.cap));
      for (const QLineF& line : SlopedLines()) painter.drawLine(line);
    }
    int worst = 0;
    for (int y = 0; y < qts.height(); ++y) {
      for (int x = 0; x < qts.width(); ++x)
        worst = std::max(worst, std::abs(qRed(qts.pixel(x, y)) - qRed(ours.pixel(x, y))));
    }
    EXPECT_LE(worst, 8) << "cap " << cap;
  }
}

}  // namespace
}  // namespace vgp
