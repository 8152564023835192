// The rounded highlight frame around boxes.

#include "platform/drawing/objects/highlight_frame.h"

#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/shape_primitives.h"

namespace vgp {

namespace {

// Draws a rounded frame round a box in one of two styles: a translucent fill with an outline of
// the same colour, or an outline alone. The colours are asked from the port at the time of the
// call, and nothing is kept between calls.
constexpr float kCornerDiameter = 2.5f;
// The wash is light enough for the box's contents to read through it.
constexpr uint32_t kWashAlpha = 0x4C;

uint32_t Opaque(ColorRef color) { return ArgbFromColorRef(color, 1.0f); }

}  // namespace

void DrawHighlightFrame(const Rect16& rect, GraphicsPort& port, int32_t kind) {
  if (kind != kHighlightFrameFilled && kind != kHighlightFrameOutline) return;
  const auto left = static_cast<float>(rect.left - 1);
  const auto top = static_cast<float>(rect.top - 1);
  const auto right = static_cast<float>(rect.right + 1);
  const auto bottom = static_cast<float>(rect.bottom);
  if (kind == kHighlightFrameFilled) {
    const uint32_t selection = Opaque(PortSelectionColor(port));
    // The wash is the selection colour with its alpha byte replaced: 0x4C is 76 of 255, about 30
    // percent, while the outline pen keeps the opaque value.
    const ShapeBrush wash{(selection & 0x00FFFFFFu) | kWashAlpha << 24};
    const ShapePen pen = CreateDrawPen(selection, 1.0f, kPenSolid);
    FillRoundedRect(port, left, top, right, bottom, kCornerDiameter, wash, &pen);
    return;
  }
  const ShapePen pen = CreateDrawPen(Opaque(PortHighlightColor(port)), 1.0f, kPenSolid);
  DrawRoundedRect(port, left, top, right, bottom, kCornerDiameter, pen, nullptr);
}

}  // namespace vgp
