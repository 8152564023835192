// The ink sample buffer, its smoothing iterator and its running bounds.

#include "VGPCore/interaction/ink/ink_samples.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/dirty_areas.h"

namespace vgp {

namespace {

InkSampleBuffer g_samples;
InkDirtyBounds g_bounds;

int16_t Rounded(float v) {
  if (!(std::fabs(v) < kSketchCoordinateLimit)) {
    return static_cast<int16_t>(v < 0 ? -kSketchCoordinateLimit : kSketchCoordinateLimit);
  }
  return static_cast<int16_t>(std::lround(v));
}

void Include(Rect16& r, const float p[2]) {
  const int16_t x = Rounded(p[0]);
  const int16_t y = Rounded(p[1]);
  RectUnion(r, Rect16{x, y, x, y});
}

void Widen(Rect16& r) {
  if (!RectIsEmpty(r)) Rect16_InsetSaturating(r, -kInkBoundsMargin, -kInkBoundsMargin);
}

// The segment i of the buffer, computed alone.
void ComputeSegment(InkSegmentIterator& it, int32_t i) {
  const InkSample* s = it.buffer->samples;
  const int32_t last = it.buffer->count - 1;
  const InkSample& a = s[i];
  const InkSample& b = s[i + 1];
  float t0[2];
  float t3[2];
  if (i == 0) {
    t0[0] = b.x - a.x;
    t0[1] = b.y - a.y;
  } else {
    t0[0] = (b.x - s[i - 1].x) / 4;
    t0[1] = (b.y - s[i - 1].y) / 4;
  }
  if (i + 1 == last) {
    t3[0] = b.x - a.x;
    t3[1] = b.y - a.y;
  } else {
    t3[0] = (s[i + 2].x - a.x) / 4;
    t3[1] = (s[i + 2].y - a.y) / 4;
  }
  it.index = i;
  it.start[0] = a.x;
  it.start[1] = a.y;
  it.end[0] = b.x;
  it.end[1] = b.y;
  it.control1[0] = a.x + t0[0] / 3;
  it.control1[1] = a.y + t0[1] / 3;
  it.control2[0] = b.x - t3[0] / 3;
  it.control2[1] = b.y - t3[1] / 3;
  it.width = (a.pressure + b.pressure) / 2;
  // Rounding and clamping keep the order, so the extremes are rounded alone.
  const float low[2] = {std::min({it.start[0], it.control1[0], it.control2[0], it.end[0]}),
                        std::min({it.start[1], it.control1[1], it.control2[1], it.end[1]})};
  const float high[2] = {std::max({it.start[0], it.control1[0], it.control2[0], it.end[0]}),
                         std::max({it.start[1], it.control1[1], it.control2[1], it.end[1]})};
  RectUnion(it.bounds, Rect16{Rounded(low[0]), Rounded(low[1]), Rounded(high[0]), Rounded(high[1])});
}

// The unwidened bounds of segments first..last of the buffer.
Rect16 SegmentBounds(const InkSampleBuffer& buffer, int32_t first, int32_t last) {
  InkSegmentIterator it = InkSegments(buffer);
  for (int32_t i = std::max(first, 0); i <= last && i + 1 < buffer.count; ++i) ComputeSegment(it, i);
  return it.bounds;
}

}  // namespace

InkSampleBuffer& TheInkSamples() { return g_samples; }
InkDirtyBounds& TheInkDirtyBounds() { return g_bounds; }

InkSegmentIterator InkSegments(const InkSampleBuffer& buffer) {
  InkSegmentIterator it;
  it.buffer = &buffer;
  return it;
}

bool NextInkSegment(InkSegmentIterator& it) {
  const int32_t next = it.index + 1;
  if (!it.buffer || next >= it.buffer->count - 1) return false;
  ComputeSegment(it, next);
  return true;
}

void GetInkBounds(const InkSampleBuffer& buffer, Rect16& out) {
  out = kEmptyRect16;
  if (buffer.count == 1) {
    const float p[2] = {buffer.samples[0].x, buffer.samples[0].y};
    Include(out, p);
  } else if (buffer.count > 1) {
    out = SegmentBounds(buffer, 0, buffer.count - 2);
  }
  Widen(out);
}

void AppendInkSample(const InkSample& sample) {
  InkSampleBuffer& buffer = g_samples;
  if (buffer.count >= kInkSampleCapacity) {
    std::memmove(&buffer.samples[0], &buffer.samples[1], sizeof(InkSample) * (kInkSampleCapacity - 1));
    buffer.count = kInkSampleCapacity - 1;
  }
  buffer.samples[buffer.count++] = sample;
  InvalidateSketchRect(&g_bounds.dirty);
  // A new sample changes the segment it ends and the one before (whose end
  // tangent now looks at it); the earlier ones keep their shape, so only
  // these two widen the bounds. The one sample of a stroke is a dot.
  const int32_t n = buffer.count - 1;
  Rect16 changed = kEmptyRect16;
  if (n == 0) {
    const float p[2] = {sample.x, sample.y};
    Include(changed, p);
  } else {
    changed = SegmentBounds(buffer, n - 2, n - 1);
  }
  Widen(changed);
  RectUnion(g_bounds.dirty, changed);
  if (g_bounds.erasing) RectIntersect(g_bounds.clip, g_bounds.dirty);
  InvalidateSketchRect(&g_bounds.dirty);
}

void ClearInkSamples() { g_samples.count = 0; }

}  // namespace vgp
