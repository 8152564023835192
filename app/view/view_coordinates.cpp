// Client-to-sketch conversions of the sketch view.

#include "app/view/view_coordinates.h"

#include <cmath>
#include <cstdlib>

namespace vgp {

// Going to sketch coordinates adds the scroll origin and then divides by the zoom; going back
// multiplies first and then subtracts the origin. Both ways end in RoundedViewCoordinate, whose
// limit tests come before the cast, so no double beyond the int32_t range reaches it.
int32_t RoundedViewCoordinate(double v) {
  if (v >= kSketchCoordinateLimit) return kSketchCoordinateLimit;
  if (v <= -kSketchCoordinateLimit) return -kSketchCoordinateLimit;
  return static_cast<int32_t>(std::floor(v + 0.5));
}

SketchPoint ClientToSketchPoint(const ViewMapping& mapping, int32_t x, int32_t y) {
  return {static_cast<int16_t>(RoundedViewCoordinate((mapping.originX + static_cast<double>(x)) / mapping.zoomX)),
          static_cast<int16_t>(RoundedViewCoordinate((mapping.originY + static_cast<double>(y)) / mapping.zoomY))};
}

Rect16 ClientToSketchRect(const ViewMapping& mapping, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const SketchPoint a = ClientToSketchPoint(mapping, left, top);
  const SketchPoint b = ClientToSketchPoint(mapping, right, bottom);
  return {a.x, a.y, b.x, b.y};
}

void SketchToClientPoint(const ViewMapping& mapping, SketchPoint p, int32_t& x, int32_t& y) {
  x = RoundedViewCoordinate(p.x * mapping.zoomX - mapping.originX);
  y = RoundedViewCoordinate(p.y * mapping.zoomY - mapping.originY);
}

// Casting through uint16_t keeps a negative x from sign-extending into the half of y: (-1, 2)
// packs to 0x0002FFFF.
uint32_t PackSketchPoint(SketchPoint p) {
  return static_cast<uint32_t>(static_cast<uint16_t>(p.x)) | (static_cast<uint32_t>(static_cast<uint16_t>(p.y)) << 16);
}

int32_t WheelScrollAmount(int32_t delta, int32_t lines) {
  const int64_t product = static_cast<int64_t>(delta) * lines * 8;
  // The half takes the product's sign because integer division truncates toward zero: a product of
  // -100 gives -160 / 120 = -1.
  const int64_t half = product >= 0 ? 60 : -60;
  return static_cast<int32_t>((product + half) / 120);
}

}  // namespace vgp
