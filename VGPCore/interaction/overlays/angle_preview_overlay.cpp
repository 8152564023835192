// The preview arc of the marker's angle gesture.

#include "VGPCore/interaction/overlays/angle_preview_overlay.h"

#include <algorithm>
#include <cmath>

#include "VGPCore/construction/sketch/dirty_areas.h"
#include "platform/drawing/angle_mark_shapes.h"

namespace vgp {

namespace {

// Draws the preview record as a sketch overlay and marks the areas to be repainted as it changes.
// The caller fills in the record and refreshes it; the dirty rectangle remembers what was covered
// last, so that both refreshing and hiding can clear it.
constexpr int kAreaMargin = 10;
// The wedge of the arc is as opaque as that of a new mark; the wide arc is
// only a trace.
constexpr double kPreviewWedgeOpacity = 0.25;

// Rectangles that merely touch at an edge count as overlapping.
bool Overlaps(const Rect16& area, const PortRect& view) {
  return area.left <= view.right && view.left <= area.right && area.top <= view.bottom && view.top <= area.bottom;
}

}  // namespace

Rect16 AnglePreviewArea(const AnglePreview& preview) {
  if (!preview.valid) return kEmptyRect16;
  // A vertex at (100, 100) with radius 30 and no wide arc covers 60 to 140 both ways.
  const double reach = std::max(preview.radius, preview.wideRadius) + kAreaMargin;
  return Rect16{RoundToSketch(preview.vertex.x - reach), RoundToSketch(preview.vertex.y - reach),
                RoundToSketch(preview.vertex.x + reach), RoundToSketch(preview.vertex.y + reach)};
}

void RefreshAnglePreview(AnglePreview& preview) {
  if (!RectIsEmpty(preview.dirty)) InvalidateSketchRect(&preview.dirty);
  // The old area has to be invalidated before this line, which overwrites the only note of it.
  preview.dirty = AnglePreviewArea(preview);
  if (!RectIsEmpty(preview.dirty)) InvalidateSketchRect(&preview.dirty);
}

void ShowAnglePreview(AnglePreview& preview) {
  // The overlay keeps a pointer to the record, which must therefore stay at its address until it
  // is hidden.
  preview.overlay.data = &preview;
  AddSketchOverlay(preview.overlay, &DrawAnglePreview);
}

void HideAnglePreview(AnglePreview& preview) {
  RemoveSketchOverlay(preview.overlay);
  if (!RectIsEmpty(preview.dirty)) InvalidateSketchRect(&preview.dirty);
  // Emptied so that a later refresh or a second hide does not invalidate the old area again.
  preview.dirty = kEmptyRect16;
}

void DrawAnglePreview(const SketchOverlay& overlay, GraphicsPort& port) {
  const auto* preview = static_cast<const AnglePreview*>(overlay.data);
  if (!preview || !preview->valid || !Overlaps(AnglePreviewArea(*preview), port.viewRect)) return;
  AngleShapeStyle style;
  style.penWidth = preview->penWidth;
  style.color = preview->color;
  style.opacity = kPreviewWedgeOpacity;
  style.arrow = preview->arrow;
  DrawAngleArc(port, preview->vertex, preview->radius, preview->start, preview->end, style);
  if (preview->wideRadius > 0) {
    // The wide arc shares pen width and colour with the first one but has no wedge or arrowhead.
    style.opacity = 0;
    style.arrow = 0;
    style.flags = kAngleShapeGhost;
    DrawAngleArc(port, preview->vertex, preview->wideRadius, preview->wideStart, preview->wideEnd, style);
  }
}

}  // namespace vgp
