#pragma once
// Plot Parametric Curve: two functions of t drawn over a range of t in the
// current coordinate system, Cartesian (x(t), y(t)) or polar (r(t), theta(t)).

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr int32_t kPlotCurveExecute = 79;

// The dialog's captions: items of string list 17.
inline constexpr int32_t kCurveCaptionCartesian = 49;
inline constexpr int32_t kCurveCaptionPolar = 50;
inline constexpr int32_t kCurveRangeCaption = 52;

struct PlotCurveModel {
  GObj* functions[2] = {};  // x and y, or r and theta
  int32_t mode = 1;         // 1 Cartesian, 0 polar
  double range[2] = {0, 1};
  int32_t captionItem = kCurveCaptionCartesian;
  int32_t rangeCaptionItem = kCurveRangeCaption;
};

// Whether the sketch shows a defined function.
bool SketchHasShownFunction();

// The model a new dialog starts from: the two most recently selected
// functions in the order they were selected, the mode by the current grid,
// and the range used last.
PlotCurveModel PlotCurve_InitialModel();

// Makes the curve from a filled model (range put in order, one undo step) and
// selects it alone; null when a function is missing or the range is empty.
GObj* PlotCurve_Apply(PlotCurveModel& model);

void Command_PlotCurve(int32_t argument);

// The range the next dialog starts with (tests put it back).
void PlotCurve_ResetRememberedRange();

}  // namespace vgp
