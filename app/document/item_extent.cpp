// The embedded item's size: content pixels and the HIMETRIC extent.

#include "app/document/item_extent.h"

#include <cstdint>

namespace vgp {

namespace {

int ToHimetric(int pixels, int dpi) {
  if (dpi <= 0) dpi = 96;
  // Widened before multiplying, since 2540 times a pixel count beyond about 845,000 would overflow
  // a 32-bit int.
  const int64_t scaled = static_cast<int64_t>(pixels) * 2540;
  // Rounded half away from zero, as a multiply-then-divide does.
  const int64_t half = dpi / 2;
  // Division truncates toward zero, so the half takes the sign of the value: 2 pixels at 96 dpi
  // give (5080 + 48) / 96 = 53.
  return static_cast<int>(scaled >= 0 ? (scaled + half) / dpi : (scaled - half) / dpi);
}

}  // namespace

QSize ItemSizeFromContent(const Rect16& content) {
  return {content.right - content.left, content.bottom - content.top};
}

QSize PixelsToHimetric(QSize pixels, int dpiX, int dpiY) {
  return {ToHimetric(pixels.width(), dpiX), ToHimetric(pixels.height(), dpiY)};
}

bool OnGetExtent(ItemExtent& item, int aspect, const Rect16& content, int dpiX, int dpiY, QSize* out) {
  if (aspect != kContentAspect) return false;
  // Only both sides zero means not yet set, so empty content is measured again on the next call.
  if (item.himetric.width() == 0 && item.himetric.height() == 0)
    item.himetric = PixelsToHimetric(ItemSizeFromContent(content), dpiX, dpiY);
  if (out) *out = item.himetric;
  return true;
}

bool UpdateItemExtentFromRect(const QRect& rect, ItemExtent& item, int dpiX, int dpiY) {
  const QSize extent = PixelsToHimetric(rect.size(), dpiX, dpiY);
  if (extent == item.himetric) return false;
  // From here on OnGetExtent returns this size and ignores the content, unless both sides are
  // zero.
  item.himetric = extent;
  return true;
}

}  // namespace vgp
