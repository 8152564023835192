// Shape drawing on a port: geometry prepared here, drawn by the port.

#include "platform/drawing/shape_primitives.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/drawing/segment_clip.h"

namespace vgp {

namespace {

// One buffer for every polygon and polyline, refilled before each call.
std::vector<PointF>& PointBuffer() {
  // Static, so its capacity carries over from call to call; it also means that two threads must
  // not load points at the same time.
  static std::vector<PointF> buffer;
  return buffer;
}

// The span views the shared buffer and holds only until the next call of either overload, so two
// loaded point lists cannot be in use together.
std::span<const PointF> LoadPoints(std::span<const PointD> points) {
  auto& buffer = PointBuffer();
  buffer.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    buffer[i] = {static_cast<float>(points[i].x), static_cast<float>(points[i].y)};
  }
  return buffer;
}

std::span<const PointF> LoadPoints(std::span<const SketchPoint> points) {
  auto& buffer = PointBuffer();
  buffer.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    buffer[i] = {static_cast<float>(points[i].x), static_cast<float>(points[i].y)};
  }
  return buffer;
}

PointF ToF(PointD p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

// The straight side is no element of its own: only the closed flag asks for it. The outline passes
// true, the fill false.
ShapePath ChordPath(const RectF& rect, double start, double end, bool closed) {
  ShapeFigure figure;
  ShapePathElement arc;
  arc.kind = ShapePathElement::kArc;
  arc.arc = {rect, RadiansToDegrees(start), SweepDegrees(start, end)};
  figure.elements.push_back(arc);
  figure.closed = closed;
  return {figure};
}

ShapePath RoundedPath(const RectF& rect, float cornerDiameter) {
  ShapePath path;
  AddRoundedRectPath(rect, path, cornerDiameter);
  return path;
}

}  // namespace

RectF RectFFromCorners(float left, float top, float right, float bottom) { return {left, top, right, bottom}; }

float RadiansToDegrees(double radians) { return static_cast<float>(radians * 180.0 / std::numbers::pi); }

// From 270 to 90 degrees the difference is -180 and the sweep becomes 180. Equal angles give 0,
// not a full turn; 0 to 2 pi gives 360. One turn at most is added, so a start more than a full
// turn above the end still sweeps backwards.
float SweepDegrees(double startRadians, double endRadians) {
  const float sweep = RadiansToDegrees(endRadians - startRadians);
  return endRadians >= startRadians ? sweep : sweep + 360.0f;
}

void DrawClippedLine(GraphicsPort& port, PointD first, PointD second, const ShapePen& pen) {
  PointF a;
  PointF b;
  // Clipping works on the doubles and narrows them afterwards. A segment outside the clip leaves
  // here, before the port's mode is touched.
  if (!ClipSegmentToPort(first, second, port, a, b)) return;
  // The scope must be a named variable: it then lasts until the function returns, while an unnamed
  // temporary would end before the draw call below.
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  port.ShapeDrawLine(pen, a, b);
}

// The shaft comes first, then one separate figure for each head, so the barbs are not joined to
// the shaft's ends. headSize is the length of a barb, not the head's extent along the shaft.
ShapePath ArrowPath(PointD first, PointD second, bool headAtSecond, bool headAtFirst, double headSize) {
  ShapePath path;
  ShapeFigure segment;
  segment.elements.push_back({ShapePathElement::kLines, {ToF(first), ToF(second)}, {}});
  path.push_back(segment);
  const double length = std::hypot(second.x - first.x, second.y - first.y);
  // Without this return the heads would divide by zero when they work out their direction.
  if (length == 0) return path;
  const double cosine = std::cos(std::numbers::pi / 6);
  const double sine = std::sin(std::numbers::pi / 6);
  // u points from the tip back along the shaft and n stands square to it. For a shaft from (0, 0)
  // to (100, 0) with headSize 10, the head at the second end has u = (-1, 0) and n = (0, -1),
  // which puts the barbs at about (91.3, -5) and (91.3, 5). The captured length serves both heads,
  // since it is the same in either direction.
  auto head = [&](PointD tip, PointD tail) {
    const PointD u{(tail.x - tip.x) / length, (tail.y - tip.y) / length};
    const PointD n{-u.y, u.x};
    const PointD barb1{tip.x + headSize * (cosine * u.x + sine * n.x), tip.y + headSize * (cosine * u.y + sine * n.y)};
    const PointD barb2{tip.x + headSize * (cosine * u.x - sine * n.x), tip.y + headSize * (cosine * u.y - sine * n.y)};
    ShapeFigure figure;
    figure.elements.push_back({ShapePathElement::kLines, {ToF(barb1), ToF(tip), ToF(barb2)}, {}});
    path.push_back(figure);
  };
  if (headAtSecond) head(second, first);
  if (headAtFirst) head(first, second);
  return path;
}

