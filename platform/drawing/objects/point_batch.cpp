// Batching connected point samples into polylines, with outcodes that collapse far-off runs.

#include "platform/drawing/objects/point_batch.h"

#include <cmath>
#include <span>

#include "VGPCore/base/core_allocator.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/render_context.h"
#include "platform/drawing/shape_primitives.h"

namespace vgp {

namespace {

constexpr int32_t kSampleUndefined = 0;
constexpr int32_t kSampleStartsPiece = 1;
constexpr int32_t kSampleStraightRun = 3;
constexpr float kMiterReach = 7.0f;

double PrintScaleOf(const GraphicsPort& port) {
  const RenderContext* context = port.CurrentRenderContext();
  return context && context->scaledOutput.active ? context->scaledOutput.scale : 1.0;
}

void Stroke(PointBatch& batch, const PointD* points, size_t count, ColorRef colour, float opacity, float width,
            int32_t dash) {
  ShapePen pen = CreateDrawPen(ArgbFromColorRef(colour, opacity), width, dash);
  pen.join = ShapeJoin::kMiterClipped;
  pen.miterLimit = static_cast<float>(kMiterReach * PrintScaleOf(*batch.port)) / width;
  DrawPolylineF(*batch.port, pen, std::span<const PointD>(points, count));
  ++batch.polylines;
}

// Where a curve's polyline is cut into pieces. Two pieces overlap at the
// sample where they meet, so the smoothing's edge pixels there take the
// colour twice: the cuts must fall at the same samples whatever area is
// repainted, or a small repaint would darken pixels a full one leaves
// light. The segment clip stays put while the view does not move far; the
// area being repainted is the bound only where a port has no such clip.
const PortRect& SplitBounds(const GraphicsPort& port) {
  const PortRect& clip = port.clipRect;
  return clip.right > clip.left && clip.bottom > clip.top ? clip : port.viewRect;
}

void Restart(PointBatch& batch, PointD p) {
  batch.points[0] = p;
  batch.count = 1;
}

}  // namespace

bool PointBatch_Begin(PointBatch& batch) {
  batch.points = static_cast<PointD*>(CoreAlloc(sizeof(PointD) * kPointBatchCapacity));
  batch.count = 0;
  batch.previousOutcode = 0;
  return batch.points != nullptr;
}

void PointBatch_End(PointBatch& batch) {
  CoreFree(batch.points);
  batch.points = nullptr;
  batch.count = 0;
}

int32_t SampleOutcode(PointD p, const PortRect& rect) {
  int32_t code = 0;
  if (p.x < rect.left - kOutcodeMargin) code |= kOutLeft;
  if (p.x > rect.right + kOutcodeMargin) code |= kOutRight;
  if (p.y < rect.top - kOutcodeMargin) code |= kOutAbove;
  if (p.y > rect.bottom + kOutcodeMargin) code |= kOutBelow;
  return code;
}

void DrawBatchPolyline(PointBatch& batch, const PointD* points, size_t count, ColorRef colour) {
  if (count < 2) return;
  const double lineWidth = LineStyleMetrics(batch.lineRow).width;
  if (!batch.selectionPass) {
    const double width = lineWidth + (batch.highlighted ? 2 : 0);
    Stroke(batch, points, count, colour, batch.opacity, static_cast<float>(width), batch.dash);
    return;
  }
  // A wide stroke in the highlight colour and a narrower one of the
  // background over it: a hollow outline that leaves the curve's own colour
  // to the drawing beneath.
  const double w = lineWidth + 2 + (batch.highlighted ? 1 : 0);
  Stroke(batch, points, count, PortHighlightColor(*batch.port), batch.opacity, static_cast<float>(w + 2), kPenSolid);
  Stroke(batch, points, count, batch.port->ColorScheme().background, batch.opacity, static_cast<float>(w), kPenSolid);
}

void PointBatch_Flush(PointBatch& batch) {
  DrawBatchPolyline(batch, batch.points, batch.count, batch.colour);
  batch.count = 0;
}

void PointBatch_AddCurveSample(PointBatch& batch, PointD sample, int32_t state, ColorRef colour) {
  if (state == kSampleUndefined) {
    if (batch.count >= 2) PointBatch_Flush(batch);
    // A lone point left before the gap must not join the next piece across it.
    batch.count = 0;
    return;
  }
  if (state == kSampleStartsPiece && batch.count >= 2) PointBatch_Flush(batch);
  if (state == kSampleStraightRun && !batch.perSampleColours) return;

  const PointD p{std::floor(sample.x + 0.5), std::floor(sample.y + 0.5)};
  const int32_t code = SampleOutcode(p, SplitBounds(*batch.port));
  if (state != kSampleStartsPiece) {
    if (batch.perSampleColours) {
      // Each segment in the colour of the sample it leads to; only the last
      // point is kept to start the next.
      if (batch.count >= 1) {
        const PointD segment[2] = {batch.points[batch.count - 1], p};
        DrawBatchPolyline(batch, segment, 2, colour);
      }
      Restart(batch, p);
    } else if (batch.count < kPointBatchCapacity) {
      batch.points[batch.count++] = p;
    }
  }
  const bool leftTheView = code != 0 && (code & batch.previousOutcode) == 0 && batch.count > 1;
  if (leftTheView || batch.count == kPointBatchCapacity || state == kSampleStartsPiece) {
    if (batch.count > 0) PointBatch_Flush(batch);
    Restart(batch, p);
  } else if ((code & batch.previousOutcode) != 0) {
    // Both outside on one side: the segment between them cannot show.
    Restart(batch, p);
  }
  batch.previousOutcode = code;
}

void PointBatch_DrawDisc(PointBatch& batch, PointD sample, ColorRef colour) {
  const double r = PointStyleMetrics(batch.pointRow).sampleRadius;
  const ShapeBrush brush{ArgbFromColorRef(colour, batch.opacity)};
  FillEllipseInRect(*batch.port, brush, static_cast<float>(sample.x - r), static_cast<float>(sample.y - r),
                    static_cast<float>(sample.x + r), static_cast<float>(sample.y + r));
}

}  // namespace vgp
