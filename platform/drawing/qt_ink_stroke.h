#pragma once
// Drawing the ink of a pen stroke with a painter: a smooth curve through the
// samples, discs stamped along each segment with the pen's pressure, or an
// eraser that clears a track ten times as wide. The painter is the ink
// layer's or the view's; coordinates are those of the samples.

#include <QBrush>
#include <QPointF>
#include <cstdint>

#include "VGPCore/interaction/ink/ink_samples.h"

class QPainter;

namespace vgp {

enum InkStrokeStyle : int32_t { kInkStrokeSmooth = 0, kInkStrokePressure = 1, kInkStrokeEraser = 2 };

// The eraser's track is this many pen widths wide.
inline constexpr float kEraserWidthFactor = 10.0f;

// Fills the circle of the radius about the point.
void FillInkDot(QPainter& painter, float radius, const QBrush& brush, QPointF at);

// Discs from b towards a, one per unit of length and one more, each of the
// pressure at its place times the width; a itself is left to the next
// segment. Answers the number of discs.
int32_t StampInkSegment(const InkSample& a, const InkSample& b, QPainter& painter, const QBrush& brush, float width);

// Draws the samples in the style with the pen colour (red in the low byte)
// at the opacity alpha (0..1). In the eraser style the pixels along the
// track become transparent.
void DrawInkStroke(QPainter& painter, uint32_t color, const InkSampleBuffer& samples, int32_t style, float width,
                   float alpha);

}  // namespace vgp
