// An embedded sketch's picture, drawn through the printing model.

#include "app/document/item_picture.h"

#include <cmath>
#include <cstdint>

#include "app/clipboard/sketch_area_rendering.h"

namespace vgp {

namespace {

constexpr double kHimetricPerInch = 2540;
// Beyond this many pixels a side no container would show the picture.
constexpr int kMaxItemSide = 8192;

int HimetricToPixels(int himetric, int dpi) {
  return static_cast<int>(std::lround(himetric * static_cast<double>(dpi > 0 ? dpi : 96) / kHimetricPerInch));
}

}  // namespace

QImage DrawItemPicture(Sketch* page, const ItemExtent& item, int dpiX, int dpiY) {
  if (!page || RectIsEmpty(page->visibleRect)) return {};
  const Rect16 visible = page->visibleRect;
  const QSize target(HimetricToPixels(item.himetric.width(), dpiX), HimetricToPixels(item.himetric.height(), dpiY));
  if (target.width() <= 0 || target.height() <= 0 || target.width() > kMaxItemSide || target.height() > kMaxItemSide) {
    return {};
  }
  // The width gives the drawing's scale; a container that asks for another
  // shape stretches the height, as the device's window mapping does.
  const double factor = static_cast<double>(target.width()) / (static_cast<int32_t>(visible.right) - visible.left);
  const QSize drawn = ExportPixelSize(visible, factor);
  if (drawn.isEmpty() || drawn.height() > kMaxItemSide) return {};
  QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  image.fill(Qt::white);
  if (!RenderSketchArea(page, visible, factor, &image, AreaObjects::kAll)) return {};
  if (image.size() != target) image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace vgp
