// Axes: their solvers, layout, tick spacing and the mapping between values and positions.

#include "VGPCore/kinds/coordinates/axis_object.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/circles/circle_kinds.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/points/point_rows.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "VGPCore/kinds/shapes/scaled_output.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Places an axis from its parents, chooses the spacing of its ticks and numbers, and converts
// between values and screen positions. A solver hands an origin and a scale in pixels per unit to
// SetFrame, which marks the tick data stale; Axis_RefreshTickCache computes the spacing again at
// the next use. Changes of style or units run through Axis_Relayout, which settles the number
// format and label size before the spacing that depends on them. Screen y grows downward, so
// vertical conversions turn the sign.
constexpr double kPi = 3.1415926535898;
// Larger tick-label fonts write fewer digits.
constexpr int32_t kLargeFontSize = 48;
// Positions in the field array of a text style.
constexpr size_t kFontSizeField = 1;
constexpr size_t kScriptLevelField = 10;
// A trigonometric axis keeps its fine step this much wider than the view's
// minimum, so that pi/12 steps stay apart.
constexpr double kTrigonometricStepWidening = 1.25;
// The widest fine step aimed at, as a multiple of the narrowest one.
constexpr double kStepRangeRatio = 2.5;
// A horizontal trigonometric axis thins its numbers when they are closer
// than this many label widths per fine step.
constexpr double kTrigonometricLabelCrowding = 1.5;
// The command group of the grid and axis-unit items.
constexpr int32_t kGridCommandGroup = 11;
// A new axis is named "x" or "y" from the application texts, as a name of
// this level, unless it has a name of that level or higher already.
constexpr int32_t kAxisLabelLevel = 7;
constexpr int kAxisNameList = 3;
constexpr int kAxisNameX = 53;
constexpr int kAxisNameY = 54;

// The first index is 1 for large fonts, the second 1 for trigonometric axes. The lower bounds lie
// just under a power of ten, so that 0.001, for example, still prints without an exponent.
constexpr AxisNumberFormat kNumberFormats[2][2] = {
    {{6, 0, 9.9e-07, 9999999.0}, {3, 0, 0.000999, 9999.0}},
    {{3, 0, 0.00099, 9999.0}, {3, 0, 0.000999, 9999.0}},
};

// Scale points: the free and tied unit points that a drag on the numbers may move.
constexpr int32_t kScalePointRows[] = {kUnitPointXRow, kUnitPointYRow, kUnitPointTiedRow, kUnitPointTiedFreeRow,
                                       kUnitPointAxisFreeRow};

GObj* ParentAt(const GObj* object, size_t index) { return static_cast<GObj*>(PointerList_At(object->parents, index)); }

// The tick data is computed afresh on its next use.
AxisLabelMeasurer g_labelMeasurer = nullptr;

// One less than the current count cannot equal it, so the comparison in Axis_RefreshTickCache
// fails and the data is computed again.
void MarkTicksStale(AxisObject* axis) { axis->tickStamp = axis->straight.header.recomputeCount - 1; }

// Places the axis at an origin with a scale, or leaves it undefined when the
// scale is not a positive finite number.
void SetFrame(GObj* object, PointD origin, double scale) {
  AxisObject* axis = AxisOf(object);
  // The negated test also catches NaN. A negative scale, as from a unit point on the wrong side of
  // the origin, leaves the axis undefined with its former origin and scale kept.
  if (!(scale > 0) || !std::isfinite(scale) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) {
    object->defined = 0;
    return;
  }
  object->defined = 1;
  axis->origin = origin;
  axis->scale = scale;
  LineRecord& line = axis->straight.line;
  // The line is a long but finite segment centred on the origin, so code for straight objects can
  // treat the axis as one of its own.
  if (axis->horizontal) {
    line.p0 = {origin.x - kAxisHalfSpan, origin.y};
    line.p1 = {origin.x + kAxisHalfSpan, origin.y};
  } else {
    line.p0 = {origin.x, origin.y - kAxisHalfSpan};
    line.p1 = {origin.x, origin.y + kAxisHalfSpan};
  }
  MarkTicksStale(axis);
  StraightObject_UpdateScreen(object);
}

// Saturates at the 16-bit limits and cuts off the fraction, so 12.9 becomes 12.
int16_t ClampBand(double v) {
  return static_cast<int16_t>(
      std::clamp(v, double{std::numeric_limits<int16_t>::min()}, double{std::numeric_limits<int16_t>::max()}));
}

