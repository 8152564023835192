#pragma once
// The samples of the ink stroke being drawn: the program's one buffer of pen
// samples, the smooth segments between them, and the dirty bounds that grow
// as samples arrive. Consecutive samples are joined by cubic Bézier segments
// whose control points come from the neighbouring samples; the pen width
// follows the pressure.

#include <cstdint>

#include "VGPCore/base/rect16.h"

namespace vgp {

struct InkSample {
  float x = 0;
  float y = 0;
  float pressure = 0;
};

inline constexpr int32_t kInkSampleCapacity = 10000;
// How far the bounds of a stroke reach beyond its segments.
inline constexpr int32_t kInkBoundsMargin = 7;

// A fixed array: appending never allocates.
struct InkSampleBuffer {
  InkSample samples[kInkSampleCapacity];
  int32_t count = 0;
};

InkSampleBuffer& TheInkSamples();

// The dirty bounds of the ink (empty after a reset) and, while erasing, the
// rectangle they are kept within.
struct InkDirtyBounds {
  Rect16 dirty = kEmptyRect16;
  Rect16 clip = kEmptyRect16;
  bool erasing = false;
};
InkDirtyBounds& TheInkDirtyBounds();

// Segment i joins sample i and sample i + 1.
struct InkSegmentIterator {
  const InkSampleBuffer* buffer = nullptr;
  int32_t index = -1;
  float start[2] = {};
  float control1[2] = {};
  float control2[2] = {};
  float end[2] = {};
  float width = 0;
  Rect16 bounds = kEmptyRect16;  // of the segments visited
};

InkSegmentIterator InkSegments(const InkSampleBuffer& buffer);
// Steps to the next segment; false when there is none.
bool NextInkSegment(InkSegmentIterator& it);
// Empty for no samples; the rounded sample for one; the union of the
// segments for more; a non-empty result is widened by the margin.
void GetInkBounds(const InkSampleBuffer& buffer, Rect16& out);

// Adds a sample (the oldest is dropped from a full buffer) and grows the
// dirty bounds by the segments the sample changes, invalidating the old and
// the new dirty bounds.
void AppendInkSample(const InkSample& sample);
// Empties the buffer (the bounds stay).
void ClearInkSamples();

}  // namespace vgp
