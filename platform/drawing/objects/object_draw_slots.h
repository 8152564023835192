#pragma once
// The draw slots of the thin, stroked kinds, as the kind table calls them.

#include <array>
#include <vector>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "VGPCore/kinds/marks/tick_mark.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

void PointObject_Draw(GObj* object, GraphicsPort* port);
void PointObject_DrawSelected(GObj* object, GraphicsPort* port);
// Printing and export: the point at the output's offset and scale.
void PointObject_DrawScaled(GObj* object, GraphicsPort* port);

void StraightObject_Draw(GObj* object, GraphicsPort* port);
void StraightObject_DrawSelected(GObj* object, GraphicsPort* port);

void CircleObject_Draw(GObj* object, GraphicsPort* port);
void CircleObject_DrawSelected(GObj* object, GraphicsPort* port);

void ArcObject_Draw(GObj* object, GraphicsPort* port);
void ArcObject_DrawSelected(GObj* object, GraphicsPort* port);

// Interiors fill translucent in their colour, the highlighted ones outlined
// in the selection colour, a polygon with its border flag also in its own;
// selected, they are covered with a cross hatch anchored to the object.
void PolygonInterior_Draw(GObj* object, GraphicsPort* port);
void PolygonInterior_DrawSelected(GObj* object, GraphicsPort* port);
void CircleInterior_Draw(GObj* object, GraphicsPort* port);
void CircleInterior_DrawSelected(GObj* object, GraphicsPort* port);
void ArcInterior_Draw(GObj* object, GraphicsPort* port);
void ArcInterior_DrawSelected(GObj* object, GraphicsPort* port);
// A sector as a pie, a circular segment as the part its chord cuts off.
void FillArcInterior(const GObj* object, const ShapeBrush& brush, GraphicsPort& port);
void StrokeArcInterior(const GObj* object, const ShapePen& pen, GraphicsPort& port);
// A locus of a point as polylines of its joined samples, broken where a
// sample is undefined (or as separate dots when discrete); a locus of
// segments, circles or polygons as each of its copies.
void PointArrayObject_Draw(GObj* object, GraphicsPort* port);
void PointArrayObject_DrawSelected(GObj* object, GraphicsPort* port);
// Printing and export: a copy of the samples mapped through the output
// transform of the pass, drawn as above; the locus itself is left as it was.
void PointArrayObject_DrawScaled(GObj* object, GraphicsPort* port);
// Every image an iteration shows of one object, each drawn as the object's
// own kind draws its copies: points as discs (in the colour each had at its
// step when it is coloured by a value), segments, circles, polygons and arcs.
void IteratedImageObject_Draw(GObj* object, GraphicsPort* port);
void IteratedImageObject_DrawSelected(GObj* object, GraphicsPort* port);
void IteratedImageObject_DrawScaled(GObj* object, GraphicsPort* port);

// Arcs from the start angle, or squares for a right angle; the innermost
// filled with the mark's opacity and, with the arrow flag, a head on the
// outermost. Selected: in the highlight colour, the wedges outlined.
void AngleMarkObject_Draw(GObj* object, GraphicsPort* port);
void AngleMarkObject_DrawSelected(GObj* object, GraphicsPort* port);

// The grid steps of a coordinate system that a view rectangle shows, each
// edge rounded to the nearest step and held within the range limit.
GridRange ComputeGridRange(const GridGeometry& grid, const PortRect& view);
// A coordinate system's grid over the visible part of the view, in its
// colour: lines or points, rectangular or polar.
void GridObject_Draw(GObj* object, GraphicsPort* port);
// Overdrawn in 3-pixel lines of the highlight colour.
void GridObject_DrawSelected(GObj* object, GraphicsPort* port);
// An axis's line across the view and its ticks, each a fine step apart times
// the steps per tick, 5 pixels either side of the line, and its numbers.
// Drawn into one of the port's layers (a trace), it is a plain straight line.
std::vector<std::array<PointD, 2>> Axis_TickSegments(const GObj* object, const Rect16& visible);
void AxisObject_Draw(GObj* object, GraphicsPort* port);

// Each stroke of a tick mark as three points: an arrowhead's back corner, tip
// and other back corner, or a straight stroke's first end twice and its
// other end.
std::vector<std::array<PointD, 3>> TickMark_DrawnStrokes(const TickMarkObject& tick);
void TickMarkObject_Draw(GObj* object, GraphicsPort* port);
// The four corners the mark covers, washed and outlined in the highlight
// colour, with the mark drawn again over them.
void TickMarkObject_DrawSelected(GObj* object, GraphicsPort* port);

}  // namespace vgp
