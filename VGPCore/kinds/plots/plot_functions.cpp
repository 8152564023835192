// The installed source of the programs of plotted functions.

#include "VGPCore/kinds/plots/plot_functions.h"

namespace vgp {

namespace {
PlotFunctionSource g_source = nullptr;
}  // namespace

void SetPlotFunctionSource(PlotFunctionSource source) { g_source = source; }

bool ReadPlotFunction(GObj* function, PlotFunction& out) {
  out = PlotFunction{};
  return function && g_source && g_source(function, out) && out.program;
}

}  // namespace vgp
