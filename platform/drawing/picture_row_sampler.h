#pragma once
// Sampling a locked picture at fractional positions between two rows, as
// traced pictures take the colours of their cells: the row pair is chosen
// once per sampled row, then each sample blends two pixels by their alpha.

#include <cstdint>

#include "platform/drawing/picture_layer.h"

namespace vgp {

struct PictureRowSampler {
  const PixelLock* lock = nullptr;
  int32_t upperWeight = 256;  // of the upper row r0, out of 256
  int32_t lowerWeight = 0;    // of the lower row r1; the two add up to 256
  int32_t upperRow = 0;
  int32_t lowerRow = 0;
};

// The rows around y (counted from the top): r0 = trunc(y), one less at the
// bottom edge, r1 = r0 + 1 while inside the picture.
void SetRowSamplePosition(PictureRowSampler& sampler, double y);
// The ARGB colour at x between the selected rows. Where both pixels are fully
// transparent the colour is the background (COLORREF) with alpha 0. True.
bool SampleRowPixel(const PictureRowSampler& sampler, uint32_t& colour, double x, uint32_t background);

}  // namespace vgp
