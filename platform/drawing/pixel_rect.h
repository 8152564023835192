#pragma once
// The rectangles of a pixel layer: x, y, width and height in the view's
// scrolled pixel space, empty when either extent is 0 or less.

#include <cstdint>

namespace vgp {

struct PixelRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

bool PixelRectEmpty(const PixelRect& r);
// Inner lies wholly inside outer; edges may touch.
bool PixelRectContains(const PixelRect& outer, const PixelRect& inner);
// out may be a or b. True when the overlap is not empty.
bool RectIntersectInt(const PixelRect& a, const PixelRect& b, PixelRect& out);
// The bounding rectangle of the two. True when it is not empty.
bool RectUnionInt(const PixelRect& a, const PixelRect& b, PixelRect& out);

}  // namespace vgp
