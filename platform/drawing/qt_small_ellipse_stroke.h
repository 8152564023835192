#pragma once
// Rims of small ellipses, stroked from outlines made once and then moved.
//
// A view of many points strokes thousands of rims alike: the same size, the
// same pen, the same place within a pixel. Making a wide pen's outline of an
// ellipse (offsetting its curves and joining them) costs about as much as
// filling it, so each outline is made once for its size, pen and sub-pixel
// place and then filled where the next rim goes. The outline is the one the
// painter's own stroke makes and it is filled as the painter fills a stroke,
// so the pixels are those of QPainter::drawEllipse with that pen and no brush.

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <array>
#include <cstddef>

namespace vgp {

class QtSmallEllipseStroke {
 public:
  // Strokes the ellipse in bounds with pen as the painter would, with no
  // brush. False, and nothing drawn, where the painter's own stroke is
  // needed: pens of a pixel or less (drawn by another stroker), dashed or
  // patterned pens, large ellipses, a view that is scaled, turned or drawn
  // without smoothing.
  bool Stroke(QPainter& painter, const QRectF& bounds, const QPen& pen);

  // Largest width or height stroked from a kept outline.
  static constexpr qreal kLargest = 24;

 private:
  struct Key {
    qreal width = 0;
    qreal height = 0;
    qreal phaseX = 0;  // the ellipse's left and top within their pixel
    qreal phaseY = 0;
    qreal penWidth = 0;
    qreal miterLimit = 0;
    int join = 0;
    int cap = 0;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key;
    bool used = false;
    // Made when the key comes a second time: an ellipse met once (points
    // at scattered places within their pixel) is stroked by the painter.
    bool seenAgain = false;
    QPainterPath outline;
    QBrush brush;
  };
  static constexpr size_t kEntries = 64;
  std::array<Entry, kEntries> entries_;
  size_t next_ = 0;  // the entry a new key takes, round the ring
};

}  // namespace vgp
