#pragma once
// Small filled ellipses, the discs of points, and images of them kept for
// copying.
//
// A view of many points fills thousands of discs alike: the same size, the
// same colour, the same place within a pixel. Each is a polygon the raster
// engine smooths edge by edge. Where the view is moved by whole pixels and
// the disc is drawn over (opaque painter, source-over, a solid brush), a disc
// met again is copied from a small image: the same polygon filled once over
// transparent pixels. Source-over of that image computes, pixel by pixel,
// what the fill computes from the same coverage, so the pixels are those of
// drawing the polygon.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/drawing/qt_kept_shape_image.h"

namespace vgp {

// Discs at most this wide or high are drawn as polygons of 16 corners.
inline constexpr qreal kSmallEllipse = 16;

// The polygon a small ellipse is filled as, false where bounds are larger:
// the curve flattening of a true ellipse costs more than filling it, and at
// this size the polygon lies within a sixth of a pixel of the curve.
bool SmallEllipsePolygon(const QRectF& bounds, QPolygonF& out);

class QtSmallDiscFill {
 public:
  // Fills the small ellipse in bounds with brush and no pen, as drawing its
  // polygon would. False, and nothing drawn, where the copy would not give
  // the same pixels or the disc has not been met before.
  bool Fill(QPainter& painter, const QRectF& bounds, const QBrush& brush);

  // Discs copied from a kept image so far.
  int64_t Copies() const { return copies_; }

 private:
  struct Key {
    qreal width = 0;
    qreal height = 0;
    qreal phaseX = 0;  // the ellipse's left and top within their pixel
    qreal phaseY = 0;
    quint64 colour = 0;  // at the precision the fill takes it
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    // Made when the key comes a second time: a disc met once (points at
    // scattered places within their pixel) is filled by the painter.
    QImage image;
    int imageX = 0;  // where the image's top left corner lies, from the disc's pixel
    int imageY = 0;
  };
  KeptRing<Key, Entry> kept_;
  int64_t copies_ = 0;
};

}  // namespace vgp
