#pragma once
// The shape drawing the kinds' draw operations and the tool feedback call:
// clipped segments, arrows, double lines, arcs, pies and chords given by a
// bounding rectangle and two angles in radians, rounded rectangles, ellipses,
// polygons, polylines and the translucent selection shade. Each switches the
// port to anti-aliased drawing and puts its mode back.

#include <span>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

RectF RectFFromCorners(float left, float top, float right, float bottom);
float RadiansToDegrees(double radians);
// The sweep in degrees from start to end (radians), always going forward:
// 360 is added when end lies below start.
float SweepDegrees(double startRadians, double endRadians);

void DrawClippedLine(GraphicsPort& port, PointD first, PointD second, const ShapePen& pen);

// The segment with an open figure of two 30-degree barbs at each end asked
// for: barb, tip, barb. No barbs on a segment of zero length.
ShapePath ArrowPath(PointD first, PointD second, bool headAtSecond, bool headAtFirst, double headSize);
void DrawArrowLine(PointD first, PointD second, GraphicsPort& port, bool headAtSecond, bool headAtFirst,
                   double headSize, const ShapePen& pen);
// Two copies of the clipped segment moved by offset to either side of it;
// the segment itself is not drawn.
void DrawOffsetLinePair(GraphicsPort& port, PointD first, PointD second, double offset, const ShapePen& pen);

void DrawArcInRect(GraphicsPort& port, const ShapePen& pen, float left, float top, float right, float bottom,
                   double start, double end);
void DrawPieInRect(GraphicsPort& port, const ShapePen& pen, float left, float top, float right, float bottom,
                   double start, double end);
void FillPieInRect(GraphicsPort& port, const ShapeBrush& brush, float left, float top, float right, float bottom,
                   double start, double end);
void DrawChordInRect(GraphicsPort& port, const ShapePen& pen, const RectF& rect, double start, double end);
void FillChordInRect(GraphicsPort& port, const ShapeBrush& brush, const RectF& rect, double start, double end);

// Four d x d corner arcs clockwise from the top-left, closed.
void AddRoundedRectPath(const RectF& rect, ShapePath& path, float cornerDiameter);
// Whether a rounded rectangle is drawn as a plain one: no corner, or corners
// that would meet.
bool RoundedRectIsPlain(const RectF& rect, float cornerDiameter);
void DrawRoundedRect(GraphicsPort& port, float left, float top, float right, float bottom, float cornerDiameter,
                     const ShapePen& pen, const ShapeBrush* brush);
void FillRoundedRect(GraphicsPort& port, float left, float top, float right, float bottom, float cornerDiameter,
                     const ShapeBrush& brush, const ShapePen* pen);

void DrawEllipseInRect(GraphicsPort& port, const ShapePen& pen, float left, float top, float right, float bottom);
void FillEllipseInRect(GraphicsPort& port, const ShapeBrush& brush, float left, float top, float right, float bottom);
void DrawRectF(GraphicsPort& port, const ShapePen& pen, float left, float top, float right, float bottom);
void FillRectF(GraphicsPort& port, const ShapeBrush& brush, float left, float top, float right, float bottom);

void DrawPolygonF(GraphicsPort& port, const ShapePen& pen, std::span<const PointD> points);
void DrawPolygon16(GraphicsPort& port, const ShapePen& pen, std::span<const SketchPoint> points);
void FillPolygonF(GraphicsPort& port, const ShapeBrush& brush, std::span<const PointD> points);
void FillPolygon16(GraphicsPort& port, const ShapeBrush& brush, std::span<const SketchPoint> points);
void FillQuadF(GraphicsPort& port, const ShapeBrush& brush, const PointD (&corners)[4]);
void DrawPolylineF(GraphicsPort& port, const ShapePen& pen, std::span<const PointD> points);

}  // namespace vgp
