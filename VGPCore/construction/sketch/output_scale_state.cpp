// The one output-scale state and its screen defaults.

#include "VGPCore/construction/sketch/output_scale_state.h"

namespace vgp {

namespace {

OutputScaleState g_outputScale;

}  // namespace

OutputScaleState& CurrentOutputScale() { return g_outputScale; }

void ResetOutputScale() { g_outputScale = OutputScaleState{}; }

}  // namespace vgp
