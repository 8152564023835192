// Kinds 7, 8, 9 and 18: the plot dialogs over the core's records.

#include "dialogs/plot/register_plot_dialogs.h"

#include <memory>

#include "dialogs/framework/dialog_kinds.h"
#include "dialogs/plot/plot_curve_dialog.h"
#include "dialogs/plot/plot_data_dialog.h"
#include "dialogs/plot/plot_point_dialog.h"
#include "dialogs/plot/plot_value_dialog.h"

namespace vgp {

namespace {

// Ties four plot dialog kinds to functions that build the matching dialog, and unties them by
// registering null. A maker takes the completion and an untyped record pointer, and its template
// arguments fix both the dialog class and the type the pointer is cast to.
template <typename Dialog, typename Record>
VGPDialogMaker MakerOf() {
  return [](int, DialogCompletion callback, void* record) -> std::unique_ptr<CVGPDialog> {
    // The cast checks nothing at run time, so whoever opens a kind must pass a record of exactly
    // the type paired with it in RegisterPlotDialogs.
    return std::make_unique<Dialog>(std::move(callback), static_cast<Record*>(record));
  };
}

}  // namespace

void RegisterPlotDialogs(bool install) {
  RegisterVGPDialogKind(kDialogPlotPoint, install ? MakerOf<CPlotPoint, PlotPointModel>() : nullptr);
  RegisterVGPDialogKind(kDialogPlotValue, install ? MakerOf<CPlotValue, PlotValueModel>() : nullptr);
  RegisterVGPDialogKind(kDialogPlotCurve, install ? MakerOf<CPlotCurve, PlotCurveModel>() : nullptr);
  RegisterVGPDialogKind(kDialogPlotData, install ? MakerOf<CPlotData, PlotDataDialogRecord>() : nullptr);
}

}  // namespace vgp
