#pragma once
// The arc and the right-angle corner of angle marks: a translucent wedge, the
// stroke, and an arrowhead whose tip sits on the stroke's end. Overlays that
// show a marked angle draw with them too.

#include <array>
#include <cstdint>
#include <optional>

#include "VGPCore/base/colour_scheme.h"
#include "VGPCore/base/geometry_utils.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

// Draw-flag bits the two shapes read: selected, ghost, fading and dimmed.
inline constexpr uint32_t kAngleShapeSelected = 0x01;
inline constexpr uint32_t kAngleShapeGhost = 0x04;
inline constexpr uint32_t kAngleShapeFading = 0x08;
inline constexpr uint32_t kAngleShapeDimmed = 0x80;

struct AngleShapeStyle {
  double penWidth = 1;
  double opacity = 0;  // of the wedge; 0 fills nothing
  // Without a colour the arc is drawn in the port's highlight colour as the
  // outline of its wedge, which takes a trace of the contrast colour.
  std::optional<ColorRef> color;
  uint32_t flags = 0;
  // 1 a head at the end angle, -1 at the start angle, 0 none.
  int32_t arrow = 0;
  // The print scale: the head's size follows it.
  double scale = 1;
};

// The arc of the circle about the centre from start to end (radians, screen
// orientation, end above start).
void DrawAngleArc(GraphicsPort& port, PointD centre, double radius, double start, double end,
                  const AngleShapeStyle& style);
// The corner q1 (the vertex), q2 (on the first arm), q3 (opposite the
// vertex), q4 (on the second arm): filled, its two outer sides stroked.
void DrawRightAngleMark(GraphicsPort& port, const std::array<PointD, 4>& q, const AngleShapeStyle& style);

// The angular size of an arc's arrowhead, and whether an arc of the sweep
// has room for one.
double AngleArrowSpan(double radius, double scale);
bool AngleArrowFits(double radius, double scale, double start, double end);

}  // namespace vgp
