#pragma once
// Circles (kind 3) and circle interiors (kind 5): one geometry, a centre and
// a radius, with its rounded screen values. A circle is an outline points can
// lie on; an interior is the filled disk.

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/circles/circle_path.h"
#include "VGPCore/kinds/points/intersection_geometry.h"
#include "VGPCore/kinds/shapes/shape_samples.h"

namespace vgp {

struct CircleObject {
  GObj header;
  PointD centre;
  double radius;  // never negative
  SketchPoint screenCentre;
  int16_t screenRadius;
};

CircleObject* CircleOf(GObj* object);
const CircleObject* CircleOf(const GObj* object);

// The rounded centre and radius and the bounds of the screen disk.
void Circle_UpdateScreen(GObj* object);

// Solvers of the circle rows.
void Circle_SolveCentrePoint(GObj* object, GObj* const* parents, size_t count);
void Circle_SolveCentreRadius(GObj* object, GObj* const* parents, size_t count);
void CircleInterior_Solve(GObj* object, GObj* const* parents, size_t count);

// The kinds' slots.
int Circle_HitTest(SketchPoint point, const GObj* object);
int CircleInterior_HitTest(SketchPoint point, const GObj* object);
// Both kinds; a rectangle wholly inside a circle misses its outline.
int Circle_IntersectsRect(const Rect16& rect, const GObj* object);
// The 24-byte record cx, cy, r (file records 2203 and 2205).
int32_t Circle_TransferGeometry(GObj* object, GeometryTransfer& transfer);
void Circle_Transform(const GObj* source, GObj* destination, const TransformParams* parameters,
                      PointTransform transform);

// The object's sample when it is the template of a locus or iterated image.
// Samples are drawn and hit from the record itself, so nothing ever turns the
// template back into one.
void Circle_PackSample(const GObj* object, CircleSample& sample);

// Printing and export, for both kinds: centre and radius mapped by the pass's
// output transform while the kind's draw slot draws; then put back.
void Circle_DrawScaled(GObj* object, GraphicsPort* port);

}  // namespace vgp
