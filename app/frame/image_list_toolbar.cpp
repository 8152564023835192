// Button images of the main window's bars, rendered from their vector sources.

#include "app/frame/image_list_toolbar.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace vgp {

QPixmap RenderSvgImage(const QString& source, QSize size, qreal devicePixelRatio) {
  QFile file(source);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QSvgRenderer renderer(file.readAll());
  if (!renderer.isValid()) return {};
  QPixmap image(size * devicePixelRatio);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

CImageListToolBar::CImageListToolBar(QWidget* parent) : QToolBar(parent) {}

bool CImageListToolBar::CreateImageLists(QSize imageSize, const std::vector<QString>& sources, QSize buttonSize) {
  images_.clear();
  // Rendered for the sharpest screen, so that moving the window to another keeps them crisp.
  qreal ratio = 1;
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) ratio = app->devicePixelRatio();
  std::vector<QPixmap> images;
  images.reserve(sources.size());
  for (const QString& source : sources) {
    if (source.isEmpty()) {
      QPixmap empty(imageSize * ratio);
      empty.setDevicePixelRatio(ratio);
      empty.fill(Qt::transparent);
      images.push_back(empty);
      continue;
    }
    QPixmap image = RenderSvgImage(source, imageSize, ratio);
    if (image.isNull()) return false;
    images.push_back(image);
  }
  images_ = std::move(images);
  buttonSize_ = buttonSize;
  setIconSize(imageSize);
  return true;
}

QPixmap CImageListToolBar::Image(int index) const {
  if (index < 0 || index >= ImageCount()) return {};
  return images_[static_cast<size_t>(index)];
}

void CImageListToolBar::ReplaceImage(int index, const QPixmap& image) {
  if (index >= 0 && index < ImageCount()) images_[static_cast<size_t>(index)] = image;
}

}  // namespace vgp
