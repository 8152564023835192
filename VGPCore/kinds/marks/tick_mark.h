#pragma once
// Tick marks (kind 19): one to four strokes across a path, or arrowheads on
// it, that mark segments as equal or show a direction. The mark's only
// parent is the path; the parameter block says where on the path it sits and
// how it looks. The first six words of the record are that block, shared by
// construction, undo and the file.

#include <array>
#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

class GraphicsPort;

enum TickMarkStyle : int32_t {
  kTickMarkStrokes = 0,
  kTickMarkArrow = 1,
  kTickMarkHollowArrow = 2,
  kTickMarkFilledArrow = 3,
};

inline constexpr int32_t kTickMarkMaxStrokes = 4;

struct TickMarkParameters {
  double t = 0;
  int32_t strokeCount = 1;
  int32_t style = kTickMarkStrokes;
  // Arrow styles: 1 points towards increasing t, 0 the other way.
  int32_t direction = 1;
  int32_t reserved = 0;  // carried and remembered, read by nothing
};
static_assert(sizeof(TickMarkParameters) == 24, "the block is six words");

// Where the mark sits and the four corners that it covers.
struct TickMarkShape {
  PointD position;
  // The path's unit direction at t times the half stroke length (negated for
  // an arrow that points towards decreasing t).
  PointD stroke;
  SketchPoint roundedPosition;
  std::array<SketchPoint, 4> corners;
  Rect16 bounds = kEmptyRect16;
};

struct TickMarkObject {
  GObj header;
  TickMarkParameters parameters;
  TickMarkShape shape;
};

TickMarkObject* TickMarkOf(GObj* object);
const TickMarkObject* TickMarkOf(const GObj* object);

// The half stroke length for a line width: width x 1.5 + 6 pixels.
double TickMark_HalfStrokeLength(double lineWidth);
// The shape of a mark at the path point p with direction d (any length but
// zero), drawn with the line width.
TickMarkShape TickMark_ComputeShape(PointD p, PointD d, double lineWidth, const TickMarkParameters& parameters);
// How far the mark reaches along the path from its position, in units of the
// stroke vector: [offset - extent, offset + extent]. The draw slot places its
// strokes and arrowheads inside this run.
struct TickMarkExtent {
  double extent;
  double offset;
};
TickMarkExtent TickMark_Extent(int32_t style, int32_t strokeCount);
// The stroke count the shape and drawing use: 1..4.
int32_t TickMark_DrawnStrokeCount(const TickMarkParameters& parameters);

// Whether an existing mark is the one a saved block would build: the same t,
// count and style and, for an arrow style, the same direction.
bool TickMark_SameParameters(const TickMarkParameters& saved, const GObj* mark);

// Solver of construction row 120.
void TickMark_Recompute(GObj* mark, GObj* const* parents, size_t count);

// The kind's slots.
int TickMark_Init(GObj* mark, void* parameters);
int TickMark_HitTest(SketchPoint point, const GObj* mark);
int TickMark_IntersectsRect(const Rect16& rect, const GObj* mark);
void TickMark_DrawScaled(GObj* mark, GraphicsPort* port);

}  // namespace vgp
