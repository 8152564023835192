// Drawing the arcs and right-angle corners of angle marks with their wedges
// and arrowheads.

#include "platform/drawing/angle_mark_shapes.h"

#include <cmath>
#include <numbers>

#include "platform/drawing/fade_level.h"
#include "platform/drawing/shape_pen.h"
#include "platform/drawing/shape_primitives.h"

namespace vgp {

namespace {

// Draws an angle mark either as an arc or as a right-angle corner, in the order wedge, stroke,
// arrowhead, so that the head lies on top. Both drawing routines first get their colours and pen
// width from ColorsOf, which applies the fade and selection flags, and both end in DrawHead. A
// line colour with zero alpha ends the drawing after the wedge, so no head appears without its
// stroke. AngleArrowSpan relates the head's size to the arc and serves the room test, the stroke's
// shortening and the head's direction alike.
constexpr double kTwoPi = 2 * std::numbers::pi;
// The head is a wedge of this radius (times the print scale) whose angle
// grows with the pen.
constexpr double kHeadRadius = 10;
constexpr double kHeadBaseDegrees = 30;
// In degrees for each unit of pen width: a pen of 1 at scale 1 gives a head of 36 degrees, 18 to
// each side.
constexpr double kHeadDegreesPerWidth = 6;
// A right-angle corner with a head keeps this much of its last side.
constexpr double kCornerSideKept = 0.75;
// Without a colour the wedge is only a trace of the contrast colour.
constexpr double kUncolouredWedge = 0.1;

struct AngleColors {
  uint32_t line;
  uint32_t head;
  uint32_t interior;
  float width;
};

// The flags are tested in order, so fading wins over ghost and ghost over dimmed when several are
// set. With none set the factor is 1.
double FadeFactor(uint32_t flags) {
  int32_t level = 0;
  if (flags & kAngleShapeFading) {
    level = GetFadeLevel();
  } else if (flags & kAngleShapeGhost) {
    level = 10;
  } else if (flags & kAngleShapeDimmed) {
    level = 5;
  }
  return static_cast<double>(kMaxFadeLevel - level) / kMaxFadeLevel;
}

AngleColors ColorsOf(const GraphicsPort& port, const AngleShapeStyle& style, bool highlightWithoutColor) {
  const double f = FadeFactor(style.flags);
  const double interior = style.opacity * f;
  // A pen thinner than 1 also lowers the alpha: width 0.5 at a fade factor of 0.8 gives 0.4. Width
  // 0 gives alpha 0, which stops the stroke and the head.
  const double lineFactor = style.penWidth < 1 ? f * style.penWidth : f;
  AngleColors colors{};
  colors.width = static_cast<float>(style.penWidth);
  if (style.color || !highlightWithoutColor) {
    const ColorRef c = style.color.value_or(0);
    colors.line = ArgbFromColorRef(c, static_cast<float>(lineFactor));
    colors.head = ArgbFromColorRef(c, 1.0f);
    colors.interior = ArgbFromColorRef(c, static_cast<float>(interior));
  } else {
    const ColorRef highlight = port.ColorScheme().second;
    colors.line = ArgbFromColorRef(highlight, static_cast<float>(lineFactor));
    colors.head = ArgbFromColorRef(highlight, 1.0f);
    colors.interior = ArgbFromColorRef(port.ColorScheme().contrast, static_cast<float>(interior * kUncolouredWedge));
  }
  // Selection widens the stroke by 1 and recolours it, but leaves the head's colour and size
  // alone, since the head is computed from style.penWidth.
  if (style.penWidth > 0 && (style.flags & kAngleShapeSelected)) {
    colors.width += 1;
    colors.line = ArgbFromColorRef(port.ColorScheme().accent, static_cast<float>(lineFactor));
  }
  return colors;
}

bool HasAlpha(uint32_t argb) { return (argb >> 24) != 0; }

double HeadHalfDegrees(double penWidth, double scale) {
  // The pen width is divided by the scale first, so a print at scale 4 with a pen of 4 has the
  // same head angle as a screen pen of 1.
  return (penWidth / scale * kHeadDegreesPerWidth + kHeadBaseDegrees) / 2;
}

// A filled wedge round the tip p0 opening back along direction d (radians).
void DrawHead(GraphicsPort& port, uint32_t argb, PointD p0, double d, double penWidth, double scale) {
  const double r = kHeadRadius * scale;
  const double h = HeadHalfDegrees(penWidth, scale) * std::numbers::pi / 180;
  FillPieInRect(port, ShapeBrush{argb}, static_cast<float>(p0.x - r), static_cast<float>(p0.y - r),
                static_cast<float>(p0.x + r), static_cast<float>(p0.y + r), d - h, d + h);
}

PointD OnCircle(PointD centre, double radius, double angle) {
  return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

}  // namespace

// Head length over radius, in radians: radius 40 at scale 1 gives 0.25. A radius of zero or less
// gives a full turn, which also avoids the division.
double AngleArrowSpan(double radius, double scale) { return radius > 0 ? scale * kHeadRadius / radius : kTwoPi; }

bool AngleArrowFits(double radius, double scale, double start, double end) {
  double sweep = end - start;
  // An end below the start means the arc passes through angle zero: from 6.0 to 0.5 the sweep is
  // -5.5 + 6.28, about 0.78.
  if (sweep < 0) sweep += kTwoPi;
  return !(AngleArrowSpan(radius, scale) > sweep);
}

void DrawAngleArc(GraphicsPort& port, PointD centre, double radius, double start, double end,
                  const AngleShapeStyle& style) {
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  const AngleColors colors = ColorsOf(port, style, true);
  const auto left = static_cast<float>(centre.x - radius), top = static_cast<float>(centre.y - radius);
  const auto right = static_cast<float>(centre.x + radius), bottom = static_cast<float>(centre.y + radius);
  if (HasAlpha(colors.interior)) FillPieInRect(port, ShapeBrush{colors.interior}, left, top, right, bottom, start, end);
  if (!HasAlpha(colors.line)) return;
  int32_t arrow = style.arrow;
  if (arrow != 0 && !AngleArrowFits(radius, style.scale, start, end)) arrow = 0;
  const double k = AngleArrowSpan(radius, style.scale);
  if (style.penWidth > 0) {
    // The stroke stops half a head short of the tip, so its blunt end lies under the wedge and
    // does not show beyond the point. At radius 40 and scale 1 that is 0.125 radians.
    const double from = arrow < 0 ? start + k / 2 : start;
    const double to = arrow > 0 ? end - k / 2 : end;
    const ShapePen pen = CreateDrawPen(colors.line, colors.width, -1);
    if (style.color) {
      DrawArcInRect(port, pen, left, top, right, bottom, from, to);
    } else {
      DrawPieInRect(port, pen, left, top, right, bottom, from, to);
    }
  }
  if (arrow == 0) return;
  const double w = arrow > 0 ? end : start;
  const PointD p0 = OnCircle(centre, radius, w);
  // A point one head length back along the arc; aiming the head at it, rather than along the
  // tangent, lets the head follow the curve.
  const PointD p1 = OnCircle(centre, radius, arrow > 0 ? w - k : w + k);
  DrawHead(port, colors.head, p0, std::atan2(p1.y - p0.y, p1.x - p0.x), style.penWidth, style.scale);
}

void DrawRightAngleMark(GraphicsPort& port, const std::array<PointD, 4>& q, const AngleShapeStyle& style) {
  PortModeScope shapes(port, DrawingMode::kGdiPlus);
  const AngleColors colors = ColorsOf(port, style, false);
  if (HasAlpha(colors.interior)) FillPolygonF(port, ShapeBrush{colors.interior}, q);
  if (!(style.penWidth > 0) || !HasAlpha(colors.line)) return;
  // The array counts from 0, so q[2] is the corner opposite the vertex q[0], where the two stroked
  // sides meet.
  const PointD corner = q[2];
  std::array<PointD, 3> sides{q[1], q[2], q[3]};
  auto kept = [&](PointD end) {
    return PointD{corner.x + kCornerSideKept * (end.x - corner.x), corner.y + kCornerSideKept * (end.y - corner.y)};
  };
  // Only the side with the head is shortened, measured from the corner: a side of 20 is stroked
  // for 15, and the head covers the rest. Unlike the arc, there is no test for room.
  if (style.arrow < 0) sides[0] = kept(q[1]);
  if (style.arrow > 0) sides[2] = kept(q[3]);
  DrawPolylineF(port, CreateDrawPen(colors.line, colors.width, -1), sides);
  if (style.arrow == 0) return;
  const PointD tip = style.arrow < 0 ? q[1] : q[3];
  DrawHead(port, colors.head, tip, std::atan2(corner.y - tip.y, corner.x - tip.x), style.penWidth, style.scale);
}

}  // namespace vgp
