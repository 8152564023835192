// The angle-mark kind: its solver, its table routines and its registration.

#include <algorithm>
#include <array>
#include <cmath>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/circles/arc_geometry.h"
#include "VGPCore/kinds/kind_registration.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "VGPCore/kinds/marks/angle_mark_class_data.h"
#include "VGPCore/kinds/marks/mark_defaults.h"
#include "VGPCore/kinds/points/intersection_geometry.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "VGPCore/kinds/shapes/hit_tests.h"
#include "VGPCore/kinds/shapes/line_widths.h"
#include "VGPCore/kinds/shapes/scaled_output.h"

namespace vgp {

namespace {

// By point-size code: the innermost arc's radius and the gap between arcs
// before the pen's width is added.
constexpr std::array<double, 4> kFirstRadius{16, 20, 24, 30};
constexpr std::array<double, 4> kSpacing{2, 2.5, 3, 4};
constexpr double kTwoPi = 6.283185307179586;
// Where the label's bisector segment starts behind the vertex and ends
// beyond the outermost arc, in first and outer radii.
constexpr double kBisectorBehind = 1.25;
constexpr double kBisectorBeyond = 1.75;

// Thickness is a trait only of a mark that has strokes; AngleMark_StyleTraits picks between the
// two sets.
constexpr uint32_t kTraitsWithoutStrokes = style_trait::kColor | style_trait::kPointShape | style_trait::kOpacity;
constexpr uint32_t kTraitsWithStrokes = kTraitsWithoutStrokes | style_trait::kThickness;
constexpr int32_t kAngleMarkColorClass = 13;

// Relies on the four row numbers being consecutive, 116 to 119.
bool IsAngleMarkRow(int32_t row) { return row >= kAngleMarkSmallerRow && row <= kAngleMarkPositiveRow; }

// The collinear case of the larger row yields exactly 2 pi, so kTwoPi must be the same double as
// the one used in the sweep computation.
bool IsFullTurn(const AngleMarkSweep& sweep) { return std::fabs(sweep.sweep) >= kTwoPi; }

const GObj* Parent(const GObj* mark, size_t index) {
  return static_cast<const GObj*>(PointerList_At(mark->parents, index));
}

SketchPoint RoundedPoint(PointD p) { return {RoundToSketch(p.x), RoundToSketch(p.y)}; }

int32_t AngleMarkColorClass(const GObj*) { return kAngleMarkColorClass; }

bool ReadSweep(const GObj* mark, double& sweep) { return AngleMark_Sweep(mark, sweep); }

}  // namespace

AngleMarkObject* AngleMarkOf(GObj* object) {
  return object && object->kind == kAngleMarkKind ? reinterpret_cast<AngleMarkObject*>(object) : nullptr;
}
const AngleMarkObject* AngleMarkOf(const GObj* object) {
  return object && object->kind == kAngleMarkKind ? reinterpret_cast<const AngleMarkObject*>(object) : nullptr;
}

// Codes outside the table take the nearest entry: -1 gives 16 and 7 gives 30.
double AngleMark_FirstRadius(int32_t pointSizeCode) { return kFirstRadius[std::clamp(pointSizeCode, 0, 3)]; }

// The pen's width is added so that wider strokes keep the same gap; size code 1 with a width of 1
// gives 2.5 + 1 = 3.5.
double AngleMark_RadiusStep(int32_t pointSizeCode, int32_t widthCode) {
  return kSpacing[std::clamp(pointSizeCode, 0, 3)] + LineWidthForCode(widthCode);
}

// Counts above four are treated as four. With a first radius of 20, a step of 3.5 and three
// strokes the result is 20 + 2 * 3.5 = 27.
double AngleMark_OuterRadius(const AngleMarkObject& mark) {
  const int32_t count = std::min(mark.strokeCount, kAngleMarkMaxStrokes);
  return count < 2 ? mark.firstRadius : mark.firstRadius + (count - 1) * mark.radiusStep;
}

void AngleMark_Recompute(GObj* mark, GObj* const* parents, size_t count) {
  AngleMarkObject* angle = AngleMarkOf(mark);
  if (!angle) return;
  // The radii come from the style alone, so they are refreshed even when the parents turn out to
  // be undefined.
  angle->firstRadius = AngleMark_FirstRadius(mark->style[2]);
  angle->radiusStep = AngleMark_RadiusStep(mark->style[2], mark->style[0]);
  bool parentsDefined = count >= 3;
  // The loop stops at the first parent that fails, and a list shorter than three is not read at
  // all.
  for (size_t i = 0; parentsDefined && i < 3; ++i) parentsDefined = AsPoint(parents[i]) && parents[i]->defined;
  if (!parentsDefined) {
    angle->sweep = AngleMarkSweep{};
    mark->defined = 0;
    return;
  }
  angle->sweep = AngleMark_ComputeSweep(mark->constraint, PointPosition(parents[0]), PointPosition(parents[1]),
                                        PointPosition(parents[2]));
  // The sweep is undefined when the first arm's squared length is at most 0.0004, that is, when
  // the point is within 0.02 of the vertex. The bounds then keep their previous value.
  if (!angle->sweep.defined) {
    mark->defined = 0;
    return;
  }
  // Needs the radii and the sweep set above, because the box reaches to the outermost arc.
  mark->bounds = AngleMark_Bounds(angle->sweep, AngleMark_OuterRadius(*angle));
  mark->defined = 1;
}

GObj* AngleMark_MarkedObject(const GObj* object) {
  if (!AngleMarkOf(object) || !IsAngleMarkRow(object->constraint)) return nullptr;
  return const_cast<GObj*>(Parent(object, 1));
}

// With one stroke, a first radius of 20, the vertex at (100, 100) and a bisector angle of 0, the
// segment runs from (75, 100) to (135, 100). The output points are left alone when the result is
// false.
bool AngleMark_BisectorSegment(const GObj* mark, PointD& from, PointD& to) {
  const AngleMarkObject* angle = AngleMarkOf(mark);
  if (!angle || !mark->defined || !angle->sweep.defined) return false;
  const double b = AngleMark_BisectorAngle(angle->sweep);
  const PointD v = angle->sweep.vertex;
  const double behind = kBisectorBehind * angle->firstRadius;
  const double beyond = kBisectorBeyond * AngleMark_OuterRadius(*angle);
  from = {v.x - behind * std::cos(b), v.y - behind * std::sin(b)};
  to = {v.x + beyond * std::cos(b), v.y + beyond * std::sin(b)};
  return true;
}

bool AngleMark_Sweep(const GObj* mark, double& sweep) {
  const AngleMarkObject* angle = AngleMarkOf(mark);
  if (!angle || !mark->defined || !angle->sweep.defined) return false;
  sweep = angle->sweep.sweep;
  return true;
}

// Takes the construction's parameters, or the remembered defaults when there are none. An object
// of another kind returns 0.
int AngleMark_Init(GObj* mark, void* parameters) {
  AngleMarkObject* angle = AngleMarkOf(mark);
  if (!angle) return mark ? 0 : 1;
  const AngleMarkParameters given =
      parameters ? *static_cast<const AngleMarkParameters*>(parameters) : AngleMarkDefaults();
  angle->strokeCount = given.strokeCount;
  angle->flags = given.flags;
  // An undefined sweep makes the hit tests and the label segment refuse the mark until
  // AngleMark_Recompute has run.
  angle->sweep = AngleMarkSweep{};
  angle->firstRadius = AngleMark_FirstRadius(mark->style[2]);
  angle->radiusStep = AngleMark_RadiusStep(mark->style[2], mark->style[0]);
  return 1;
}

int AngleMark_HitTest(SketchPoint point, const GObj* mark) {
  const AngleMarkObject* angle = AngleMarkOf(mark);
  if (!angle || !mark->defined || !angle->sweep.defined) return 0;
  const PointD v = angle->sweep.vertex;
  const PointD p{static_cast<double>(point.x), static_cast<double>(point.y)};
  const double r = AngleMark_OuterRadius(*angle);
  const double dx = p.x - v.x, dy = p.y - v.y;
  // The comparison is strict, so a point exactly on the outermost arc is a miss. The whole sector
  // inside it counts, not just the arcs.
  if (!(dx * dx + dy * dy < r * r)) return 0;
  // The vertex itself has no direction to compare, so it is accepted before the angle test.
  if (IsFullTurn(angle->sweep) || (dx == 0 && dy == 0)) return 1;
  double a = PseudoAngle(p, v);
  // A range may run past 8 when it crosses the zero direction. For a range of 7 to 9, a point at
  // 0.5 becomes 8.5 and hits, while one at 2 becomes 10 and misses.
  if (a < angle->sweep.startPseudoAngle) a += 8;
  return a <= angle->sweep.endPseudoAngle ? 1 : 0;
}

int AngleMark_IntersectsRect(const Rect16& rect, const GObj* mark) {
  const AngleMarkObject* angle = AngleMarkOf(mark);
  if (!angle || !mark->defined || !angle->sweep.defined || angle->sweep.sweep == 0) return 0;
  const double r = AngleMark_OuterRadius(*angle);
  if (IsFullTurn(angle->sweep)) {
    return Circle_IntersectsRectGeometry(rect, RoundedPoint(angle->sweep.vertex), RoundToSketch(r), false) ? 1 : 0;
  }
  ArcGeometry sector;
  sector.centre = angle->sweep.vertex;
  sector.radius = r;
  sector.startAngle = angle->sweep.startAngle;
  // A negative sweep already had its start and end swapped, so adding the absolute value covers
  // the marked angle with a fixed orientation. A sweep of -pi/2 between the directions pi/2 and 0
  // is stored with start 0, and the sector runs from 0 to pi/2.
  sector.endAngle = angle->sweep.startAngle + std::fabs(angle->sweep.sweep);
  sector.orientation = 1;
  Arc_UpdateScreen(sector, true, ArcOutlineKind::kSector);
  return sector.defined && ArcMeetsRect(rect, sector, ArcOutlineKind::kSector) ? 1 : 0;
}

int AngleMark_AnchorPoint(const GObj* mark, int32_t type, SketchPoint& out) {
  const AngleMarkObject* angle = AngleMarkOf(mark);
  if (!angle) return 0;
  const double b = AngleMark_BisectorAngle(angle->sweep);
  // Type 0 with a first radius of 24 lands 12 from the vertex, inside the innermost arc.
  const double r = type != 0 ? AngleMark_OuterRadius(*angle) : angle->firstRadius / 2;
  out = RoundedPoint({angle->sweep.vertex.x + r * std::cos(b), angle->sweep.vertex.y + r * std::sin(b)});
  return 1;
}

uint32_t AngleMark_StyleTraits(const GObj* mark) {
  const AngleMarkObject* angle = AngleMarkOf(mark);
  return angle && angle->strokeCount > 0 ? kTraitsWithStrokes : kTraitsWithoutStrokes;
}

double AngleMark_DefaultOpacity(const GObj*) { return kAngleMarkDefaultOpacity; }

// Draws through the ordinary routine by putting output coordinates into the mark itself for the
// length of the call. The angles need no change, as one scale applies to both radii.
void AngleMark_DrawScaled(GObj* mark, GraphicsPort* port) {
  AngleMarkObject* angle = AngleMarkOf(mark);
  if (!angle) return;
  const PointD vertex = angle->sweep.vertex;
  const double firstRadius = angle->firstRadius, radiusStep = angle->radiusStep;
  const OutputTransform output = CurrentOutputTransform(port);
  angle->sweep.vertex = OutputTransform_Apply(output, vertex);
  angle->firstRadius = firstRadius * output.scale;
  angle->radiusStep = radiusStep * output.scale;
  DrawWithKindRoutine(mark, port);
  // Hit tests and labels read these same fields in sketch coordinates, so the saved values have to
  // go back after drawing.
  angle->sweep.vertex = vertex;
  angle->firstRadius = firstRadius;
  angle->radiusStep = radiusStep;
}

// Fills the kind's slots, then registers the solver and the sweep reader, which other objects use
// to get the signed angle.
void RegisterAngleMarkKind() {
  KindOperations mark;
  mark.instanceSize = sizeof(AngleMarkObject);
  mark.init = &AngleMark_Init;
  mark.hitTest = &AngleMark_HitTest;
  mark.intersectsRect = &AngleMark_IntersectsRect;
  mark.drawScaled = &AngleMark_DrawScaled;
  mark.transferClassData = &AngleMark_TransferClassData;
  mark.defaultOpacity = &AngleMark_DefaultOpacity;
  mark.styleTraits = &AngleMark_StyleTraits;
  mark.colorClass = &AngleMarkColorClass;
  mark.anchorPoint = &AngleMark_AnchorPoint;
  RegisterKindOperations(KindId{kAngleMarkKind}, mark);
  RegisterSolver(SolverId::AngleMark_Recompute, &AngleMark_Recompute);
  // Transformations by an angle mark and its measurement read its sweep.
  SetAngleMarkSweepReader(&ReadSweep);
}

}  // namespace vgp
