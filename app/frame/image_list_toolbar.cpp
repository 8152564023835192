// Button images of the main window's bars, rendered from their vector sources.

#include "app/frame/image_list_toolbar.h"

#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include "app/frame/high_contrast.h"

namespace vgp {

// Renders SVG files into pixmaps and keeps them as an ordinary list, high-contrast drawings and a
// recoloured copy of those drawings. Creation installs the rendered lists only once all sources
// have succeeded, then runs the step that compares the palette with the colours last mapped,
// recolours where needed and calls the subclass hook. Palette and style changes lead to that same
// step. Lookups and the mark colour follow whichever list is shown.
QPixmap RenderSvgImage(const QString& source, QSize size, qreal devicePixelRatio) {
  QFile file(source);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QSvgRenderer renderer(file.readAll());
  if (!renderer.isValid()) return {};
  // The pixmap is sized in device pixels while the painter works in logical ones: 16 at ratio 1.5
  // gives 24 pixels, still drawn as 16 units.
  QPixmap image(size * devicePixelRatio);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

CImageListToolBar::CImageListToolBar(QWidget* parent) : QToolBar(parent) {}

namespace {

// Each source rendered at the size, an empty source giving an empty image;
// false when a source cannot be rendered.
bool RenderImages(const std::vector<QString>& sources, QSize size, qreal ratio, std::vector<QPixmap>& images) {
  images.clear();
  images.reserve(sources.size());
  for (const QString& source : sources) {
    if (source.isEmpty()) {
      // A blank image holds the place, so that the images after it keep their indexes.
      QPixmap empty(size * ratio);
      empty.setDevicePixelRatio(ratio);
      empty.fill(Qt::transparent);
      images.push_back(empty);
      continue;
    }
    QPixmap image = RenderSvgImage(source, size, ratio);
    if (image.isNull()) return false;
    images.push_back(image);
  }
  return true;
}

}  // namespace

bool CImageListToolBar::CreateImageLists(QSize imageSize, const std::vector<QString>& sources, QSize buttonSize,
                                         const std::vector<QString>& highContrastSources) {
  images_.clear();
  highContrastGlyphs_.clear();
  highContrastImages_.clear();
  // Rendered for the sharpest screen, so that moving the window to another keeps them crisp.
  qreal ratio = 1;
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) ratio = app->devicePixelRatio();
  // Filled apart from the members, so that a failure in the second set does not leave the first
  // one installed.
  std::vector<QPixmap> images;
  std::vector<QPixmap> glyphs;
  if (!RenderImages(sources, imageSize, ratio, images)) return false;
  if (!highContrastSources.empty() &&
      (highContrastSources.size() != sources.size() || !RenderImages(highContrastSources, imageSize, ratio, glyphs))) {
    return false;
  }
  images_ = std::move(images);
  highContrastGlyphs_ = std::move(glyphs);
  buttonSize_ = buttonSize;
  setIconSize(imageSize);
  mappedInk_ = mappedGround_ = 0;
  // Starting from false makes a palette that asks for high contrast count as changed, so new
  // drawings get mapped. Under an ordinary palette nothing counts as changed, and
  // ImageListsApplied is not called from here.
  highContrast_ = false;
  ApplyImageLists();
  return true;
}

void CImageListToolBar::ApplyImageLists() {
  const QPalette colours = palette();
  const bool wanted = PaletteAsksHighContrast(colours);
  const QRgb ink = colours.color(QPalette::Active, QPalette::ButtonText).rgb();
  const QRgb ground = colours.color(QPalette::Active, QPalette::Button).rgb();
  // The colours count only while high contrast is wanted; an ordinary palette can change its
  // button colours without the images being redone.
  const bool unchanged = wanted == highContrast_ && (!wanted || (ink == mappedInk_ && ground == mappedGround_));
  if (highContrastGlyphs_.empty() || unchanged) {
    // Without drawings the wish is still recorded, but HighContrast() stays false because the
    // mapped list is empty.
    highContrast_ = wanted;
    return;
  }
  highContrast_ = wanted;
  highContrastImages_.clear();
  if (wanted) {
    // Mapping starts from the kept drawings each time, so marks put on the earlier mapped images
    // are lost and have to be drawn again in ImageListsApplied.
    for (const QPixmap& glyph : highContrastGlyphs_) {
      QPixmap mapped = QPixmap::fromImage(MapHighContrastColours(glyph.toImage(), QColor(ink), QColor(ground)));
      mapped.setDevicePixelRatio(glyph.devicePixelRatio());
      highContrastImages_.push_back(mapped);
    }
    mappedInk_ = ink;
    mappedGround_ = ground;
  }
  // Called last, so that Image() and MarkColour() already answer for the new list inside the hook.
  ImageListsApplied();
}

QColor CImageListToolBar::MarkColour() const { return HighContrast() ? QColor(mappedInk_) : QColor(0x1b, 0x26, 0x31); }

void CImageListToolBar::changeEvent(QEvent* event) {
  QToolBar::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange ||
      event->type() == QEvent::StyleChange) {
    ApplyImageLists();
  }
}

QPixmap CImageListToolBar::Image(int index) const {
  const std::vector<QPixmap>& shown = HighContrast() ? highContrastImages_ : images_;
  if (index < 0 || index >= static_cast<int>(shown.size())) return {};
  return shown[static_cast<size_t>(index)];
}

void CImageListToolBar::ReplaceImage(int index, const QPixmap& image) {
  // Bounds come from the ordinary list, which can be changed even while the high-contrast one is
  // shown.
  if (index >= 0 && index < ImageCount()) images_[static_cast<size_t>(index)] = image;
}

void CImageListToolBar::ReplaceHighContrastImage(int index, const QPixmap& image) {
  // The mapped list is empty while ordinary images are shown, so the call then does nothing.
  if (index >= 0 && index < static_cast<int>(highContrastImages_.size())) {
    highContrastImages_[static_cast<size_t>(index)] = image;
  }
}

}  // namespace vgp
