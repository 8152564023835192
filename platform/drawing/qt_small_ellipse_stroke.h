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
//
// Filling the outline still flattens its curves and rasterises them for
// every rim. Where the view is moved by whole pixels and the rim is drawn
// over (opaque painter, source-over), a rim of a colour met again is instead
// copied from a small image: the outline filled once, in that colour, over
// transparent pixels. Source-over of that image computes, pixel by pixel,
// what the fill computes from the same coverage, so the pixels stay the same.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/drawing/qt_kept_shape_image.h"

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

  // Whether rims may be copied from kept images (on by default).
  void SetCopies(bool on) { copying_ = on; }

  // Rims copied from a kept image so far.
  int64_t Copies() const { return copies_; }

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
    // Made when the key comes a second time: an ellipse met once (points
    // at scattered places within their pixel) is stroked by the painter.
    bool seenAgain = false;
    QPainterPath outline;
    QBrush brush;
    // The outline filled in a colour, made when the colour comes a second
    // time; a few colours, as the points of a sketch have few.
    struct Sprite {
      QColor colour;
      QImage image;
    };
    std::array<Sprite, 4> sprites;
    size_t nextSprite = 0;
    int spriteX = 0;  // where the images' top left corner lies in the outline
    int spriteY = 0;
  };
  // True, and the rim copied, where the kept image can give its pixels.
  bool CopySprite(QPainter& painter, Entry& entry, qreal left, qreal top, const QPen& pen);
  KeptRing<Key, Entry> kept_;
  int64_t copies_ = 0;
  bool copying_ = true;
};

}  // namespace vgp
