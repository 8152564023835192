// The hook through which the core rescales the style tables that the kinds' drawing keeps.

#include "VGPCore/construction/sketch/style_metrics_scale.h"

namespace vgp {

namespace {

StyleMetricsScaler g_scaler = nullptr;
double g_scale = 1.0;

}  // namespace

void SetStyleMetricsScaler(StyleMetricsScaler scaler) { g_scaler = scaler; }

void ScaleStyleMetrics(double scale) {
  g_scale = scale;
  if (g_scaler) g_scaler(scale);
}

double StyleMetricsScale() { return g_scale; }

}  // namespace vgp
