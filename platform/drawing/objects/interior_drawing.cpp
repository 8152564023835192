// How polygon, circle and arc interiors fill themselves and show their selection hatch.

#include <span>

#include "VGPCore/kinds/circles/arc_kinds.h"
#include "VGPCore/kinds/circles/circle_kinds.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"
#include "platform/drawing/objects/area_brushes.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/shape_primitives.h"

namespace vgp {

namespace {

// Fills the insides of polygons, circles and arcs, either plainly or with the selection hatch. The
// draw routines share one order: ask NextDashSample whether to go on, open an ObjectDrawScope,
// work out the geometry, fill, and then stroke any border or highlight over the fill. The selected
// versions set the hatch origin from the object's own geometry before they fill. Vertices returns
// a view that owns nothing, so it holds only while the polygon's vertex array stays in place.
std::span<const PointD> Vertices(const GObj* object) {
  const PolygonObject* polygon = PolygonOf(object);
  return {polygon->vertices, polygon->vertexCount};
}

// The sums are made in double and narrowed last. Centre (100, 50) with radius 20 gives 80, 30,
// 120, 70.
RectF CircleBox(PointD centre, double radius) {
  return RectFFromCorners(static_cast<float>(centre.x - radius), static_cast<float>(centre.y - radius),
                          static_cast<float>(centre.x + radius), static_cast<float>(centre.y + radius));
}

RectF ArcBox(const ArcGeometry& arc) { return CircleBox(arc.centre, arc.radius); }

}  // namespace

void FillArcInterior(const GObj* object, const ShapeBrush& brush, GraphicsPort& port) {
  const ArcGeometry& arc = ArcOf(object)->arc;
  // The box is that of the whole circle, and the two angles pick the part of it to fill. A sector
  // is closed through the centre, any other kind by the straight line between the arc's ends.
  const RectF box = ArcBox(arc);
  if (Arc_OutlineKindOf(object) == ArcOutlineKind::kSector) {
    FillPieInRect(port, brush, box.left, box.top, box.right, box.bottom, arc.startAngle, arc.endAngle);
  } else {
    FillChordInRect(port, brush, box, arc.startAngle, arc.endAngle);
  }
}

void StrokeArcInterior(const GObj* object, const ShapePen& pen, GraphicsPort& port) {
  const ArcGeometry& arc = ArcOf(object)->arc;
  const RectF box = ArcBox(arc);
  // The same choice as in FillArcInterior, so that the highlight follows the edge of the filled
  // shape.
  if (Arc_OutlineKindOf(object) == ArcOutlineKind::kSector) {
    DrawPieInRect(port, pen, box.left, box.top, box.right, box.bottom, arc.startAngle, arc.endAngle);
  } else {
    DrawChordInRect(port, pen, box, arc.startAngle, arc.endAngle);
  }
}

void PolygonInterior_Draw(GObj* object, GraphicsPort* port) {
  if (!NextDashSample(*port)) return;
  ObjectDrawScope scope(*port, *object);
  const std::span<const PointD> vertices = Vertices(object);
  FillPolygonF(*port, AreaGObjBrush(*object), vertices);
  // Both strokes come after the fill, which would otherwise cover their inner half; the highlight
  // is last and so lies over the border.
  if (object->flags & kPolygonFillBorderFlag) DrawPolygonF(*port, CreateObjectOutlinePen(*object), vertices);
  if (IsHighlighted(*object)) DrawPolygonF(*port, CreateHighlightPen(*port), vertices);
}

void PolygonInterior_DrawSelected(GObj* object, GraphicsPort* port) {
  if (!NextDashSample(*port)) return;
  ObjectDrawScope scope(*port, *object);
  const std::span<const PointD> vertices = Vertices(object);
  // Calling front() on an empty span is undefined, so a polygon without vertices has to leave
  // before the hatch origin is taken from it.
  if (vertices.empty()) return;
  const AreaGObjSelectionBrush hatch(*port);
  SetHatchOrigin(*port, vertices.front());
  FillPolygonF(*port, hatch, vertices);
}

void CircleInterior_Draw(GObj* object, GraphicsPort* port) {
  if (!NextDashSample(*port)) return;
  ObjectDrawScope scope(*port, *object);
  const CircleObject* circle = CircleOf(object);
  const RectF box = CircleBox(circle->centre, circle->radius);
  FillEllipseInRect(*port, AreaGObjBrush(*object), box.left, box.top, box.right, box.bottom);
  if (IsHighlighted(*object))
    DrawEllipseInRect(*port, CreateHighlightPen(*port), box.left, box.top, box.right, box.bottom);
}

void CircleInterior_DrawSelected(GObj* object, GraphicsPort* port) {
  if (!NextDashSample(*port)) return;
  ObjectDrawScope scope(*port, *object);
  const CircleObject* circle = CircleOf(object);
  const RectF box = CircleBox(circle->centre, circle->radius);
  const AreaGObjSelectionBrush hatch(*port);
  SetHatchOrigin(*port, circle->centre);
  FillEllipseInRect(*port, hatch, box.left, box.top, box.right, box.bottom);
}

void ArcInterior_Draw(GObj* object, GraphicsPort* port) {
  if (!NextDashSample(*port)) return;
  ObjectDrawScope scope(*port, *object);
  FillArcInterior(object, AreaGObjBrush(*object), *port);
  if (IsHighlighted(*object)) StrokeArcInterior(object, CreateHighlightPen(*port), *port);
}

void ArcInterior_DrawSelected(GObj* object, GraphicsPort* port) {
  if (!NextDashSample(*port)) return;
  ObjectDrawScope scope(*port, *object);
  const AreaGObjSelectionBrush hatch(*port);
  SetHatchOrigin(*port, ArcOf(object)->arc.centre);
  FillArcInterior(object, hatch, *port);
}

}  // namespace vgp