void CopyTickLabelStyle(AxisObject* axis) {
  // The style is copied afresh from the object's appearance each time, so the raised script level
  // does not build up over repeated calls.
  axis->tickLabelStyle = axis->straight.header.appearance;
  axis->tickLabelStyle.fields[kScriptLevelField] =
      static_cast<int16_t>(axis->tickLabelStyle.fields[kScriptLevelField] + 1);
}

}  // namespace

const AxisNumberFormat& AxisNumberFormatFor(int32_t fontSize, bool trigonometric) {
  // A font size of exactly 48 still takes the small-font formats.
  return kNumberFormats[fontSize > kLargeFontSize ? 1 : 0][trigonometric ? 1 : 0];
}

AxisObject* AxisOf(GObj* object) {
  // The kind is checked before the cast, so null and objects of other kinds both give null, and
  // callers need just one test.
  return object && object->kind == kAxisKind ? reinterpret_cast<AxisObject*>(object) : nullptr;
}
const AxisObject* AxisOf(const GObj* object) {
  return object && object->kind == kAxisKind ? reinterpret_cast<const AxisObject*>(object) : nullptr;
}

void Axis_SolveByUnitPoint(GObj* object, GObj* const* parents, size_t count) {
  const AxisObject* axis = AxisOf(object);
  if (!axis || count < 2 || parents[0]->kind != kPointKind || parents[1]->kind != kPointKind) {
    object->defined = 0;
    return;
  }
  const PointD o = ParentPointPosition(parents[0]);
  const PointD u = ParentPointPosition(parents[1]);
  // A unit point must lie to the right of the origin or above it. With the origin at y 200 and the
  // unit point at y 150 the scale is 50; the point's shift across the axis is ignored.
  SetFrame(object, o, axis->horizontal ? u.x - o.x : o.y - u.y);
}

void Axis_SolveByLength(GObj* object, GObj* const* parents, size_t count) {
  if (!AxisOf(object) || count < 2 || parents[0]->kind != kPointKind) {
    object->defined = 0;
    return;
  }
  const GObj* distance = parents[1];
  double scale = 0;
  if (distance->kind == kStraightKind) {
    const LineRecord& line = StraightOf(distance)->line;
    // A straight object gives its length on the sketch directly, without conversion of units.
    scale = std::hypot(line.dx, line.dy);
  } else {
    double value = 0;
    // A value from any other parent has to be defined, readable and finite before it is converted
    // from distance units to pixels.
    if (!distance->defined || !ReadParentValue(distance, value) || !std::isfinite(value)) {
      object->defined = 0;
      return;
    }
    scale = DistanceValueToPixels(value, CurrentTransformUnits());
  }
  SetFrame(object, ParentPointPosition(parents[0]), scale);
}

void Axis_SolveByCircle(GObj* object, GObj* const* parents, size_t count) {
  const CircleObject* circle = count >= 1 ? CircleOf(parents[0]) : nullptr;
  if (!AxisOf(object) || !circle) {
    object->defined = 0;
    return;
  }
  // The centre becomes the origin and the radius the length of one unit.
  SetFrame(object, circle->centre, circle->radius);
}

int Axis_Init(GObj* object, void* parameters) {
  AxisObject* axis = AxisOf(object);
  // A null object answers 1, an object of another kind 0.
  if (!axis) return object ? 0 : 1;
  const AxisParameters given = parameters ? *static_cast<const AxisParameters*>(parameters) : AxisParameters{};
  // The direction and the trigonometric flag have to be set before Axis_Layout, which picks the
  // number format and the label band by them.
  axis->horizontal = given.horizontal != 0 ? 1 : 0;
  axis->trigonometric = given.trigonometric != 0 ? 1 : 0;
  axis->unitFactor = 1;
  axis->labelCacheBase = kAxisLabelCacheBaseAtCreation;
  Axis_Layout(object);
  if (object->label.level < kAxisLabelLevel) {
    const std::u16string name = GetListString(kAxisNameList, axis->horizontal ? kAxisNameX : kAxisNameY);
    // The level is raised only once the name has been stored, so a failed store leaves the label's
    // level as it was.
    if (!name.empty() && StoreLabelText(object->label, name) == 0) object->label.level = kAxisLabelLevel;
  }
  return 1;
}

void Axis_Layout(GObj* object) {
  Axis_ApplyStyle(object);
  // The label is repositioned last, after the style, the band and the screen geometry have been
  // brought up to date.
  if (AxisOf(object) && object->label.shown) SketchServicesInUse().RepositionLabel(object);
}