void DrawArrowLine(PointD first, PointD second, GraphicsPort& port, bool headAtSecond, bool headAtFirst,
                   double headSize, const ShapePen& pen) {
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  // The ends are not clipped first: that would move a head from its true tip to the edge of the
  // clip.
  port.ShapeDrawPath(pen, ArrowPath(first, second, headAtSecond, headAtFirst, headSize));
}

void DrawOffsetLinePair(GraphicsPort& port, PointD first, PointD second, double offset, const ShapePen& pen) {
  PointF a;
  PointF b;
  if (!ClipSegmentToPort(first, second, port, a, b)) return;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  // Measured between the clipped ends, so a segment that only touches a corner of the clip can
  // come out as a point too.
  const double length = std::hypot(dx, dy);
  // A point has no side to move to.
  if (length == 0) return;
  // The unit normal times the offset. From (0, 0) to (30, 40) with offset 5 the length is 50 and
  // the shift (-4, 3), so the two lines run 10 apart. A negative offset merely swaps them.
  const auto nx = static_cast<float>(-dy / length * offset);
  const auto ny = static_cast<float>(dx / length * offset);
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  port.ShapeDrawLine(pen, {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny});
  port.ShapeDrawLine(pen, {a.x - nx, a.y - ny}, {b.x - nx, b.y - ny});
}

void DrawArcInRect(GraphicsPort& port, const ShapePen& pen, float left, float top, float right, float bottom,
                   double start, double end) {
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  port.ShapeDrawArc(pen, {left, top, right, bottom}, RadiansToDegrees(start), SweepDegrees(start, end));
}

void DrawPieInRect(GraphicsPort& port, const ShapePen& pen, float left, float top, float right, float bottom,
                   double start, double end) {
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  port.ShapeDrawPie(pen, {left, top, right, bottom}, RadiansToDegrees(start), SweepDegrees(start, end));
}

void FillPieInRect(GraphicsPort& port, const ShapeBrush& brush, float left, float top, float right, float bottom,
                   double start, double end) {
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  port.ShapeFillPie(brush, {left, top, right, bottom}, RadiansToDegrees(start), SweepDegrees(start, end));
}

void DrawChordInRect(GraphicsPort& port, const ShapePen& pen, const RectF& rect, double start, double end) {
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  port.ShapeDrawPath(pen, ChordPath(rect, start, end, true));
}

void FillChordInRect(GraphicsPort& port, const ShapeBrush& brush, const RectF& rect, double start, double end) {
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  port.ShapeFillPath(brush, ChordPath(rect, start, end, false));
}

// Appends one figure and keeps those already in the path. d is the diameter of the corner circles,
// so the rounding has a radius of d / 2.
void AddRoundedRectPath(const RectF& rect, ShapePath& path, float d) {
  const float x = rect.left;
  const float y = rect.top;
  const float width = rect.right - rect.left;
  const float height = rect.bottom - rect.top;
  // cx and cy are the top-left of the corner's d x d box, not the arc's centre. For a rectangle of
  // 100 x 60 at the origin and d = 20 the boxes start at (0, 0), (80, 0), (80, 40) and (0, 40).
  auto corner = [&](float cx, float cy, float start) {
    ShapePathElement arc;
    arc.kind = ShapePathElement::kArc;
    arc.arc = {{cx, cy, cx + d, cy + d}, start, 90.0f};
    return arc;
  };
  ShapeFigure figure;
  // The order matters: the straight sides are not listed and arise from joining each arc's end to
  // the next one's start, the closed flag adding the left side.
  figure.elements = {corner(x, y, 180.0f), corner(x + width - d, y, 270.0f),
                     corner(x + width - d, y + height - d, 0.0f), corner(x, y + height - d, 90.0f)};
  figure.closed = true;
  path.push_back(figure);
}

