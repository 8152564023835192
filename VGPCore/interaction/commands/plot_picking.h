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

// The plot dialogs' refresh: every change of the hovered or picked object
// raises the change count and schedules one refresh of the open dialog on an
// idle pass (priority 5), so that a burst of pointer moves costs one redraw.
inline constexpr int32_t kPlotDialogRefreshPriority = 5;
// What the open dialog installs to be refreshed (null: none is open); it gets
// the change count the refresh stands for.
using PlotDialogRefresher = void (*)(uint32_t changes);
void SetPlotDialogRefresher(PlotDialogRefresher refresher);
// The sessions' hover callback; the pick callbacks call it for their picks.
int32_t PlotDialog_Refresh(GObj* previous, GObj* hovered, int32_t mode, uintptr_t data);
uint32_t PlotDialog_ChangeCount();
bool PlotDialog_RefreshPending();

// The session for the run of one plot dialog: begun on construction, ended
// on destruction, with a refresh still pending dropped.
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
