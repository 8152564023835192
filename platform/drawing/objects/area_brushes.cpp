// The interior fill and selection hatch brushes and the hatch's anchor.

#include "platform/drawing/objects/area_brushes.h"

#include "platform/drawing/objects/object_draw_scope.h"

namespace vgp {

namespace {

constexpr int32_t kLastAnchoringPhase = 2;
constexpr float kOpaque = 1.0f;

}  // namespace

// The colour is worked out once here; a brush kept after the object's colour or opacity changes
// would still hold the old one.
AreaGObjBrush::AreaGObjBrush(const GObj& object) { argb = ObjectFillArgb(object); }

AreaGObjSelectionBrush::AreaGObjSelectionBrush(const GraphicsPort& port) {
  argb = ArgbFromColorRef(PortHighlightColor(port), kOpaque);
  hatch = ShapeHatch::kDiagonalCross;
}

// The anchor's fraction is dropped before the scroll is subtracted: x 10.7 with a scroll of 4
// gives 6.
void SetHatchOrigin(GraphicsPort& port, PointD anchor) {
  if (port.dashPhase > kLastAnchoringPhase) return;
  port.hatchOriginX = static_cast<int32_t>(anchor.x) - port.scrollX;
  port.hatchOriginY = static_cast<int32_t>(anchor.y) - port.scrollY;
}

}  // namespace vgp
