#pragma once
// Conversions between a sketch view's client pixels and 16-bit sketch
// coordinates, by the view's zoom and scroll origin.
//
// Client (0, 0) shows device pixel (origin x, origin y) of the zoomed sketch.
// Every result is rounded with halves going up and held to -30000..30000, so
// that no sketch coordinate can overflow its 16 bits.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"

namespace vgp {

// floor(v + 0.5) within -30000..30000.
int32_t RoundedViewCoordinate(double v);

struct ViewMapping {
  int32_t originX = 0;  // scroll origin in zoomed device pixels
  int32_t originY = 0;
  double zoomX = 1.0;  // device pixels per sketch unit
  double zoomY = 1.0;
};

SketchPoint ClientToSketchPoint(const ViewMapping& mapping, int32_t x, int32_t y);
// The four edges as points; the client rectangle is left, top, right, bottom.
Rect16 ClientToSketchRect(const ViewMapping& mapping, int32_t left, int32_t top, int32_t right, int32_t bottom);
void SketchToClientPoint(const ViewMapping& mapping, SketchPoint p, int32_t& x, int32_t& y);

// The sketch point packed for the core's pointer calls: x low, y high.
uint32_t PackSketchPoint(SketchPoint p);

// Scroll distance of a wheel turn in sketch units: delta × lines × 8 / 120,
// rounded as MulDiv rounds (halves away from zero).
int32_t WheelScrollAmount(int32_t delta, int32_t lines);

}  // namespace vgp
