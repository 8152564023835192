// Colour conversion and the pen factory of the shape drawing.

#include "platform/drawing/shape_pen.h"

namespace vgp {

uint32_t ArgbFromColorRef(uint32_t colorRef, float opacity) {
  // A NaN opacity fails both tests and draws nothing rather than opaque.
  float clamped = opacity >= 0.0f ? opacity : 0.0f;
  if (clamped > 1.0f) clamped = 1.0f;
  const auto alpha = static_cast<uint32_t>(clamped * 255.0f);
  const uint32_t red = colorRef & 0xFF;
  const uint32_t green = (colorRef >> 8) & 0xFF;
  const uint32_t blue = (colorRef >> 16) & 0xFF;
  return alpha << 24 | red << 16 | green << 8 | blue;
}

ShapePen CreateDrawPen(uint32_t argb, float width, int dashStyle) {
  ShapePen pen;
  pen.argb = argb;
  pen.width = width;
  if (dashStyle == kShapeDashDotted) {
    pen.dash = ShapeDash::kDotted;
  } else if (dashStyle == kShapeDashProgram) {
    SetProgramDashPattern(pen);
  }
  return pen;
}

void SetProgramDashPattern(ShapePen& pen) { pen.dash = ShapeDash::kProgram; }

}  // namespace vgp
