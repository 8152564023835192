// The point and line style tables and their rescaling with the view or output scale.

#include "platform/drawing/objects/object_style_metrics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "VGPCore/construction/drawing/line_margin.h"

namespace vgp {

namespace {

constexpr std::array<PointStyleRow, kStyleRowCount> kPointRowsAtScaleOne{{
    {1.5, 0, 1, 1, 1},
    {2, 1, 1.5, 2, 1.5},
    {4, 1.25, 2, 3, 2.25},
    {6, 1.5, 3, 2, 3},
}};

constexpr std::array<LineStyleRow, kStyleRowCount> kLineRowsAtScaleOne{{
    {0.5, 2, 6, 2},
    {1, 2, 6.5, 2},
    {3, 2.5, 8, 3},
    {5, 3.5, 12, 4},
}};

std::array<PointStyleRow, kStyleRowCount> g_pointRows = kPointRowsAtScaleOne;
std::array<LineStyleRow, kStyleRowCount> g_lineRows = kLineRowsAtScaleOne;

double g_largestExtent = 0;

size_t RowIndex(int32_t row) { return static_cast<size_t>(std::clamp(row, 0, kStyleRowCount - 1)); }

double WidestReach() {
  double reach = 0;
  for (const PointStyleRow& row : g_pointRows) reach = std::max(reach, row.radius + row.rimWidth / 2);
  for (const LineStyleRow& row : g_lineRows) reach = std::max({reach, row.hitReach, row.arrowLength, row.width / 2});
  return std::ceil(reach);
}

}  // namespace

const PointStyleRow& PointStyleMetrics(int32_t row) { return g_pointRows[RowIndex(row)]; }
const LineStyleRow& LineStyleMetrics(int32_t row) { return g_lineRows[RowIndex(row)]; }

void ScaleObjectStyleMetrics(double scale) {
  for (size_t i = 0; i < g_pointRows.size(); ++i) {
    const PointStyleRow& base = kPointRowsAtScaleOne[i];
    g_pointRows[i] = {base.radius * scale, base.rimWidth * scale, base.ringWidth * scale, base.highlightRow,
                      base.sampleRadius * scale};
  }
  for (size_t i = 0; i < g_lineRows.size(); ++i) {
    const LineStyleRow& base = kLineRowsAtScaleOne[i];
    // The outline distance stays a whole number of pixels, as the table holds
    // it, rounded to the nearest rather than cut: at 1.3 times a distance of
    // 2 becomes 3, not 2.
    const auto distance = static_cast<int32_t>(std::floor(base.outlineDistance * scale + 0.5));
    g_lineRows[i] = {base.width * scale, base.hitReach * scale, base.arrowLength * scale, distance};
  }
  g_largestExtent = WidestReach();
  SetLineMargin(static_cast<int32_t>(std::min(g_largestExtent, 30000.0)));
}

double LargestObjectStyleExtent() {
  // Before the first rescaling the tables hold their values at scale 1.
  if (g_largestExtent == 0) g_largestExtent = WidestReach();
  return g_largestExtent;
}

}  // namespace vgp
