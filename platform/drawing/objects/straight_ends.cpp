// Where a line or ray meets the view's border: the ends it is drawn between.

#include "platform/drawing/objects/straight_ends.h"

#include "VGPCore/kinds/lines/straight_kinds.h"

namespace vgp {

namespace {

// A NaN coordinate fails these comparisons and so counts as outside.
bool Inside(PointD p, const PortRect& clip) {
  return p.x >= clip.left && p.x <= clip.right && p.y >= clip.top && p.y <= clip.bottom;
}

}  // namespace

bool ExtendToClipRect(PointD from, PointD through, double slope, const PortRect& clip, PointD& out) {
  const double top = clip.top;
  const double bottom = clip.bottom;
  // Vertical lines are settled before the slope is used. Equal points give no direction, and `out`
  // is then left unwritten.
  if (from.x == through.x) {
    if (from.y == through.y) return false;
    out = {from.x, through.y < from.y ? top : bottom};
  } else if (from.y == through.y) {
    out = {through.x < from.x ? static_cast<double>(clip.left) : static_cast<double>(clip.right), from.y};
  } else {
    const double x = through.x < from.x ? clip.left : clip.right;
    const double intercept = from.y - slope * from.x;
    const double y = slope * x + intercept;
    // The side edge ahead is tried first, then the top or bottom. From (0,0) through (1,2) with
    // slope 2 in a 100 by 50 rectangle at the origin, x = 100 gives y = 200, past the bottom, so
    // the result is (25,50).
    if (y >= top && y <= bottom) {
      out = {x, y};
    } else {
      const double edge = through.y < from.y ? top : bottom;
      // Horizontal lines were handled above, so a slope that matches the points is not zero here.
      out = {(edge - intercept) / slope, edge};
    }
  }
  // `out` has been written even when this answers false, so a caller must replace it, as
  // StraightDrawEnds does.
  return Inside(out, clip);
}

StraightEnds StraightDrawEnds(const GObj& object, const PortRect& clip) {
  const LineRecord& line = StraightOf(&object)->line;
  StraightEnds ends{line.p0, line.p1};
  switch (Straight_LineTypeOf(&object)) {
    case kLineTypeLine:
    case kLineTypeAxis:
      // Each end is found by looking from the other defining point through its own; on failure it
      // falls back to that point.
      if (!ExtendToClipRect(line.p0, line.p1, line.slope, clip, ends.farEnd)) ends.farEnd = line.p1;
      if (!ExtendToClipRect(line.p1, line.p0, line.slope, clip, ends.nearEnd)) ends.nearEnd = line.p0;
      break;
    case kLineTypeRay:
      // A ray is never extended behind its origin.
      if (!ExtendToClipRect(line.p0, line.p1, line.slope, clip, ends.farEnd)) ends.farEnd = line.p1;
      break;
    // Other types keep their defining points, even outside the rectangle; clipping is left to the
    // drawing.
    default:
      break;
  }
  return ends;
}

}  // namespace vgp
