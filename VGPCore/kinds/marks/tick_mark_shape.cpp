// Where a tick mark sits on its path and the four corners that it covers.

#include <algorithm>
#include <cmath>

#include "VGPCore/kinds/marks/tick_mark.h"

namespace vgp {

namespace {

constexpr double kStrokeLengthPerWidth = 1.5;
constexpr double kStrokeLengthBase = 6;
constexpr double kBaseExtent = 1.2;
// The shape's half width across the path, in units of the stroke vector.
constexpr double kAcross = 1.4;

struct ExtentRule {
  double perStroke;
  double offset;
};
// By style: strokes, arrow, hollow arrow, filled arrow. Arrowheads sit a
// quarter stroke behind the position so the group centres on its tips.
constexpr std::array<ExtentRule, 4> kExtentRules{{{0.25, 0}, {0.375, -0.25}, {0.5, -0.25}, {0.5, -0.25}}};

SketchPoint Rounded(PointD p) { return {RoundToSketch(p.x), RoundToSketch(p.y)}; }

void TakeIn(Rect16& box, SketchPoint p) {
  box.left = std::min(box.left, p.x);
  box.top = std::min(box.top, p.y);
  box.right = std::max(box.right, p.x);
  box.bottom = std::max(box.bottom, p.y);
}

}  // namespace

double TickMark_HalfStrokeLength(double lineWidth) { return lineWidth * kStrokeLengthPerWidth + kStrokeLengthBase; }

int32_t TickMark_DrawnStrokeCount(const TickMarkParameters& parameters) {
  return std::clamp(parameters.strokeCount, 1, kTickMarkMaxStrokes);
}

TickMarkExtent TickMark_Extent(int32_t style, int32_t strokeCount) {
  // A style read from a damaged record is drawn as plain strokes.
  const ExtentRule& rule = kExtentRules[style >= 0 && style < 4 ? style : 0];
  const int32_t n = std::clamp(strokeCount, 1, kTickMarkMaxStrokes);
  return {(n - 1) * rule.perStroke + kBaseExtent, rule.offset};
}

TickMarkShape TickMark_ComputeShape(PointD p, PointD d, double lineWidth, const TickMarkParameters& parameters) {
  double length = TickMark_HalfStrokeLength(lineWidth);
  if (parameters.style != kTickMarkStrokes && parameters.direction == 0) length = -length;
  const double g = std::atan2(d.y, d.x);
  TickMarkShape shape;
  shape.position = p;
  shape.roundedPosition = Rounded(p);
  shape.stroke = {std::cos(g) * length, std::sin(g) * length};
  const PointD u = shape.stroke;
  const TickMarkExtent run = TickMark_Extent(parameters.style, parameters.strokeCount);
  const PointD q0{p.x + (run.offset - run.extent) * u.x, p.y + (run.offset - run.extent) * u.y};
  const PointD q1{p.x + (run.offset + run.extent) * u.x, p.y + (run.offset + run.extent) * u.y};
  const PointD n{-u.y * kAcross, u.x * kAcross};
  shape.corners = {Rounded({q0.x + n.x, q0.y + n.y}), Rounded({q1.x + n.x, q1.y + n.y}),
                   Rounded({q1.x - n.x, q1.y - n.y}), Rounded({q0.x - n.x, q0.y - n.y})};
  Rect16 box = kEmptyRect16;
  TakeIn(box, shape.corners[0]);
  TakeIn(box, shape.corners[1]);
  Rect16_InsetSaturating(box, -1, -1);
  TakeIn(box, shape.corners[2]);
  Rect16_InsetSaturating(box, -1, -1);
  TakeIn(box, shape.corners[3]);
  Rect16_InsetSaturating(box, -1, -1);
  shape.bounds = box;
  return shape;
}

}  // namespace vgp
