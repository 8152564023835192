// Overlap and union of layer rectangles, in 64 bits so that far-apart
// rectangles cannot wrap.

#include "platform/drawing/pixel_rect.h"

#include <algorithm>
#include <cstdint>

namespace vgp {

namespace {
// Computes right and bottom edges in 64 bits and narrows only the resulting extents, clamping them
// to the 32-bit range instead of wrapping. Both combining functions finish reading their inputs
// before they write out, which is what lets out be one of them.
int32_t Narrow(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
int64_t Right(const PixelRect& r) { return static_cast<int64_t>(r.x) + r.width; }
int64_t Bottom(const PixelRect& r) { return static_cast<int64_t>(r.y) + r.height; }
}  // namespace

bool PixelRectEmpty(const PixelRect& r) { return r.width <= 0 || r.height <= 0; }

bool PixelRectContains(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && Right(inner) <= Right(outer) && Bottom(inner) <= Bottom(outer);
}

bool RectIntersectInt(const PixelRect& a, const PixelRect& b, PixelRect& out) {
  const int32_t x = std::max(a.x, b.x);
  const int32_t y = std::max(a.y, b.y);
  const int64_t right = std::min(Right(a), Right(b));
  const int64_t bottom = std::min(Bottom(a), Bottom(b));
  // Rectangles apart give a negative extent: x 0 width 10 against x 20 width 5 yields width -10,
  // which counts as empty.
  out = {x, y, Narrow(right - x), Narrow(bottom - y)};
  return !PixelRectEmpty(out);
}

bool RectUnionInt(const PixelRect& a, const PixelRect& b, PixelRect& out) {
  const int32_t x = std::min(a.x, b.x);
  const int32_t y = std::min(a.y, b.y);
  const int64_t right = std::max(Right(a), Right(b));
  const int64_t bottom = std::max(Bottom(a), Bottom(b));
  // Empty inputs are not skipped: a zero-sized one at the origin still stretches the union to it.
  out = {x, y, Narrow(right - x), Narrow(bottom - y)};
  return !PixelRectEmpty(out);
}

}  // namespace vgp
