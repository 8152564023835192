#pragma once
// Angle marks (kind 18): one to four concentric arcs at the vertex of an
// angle given by three points, or nested squares for a right angle. The
// parents are the point on the first arm, the vertex and the point on the
// second arm; the rows differ only in which of the two angles is marked.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/marks/angle_mark_sweep.h"

namespace vgp {

class GraphicsPort;

inline constexpr int32_t kAngleMarkMaxStrokes = 4;
// Flag bit 0: an arrowhead on the outermost arc.
inline constexpr int32_t kAngleMarkArrowFlag = 1;
inline constexpr double kAngleMarkDefaultOpacity = 0.25;

// The two words a construction passes to a new mark.
struct AngleMarkParameters {
  int32_t strokeCount = 1;
  int32_t flags = 0;
};

struct AngleMarkObject {
  GObj header;
  // First after the header: the minimum-opacity rule reads it there.
  int32_t strokeCount;
  int32_t flags;
  AngleMarkSweep sweep;
  double firstRadius;
  double radiusStep;
};

AngleMarkObject* AngleMarkOf(GObj* object);
const AngleMarkObject* AngleMarkOf(const GObj* object);

// The radius of the outermost arc: the first radius alone below two strokes.
double AngleMark_OuterRadius(const AngleMarkObject& mark);
// The first radius and the step between arcs for a point-size code and a
// width code, at the screen's scale.
double AngleMark_FirstRadius(int32_t pointSizeCode);
double AngleMark_RadiusStep(int32_t pointSizeCode, int32_t widthCode);

// Solver of rows 116 to 119.
void AngleMark_Recompute(GObj* mark, GObj* const* parents, size_t count);

// The vertex (second parent) of a mark of rows 116 to 119; null for any
// other object.
GObj* AngleMark_MarkedObject(const GObj* object);
// The segment labels slide along: from 1.25 first radii behind the vertex to
// 1.75 outer radii beyond it, on the bisector of the marked angle.
bool AngleMark_BisectorSegment(const GObj* mark, PointD& from, PointD& to);
// The signed sweep of a defined mark.
bool AngleMark_Sweep(const GObj* mark, double& sweep);

// The marker tool's click on a mark: one arc more, back to one after four.
// Without Shift (modifiers 0x123) the new count is what new marks get. The
// mark and its dependents are recomputed and the document is modified.
void AngleMark_CycleStrokes(GObj* mark, uint32_t modifiers);

// The kind's slots.
int AngleMark_Init(GObj* mark, void* parameters);
int AngleMark_HitTest(SketchPoint point, const GObj* mark);
int AngleMark_IntersectsRect(const Rect16& rect, const GObj* mark);
// Type 0: half the first radius along the bisector; any other type: the
// outer radius.
int AngleMark_AnchorPoint(const GObj* mark, int32_t type, SketchPoint& out);
uint32_t AngleMark_StyleTraits(const GObj* mark);
double AngleMark_DefaultOpacity(const GObj* mark);
void AngleMark_DrawScaled(GObj* mark, GraphicsPort* port);

}  // namespace vgp
