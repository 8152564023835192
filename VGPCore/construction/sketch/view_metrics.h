#pragma once
// Sizes that drawing code reads instead of constants, in screen pixels at 100
// percent, so that printing can scale them all at once: grids, axis ticks and
// numbers, styled-text rules, button faces, text and caption margins, tables.

#include <cstdint>

namespace vgp {

struct ViewMetrics {
  double minimumTickStep = 0.0;
  double gridStep = 0.0;
  double polarCellArea = 0.0;  // an area: scales with the square of the scale
  double polarStep = 0.0;
  int32_t ruleMetrics[3] = {};     // fraction and radical rules of styled text
  int32_t axisTickHalfLength = 0;  // scales with the printer's resolution instead
  int32_t axisNumberGap = 0;
  // Text inset across and down, shadow offsets across and down, frame width,
  // two bevel widths.
  int32_t buttonFace[7] = {};
  int32_t textMargins[2] = {};  // across, down
  int32_t captionMargins[2] = {};
  int32_t tableLineWidth = 0;
  int32_t tableCellInsets[2] = {};
};

ViewMetrics& CurrentViewMetrics();
// Stores the screen defaults; answers 1.
int32_t SetDefaultViewMetrics();
// Restores the screen defaults and scales them for printing, with the style
// tables of points and lines (ScaleStyleMetrics): each length by
// the scale (whole-pixel metrics rounded to the nearest integer), the area by
// its square, the tick half-length by the ratio of the printer's to the
// screen's resolution.
void ScaleViewMetrics(double scale, double resolutionRatio);

}  // namespace vgp
