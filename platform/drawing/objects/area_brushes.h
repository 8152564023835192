#pragma once
// The two brushes of the filled kinds: the translucent fill of an interior and
// the cross hatch that marks it as selected, and the anchor of that hatch.

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "platform/drawing/graphics_port.h"
#include "platform/drawing/shape_pen.h"

namespace vgp {

// The object's colour at its drawing opacity times its own opacity: an
// interior's translucency is its opacity.
struct AreaGObjBrush : ShapeBrush {
  explicit AreaGObjBrush(const GObj& object);
};

// A diagonal cross hatch in the port's highlight colour, opaque, over a
// transparent background, so that the fill under it stays visible.
struct AreaGObjSelectionBrush : ShapeBrush {
  explicit AreaGObjSelectionBrush(const GraphicsPort& port);
};

// Anchors the hatch at a point of the object (logical coordinates), so that
// the hatch moves with the object instead of staying fixed to the window.
// Thinned samples past the second phase keep the anchor of the first ones.
void SetHatchOrigin(GraphicsPort& port, PointD anchor);

}  // namespace vgp
