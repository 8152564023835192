#pragma once
// Axes (kind 9): straight objects that also carry a scale, an origin, an
// orientation and a trigonometric mode, with the tick spacing that their
// numbers and the grid of their coordinate systems follow. The line record
// comes first, so every reader of straight objects reads an axis alike.

#include <array>
#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/coordinates/tick_step_table.h"
#include "VGPCore/kinds/lines/straight_kinds.h"
#include "VGPCore/kinds/paths/path_methods.h"

namespace vgp {

// The two points that span an axis's line lie this far either side of its origin.
inline constexpr double kAxisHalfSpan = 100;
// The first label index the label cache holds at creation.
inline constexpr int32_t kAxisLabelCacheBaseAtCreation = -30;

// How the axis's numbers are written: digits after the point, and the range
// of magnitudes written without an exponent.
struct AxisNumberFormat {
  int32_t precision;
  int32_t reserved;
  double fixedMinimum;
  double fixedMaximum;
};

// The record for the tick-label font size (up to 48, or larger) and mode.
const AxisNumberFormat& AxisNumberFormatFor(int32_t fontSize, bool trigonometric);

// One laid-out label: its offset from the tick and its size; valid 0 is empty.
struct AxisLabelCacheSlot {
  int16_t dx = 0;
  int16_t dy = 0;
  int32_t width = 0;
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t valid = 0;
};
inline constexpr int32_t kAxisLabelCacheSlots = 60;
using AxisLabelCache = std::array<AxisLabelCacheSlot, kAxisLabelCacheSlots>;
// The construction parameters of an axis, also its class data in memory.
struct AxisParameters {
  int32_t horizontal = 1;
  int32_t trigonometric = 0;
};

struct AxisObject {
  StraightObject straight;
  double scale;   // pixels per axis unit; above 0 while defined
  PointD origin;  // screen position of the value 0
  ObjectAppearance tickLabelStyle;
  int32_t horizontal;     // 1: values grow to the right; 0: upwards
  int32_t trigonometric;  // 1: the axis counts in multiples of pi
  AxisNumberFormat numberFormat;
  int32_t labelWidth;  // largest extent of the axis's numbers
  int32_t labelHeight;
  int16_t labelBand[4];  // left, top, right, bottom growth of the bounds
  int32_t tickStamp;     // the recompute count the tick data belongs to
  double unitFactor;     // 1, or pi
  double fineStep;       // pixels between fine tick positions
  double labelStep;      // pixels between numbers
  int32_t fineStepsPerTick;
  int32_t fineStepsPerLabel;
  int32_t labelCacheBase;
  AxisLabelCache labelCache;  // the layouts of labels labelCacheBase .. + 59
  // 1 when the cached layouts are of numbers written without their sign (the
  // axis's grids all polar); a change empties the cache.
  int32_t labelCacheAbsolute;
};

// The axis record; null for an object of another kind.
AxisObject* AxisOf(GObj* object);
const AxisObject* AxisOf(const GObj* object);

// Solvers of rows 66 (origin point, unit point), 67 (origin point, a segment
// or distance value) and 68 (a circle).
void Axis_SolveByUnitPoint(GObj* object, GObj* const* parents, size_t count);
void Axis_SolveByLength(GObj* object, GObj* const* parents, size_t count);
void Axis_SolveByCircle(GObj* object, GObj* const* parents, size_t count);

// (axis, AxisParameters or null for a horizontal plain axis): answers 1;
// (null, data) has nothing to release.
int Axis_Init(GObj* object, void* parameters);

// The tick-label style from the axis's own appearance, then Axis_Relayout and
// the label placed again. Axis_ApplyStyle is the same without the label (for
// documents being read).
void Axis_Layout(GObj* object);
void Axis_ApplyStyle(GObj* object);
// The label band, the screen geometry, and the tick data marked stale.
void Axis_Relayout(GObj* object);
// The band by which the bounds grow to take in the numbers; the numbers are
// measured first by the installed measurer (none: the last sizes stand).
void Axis_UpdateLabelBand(GObj* object);
// Measuring needs a port that can measure text, which the caption layer
// holds; it installs the routine that stores an axis's label width and height.
using AxisLabelMeasurer = void (*)(GObj* axis);
void SetAxisLabelMeasurer(AxisLabelMeasurer measurer);
// Grows the bounds and extent of an axis by its label band.
void Axis_GrowByLabelBand(GObj* object);
// Brings the tick data up to date when the axis changed since it was made.
void Axis_RefreshTickCache(GObj* object);
// The fine step, ticks and label spacing for the present scale.
void Axis_UpdateTickSpacing(GObj* object);

// Tick spacing of a scale, as pure arithmetic.
struct AxisTickSpacing {
  double unitFactor = 1;
  double fineStep = 0;
  double labelStep = 0;
  int32_t fineStepsPerTick = 0;
  int32_t fineStepsPerLabel = 0;
  int32_t row = 0;
};
// minimumStep: the smallest fine step of the view; labelWidth and the number
// format decide whether a horizontal trigonometric axis thins its numbers.
AxisTickSpacing Axis_ComputeTickSpacing(double scale, bool horizontal, bool trigonometric, double minimumStep,
                                        int32_t labelWidth, const AxisNumberFormat& format);

// The value of the number nearest a screen position and its label index
// (k for a horizontal axis, -k for a vertical one); offset receives the
// position's pixels from the origin along the axis. False when the index does
// not fit 32 bits or there is no spacing to count with.
bool Axis_ValueAtPosition(GObj* object, PointD at, double& offset, double& value, int32_t& labelIndex);

// The point that sets the scale of a row-66 axis (its second parent, when it
// is a point of rows 60 to 63 or 65); false otherwise. out may be null.
bool Axis_ScalePoint(const GObj* object, GObj** out);

// Path record 3, slots 13 and 14: the foot of a point on the axis with its
// value, and the point at a value (null: the unbounded domain).
double Axis_NearestValue(const GObj* path, PointD p, PointD& onPath);
NormalizedPoint Axis_PointAtValue(const GObj* path, const double* value);

// Stores a changed trigonometric flag, lays the axis out again, invalidates
// its area and marks the grid commands' group dirty. Answers whether it changed.
bool Axis_SetTrigUnits(GObj* object, int32_t flag);
// True when the axis is a parent of at least one coordinate system and all of
// them have the polar grid.
bool Axis_AllSystemsPolar(const GObj* object);

// Printing and export: the geometry mapped by the pass's output transform
// while the kind's draw slot draws, then put back.
void Axis_DrawScaled(GObj* object, GraphicsPort* port);

}  // namespace vgp
