#pragma once
// The pixel bounds of a run of samples, grown one sample at a time in 32 bits
// and clamped to the 16-bit rectangle only at the end, so that a far-off
// sample cannot wrap the bounds around.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "VGPCore/base/rect16.h"

namespace vgp {

// A screen coordinate rounded to its pixel, halves up.
inline int32_t RoundToPixel(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

struct GrowingBounds {
  int32_t left = 32767;
  int32_t top = 32767;
  int32_t right = -32768;
  int32_t bottom = -32768;

  // The pixel at (x, y).
  void TakeIn(int32_t x, int32_t y) {
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x + 1);
    bottom = std::max(bottom, y + 1);
  }
  void Unite(const GrowingBounds& b) {
    left = std::min(left, b.left);
    top = std::min(top, b.top);
    right = std::max(right, b.right);
    bottom = std::max(bottom, b.bottom);
  }
  bool Empty() const { return right < left || bottom < top; }
  Rect16 ToRect() const {
    auto clamp = [](int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
    if (Empty()) return kEmptyRect16;
    return {clamp(left), clamp(top), clamp(right), clamp(bottom)};
  }
};

}  // namespace vgp
