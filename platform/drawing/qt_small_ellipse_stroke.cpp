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
  Entry* found = kept_.Find(key);
  if (found == nullptr) return false;
  if (!found->seenAgain) {
    found->seenAgain = true;
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(key.phaseX, key.phaseY, key.width, key.height));
    found->outline = QPainterPathStroker(pen).createStroke(ellipse);
    found->brush = pen.brush();
  }
  if (copying_ && CopySprite(painter, *found, left, top, pen)) return true;
  if (found->brush.color() != pen.color()) found->brush = pen.brush();
  painter.fillPath(found->outline.translated(left, top), found->brush);
  return true;
}

bool QtSmallEllipseStroke::CopySprite(QPainter& painter, Entry& entry, qreal left, qreal top, const QPen& pen) {
  if (!CopiesMatchFills(painter)) return false;
  const QColor colour = pen.color();
  Entry::Sprite* sprite = nullptr;
  for (Entry::Sprite& kept : entry.sprites) {
    if (kept.colour.isValid() && kept.colour == colour) sprite = &kept;
  }
  if (sprite == nullptr) {
    // A colour met once is filled: points of many colours would make an
    // image for every rim.
    Entry::Sprite& taken = entry.sprites[entry.nextSprite];
    entry.nextSprite = (entry.nextSprite + 1) % entry.sprites.size();
    taken = Entry::Sprite{colour, {}};
    return false;
  }
  if (sprite->image.isNull()) {
    const QRect covered = entry.outline.controlPointRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    QImage image = KeptShapeImage(covered, [&](QPainter& fill) { fill.fillPath(entry.outline, pen.brush()); });
    if (image.isNull()) return false;
    sprite->image = std::move(image);
    entry.spriteX = covered.left();
    entry.spriteY = covered.top();
  }
  painter.drawImage(QPointF(left + entry.spriteX, top + entry.spriteY), sprite->image);
  ++copies_;
  return true;
}

}  // namespace vgp
