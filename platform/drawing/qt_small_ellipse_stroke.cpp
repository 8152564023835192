// Rims of small ellipses from kept outlines.

#include "platform/drawing/qt_small_ellipse_stroke.h"

#include <QPainterPathStroker>
#include <QTransform>
#include <cmath>

namespace vgp {

bool QtSmallEllipseStroke::Stroke(QPainter& painter, const QRectF& bounds, const QPen& pen) {
  // The painter's raster engine strokes pens of a pixel or less, and every
  // pen of a scaled view, by other means; its curves are flattened finer
  // under a scale.
  if (pen.style() != Qt::SolidLine || pen.isCosmetic() || pen.widthF() <= 1 || pen.brush().style() != Qt::SolidPattern)
    return false;
  if (!painter.testRenderHint(QPainter::Antialiasing)) return false;
  if (painter.transform().type() > QTransform::TxTranslate) return false;
  const QRectF rect = bounds.normalized();
  if (rect.width() > kLargest || rect.height() > kLargest || rect.isEmpty()) return false;
  if (!std::isfinite(rect.left()) || !std::isfinite(rect.top())) return false;
  const qreal left = std::floor(rect.left());
  const qreal top = std::floor(rect.top());
  const Key key{rect.width(), rect.height(),    rect.left() - left,   rect.top() - top,
                pen.widthF(), pen.miterLimit(), int(pen.joinStyle()), int(pen.capStyle())};
  Entry* found = nullptr;
  for (Entry& entry : entries_) {
    if (entry.used && entry.key == key) {
      found = &entry;
      break;
    }
  }
  if (found == nullptr) {
    Entry& taken = entries_[next_];
    next_ = (next_ + 1) % kEntries;
    taken = Entry{key, true, false, {}, {}};
    return false;
  }
  if (!found->seenAgain) {
    found->seenAgain = true;
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(key.phaseX, key.phaseY, key.width, key.height));
    found->outline = QPainterPathStroker(pen).createStroke(ellipse);
    found->brush = pen.brush();
  }
  if (found->brush.color() != pen.color()) found->brush = pen.brush();
  painter.fillPath(found->outline.translated(left, top), found->brush);
  return true;
}

}  // namespace vgp
