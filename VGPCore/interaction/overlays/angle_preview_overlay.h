#pragma once
// The arc that shows, while the marker's angle gesture runs, which angle the
// release will mark: drawn at the vertex with a quarter-opaque wedge in the
// mark colour and an arrowhead where the mark will point, and, when the
// pointer is far from the vertex, a wider arc that follows it. An overlay of
// the sketch: the gesture links it and takes it down.

#include <cstdint>

#include "VGPCore/base/colour_scheme.h"
#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "platform/drawing/objects/sketch_overlays.h"

namespace vgp {

struct AnglePreview {
  SketchOverlay overlay;  // its data is this record
  bool valid = false;
  PointD vertex;
  double radius = 0;
  double start = 0;  // radians, screen orientation; end above start
  double end = 0;
  int32_t arrow = 0;      // 1 a head at the end, -1 at the start, 0 none
  double wideRadius = 0;  // 0: no wide arc
  double wideStart = 0;
  double wideEnd = 0;
  double penWidth = 1;
  ColorRef color = 0;
  Rect16 dirty = kEmptyRect16;  // what the preview last covered
};

// The area the preview covers: the vertex widened by the larger radius + 10.
Rect16 AnglePreviewArea(const AnglePreview& preview);
// Makes the old area dirty, takes the new one from the record and makes it
// dirty too (nothing for an invalid preview).
void RefreshAnglePreview(AnglePreview& preview);
// Links the overlay over the current sketch; unlinking makes its area dirty.
void ShowAnglePreview(AnglePreview& preview);
void HideAnglePreview(AnglePreview& preview);
// The overlay's draw callback.
void DrawAnglePreview(const SketchOverlay& overlay, GraphicsPort& port);

}  // namespace vgp
