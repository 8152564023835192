// Sampling a locked picture between two rows.

#include "platform/drawing/picture_row_sampler.h"

#include <algorithm>
#include <cmath>

namespace vgp {

// Blends two diagonal neighbours, the upper row's pixel at the left column and the lower row's
// pixel at the right column, rather than four pixels. SetRowSamplePosition stores the row pair and
// weights in the sampler, and SampleRowPixel reuses them for each x, so it must be called again
// whenever y or the lock changes.
void SetRowSamplePosition(PictureRowSampler& sampler, double y) {
  const int32_t height = sampler.lock ? sampler.lock->height : 0;
  // Positions outside the picture read its edge rows.
  const double limited = std::clamp(std::isnan(y) ? 0.0 : y, 0.0, double(std::max(height - 1, 0)) + 0.999);
  int32_t r0 = static_cast<int32_t>(limited);
  if (r0 >= height) r0 = std::max(height - 1, 0);
  const int32_t r1 = r0 + 1 < height ? r0 + 1 : r0;
  // At y = 2.25 in a picture of height 4, rows 2 and 3 get weights 192 and 64.
  const int32_t fy = static_cast<int32_t>((1.0 - (limited - std::floor(limited))) * 256);
  sampler.upperRow = r0;
  sampler.lowerRow = r1;
  sampler.upperWeight = fy;
  sampler.lowerWeight = 256 - fy;
}

bool SampleRowPixel(const PictureRowSampler& sampler, uint32_t& colour, double x, uint32_t background) {
  // Needs a lock on a picture with at least one pixel; a null lock is accepted only when setting
  // the position.
  const PixelLock& lock = *sampler.lock;
  const double limited = std::clamp(std::isnan(x) ? 0.0 : x, 0.0, double(std::max(lock.width - 1, 0)) + 0.999);
  const int32_t c0 = std::min(static_cast<int32_t>(limited), lock.width - 1);
  const int32_t c1 = std::min(c0 + 1, lock.width - 1);
  const int32_t fx = static_cast<int32_t>((1.0 - (limited - std::floor(limited))) * 256);
  const uint32_t p = *PicturePixelAddress(lock, c0, sampler.upperRow);
  const uint32_t q = *PicturePixelAddress(lock, c1, sampler.lowerRow);
  // The two position weights add up to 512. Multiplying by alpha keeps the colour of transparent
  // pixels out of the blend.
  const int64_t wp = int64_t{fx + sampler.upperWeight} * (p >> 24);
  const int64_t wq = int64_t{512 - fx - sampler.upperWeight} * (q >> 24);
  const int64_t total = wp + wq;
  if (total == 0) {
    // COLORREF 0x00BBGGRR to ARGB with alpha 0.
    colour = ((background & 0xFF) << 16) | (background & 0xFF00) | ((background >> 16) & 0xFF);
    return true;
  }
  uint32_t result = static_cast<uint32_t>(total / 512) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    // Dividing by the alpha-weighted total keeps alpha straight: an opaque and a transparent pixel
    // at 256 each give alpha 127 and the opaque pixel's colour unchanged.
    const int64_t channel = (wp * ((p >> shift) & 0xFF) + wq * ((q >> shift) & 0xFF)) / total;
    result |= static_cast<uint32_t>(channel) << shift;
  }
  colour = result;
  return true;
}

}  // namespace vgp
