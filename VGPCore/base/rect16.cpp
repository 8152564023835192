// Rectangle arithmetic on 16-bit sketch coordinates: union, intersection, overlap, containment, inset.

#include "VGPCore/base/rect16.h"

#include <algorithm>

namespace vgp {

// Computes with rectangles whose four sides all belong to them, so a rectangle with left equal to
// right still holds points, and intersection relies on the emptiness test here to reject inverted
// results.
bool RectIsEmpty(const Rect16& r) { return r.bottom < r.top || r.right < r.left; }

// Only the empty marker is neutral here: another inverted rectangle, such as left 5 and right 4,
// can still widen a.
void RectUnion(Rect16& a, const Rect16& b) {
  a.left = std::min(a.left, b.left);
  a.top = std::min(a.top, b.top);
  a.right = std::max(a.right, b.right);
  a.bottom = std::max(a.bottom, b.bottom);
}

bool RectIntersect(const Rect16& a, Rect16& b) {
  Rect16 r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (RectIsEmpty(r)) {
    b = kEmptyRect16;
    return false;
  }
  b = r;
  return true;
}

// An empty argument never overlaps, since its own right below left, or bottom below top, fails the
// comparison.
bool RectsOverlap(const Rect16& a, const Rect16& b) {
  return std::min(a.right, b.right) >= std::max(a.left, b.left) &&
         std::min(a.bottom, b.bottom) >= std::max(a.top, b.top);
}

bool Rect16_ContainsPoint(const Rect16& r, SketchPoint p) {
  return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

bool Rect16_ContainsRect(const Rect16& outer, const Rect16& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// Insetting past the middle leaves an empty rectangle: sides 0 and 10 with dx 6 become 6 and 4.
void Rect16_InsetSaturating(Rect16& r, int dx, int dy) {
  // Widened to 64 bits first: dx itself may be near the int limits.
  auto add = [](int16_t side, int64_t d) { return static_cast<int16_t>(std::clamp<int64_t>(side + d, -32768, 32767)); };
  r.left = add(r.left, dx);
  r.right = add(r.right, -static_cast<int64_t>(dx));
  r.top = add(r.top, dy);
  r.bottom = add(r.bottom, -static_cast<int64_t>(dy));
}

}  // namespace vgp
