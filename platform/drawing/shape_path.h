#pragma once
// A shape path as the port draws or fills it: figures of straight pieces and
// elliptic arcs joined in order. Arrows, chords and rounded rectangles are
// built as paths so that one call draws them with one pen.

#include <vector>

#include "platform/drawing/port_geometry.h"

namespace vgp {

// An arc of the ellipse inscribed in bounds; degrees clockwise from the x
// axis as y grows downwards.
struct ShapePathArc {
  RectF bounds;
  float startDegrees = 0;
  float sweepDegrees = 0;
  friend bool operator==(const ShapePathArc&, const ShapePathArc&) = default;
};

struct ShapePathElement {
  enum Kind : int { kLines, kArc };
  Kind kind = kLines;
  std::vector<PointF> points;  // kLines: a polyline
  ShapePathArc arc;            // kArc
};

struct ShapeFigure {
  std::vector<ShapePathElement> elements;
  bool closed = false;
};

using ShapePath = std::vector<ShapeFigure>;

}  // namespace vgp
