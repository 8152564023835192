#pragma once
// The line geometry of straight objects and axes: the drawn segment of a
// line, ray or segment clipped to the working area, and the defining points
// of perpendiculars, parallels and angle bisectors.

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/kinds/points/intersection_geometry.h"

namespace vgp {

// Lines and rays are drawn as far as this square reaches in every direction.
inline constexpr Rect16 kStraightClipRect{-20000, -20000, 20000, 20000};

struct StraightScreen {
  SketchPoint start;
  SketchPoint end;
  Rect16 bounds;
  Rect16 extent;  // the box of the two rounded defining points
};

// Recomputes direction and slope from the two points, then the drawn segment:
// a line or axis from where it leaves the square on one side to where it
// leaves on the other, a ray from its rounded origin, a segment between its
// rounded ends. false (and nothing changed but the direction) when the two
// points coincide: the object is then undefined.
bool StraightObject_UpdateScreenGeometry(LineRecord& line, LineType type, StraightScreen& screen);

// Boxes along the segment from start to end, each one count-th of it, whose
// union holds the whole segment: as many as leave each box's shorter side
// at least `side` (at most room); 0 when fewer than two would, the segment's
// box being about as narrow.
int32_t Straight_ScreenPieces(SketchPoint start, SketchPoint end, int32_t side, Rect16* out, int32_t room);

// The line through P perpendicular to a direction, spanning the direction's
// length with P in the middle.
void Straight_PerpendicularPoints(PointD p, double dx, double dy, PointD& first, PointD& second);
// The line through P parallel to a direction, spanning its length.
void Straight_ParallelPoints(PointD p, double dx, double dy, PointD& first, PointD& second);
// The bisector of the angle ABC as a ray from B; false when B meets A or C, or
// the angle is straight.
bool Straight_BisectorPoints(PointD a, PointD b, PointD c, PointD& first, PointD& second);

}  // namespace vgp
