#pragma once
// A busy background for comparing small shapes drawn two ways, the views
// they are compared in, and the count of pixels where two images differ.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QTransform>
#include <random>
#include <vector>

namespace vgp::testing {

// 420 by 320 pixels of white crossed by 60 smoothed lines of many colours
// and widths, so that translucent edges blend over every kind of pixel.
inline QImage BusyBackground(unsigned seed) {
  QImage image(420, 320, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.fillRect(image.rect(), Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  std::mt19937 random(seed);
  for (int i = 0; i < 60; ++i) {
    painter.setPen(QPen(QColor::fromRgb(random() & 0xFFFFFF), 1 + i % 5));
    painter.drawLine(QPointF(random() % 420, random() % 320), QPointF(random() % 420, random() % 320));
  }
  return image;
}

// A view a copied shape must match the painter in: its transform and the
// clip a tile's paint sets (none when empty).
struct ViewCase {
  const char* name;
  QTransform view;
  QRect clip;
};

// The views moved by whole pixels, where copies are taken.
inline std::vector<ViewCase> WholePixelViews() {
  return {
      {"plain", QTransform(), QRect()},
      {"moved view", QTransform::fromTranslate(-37, 12), QRect()},
      {"tile's clip", QTransform::fromTranslate(-5, -3), QRect(128, 64, 200, 180)},
  };
}

// -1 where the sizes differ.
inline int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) differing += left[x] != right[x];
  }
  return differing;
}

}  // namespace vgp::testing
