// Small discs and their kept images.

#include "platform/drawing/qt_small_disc_fill.h"

#include <cmath>

namespace vgp {

namespace {

constexpr int kSmallEllipseCorners = 16;

}  // namespace

// Takes the size by absolute value, so a rectangle of negative width or height also passes, and
// leaves out untouched when it returns false. The corners of a unit circle are computed once, then
// scaled and moved: bounds from (0, 0) to (10, 6) put corner 0 at (10, 3).
bool SmallEllipsePolygon(const QRectF& bounds, QPolygonF& out) {
  if (std::abs(bounds.width()) > kSmallEllipse || std::abs(bounds.height()) > kSmallEllipse) return false;
  static const auto unit = [] {
    std::array<QPointF, kSmallEllipseCorners> corners;
    for (int i = 0; i < kSmallEllipseCorners; ++i) {
      const double angle = 2 * 3.14159265358979323846 * i / kSmallEllipseCorners;
      corners[i] = QPointF(std::cos(angle), std::sin(angle));
    }
    return corners;
  }();
  const QPointF centre = bounds.center();
  const qreal rx = bounds.width() / 2;
  const qreal ry = bounds.height() / 2;
  out.resize(kSmallEllipseCorners);
  for (int i = 0; i < kSmallEllipseCorners; ++i) {
    out[i] = QPointF(centre.x() + rx * unit[i].x(), centre.y() + ry * unit[i].y());
  }
  return true;
}

bool QtSmallDiscFill::Fill(QPainter& painter, const QRectF& bounds, const QBrush& brush) {
  // A copy lands on whole pixels only, and blends as the fill does only
  // where the fill is plain source-over at full opacity, smoothed, in one
  // colour, with nothing stroked.
  if (brush.style() != Qt::SolidPattern || painter.pen().style() != Qt::NoPen) return false;
  if (!CopiesMatchFills(painter)) return false;
  const QRectF rect = bounds.normalized();
  if (rect.width() > kSmallEllipse || rect.height() > kSmallEllipse || rect.isEmpty()) return false;
  if (!std::isfinite(rect.left()) || !std::isfinite(rect.top())) return false;
  // The whole pixel is split from the remainder, which stays in 0 to 1 for negative places too:
  // 12.25 gives 12 and 0.25, -0.25 gives -1 and 0.75.
  const qreal left = std::floor(rect.left());
  const qreal top = std::floor(rect.top());
  const Key key{rect.width(), rect.height(), rect.left() - left, rect.top() - top, quint64(brush.color().rgba64())};
  Entry* found = kept_.Find(key);
  if (found == nullptr) return false;
  if (found->image.isNull()) {
    QPolygonF polygon;
    // Built beside the origin from the key alone, so the image serves any disc with this key.
    SmallEllipsePolygon(QRectF(key.phaseX, key.phaseY, key.width, key.height), polygon);
    // Whole pixels around the polygon plus a margin of one: phaseX 0.25 and width 5 cover -1 to 7,
    // so imageX is -1.
    const QRect covered = polygon.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    QImage image = KeptShapeImage(covered, [&](QPainter& fill) {
      fill.setPen(Qt::NoPen);
      fill.setBrush(brush);
      fill.drawPolygon(polygon);
    });
    // The entry stays without an image, so a later disc with this key tries again.
    if (image.isNull()) return false;
    found->image = std::move(image);
    found->imageX = covered.left();
    found->imageY = covered.top();
  }
  painter.drawImage(QPointF(left + found->imageX, top + found->imageY), found->image);
  ++copies_;
  return true;
}

}  // namespace vgp
