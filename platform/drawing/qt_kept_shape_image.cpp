// Kept images of small shapes.

#include "platform/drawing/qt_kept_shape_image.h"

#include <QTransform>
#include <cmath>

namespace vgp {

// Tells whether copying a kept image gives the same pixels as filling the shape, and makes such
// images. Copies need an antialiased, fully opaque source-over painter shifted by whole pixels,
// since a shift of 0.5 would change the edge coverage.
bool CopiesMatchFills(const QPainter& painter) {
  if (!painter.testRenderHint(QPainter::Antialiasing)) return false;
  const QTransform& transform = painter.transform();
  if (transform.type() > QTransform::TxTranslate) return false;
  if (transform.dx() != std::floor(transform.dx()) || transform.dy() != std::floor(transform.dy())) return false;
  if (painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver) return false;
  // Blended into another format, the image's pixels would be converted.
  const QPaintDevice* device = painter.device();
  // The device type is tested first because the cast holds only for a QImage.
  return device != nullptr && device->devType() == QInternal::Image &&
         static_cast<const QImage*>(device)->format() == QImage::Format_ARGB32_Premultiplied;
}

QImage KeptShapeImage(const QRect& covered, const std::function<void(QPainter&)>& fill) {
  QImage image(covered.size(), QImage::Format_ARGB32_Premultiplied);
  // An empty rectangle gives a null image, returned without calling fill.
  if (image.isNull()) return image;
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The fill keeps its own coordinates: with covered at (10, 20), that point lands on pixel (0,
  // 0).
  painter.translate(-covered.left(), -covered.top());
  fill(painter);
  return image;
}

}  // namespace vgp
