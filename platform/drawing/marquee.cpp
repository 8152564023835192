// Drawing the selection marquee and the size box of a text box.

#include "platform/drawing/marquee.h"

#include "platform/drawing/shape_primitives.h"

namespace vgp {

namespace {

// Strokes the rectangle first and lays the fill second, so whatever part of the dashes falls
// inside it is tinted by the fill. The size box is then painted over both, in a pen state borrowed
// from the port and put back afterwards.
constexpr float kMarqueeWidth = 1.5f;
constexpr float kMarqueeFillAlpha = 0xD8 / 255.0f;
constexpr int16_t kSizeBox = 5;

}  // namespace

void DrawMarquee(ColorRef outline, const Rect16& rect, GraphicsPort& port, ColorRef fill) {
  const ShapePen pen = CreateDrawPen(ArgbFromColorRef(outline, 1.0f), kMarqueeWidth, kShapeDashDotted);
  const ShapeBrush brush{ArgbFromColorRef(fill, kMarqueeFillAlpha)};
  const float left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
  DrawRectF(port, pen, left, top, right, bottom);
  FillRectF(port, brush, left, top, right, bottom);
}

void DrawMarqueeWithSizeBox(const Rect16& rect, GraphicsPort& port, bool withBox) {
  const SketchColorScheme& scheme = port.ColorScheme();
  DrawMarquee(scheme.contrast, rect, port, scheme.background);
  if (!withBox) return;
  // This scope lasts until the function returns, so the pen state is read, changed and restored
  // inside it.
  PortModeScope device(port, DrawingMode::kGdi);
  const CurrentPenState saved = port.GetPenState();
  port.SetPenState({scheme.contrast, 1.0f, 1.0f, kPenSolid});
  const float right = rect.right, bottom = rect.bottom;
  // With right 100 and bottom 50 the box spans (95, 45) to (100, 50).
  port.PortFillRect(RectF{right - kSizeBox, bottom - kSizeBox, right, bottom});
  port.SetPenState(saved);
}

}  // namespace vgp
