#pragma once
// The dashed marquee of a rectangular selection or of a text box being drawn,
// with the small box that sizes a text box.

#include "VGPCore/base/rect16.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

// A dotted outline of 1.5 pixels in the outline colour, then the inside in
// the fill colour at alpha 0xD8.
void DrawMarquee(ColorRef outline, const Rect16& rect, GraphicsPort& port, ColorRef fill);
// In the port's contrast colour over its background colour; with the box, a
// 5-pixel square at the bottom-right corner in the contrast colour.
void DrawMarqueeWithSizeBox(const Rect16& rect, GraphicsPort& port, bool withBox);

}  // namespace vgp
