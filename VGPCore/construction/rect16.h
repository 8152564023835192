#pragma once
// Sketch coordinates are 16-bit integers; a rectangle is four of them.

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

}  // namespace vgp