void Axis_ApplyStyle(GObj* object) {
  AxisObject* axis = AxisOf(object);
  if (!axis) return;
  CopyTickLabelStyle(axis);
  Axis_Relayout(object);
}

void Axis_Relayout(GObj* object) {
  AxisObject* axis = AxisOf(object);
  if (!axis) return;
  // The number format and label width settled here are inputs of the tick spacing, which is why
  // the ticks are marked stale afterwards.
  Axis_UpdateLabelBand(object);
  StraightObject_UpdateScreen(object);
  MarkTicksStale(axis);
}

void Axis_UpdateLabelBand(GObj* object) {
  AxisObject* axis = AxisOf(object);
  if (!axis) return;
  // The format has to be set before measuring, because the sample labels are built from its
  // precision and range.
  axis->numberFormat = AxisNumberFormatFor(axis->tickLabelStyle.fields[kFontSizeField], axis->trigonometric != 0);
  // Without a measurer the axis keeps the label width and height it already has.
  if (g_labelMeasurer) g_labelMeasurer(object);
  const ViewMetrics& metrics = CurrentViewMetrics();
  const int32_t h = metrics.axisTickHalfLength;
  int16_t* band = axis->labelBand;
  // The band holds offsets for left, top, right and bottom, so growing outward is negative for the
  // first two.
  band[0] = ClampBand(-h);
  band[1] = ClampBand(-h);
  band[2] = ClampBand(h);
  band[3] = ClampBand(h);
  if (axis->horizontal) {
    // The numbers hang below a horizontal axis: a tick half-length of 5, a gap of 2 and a label
    // height of 16 give 23.
    band[3] = ClampBand(static_cast<double>(h) + axis->labelHeight + metrics.axisNumberGap);
  } else {
    // The numbers stand to the left of a vertical axis, so a label width of 40 with the same tick
    // and gap gives -47.
    band[0] = ClampBand(-static_cast<double>(h) - axis->labelWidth - metrics.axisNumberGap);
  }
}

void SetAxisLabelMeasurer(AxisLabelMeasurer measurer) { g_labelMeasurer = measurer; }

void Axis_GrowByLabelBand(GObj* object) {
  const AxisObject* axis = AxisOf(object);
  if (!axis) return;
  const int16_t* band = axis->labelBand;
  // The band is added to whatever the rectangles hold, so each call needs freshly computed ones; a
  // second call on the same rectangles would widen them again.
  for (Rect16* r : {&object->bounds, &object->extent}) {
    r->left = ClampBand(static_cast<double>(r->left) + band[0]);
    r->top = ClampBand(static_cast<double>(r->top) + band[1]);
    r->right = ClampBand(static_cast<double>(r->right) + band[2]);
    r->bottom = ClampBand(static_cast<double>(r->bottom) + band[3]);
  }
}

AxisTickSpacing Axis_ComputeTickSpacing(double scale, bool horizontal, bool trigonometric, double minimumStep,
                                        int32_t labelWidth, const AxisNumberFormat& format) {
  AxisTickSpacing spacing;
  double lower = minimumStep;
  if (trigonometric) {
    // Steps on a trigonometric axis are counted in multiples of pi, so the walk starts from the
    // pixels of one pi instead of one unit.
    spacing.unitFactor = kPi;
    lower *= kTrigonometricStepWidening;
  }
  // With a minimum step of 8 the range is 8 to 20 on a plain axis and 10 to 25 on a trigonometric
  // one.
  const double upper = kStepRangeRatio * lower;
  const std::span<const TickStepRow> table = TickStepTable(TickStepTableFor(horizontal, trigonometric));
  // The walk starts from one labelled unit: a scale of 40 gives 40 pixels, or about 125.7 on a
  // trigonometric axis.
  spacing.fineStep = spacing.unitFactor * scale;
  spacing.row = TickStep_Walk(table, spacing.fineStep, lower, upper);
  const TickStepRow& row = table[static_cast<size_t>(spacing.row)];
  spacing.fineStepsPerTick = row.fineStepsPerTick;
  // Five fine steps per tick and two ticks per label put a number at every tenth fine step.
  spacing.fineStepsPerLabel = row.fineStepsPerTick * row.ticksPerLabel;
  spacing.labelStep = spacing.fineStepsPerLabel * spacing.fineStep;
  if (horizontal && trigonometric && spacing.labelStep < kTrigonometricLabelCrowding * labelWidth * spacing.fineStep) {
    // The value of the first number beside the origin, in multiples of pi. The numbers are thinned
    // only when it falls outside the range printed without an exponent.
    const double v = spacing.labelStep / (scale * spacing.unitFactor);
    if (v < format.fixedMinimum || v > format.fixedMaximum) {
      // The count and the distance are doubled together, so the label step stays the fine step
      // times the steps per label.
      spacing.fineStepsPerLabel *= 2;
      spacing.labelStep *= 2;
    }
  }
  return spacing;
}