bool RoundedRectIsPlain(const RectF& rect, float cornerDiameter) {
  // A rectangle 100 wide turns plain from a diameter of 50 on. One of zero width or height is
  // plain for any diameter not below zero, so no arcs are built for it.
  return cornerDiameter == 0 || 2 * cornerDiameter >= rect.right - rect.left ||
         2 * cornerDiameter >= rect.bottom - rect.top;
}

void DrawRoundedRect(GraphicsPort& port, float left, float top, float right, float bottom, float cornerDiameter,
                     const ShapePen& pen, const ShapeBrush* brush) {
  const RectF rect{left, top, right, bottom};
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  if (RoundedRectIsPlain(rect, cornerDiameter)) {
    // The fill goes first, or it would cover the inner half of the outline. A null brush leaves
    // the outline alone.
    if (brush) port.ShapeFillRect(*brush, rect);
    port.ShapeDrawRect(pen, rect);
    return;
  }
  const ShapePath path = RoundedPath(rect, cornerDiameter);
  if (brush) port.ShapeFillPath(*brush, path);
  port.ShapeDrawPath(pen, path);
}

// The counterpart of DrawRoundedRect with the roles exchanged: here the brush is required and a
// null pen leaves out the outline.
void FillRoundedRect(GraphicsPort& port, float left, float top, float right, float bottom, float cornerDiameter,
                     const ShapeBrush& brush, const ShapePen* pen) {
  const RectF rect{left, top, right, bottom};
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  if (RoundedRectIsPlain(rect, cornerDiameter)) {
    port.ShapeFillRect(brush, rect);
    if (pen) port.ShapeDrawRect(*pen, rect);
    return;
  }
  const ShapePath path = RoundedPath(rect, cornerDiameter);
  port.ShapeFillPath(brush, path);
  if (pen) port.ShapeDrawPath(*pen, path);
}

void DrawEllipseInRect(GraphicsPort& port, const ShapePen& pen, float left, float top, float right, float bottom) {
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  port.ShapeDrawEllipse(pen, {left, top, right, bottom});
}

void FillEllipseInRect(GraphicsPort& port, const ShapeBrush& brush, float left, float top, float right, float bottom) {
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  port.ShapeFillEllipse(brush, {left, top, right, bottom});
}

void DrawRectF(GraphicsPort& port, const ShapePen& pen, float left, float top, float right, float bottom) {
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  port.ShapeDrawRect(pen, {left, top, right, bottom});
}

void FillRectF(GraphicsPort& port, const ShapeBrush& brush, float left, float top, float right, float bottom) {
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  port.ShapeFillRect(brush, {left, top, right, bottom});
}

void DrawPolygonF(GraphicsPort& port, const ShapePen& pen, std::span<const PointD> points) {
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  // The points lie in the shared buffer, which the next polygon or polyline refills; whoever keeps
  // the shape for later needs its own copy of them.
  port.ShapeDrawPolygon(pen, LoadPoints(points));
}

void DrawPolygon16(GraphicsPort& port, const ShapePen& pen, std::span<const SketchPoint> points) {
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  port.ShapeDrawPolygon(pen, LoadPoints(points));
}

void FillPolygonF(GraphicsPort& port, const ShapeBrush& brush, std::span<const PointD> points) {
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  port.ShapeFillPolygon(brush, LoadPoints(points));
}

void FillPolygon16(GraphicsPort& port, const ShapeBrush& brush, std::span<const SketchPoint> points) {
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  port.ShapeFillPolygon(brush, LoadPoints(points));
}

void FillQuadF(GraphicsPort& port, const ShapeBrush& brush, const PointD (&corners)[4]) {
  // The array turns into a span of four points, taken in order around the outline. The mode is
  // switched in the called function, so no scope is needed here.
  FillPolygonF(port, brush, corners);
}

void DrawPolylineF(GraphicsPort& port, const ShapePen& pen, std::span<const PointD> points) {
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  port.ShapeDrawPolyline(pen, LoadPoints(points));
}

}  // namespace vgp
