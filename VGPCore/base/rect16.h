#pragma once
// Rect16, the rectangle in 16-bit sketch coordinates, and its arithmetic.
//
// Sketch coordinates are 16-bit integers; a rectangle is four of them. Object
// bounds, label rectangles, dirty areas and extents are all Rect16 values.

#include <cstdint>

namespace vgp {

struct SketchPoint {
  int16_t x = 0;
  int16_t y = 0;
  friend bool operator==(const SketchPoint&, const SketchPoint&) = default;
};

struct Rect16 {
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
  friend bool operator==(const Rect16&, const Rect16&) = default;
};

// The empty rectangle: the largest left and top with the smallest right and
// bottom, so that a union with it needs no special case.
inline constexpr Rect16 kEmptyRect16{32767, 32767, -32768, -32768};

// Any rectangle whose right lies left of its left, or whose bottom lies above
// its top, is empty, not only the marker.
bool RectIsEmpty(const Rect16& r);
// a grows to contain b.
void RectUnion(Rect16& a, const Rect16& b);
// b becomes the intersection of a and b; when that is empty, b becomes the empty
// marker and the answer is false.
bool RectIntersect(const Rect16& a, Rect16& b);
// Rectangles that only share an edge or a corner overlap too.
bool RectsOverlap(const Rect16& a, const Rect16& b);
// Edges included.
bool Rect16_ContainsPoint(const Rect16& r, SketchPoint p);
// Every point of inner lies in outer, edges included.
bool Rect16_ContainsRect(const Rect16& outer, const Rect16& inner);
// Moves the sides inwards by dx and dy (negative values enlarge); each side
// saturates at the 16-bit limits instead of wrapping.
void Rect16_InsetSaturating(Rect16& r, int dx, int dy);

}  // namespace vgp
