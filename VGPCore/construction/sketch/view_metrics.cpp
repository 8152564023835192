// The view metrics at screen scale, and scaling them for printing.

#include "VGPCore/construction/sketch/view_metrics.h"

#include <cmath>

#include "VGPCore/construction/sketch/style_metrics_scale.h"
#include "VGPCore/text/styled/structure_metrics.h"

namespace vgp {

namespace {

constexpr ViewMetrics kScreenDefaults{
    3.5, 35.0, 500.0, 15.0, {1, 2, 3}, 5, 2, {5, 1, 1, 1, 3, 0, 1}, {4, 2}, {4, 2}, 1, {6, 2},
};

ViewMetrics g_metrics;

int32_t Scaled(int32_t value, double factor) { return static_cast<int32_t>(std::floor(value * factor + 0.5)); }

template <int N>
void ScaleAll(int32_t (&values)[N], double factor) {
  for (int32_t& value : values) value = Scaled(value, factor);
}

// Styled text draws its structures' rules at these sizes.
void HandRulesToText() {
  SetStructureMetrics({g_metrics.ruleMetrics[0], g_metrics.ruleMetrics[1], g_metrics.ruleMetrics[2]});
}

}  // namespace

ViewMetrics& CurrentViewMetrics() { return g_metrics; }

int32_t SetDefaultViewMetrics() {
  g_metrics = kScreenDefaults;
  HandRulesToText();
  return 1;
}

void ScaleViewMetrics(double scale, double resolutionRatio) {
  // Strokes and point marks grow with everything else on the page.
  ScaleStyleMetrics(scale);
  g_metrics = kScreenDefaults;
  g_metrics.minimumTickStep *= scale;
  g_metrics.gridStep *= scale;
  g_metrics.polarCellArea *= scale * scale;
  g_metrics.polarStep *= scale;
  ScaleAll(g_metrics.ruleMetrics, scale);
  g_metrics.axisTickHalfLength = Scaled(g_metrics.axisTickHalfLength, resolutionRatio);
  g_metrics.axisNumberGap = Scaled(g_metrics.axisNumberGap, scale);
  ScaleAll(g_metrics.buttonFace, scale);
  ScaleAll(g_metrics.textMargins, scale);
  ScaleAll(g_metrics.captionMargins, scale);
  g_metrics.tableLineWidth = Scaled(g_metrics.tableLineWidth, scale);
  ScaleAll(g_metrics.tableCellInsets, scale);
  HandRulesToText();
}

}  // namespace vgp
