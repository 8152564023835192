// Ink strokes drawn with a painter: smooth Bézier paths, pressure discs and the eraser.

#include "platform/drawing/qt_ink_stroke.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace vgp {

namespace {

// Draws one pen stroke from its samples, as a single stroked Bézier path, as overlapping discs
// sized by pressure, or as wider discs that clear pixels. The stroke function picks the way from
// the style and sample count, and changes the painter only between save and restore.
constexpr float kDotRadiusFactor = 0.9f;
constexpr float kMiterReach = 7.0f;

QColor InkColor(uint32_t color, float alpha) {
  // The low byte is red: 0x0000FF is pure red. Alpha is clamped before scaling, so 0.5 gives 128
  // and 1.7 gives 255.
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF),
                static_cast<int>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255)));
}

void DrawSmoothPath(QPainter& painter, const QColor& color, const InkSampleBuffer& samples, float width) {
  QPainterPath path;
  InkSegmentIterator it = InkSegments(samples);
  bool first = true;
  while (NextInkSegment(it)) {
    if (first) path.moveTo(it.start[0], it.start[1]);
    first = false;
    path.cubicTo(it.control1[0], it.control1[1], it.control2[0], it.control2[1], it.end[0], it.end[1]);
  }
  QPen pen(color, width / 2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
  // Qt measures the miter limit in pen widths and the pen is width / 2 wide, so spikes reach at
  // most 3.5 units at every width. Zero width would divide by zero.
  if (width > 0) pen.setMiterLimit(kMiterReach / width);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
}

}  // namespace

void FillInkDot(QPainter& painter, float radius, const QBrush& brush, QPointF at) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(brush);
  painter.drawEllipse(at, radius, radius);
}

int32_t StampInkSegment(const InkSample& a, const InkSample& b, QPainter& painter, const QBrush& brush, float width) {
  const float d = std::hypot(a.x - b.x, a.y - b.y);
  // Samples 3 apart give 4 discs, at t = 0, 0.25, 0.5 and 0.75 from b. Coinciding samples still
  // give one, so n is never zero.
  const int32_t n = static_cast<int32_t>(std::floor(d)) + 1;
  for (int32_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const QPointF at(b.x + (a.x - b.x) * t, b.y + (a.y - b.y) * t);
    FillInkDot(painter, width * (b.pressure + (a.pressure - b.pressure) * t) / 2, brush, at);
  }
  return n;
}

void DrawInkStroke(QPainter& painter, uint32_t color, const InkSampleBuffer& samples, int32_t style, float width,
                   float alpha) {
  if (samples.count <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (style == kInkStrokeEraser) {
    alpha = 0;
    width *= kEraserWidthFactor;
    // Source mode replaces pixels; blended over them, a fully transparent colour would change
    // nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
  }
  const QColor ink = InkColor(color, alpha);
  const QBrush brush(ink);
  if (samples.count == 1) {
    const InkSample& s = samples.samples[0];
    FillInkDot(painter, s.pressure * kDotRadiusFactor * width / 2, brush, QPointF(s.x, s.y));
  } else if (style == kInkStrokePressure || style == kInkStrokeEraser) {
    for (int32_t i = 1; i < samples.count; ++i) {
      StampInkSegment(samples.samples[i], samples.samples[i - 1], painter, brush, width);
    }
  } else {
    DrawSmoothPath(painter, ink, samples, width);
  }
  painter.restore();
}

}  // namespace vgp
