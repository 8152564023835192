#pragma once
// The styled captions the plot dialogs show: the range of the path a value is
// plotted on, and the name and domain lines of a parametric curve. Each is a
// new tree the caller owns, null when there is nothing to show.

#include "VGPCore/interaction/commands/plot_curve_command.h"
#include "VGPCore/interaction/commands/plot_value_command.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// The range text the model was last built for (string list 17 items 124 to
// 126, the ends as numbers or as infinities); null without a range text.
MfsNode* PlotValue_RangeCaption(const PlotValueModel& model);
// "绘制(x，y)" or "绘制(r，θ)" by the model's caption item, the coordinates in italics.
MfsNode* PlotCurve_NameCaption(const PlotCurveModel& model);
// "≤  t  ≤", the parameter in italics.
MfsNode* PlotCurve_DomainCaption(const PlotCurveModel& model);

}  // namespace vgp
