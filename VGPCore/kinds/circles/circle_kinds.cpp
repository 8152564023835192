// The circle and circle-interior kinds: their solvers, table routines and registration.

#include "VGPCore/kinds/circles/circle_kinds.h"

#include <cmath>

#include "VGPCore/kinds/circles/circle_path.h"
#include "VGPCore/kinds/kind_registration.h"
#include "VGPCore/kinds/lines/straight_kinds.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/records/geometry_transfer.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "VGPCore/kinds/shapes/hit_tests.h"
#include "VGPCore/kinds/shapes/line_widths.h"
#include "VGPCore/kinds/shapes/scaled_output.h"
#include "VGPCore/kinds/transforms/kind_transforms.h"

namespace vgp {

namespace {

// Computes circles from their parents, and hit-tests, transforms, stores and draws circles and
// their interiors through one shared record. The solvers, the transform and the scaled drawing
// write through SetCircle, which stores the exact centre and radius and then refreshes the rounded
// screen values and bounds. Hit and rectangle tests read only those rounded values, so they depend
// on that refresh. A solver clears the defined flag when its parents do not fit and leaves the
// flag alone on success. RegisterCircleKinds connects the routines to the kind and solver tables.
void SetCircle(GObj* object, PointD centre, double radius) {
  CircleObject* circle = CircleOf(object);
  circle->centre = centre;
  circle->radius = radius;
  Circle_UpdateScreen(object);
}

bool IsCircleLike(const GObj* object) {
  return object && (object->kind == kCircleKind || object->kind == kCircleInteriorKind);
}

}  // namespace

// The cast relies on the GObj header being the first member of CircleObject. The kind is not
// checked, so the caller must know that the object is a circle or an interior.
CircleObject* CircleOf(GObj* object) { return reinterpret_cast<CircleObject*>(object); }
const CircleObject* CircleOf(const GObj* object) { return reinterpret_cast<const CircleObject*>(object); }

// Has to follow any direct write to centre or radius; otherwise hit tests and bounds still
// describe the old circle.
void Circle_UpdateScreen(GObj* object) {
  CircleObject* circle = CircleOf(object);
  const CircleScreen screen = Circle_ScreenGeometry(circle->centre, circle->radius);
  circle->screenCentre = screen.centre;
  circle->screenRadius = screen.radius;
  object->bounds = screen.bounds;
}

void Circle_SolveCentrePoint(GObj* object, GObj* const* parents, size_t count) {
  double radius = 0;
  if (count < 2 || parents[0]->kind != kPointKind || parents[1]->kind != kPointKind) {
    object->defined = 0;
    return;
  }
  const PointD centre = ParentPointPosition(parents[0]);
  // Coinciding points give no radius, so the circle becomes undefined and its previous geometry
  // stays in the record.
  if (!Circle_RadiusThroughPoint(centre, ParentPointPosition(parents[1]), radius)) {
    object->defined = 0;
    return;
  }
  SetCircle(object, centre, radius);
}

void Circle_SolveCentreRadius(GObj* object, GObj* const* parents, size_t count) {
  if (count < 2 || parents[0]->kind != kPointKind) {
    object->defined = 0;
    return;
  }
  const GObj* distance = parents[1];
  double radius = 0;
  if (distance->kind == kStraightKind) {
    const LineRecord& line = StraightOf(distance)->line;
    // The length of a straight parent is already in sketch coordinates and needs no unit
    // conversion: dx = 3, dy = 4 gives radius 5.
    radius = std::hypot(line.dx, line.dy);
  } else {
    double value = 0;
    // A parent without a readable value, or with an infinite, NaN, zero or negative one, leaves
    // the circle undefined.
    if (!ReadParentValue(distance, value) || !std::isfinite(value) || !(value > 0)) {
      object->defined = 0;
      return;
    }
    // A measured value depends on the units in force at the time of solving, unlike the length of
    // a straight parent.
    radius = DistanceValueToPixels(value, CurrentTransformUnits());
  }
  SetCircle(object, ParentPointPosition(parents[0]), radius);
}

void CircleInterior_Solve(GObj* object, GObj* const* parents, size_t count) {
  // Another interior is accepted as parent too, since both kinds share the record that is copied
  // below.
  if (count < 1 || !IsCircleLike(parents[0])) {
    object->defined = 0;
    return;
  }
  const CircleObject* circle = CircleOf(parents[0]);
  SetCircle(object, circle->centre, circle->radius);
}

int Circle_HitTest(SketchPoint point, const GObj* object) {
  const CircleObject* circle = CircleOf(object);
  // Rounded up to whole pixels, so a width of 1.2 is tested as 2.
  const auto width = static_cast<int32_t>(std::ceil(ObjectLineWidth(object)));
  return HitTest_CircleOutline(width, point, circle->screenCentre, circle->screenRadius) ? 1 : 0;
}

int CircleInterior_HitTest(SketchPoint point, const GObj* object) {
  const CircleObject* circle = CircleOf(object);
  return CircleInterior_HitTestGeometry(point, circle->screenCentre, circle->screenRadius) ? 1 : 0;
}

int Circle_IntersectsRect(const Rect16& rect, const GObj* object) {
  const CircleObject* circle = CircleOf(object);
  // The last argument is true for circles, which count by their outline alone, and false for
  // interiors. This lets both kinds share the routine.
  return Circle_IntersectsRectGeometry(rect, circle->screenCentre, circle->screenRadius, object->kind == kCircleKind)
             ? 1
             : 0;
}

int32_t Circle_TransferGeometry(GObj* object, GeometryTransfer& transfer) {
  CircleObject* circle = CircleOf(object);
  return TransferGeometryRecord<kCircleGeometryBytes>(
      transfer, kCircleGeometryBytes,
      [&](std::span<uint8_t> out) { return Circle_EncodeGeometry(circle->centre, circle->radius, out); },
      [&](std::span<const uint8_t> body) {
        const int32_t result = Circle_DecodeGeometry(body, circle->centre, circle->radius);
        // The record holds only centre and radius, so the screen values are rebuilt after
        // decoding. A malformed record skips this.
        if (result != kGeometryRecordMalformed) Circle_UpdateScreen(object);
        return result;
      });
}

void Circle_Transform(const GObj* source, GObj* destination, const TransformParams* parameters,
                      PointTransform transform) {
  const CircleObject* from = CircleOf(source);
  // Starting from the source's values makes this a plain copy when parameters or transform are
  // missing. The destination is written only at the end, so it may be the source itself.
  PointD centre = from->centre;
  double radius = from->radius;
  if (parameters && transform)
    Circle_TransformGeometry(from->centre, from->radius, *parameters, transform, centre, radius);
  SetCircle(destination, centre, radius);
}

void Circle_PackSample(const GObj* object, CircleSample& sample) {
  const CircleObject* circle = CircleOf(object);
  CircleShape_Pack(circle->centre, circle->radius, object->bounds, object->defined != 0, sample);
}

void Circle_DrawScaled(GObj* object, GraphicsPort* port) {
  CircleObject* circle = CircleOf(object);
  // The exact geometry and the bounds are saved first, because the draw routine reads the object
  // itself and the mapped circle has to be put there for the time of the drawing.
  const PointD centre = circle->centre;
  const double radius = circle->radius;
  const Rect16 bounds = object->bounds;
  const OutputTransform output = CurrentOutputTransform(port);
  SetCircle(object, OutputTransform_Apply(output, centre), radius * output.scale);
  DrawWithKindRoutine(object, port);
  SetCircle(object, centre, radius);
  // Must come after SetCircle, which recalculates the bounds from the circle and would overwrite
  // the saved ones.
  object->bounds = bounds;
}

void RegisterCircleKinds() {
  KindOperations circle;
  circle.instanceSize = sizeof(CircleObject);
  circle.hitTest = &Circle_HitTest;
  circle.drawScaled = &Circle_DrawScaled;
  circle.intersectsRect = &Circle_IntersectsRect;
  circle.transferGeometry = &Circle_TransferGeometry;
  circle.transform = &Circle_Transform;
  circle.anchorPoint = &Path_AnchorPoint;
  RegisterKindOperations(KindId{kCircleKind}, circle);
  // Copied once the circle's slots are filled, so the interior inherits them all and replaces only
  // the hit test. A slot set on circle after this line would not reach the interior.
  KindOperations interior = circle;
  interior.hitTest = &CircleInterior_HitTest;
  RegisterKindOperations(KindId{kCircleInteriorKind}, interior);
  RegisterSolver(SolverId::Circle_SolveCentrePoint, &Circle_SolveCentrePoint);
  RegisterSolver(SolverId::Circle_SolveCentreRadius, &Circle_SolveCentreRadius);
  RegisterSolver(SolverId::CircleInterior_Solve, &CircleInterior_Solve);
}

}  // namespace vgp
