#pragma once
// Two pictures of one view compared pixel by pixel, with the few levels that
// the smoothing of an edge may differ by allowed on the edges of what is
// drawn: a missing, doubled or moved stroke differs by tens of levels.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <string>

namespace vgp::testing {

// The smoothing of an edge depends a little on where the painter's clip cuts
// the shape: repainting an area of a picture that was just drawn whole gives
// the edge pixels of slanted lines and curves in it up to 4 or 5 levels more
// or less of their colour, whatever the sketch. That much is allowed on the
// edge of what is drawn, nothing more: a missing or doubled stroke, or a
// curve cut into pieces at other samples, differs by tens of levels.
inline constexpr int kEdgeTolerance = 6;

// Where two images differ beyond the tolerance, and by how much at most.
struct Difference {
  int pixels = 0;
  int worst = 0;
  QRect where;
  int withinTolerance = 0;
};

// Whether the pixel or one next to it carries ink in the image.
inline bool OnAnEdge(const QImage& image, int x, int y) {
  const QRgb background = qRgb(255, 255, 255);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint p(x + dx, y + dy);
      if (image.rect().contains(p) && (image.pixel(p) & 0xFFFFFF) != (background & 0xFFFFFF)) return true;
    }
  }
  return false;
}

inline Difference Compare(const QImage& shown, const QImage& full) {
  Difference d;
  if (shown.size() != full.size()) {
    d.pixels = -1;
    return d;
  }
  for (int y = 0; y < shown.height(); ++y) {
    const QRgb* p = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
    const QRgb* q = reinterpret_cast<const QRgb*>(full.constScanLine(y));
    for (int x = 0; x < shown.width(); ++x) {
      if (p[x] == q[x]) continue;
      const int delta = std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                  std::abs(qBlue(p[x]) - qBlue(q[x]))});
      if (delta <= kEdgeTolerance && OnAnEdge(full, x, y)) {
        ++d.withinTolerance;
        continue;
      }
      ++d.pixels;
      d.worst = std::max(d.worst, delta);
      d.where |= QRect(x, y, 1, 1);
    }
  }
  return d;
}

// Expects the two pictures to match; when they do not, both are left in
// /tmp under the name given (its -a and -b pictures) to be looked at.
inline void ExpectSamePicture(const QImage& a, const QImage& b, const std::string& name, const std::string& what) {
  const Difference d = Compare(a, b);
  if (d.pixels != 0) {
    a.save(QString::fromStdString(name + "-a.png"));
    b.save(QString::fromStdString(name + "-b.png"));
  }
  EXPECT_EQ(d.pixels, 0) << what << ": " << d.pixels << " pixels differ by up to " << d.worst << " in (" << d.where.x()
                         << ", " << d.where.y() << ") " << d.where.width() << " x " << d.where.height();
}

}  // namespace vgp::testing