void Axis_UpdateTickSpacing(GObj* object) {
  AxisObject* axis = AxisOf(object);
  if (!axis) return;
  const AxisTickSpacing spacing =
      Axis_ComputeTickSpacing(axis->scale, axis->horizontal != 0, axis->trigonometric != 0,
                              CurrentViewMetrics().minimumTickStep, axis->labelWidth, axis->numberFormat);
  axis->unitFactor = spacing.unitFactor;
  axis->fineStep = spacing.fineStep;
  axis->labelStep = spacing.labelStep;
  axis->fineStepsPerTick = spacing.fineStepsPerTick;
  axis->fineStepsPerLabel = spacing.fineStepsPerLabel;
}

void Axis_RefreshTickCache(GObj* object) {
  AxisObject* axis = AxisOf(object);
  // A stamp equal to the object's recompute count means that the spacing and the cached layouts
  // still belong to the current frame.
  if (!axis || axis->tickStamp == object->recomputeCount) return;
  Axis_UpdateTickSpacing(object);
  // The numbers' layouts belong to the old spacing.
  axis->labelCache = AxisLabelCache{};
  // The stamp is written after the new spacing is stored and the cache emptied, and keeps later
  // calls from repeating the work until the object is recomputed or marked stale.
  axis->tickStamp = object->recomputeCount;
}

bool Axis_ValueAtPosition(GObj* object, PointD at, double& offset, double& value, int32_t& labelIndex) {
  AxisObject* axis = AxisOf(object);
  if (!axis) return false;
  // The spacing may be stale after a solve, so it is refreshed before the steps and the unit
  // factor are read.
  Axis_RefreshTickCache(object);
  offset = axis->horizontal ? at.x - axis->origin.x : at.y - axis->origin.y;
  const double spacing = axis->fineStepsPerLabel * axis->fineStep;
  const double perUnit = axis->unitFactor * axis->scale;
  // Without a spacing there is no number to be near; a division would give
  // NaN and an index cast from it would be undefined.
  if (!(spacing > 0) || !std::isfinite(spacing) || !(perUnit > 0)) return false;
  // Rounds to the nearest number: an offset of 130 with a spacing of 50 gives 2.6 and so 3. A
  // point exactly halfway goes to the higher k.
  const double k = std::floor(offset / spacing + 0.5);
  // The lower limit is one above the smallest int32 so that k can be negated for a vertical axis.
  // NaN fails the test as well.
  if (!(k >= std::numeric_limits<int32_t>::min() + 1.0 && k <= std::numeric_limits<int32_t>::max())) return false;
  value = k * spacing / perUnit;
  // On a vertical axis k, the offset and the value follow the screen's downward direction; the
  // index is turned round because label indices count upward.
  labelIndex = static_cast<int32_t>(axis->horizontal ? k : -k);
  return true;
}

bool Axis_ScalePoint(const GObj* object, GObj** out) {
  // Only an axis built from a unit point has a point to drag, and that is parent 1, as in
  // Axis_SolveByUnitPoint.
  if (!AxisOf(object) || object->constraint != kAxisByUnitPointRow) return false;
  GObj* point = ParentAt(object, 1);
  if (!point || point->kind != kPointKind ||
      std::find(std::begin(kScalePointRows), std::end(kScalePointRows), point->constraint) ==
          std::end(kScalePointRows)) {
    return false;
  }
  // The output is optional, so a caller can ask just whether there is such a point.
  if (out) *out = point;
  return true;
}

double Axis_NearestValue(const GObj* path, PointD p, PointD& onPath) {
  const AxisObject* axis = AxisOf(path);
  if (!axis) return 0;
  // Projects the point straight onto the axis and does not limit it to the drawn segment. The
  // division relies on the positive scale that SetFrame requires.
  if (axis->horizontal) {
    onPath = {p.x, axis->origin.y};
    return (p.x - axis->origin.x) / axis->scale;
  }
  onPath = {axis->origin.x, p.y};
  // With the origin at y 200 and a scale of 50, a point at y 100 has the value 2.
  // Axis_PointAtValue is the inverse.
  return (axis->origin.y - p.y) / axis->scale;
}

