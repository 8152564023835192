#pragma once
// What the plot dialogs take from the sketch while they are open: each
// command lends the sketch's pointer to its dialog for the dialog's run, and
// the dialog tells through the pick mode which of its fields a click fills.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/commands/plot_curve_command.h"
#include "VGPCore/interaction/commands/plot_point_command.h"
#include "VGPCore/interaction/commands/plot_value_command.h"
#include "VGPCore/interaction/picking/pick_session.h"

namespace vgp {

// Pick modes: the field that has the focus. Any other mode (the dialogs use
// kPlotPickNone) takes nothing in the point and curve dialogs.
inline constexpr int32_t kPlotPickFirst = 2;
inline constexpr int32_t kPlotPickSecond = 4;
inline constexpr int32_t kPlotPickNone = 255;
inline constexpr int32_t kPlotValuePickValue = 2;
inline constexpr int32_t kPlotValuePickPath = 4;
inline constexpr int32_t kPlotCurvePickFirst = 1;
inline constexpr int32_t kPlotCurvePickSecond = 2;

// What the handler of a plot-value pick answers, so that the dialog knows
// which field was filled.
inline constexpr int32_t kPlotValuePickedValue = 2;
inline constexpr int32_t kPlotValuePickedPath = 3;

// A measured value not already in the field the mode names.
bool PlotPoint_CanPick(GObj* object, int32_t mode, uintptr_t model);
// The picked value becomes the field's value object.
void PlotPoint_Pick(GObj* object, GObj* referenceText, int32_t mode, uintptr_t model, PickHandler* result);

// A value or a path (whatever the mode), unless the field it would fill
// already holds it.
bool PlotValue_CanPick(GObj* object, int32_t mode, uintptr_t model);
// Fills the value or path field and rebuilds the range text.
void PlotValue_Pick(GObj* object, GObj* referenceText, int32_t mode, uintptr_t model, PickHandler* result);

// A function not already in the field the mode names.
bool PlotCurve_CanPick(GObj* object, int32_t mode, uintptr_t model);
void PlotCurve_Pick(GObj* object, GObj* referenceText, int32_t mode, uintptr_t model, PickHandler* result);

// The session for the run of one plot dialog: begun on construction, ended
// on destruction.
class PlotPickSession {
 public:
  explicit PlotPickSession(PlotPointModel& model);
  explicit PlotPickSession(PlotValueModel& model);
  explicit PlotPickSession(PlotCurveModel& model);
  ~PlotPickSession();
  PlotPickSession(const PlotPickSession&) = delete;
  PlotPickSession& operator=(const PlotPickSession&) = delete;
};

}  // namespace vgp
