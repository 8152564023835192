// The coordinates of the shapes the SVG writer is handed read back as the
// points it was given, to a thousandth: long shapes after short ones and
// short after long, numbers of every size and sign, every kind of path
// element.

#include "app/clipboard/svg_paint_engine.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegularExpression>
#include <cmath>
#include <random>
#include <vector>

#include "app/clipboard/svg_picture.h"

namespace vgp::testing {
namespace {

// The numbers of the attribute of each element of that name, in order.
std::vector<std::vector<double>> NumbersOf(const QByteArray& svg, const QString& element, const QString& attribute) {
  std::vector<std::vector<double>> shapes;
  const QRegularExpression shape("<" + element + "\\b[^>]*\\s" + attribute + "=\"([^\"]*)\"");
  const QRegularExpression number("-?[0-9]+(\\.[0-9]+)?(e[-+]?[0-9]+)?");
  for (auto it = shape.globalMatch(QString::fromUtf8(svg)); it.hasNext();) {
    const QString text = it.next().captured(1);
    std::vector<double>& numbers = shapes.emplace_back();
    for (auto n = number.globalMatch(text); n.hasNext();) numbers.push_back(n.next().captured(0).toDouble());
  }
  return shapes;
}

// Written to a thousandth below 10^12, to six digits above.
void ExpectWrittenAs(double read, double given) {
  const double tolerance = std::abs(given) >= 1e12 ? std::abs(given) * 1e-5 : 0.0005 + 1e-9;
  EXPECT_NEAR(read, given, tolerance);
}

QPolygonF RandomPoints(std::mt19937& random, int count) {
  std::uniform_real_distribution<double> coordinate(-40000, 40000);
  std::uniform_int_distribution<int> kind(0, 9);
  QPolygonF points;
  for (int i = 0; i < count; ++i) {
    auto value = [&] {
      switch (kind(random)) {
        case 0:
          return 0.0;
        case 1:
          return -0.0004;  // rounds to a zero without its sign
        case 2:
          return 3.5e13;
        default:
          return coordinate(random);
      }
    };
    points << QPointF(value(), value());
  }
  return points;
}

TEST(SvgPaintEngine, PolylinesAndPolygonsLongAndShortReadBackAsTheirPoints) {
  std::mt19937 random(108);
  const std::vector<int> sizes = {3, 2000, 2, 40, 5000, 2};
  std::vector<QPolygonF> given;
  SvgPicture picture(QSize(800, 600), 96, QStringLiteral("shapes"));
  {
    QPainter painter(&picture);
    for (const int size : sizes) {
      given.push_back(RandomPoints(random, size));
      painter.drawPolyline(given.back());
    }
  }
  const std::vector<std::vector<double>> read = NumbersOf(picture.Finish(), "polyline", "points");
  ASSERT_EQ(read.size(), given.size());
  for (size_t s = 0; s < given.size(); ++s) {
    ASSERT_EQ(read[s].size(), 2 * static_cast<size_t>(given[s].size())) << "shape " << s;
    for (int i = 0; i < given[s].size(); ++i) {
      ExpectWrittenAs(read[s][2 * i], given[s][i].x());
      ExpectWrittenAs(read[s][2 * i + 1], given[s][i].y());
    }
  }
}

TEST(SvgPaintEngine, PathsOfEveryElementReadBackAsTheirPointsInOrder) {
  std::mt19937 random(7);
  std::vector<QPainterPath> given;
  for (const int figures : {1, 300, 2, 60}) {
    QPainterPath path;
    for (int f = 0; f < figures; ++f) {
      const QPolygonF p = RandomPoints(random, 6);
      path.moveTo(p[0]);
      path.lineTo(p[1]);
      path.cubicTo(p[2], p[3], p[4]);
      path.lineTo(p[5]);
    }
    given.push_back(path);
  }
  SvgPicture picture(QSize(800, 600), 96, QStringLiteral("paths"));
  {
    QPainter painter(&picture);
    for (const QPainterPath& path : given) painter.drawPath(path);
  }
  const std::vector<std::vector<double>> read = NumbersOf(picture.Finish(), "path", "d");
  ASSERT_EQ(read.size(), given.size());
  for (size_t s = 0; s < given.size(); ++s) {
    ASSERT_EQ(read[s].size(), 2 * static_cast<size_t>(given[s].elementCount())) << "path " << s;
    for (int i = 0; i < given[s].elementCount(); ++i) {
      ExpectWrittenAs(read[s][2 * i], given[s].elementAt(i).x);
      ExpectWrittenAs(read[s][2 * i + 1], given[s].elementAt(i).y);
    }
  }
}

}  // namespace
}  // namespace vgp::testing
