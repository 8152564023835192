#pragma once
// The draw slots of traced pictures (shape record 7): the mesh of coloured
// quads through the mesh renderer, and its outline through a polyline batch
// for highlighting and selection.

#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "platform/drawing/graphics_port.h"
#include "platform/drawing/shape_pen.h"

namespace vgp {

// The outline's points, drawn as one polyline at each end op.
struct PolylineBatch {
  GraphicsPort* port = nullptr;
  ShapePen pen;
  std::vector<PointF> points;
};
// op 0 empties the batch, reserves n points and appends (x, y); op 1 appends;
// op 2 draws the points with the batch's pen; other ops do nothing.
void PolylineBatchOp(int32_t op, void* batch, float x, float y, int32_t n);

// The outline's pen: width 2, opaque, in the selection colour or else the
// port's highlight colour.
ShapePen MeshOutlinePen(const GraphicsPort& port, bool selectionColour);

// The mesh, clipped to the owner's bounds within the view; a highlighted
// owner with no other draw flag gets its outline in the selection colour.
void PictureLocus_DrawSamples(GraphicsPort* port, GObj* owner);
// The full outline, in the selection colour when the owner is highlighted
// alone, else in the highlight colour.
void PictureLocus_DrawSamplesSelected(GraphicsPort* port, GObj* owner);

}  // namespace vgp
