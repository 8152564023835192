// Drawing traced pictures: the mesh through the renderer seam and the outline through polyline batches.

#include "platform/drawing/objects/picture_locus_drawing.h"

#include <algorithm>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/kinds/picture_loci/mesh_outline.h"
#include "VGPCore/kinds/picture_loci/picture_mesh.h"
#include "platform/drawing/mesh/mesh_renderer.h"
#include "platform/drawing/objects/object_draw_scope.h"

namespace vgp {

namespace {

constexpr float kOutlineWidth = 2.0f;

// The owner's bounds within the port's view; a port without a view (a
// printing or export pass) limits nothing.
Rect16 DrawRegion(const GraphicsPort& port, const GObj& owner) {
  // A default-constructed rectangle stands for no view, and the owner's bounds are then used
  // whole.
  const PortRect& view = port.viewRect;
  if (view == PortRect{}) return owner.bounds;
  Rect16 region = owner.bounds;
  region.left = static_cast<int16_t>(std::max<int32_t>(region.left, view.left));
  region.top = static_cast<int16_t>(std::max<int32_t>(region.top, view.top));
  region.right = static_cast<int16_t>(std::min<int32_t>(region.right, view.right));
  region.bottom = static_cast<int16_t>(std::min<int32_t>(region.bottom, view.bottom));
  // Bounds that miss the view cross over: 10 to 50 against a view from 60 to 200 gives left 60 and
  // right 50. Touching edges count as empty too.
  if (region.left >= region.right || region.top >= region.bottom) return kEmptyRect16;
  return region;
}

void DrawOutline(GraphicsPort& port, const GObj& owner, bool selectionColour, bool full) {
  // The batch lives on this stack frame and travels through the edge walk as an untyped pointer,
  // which the op casts back.
  PolylineBatch batch{&port, MeshOutlinePen(port, selectionColour), {}};
  PictureLocus_DrawEdges(&owner, &PolylineBatchOp, &batch, full);
}

}  // namespace

void PolylineBatchOp(int32_t op, void* batch, float x, float y, int32_t n) {
  // The cast is unchecked: whoever passes this op must hand over a PolylineBatch with its port
  // set.
  auto& b = *static_cast<PolylineBatch*>(batch);
  switch (op) {
    case kPolylineBegin:
      b.points.clear();
      // A negative count would turn into a huge size, hence the floor of 1. The count only
      // reserves room; further points still append.
      b.points.reserve(static_cast<size_t>(std::max(n, 1)));
      b.points.push_back({x, y});
      break;
    case kPolylineAdd:
      b.points.push_back({x, y});
      break;
    case kPolylineEnd:
      // A lone point makes no line and is dropped. The points stay in the batch until the next
      // begin op empties them.
      if (b.points.size() >= 2) b.port->ShapeDrawPolyline(b.pen, b.points);
      break;
    default:
      break;
  }
}

ShapePen MeshOutlinePen(const GraphicsPort& port, bool selectionColour) {
  const ColorRef colour = selectionColour ? PortSelectionColor(port) : PortHighlightColor(port);
  return CreateDrawPen(ArgbFromColorRef(colour, 1.0f), kOutlineWidth, kPenSolid);
}

void PictureLocus_DrawSamples(GraphicsPort* port, GObj* owner) {
  const std::span<const MeshCell> cells = PictureLocus_Cells(owner);
  int32_t columns = 0, rows = 0;
  if (!port || cells.empty() || !PictureLocus_GridSize(owner, columns, rows)) return;
  const Rect16 region = DrawRegion(*port, *owner);
  if (RectIsEmpty(region)) return;
  MeshDrawRequest request;
  // Only the grid's cells: those past it up to the sample count are never shown.
  request.mesh = {cells.first(std::min(cells.size(), static_cast<size_t>(int64_t{columns} * rows))), columns};
  request.region = region;
  request.opacity = GetDrawOpacity(*owner) * owner->opacity;
  request.acceleration = GlobalPreferences().accelerationMode;
  {
    // The block ends this scope before the outline opens its own, so the port's mode is restored
    // between the two.
    ObjectDrawScope scope(*port, *owner);
    DrawMeshQuads(*port, request);
  }
  // The whole flag byte is compared, unlike IsHighlighted, which tests one bit: 0x01 gets the
  // outline, while 0x09, highlighted and fading, does not.
  if (DrawFlagsOf(owner) == kDrawFlagHighlighted) {
    ObjectDrawScope scope(*port, *owner);
    DrawOutline(*port, *owner, true, false);
  }
}

void PictureLocus_DrawSamplesSelected(GraphicsPort* port, GObj* owner) {
  if (!port || PictureLocus_Cells(owner).empty()) return;
  ObjectDrawScope scope(*port, *owner);
  // Highlighted alone (0x01) gives the selection colour; with the drawn-as-selected flag added
  // (0x41) the comparison fails and the highlight colour is used.
  DrawOutline(*port, *owner, DrawFlagsOf(owner) == kDrawFlagHighlighted, true);
}

}  // namespace vgp
