// The selection marquee as an overlay of the sketch.

#include "VGPCore/interaction/pointer/marquee_overlay.h"

#include "platform/drawing/marquee.h"
#include "platform/drawing/objects/sketch_overlays.h"

namespace vgp {

namespace {

// The outline is 1.5 pixels wide and smoothed on both sides of the edge.
constexpr int kOutlineReach = 2;

SketchOverlay g_marquee;

void DrawMarqueeOverlay(const SketchOverlay& overlay, GraphicsPort& port) {
  const Rect16* rectangle = static_cast<const Rect16*>(overlay.data);
  if (!rectangle || RectIsEmpty(*rectangle)) return;
  DrawMarqueeWithSizeBox(*rectangle, port, false);
}

}  // namespace

void ShowMarqueeOverlay(const Sketch* sketch, const Rect16* rectangle) {
  g_marquee.draw = &DrawMarqueeOverlay;
  g_marquee.sketch = sketch;
  g_marquee.data = rectangle;
  LinkSketchOverlay(g_marquee);
}

void HideMarqueeOverlay() {
  UnlinkSketchOverlay(g_marquee);
  g_marquee.sketch = nullptr;
  g_marquee.data = nullptr;
}

bool MarqueeOverlayShown() { return SketchOverlayLinked(g_marquee); }

Rect16 MarqueePaintArea(const Rect16& rectangle) {
  if (RectIsEmpty(rectangle)) return rectangle;
  Rect16 area = rectangle;
  Rect16_InsetSaturating(area, -kOutlineReach, -kOutlineReach);
  return area;
}

}  // namespace vgp
