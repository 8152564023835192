#pragma once
// The size a container would give an embedded sketch: the document's content
// size in pixels and the extent in HIMETRIC units (0.01 mm) kept for it.
// No container can embed a sketch on this system, so nothing calls these
// yet; they hold the rules for when one can.

#include <QRect>
#include <QSize>

#include "VGPCore/base/rect16.h"

namespace vgp {

inline constexpr int kContentAspect = 1;

// The content rectangle's width and height.
QSize ItemSizeFromContent(const Rect16& content);
// Pixels at the given dots per inch (96 when 0 or less) to HIMETRIC, rounded.
QSize PixelsToHimetric(QSize pixels, int dpiX, int dpiY);

struct ItemExtent {
  QSize himetric{0, 0};  // zero until first asked for
};

// The extent for the content aspect: on first request it comes from the
// content size. False for any other aspect (the caller's default applies).
bool OnGetExtent(ItemExtent& item, int aspect, const Rect16& content, int dpiX, int dpiY, QSize* out);
// The in-place window's rectangle as the new extent; false when it is the
// extent already (the container need not be told).
bool UpdateItemExtentFromRect(const QRect& rect, ItemExtent& item, int dpiX, int dpiY);

}  // namespace vgp
