#pragma once
// Connected point samples gathered into polylines of at most 400 points: a
// locus of thousands of samples is drawn in a few calls, its pieces broken at
// undefined samples, and runs far off one side of the view collapsed to one
// point.

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

inline constexpr size_t kPointBatchCapacity = 400;
// How far outside the view or clip rectangle a point still counts as inside.
inline constexpr int32_t kOutcodeMargin = 5;

enum SampleOutcode : int32_t { kOutLeft = 1, kOutRight = 2, kOutAbove = 4, kOutBelow = 8 };

struct PointBatch {
  GraphicsPort* port = nullptr;
  PointD* points = nullptr;  // kPointBatchCapacity, from the core allocator
  size_t count = 0;
  int32_t lineRow = 0;
  int32_t pointRow = 0;  // already its highlight substitute when highlighted
  ColorRef colour = 0;   // the selection colour when highlighted
  float opacity = 1.0f;  // of the pass
  int32_t dash = kPenSolid;
  bool perSampleColours = false;
  bool highlighted = false;
  bool selectionPass = false;
  bool discs = false;
  int32_t previousOutcode = 0;
  // How many polylines the batch has drawn; what the batching buys.
  size_t polylines = 0;
};

// False when the point array cannot be had.
bool PointBatch_Begin(PointBatch& batch);
void PointBatch_End(PointBatch& batch);

// The point's sides outside the rectangle grown by kOutcodeMargin.
int32_t SampleOutcode(PointD p, const PortRect& rect);

// One sample of a connected curve with its state (0 undefined, 1 starts a
// piece, 2 joined, 3 on a straight run) and, with per-sample colours, its
// colour.
void PointBatch_AddCurveSample(PointBatch& batch, PointD sample, int32_t state, ColorRef colour);
// Draws what the batch holds as one polyline (nothing for fewer than two
// points) and empties it.
void PointBatch_Flush(PointBatch& batch);
// A disc of the sample radius of the batch's point row.
void PointBatch_DrawDisc(PointBatch& batch, PointD sample, ColorRef colour);

// The polyline in the pass's pen: the line width (2 wider highlighted) in the
// draw pass; in the selection pass a hollow double outline.
void DrawBatchPolyline(PointBatch& batch, const PointD* points, size_t count, ColorRef colour);

}  // namespace vgp
