// The point and line style tables and their rescaling with the view or output scale.

#include "platform/drawing/objects/object_style_metrics.h"

#include <algorithm>
#include <array>

namespace vgp {

namespace {

constexpr std::array<PointStyleRow, kStyleRowCount> kPointRowsAtScaleOne{{
    {1.5, 0, 1, 1},
    {2, 1, 1.5, 2},
    {4, 1.25, 2, 3},
    {6, 1.5, 3, 2},
}};

constexpr std::array<LineStyleRow, kStyleRowCount> kLineRowsAtScaleOne{{
    {0.5, 6, 2},
    {1, 6.5, 2},
    {3, 8, 3},
    {5, 12, 4},
}};

std::array<PointStyleRow, kStyleRowCount> g_pointRows = kPointRowsAtScaleOne;
std::array<LineStyleRow, kStyleRowCount> g_lineRows = kLineRowsAtScaleOne;

size_t RowIndex(int32_t row) { return static_cast<size_t>(std::clamp(row, 0, kStyleRowCount - 1)); }

}  // namespace

const PointStyleRow& PointStyleMetrics(int32_t row) { return g_pointRows[RowIndex(row)]; }
const LineStyleRow& LineStyleMetrics(int32_t row) { return g_lineRows[RowIndex(row)]; }

void ScaleObjectStyleMetrics(double scale) {
  for (size_t i = 0; i < g_pointRows.size(); ++i) {
    const PointStyleRow& base = kPointRowsAtScaleOne[i];
    g_pointRows[i] = {base.radius * scale, base.rimWidth * scale, base.ringWidth * scale, base.highlightRow};
  }
  for (size_t i = 0; i < g_lineRows.size(); ++i) {
    const LineStyleRow& base = kLineRowsAtScaleOne[i];
    // The outline distance stays a whole number of pixels, as the table holds it.
    g_lineRows[i] = {base.width * scale, base.arrowLength * scale, static_cast<int32_t>(base.outlineDistance * scale)};
  }
}

}  // namespace vgp
