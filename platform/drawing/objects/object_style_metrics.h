#pragma once
// The sizes of points and lines by style row (0..3), at the current view or
// output scale. Drawing reads them on every object, so they are kept scaled
// rather than multiplied at each use.

#include <cstdint>

namespace vgp {

inline constexpr int32_t kStyleRowCount = 4;

struct PointStyleRow {
  double radius = 0;
  double rimWidth = 0;       // the contrast rim; 0 draws none
  double ringWidth = 0;      // the selection ring
  int32_t highlightRow = 0;  // the row a highlighted point is drawn with
  double sampleRadius = 0;   // the discs of point samples
};

struct LineStyleRow {
  double width = 0;
  double hitReach = 0;          // half side of the square a connected locus is hit in
  double arrowLength = 0;       // arrowheads on printed lines and rays
  int32_t outlineDistance = 0;  // of the selection outlines from the line
};

// Rows outside 0..3 read the nearest row.
const PointStyleRow& PointStyleMetrics(int32_t row);
const LineStyleRow& LineStyleMetrics(int32_t row);

// Rescales both tables from their values at scale 1, and with them the line
// margin by which drawing regions are widened: the widest reach of any style,
// in whole pixels. The core calls it through its style-metrics hook.
void ScaleObjectStyleMetrics(double scale);

// The widest reach of a point mark or a stroke beyond its geometry at the
// current scale, rounded up to whole pixels: a point's radius and half its
// rim, a line's hit reach, arrowhead or half its width.
double LargestObjectStyleExtent();

}  // namespace vgp
