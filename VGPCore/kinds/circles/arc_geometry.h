#pragma once
// The screen geometry of arcs, sectors and circular segments, and their hit and rectangle tests.
//
// Arcs (genus 24), sectors (26) and circular segments (27) share one record: a
// circular arc by centre, radius and two screen angles (measured from +x
// towards +y, clockwise as seen; a point at angle a is
// (cx + r cos a, cy + r sin a)), or, when the three points that define an arc
// are collinear, a straight segment between two points. This file holds the
// record's screen geometry, the arcs that points define, and the hit and
// rectangle tests.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/kinds/points/intersection_geometry.h"

namespace vgp {

// What the outline of an arc record encloses. Union genera count as arcs.
enum class ArcOutlineKind : int32_t { kArc, kSector, kCircularSegment };

struct ArcGeometry {
  // A straight arc keeps its first point in the centre and its second point
  // in (radius, startAngle).
  PointD centre;
  double radius = 0;
  double startAngle = 0;
  double endAngle = 0;      // the arc runs from the start angle with growing angle to here
  int32_t orientation = 0;  // +1 or -1 for a circular arc, 0 for a straight one
  PointD startPoint;
  PointD endPoint;
  SketchPoint screenCentre;
  int16_t screenRadius = 0;
  SketchPoint screenStart;
  SketchPoint screenEnd;
  double startPseudoAngle = 0;
  double endPseudoAngle = 0;  // raised by 8 when below the start
  double sweep = 0;
  double arcLength = 0;
  bool defined = true;
  Rect16 bounds;
};

// The two end points of a straight arc.
PointD StraightArc_First(const ArcGeometry& arc);
PointD StraightArc_Second(const ArcGeometry& arc);

// Recomputes the screen values, pseudo-angles, bounds, sweep and arc length;
// with recomputeEndPoints the end points come from the angles first. A point
// or radius beyond 30000 in magnitude, or an end point on the centre, leaves
// the arc undefined. An undefined arc is left alone.
void Arc_UpdateScreen(ArcGeometry& arc, bool recomputeEndPoints, ArcOutlineKind kind);

// The arc about C from the point of its circle in D's direction to B (the
// circle through B). Undefined when D or B lies on C or the two ends meet.
ArcGeometry Arc_FromCentreTwoPoints(PointD c, PointD b, PointD d, ArcOutlineKind kind);

// The arc from A through B to C. Three points that follow each other
// clockwise on the screen give orientation +1. Collinear points, or a circle
// too large for sketch coordinates, give a straight arc from A to C, defined
// only when B lies strictly between them.
ArcGeometry Arc_FromThreePoints(PointD a, PointD b, PointD c, ArcOutlineKind kind);

// The interior of an arc: a copy of a circular arc; a straight arc has none.
ArcGeometry ArcInterior_FromArc(const ArcGeometry& arc, ArcOutlineKind kind);

// On the drawn arc: a straight arc within reach of its line, a circular one on
// its circle's outline in a direction the arc covers.
bool Arc_HitTestGeometry(SketchPoint q, const ArcGeometry& arc, int32_t width, int32_t tolerance);
// Inside a sector or circular segment.
bool ArcInterior_HitTestGeometry(SketchPoint q, const ArcGeometry& arc, ArcOutlineKind kind);
// On the boundary of a sector or circular segment: the arc, then the radii or
// the chord, with width 1.
bool ArcInterior_HitTestBoundaryGeometry(SketchPoint q, const ArcGeometry& arc, ArcOutlineKind kind, int32_t tolerance);
// Whether a rectangle meets the drawn arc, sector or circular segment.
bool ArcMeetsRect(const Rect16& rect, const ArcGeometry& arc, ArcOutlineKind kind);
// A straight arc meets the rectangle with its segment; circular ones as above.
bool Arc_IntersectsRectGeometry(const Rect16& rect, const ArcGeometry& arc, ArcOutlineKind kind);

// The arc's data for the intersection routines.
CircleLike Arc_AsCircleLike(const ArcGeometry& arc, bool interior);
// The line record of a straight arc (type segment).
LineRecord StraightArc_LineRecord(const ArcGeometry& arc);

}  // namespace vgp