NormalizedPoint Axis_PointAtValue(const GObj* path, const double* value) {
  NormalizedPoint result;
  // A missing value gives the point at the infinite parameter and leaves the status at its
  // default; an object that is not an axis is reported as invalid instead.
  if (!value) {
    result.point = {-kInfiniteParameter, kInfiniteParameter};
    return result;
  }
  const AxisObject* axis = AxisOf(path);
  if (!axis) {
    result.status = kNormalizedInvalid;
    return result;
  }
  const double v = *value;
  result.point = axis->horizontal ? PointD{axis->origin.x + axis->scale * v, axis->origin.y}
                                  : PointD{axis->origin.x, axis->origin.y - axis->scale * v};
  return result;
}

bool Axis_SetTrigUnits(GObj* object, int32_t flag) {
  AxisObject* axis = AxisOf(object);
  const int32_t wanted = flag != 0 ? 1 : 0;
  // Both sides are 0 or 1, so any nonzero flag compares correctly, and an unchanged setting costs
  // no layout or redraw.
  if (!axis || axis->trigonometric == wanted) return false;
  axis->trigonometric = wanted;
  // The flag selects the number format and the spacing table, so the band is measured again and
  // the ticks are marked stale before the redraw is requested.
  Axis_Relayout(object);
  SketchServicesInUse().InvalidateObject(object);
  SketchServicesInUse().MarkCommandGroupDirty(kGridCommandGroup);
  return true;
}

bool Axis_AllSystemsPolar(const GObj* object) {
  size_t count = 0;
  GObj* const* children = ChildrenOf(object, &count);
  bool any = false;
  for (size_t i = 0; i < count; ++i) {
    const CoordinateSystemObject* system = CoordinateSystemOf(children[i]);
    if (!system) continue;
    // One system with another grid form decides the answer, because its numbers need their signs.
    if (system->gridForm != kGridPolar) return false;
    any = true;
  }
  // An axis without any coordinate system answers false, so its numbers keep their signs.
  return any;
}

void Axis_DrawScaled(GObj* object, GraphicsPort* port) {
  AxisObject* axis = AxisOf(object);
  if (!axis) return;
  // The drawing routine reads the axis itself, so the frame is converted to output coordinates in
  // place. These copies are taken before anything is overwritten.
  const LineRecord line = axis->straight.line;
  const SketchPoint start = axis->straight.screenStart, end = axis->straight.screenEnd;
  const Rect16 bounds = object->bounds, extent = object->extent;
  const int32_t defined = object->defined;
  const PointD origin = axis->origin;
  const double scale = axis->scale, fineStep = axis->fineStep, labelStep = axis->labelStep;
  const double unitFactor = axis->unitFactor;
  const int32_t tickStamp = axis->tickStamp, perTick = axis->fineStepsPerTick, perLabel = axis->fineStepsPerLabel;
  const OutputTransform output = CurrentOutputTransform(port);
  axis->straight.line.p0 = OutputTransform_Apply(output, line.p0);
  axis->straight.line.p1 = OutputTransform_Apply(output, line.p1);
  axis->origin = OutputTransform_Apply(output, origin);
  // Points take the whole transform, but lengths take only its scale: at an output scale of 4, 50
  // pixels per unit become 200.
  axis->scale = scale * output.scale;
  axis->fineStep = fineStep * output.scale;
  axis->labelStep = labelStep * output.scale;
  // Marks the ticks stale so that their first use during drawing works from the scaled frame.
  MarkTicksStale(axis);
  StraightObject_UpdateScreen(object);
  // The check comes after the screen update, so that an axis left undefined at this point is not
  // drawn.
  if (object->defined) DrawWithKindRoutine(object, port);
  // The saved values are written back instead of being scaled down again, so repeated output does
  // not gather rounding errors in the sketch.
  axis->straight.line = line;
  axis->straight.screenStart = start;
  axis->straight.screenEnd = end;
  object->bounds = bounds;
  object->extent = extent;
  object->defined = defined;
  axis->origin = origin;
  axis->scale = scale;
  axis->fineStep = fineStep;
  axis->labelStep = labelStep;
  axis->unitFactor = unitFactor;
  axis->tickStamp = tickStamp;
  axis->fineStepsPerTick = perTick;
  axis->fineStepsPerLabel = perLabel;
}

}  // namespace vgp
