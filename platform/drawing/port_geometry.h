#pragma once
// The coordinates the port draws in: float points and rectangles of the
// drawing calls, and the 32-bit rectangles of the port's own bookkeeping.

#include <cstdint>

namespace vgp {

struct PointF {
  float x = 0;
  float y = 0;
  friend bool operator==(const PointF&, const PointF&) = default;
};

struct RectF {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
  friend bool operator==(const RectF&, const RectF&) = default;
};

// A rectangle of the port in 32-bit device or logical coordinates.
struct PortRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const PortRect&, const PortRect&) = default;
};

}  // namespace vgp
