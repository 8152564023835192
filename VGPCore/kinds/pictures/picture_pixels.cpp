// Scanning, profiling and recolouring the pixels of pictures.

#include "VGPCore/kinds/pictures/picture_pixels.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/kinds/pictures/picture_object.h"

namespace vgp {

namespace {

// Reads and rewrites picture pixels as 32-bit values with alpha in the top byte. The functions
// that take a PictureData or an object get a PixelLock from the layer in use and release it on
// each path after the lock succeeds, early returns included. The alpha scan splits the rows into
// shares for the worker pool and merges their flags; the profile and colour searches walk all rows
// themselves. The functions that take a bare pointer and stride do no locking, so their caller
// must keep the pixels accessible.
constexpr int32_t kRowsPerWorker = 64;
constexpr int32_t kWideRow = 256;

// Input and result of one band. Each band writes only the flags of its own share, so bands need no
// locking between them; the lock is shared and only read, and must outlive the run.
struct ScanShare {
  const PixelLock* lock;
  int32_t firstRow;
  int32_t lastRow;  // below firstRow for a band with no rows
  bool opaque;
  bool transparent;
};

void ScanBand(void* item) {
  auto* share = static_cast<ScanShare*>(item);
  const PixelLock& lock = *share->lock;
  for (int32_t y = share->firstRow; y <= share->lastRow; ++y) {
    const auto* row = reinterpret_cast<const int32_t*>(PicturePixelAddress(lock, 0, y));
    for (int32_t x = 0; x < lock.width; ++x) {
      // The sign of the pixel is its alpha's top bit.
      if (row[x] < 0) {
        share->opaque = true;
      } else {
        share->transparent = true;
      }
    }
    // The flags only go from false to true, so once both are set the remaining rows cannot change
    // the band's answer.
    if (share->opaque && share->transparent) break;
  }
}

}  // namespace

void Picture_ScanAlpha(PictureData* data, bool& hasOpaque, bool& hasTransparent) {
  hasOpaque = hasTransparent = false;
  PictureLayer* layer = PictureLayerInUse();
  PixelLock lock;
  if (!data || !layer || !layer->Lock(data->image, lock)) return;
  // A picture 200 wide and 300 high asks for 300 / 64 = 4 bands, and one wider than 256 for 8.
  // Fewer than 64 rows give 0 here, which the reservation raises to 1.
  int32_t wanted = lock.height / kRowsPerWorker;
  if (lock.width > kWideRow) wanted *= 2;
  WorkerJob job;
  const int32_t count = WorkerPool_Reserve(std::max(wanted, 1), sizeof(ScanShare), job);
  if (count > 0) {
    // Ten rows over 4 shares give band 2 and the rows 0-2, 3-5, 6-8 and 9. Five rows over 4 give
    // 0-1, 2-3, 4 and a last share from 5 to 4, which is empty and leaves its flags false.
    const int32_t band = lock.height / count;
    int32_t first = 0;
    for (int32_t k = 0; k < count; ++k) {
      auto* share = static_cast<ScanShare*>(job.Share(k));
      // Bands of band + 1 rows, the last to the bottom row; none reads past
      // the bottom, however the rows divide.
      const int32_t last = k == count - 1 ? lock.height - 1 : std::min(first + band, lock.height - 1);
      *share = {&lock, first, last, false, false};
      first = last + 1;
    }
    WorkerPool_Run(&ScanBand, job);
    for (int32_t k = 0; k < count; ++k) {
      const auto* share = static_cast<const ScanShare*>(job.Share(k));
      hasOpaque = hasOpaque || share->opaque;
      hasTransparent = hasTransparent || share->transparent;
    }
    WorkerPool_Release(job);
  }
  layer->Unlock(lock);
}

// Each opaque pixel's centre is mapped to the screen and dropped into a column, which keeps the
// smallest y. The output is reset first, so a false answer leaves count 0. The flags have n
// entries, while the values have only as many as the columns taken.
bool Drawing_SampleProfile(int32_t n, GObj* object, DrawingProfile& out) {
  out = DrawingProfile{};
  out.flags.assign(static_cast<size_t>(std::max(n, 0)), 0);
  PictureObject* picture = PictureOf(object);
  PictureData* data = picture ? PictureTable_Get(picture->pictureHandle) : nullptr;
  PictureLayer* layer = PictureLayerInUse();
  PixelLock lock;
  if (!data || object->defined == 0 || !layer || !layer->Lock(data->image, lock)) return false;
  // All four corners are searched because a turned or mirrored picture can have its leftmost point
  // at any of them.
  double x0 = picture->corners[0].x, x1 = x0;
  for (const PointD& c : picture->corners) x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
  const double extent = x1 - x0;
  const double* m = picture->transform;
  // The larger screen x distance covered by one pixel step along u or v. At scale 2 without turn,
  // 100 pixels span 200, so there are 100 columns; with n = 40 they are cut to 40, each 5 wide.
  const double step = std::max(std::fabs(m[0]), std::fabs(m[1]));
  int32_t columns = step > 0 ? static_cast<int32_t>(std::min(extent / step, double(INT32_MAX))) : 0;
  columns = std::min(columns, n);
  if (columns < 2) {
    layer->Unlock(lock);
    return false;
  }
  out.count = columns;
  out.firstX = x0;
  out.step = extent / columns;
  out.values.assign(static_cast<size_t>(columns), 0.0);
  std::vector<double> best(static_cast<size_t>(columns), 0.0);
  std::vector<uint8_t> found(static_cast<size_t>(columns), 0);
  for (int32_t r = 0; r < lock.height; ++r) {
    const uint32_t* row = PicturePixelAddress(lock, 0, r);
    for (int32_t k = 0; k < lock.width; ++k) {
      if ((row[k] >> 24) <= 0x7F) continue;
      const double u = k + 0.5, v = r + 0.5;
      const double x = m[0] * u + m[1] * v + m[2];
      const double y = m[3] * u + m[4] * v + m[5];
      // With x0 = 10, extent 200 and 40 columns, x = 33 gives 4.6 and so column 4. The clamp keeps
      // a centre that rounding pushes onto the right edge inside the arrays.
      auto j = static_cast<int32_t>(columns * (x - x0) / extent);
      j = std::clamp(j, 0, columns - 1);
      // The found mark is needed because 0 is a possible y and cannot stand for an empty column.
      if (!found[j] || y < best[j]) {
        best[j] = y;
        found[j] = 1;
      }
    }
  }
  for (int32_t j = 0; j < columns; ++j) {
    if (!found[j]) continue;
    out.values[j] = best[j];
    out.flags[j] = 1;
  }
  layer->Unlock(lock);
  return true;
}

bool Picture_FindColorKey(int64_t stride, const uint8_t* pixels, int32_t width, int32_t height, uint32_t& colour) {
  if (!pixels || width <= 0 || height <= 0) return false;
  // Counts by colour, with the first place each was met to settle ties.
  struct Tally {
    int64_t count;
    int64_t first;
  };
  std::unordered_map<uint32_t, Tally> tallies;
  int64_t place = 0;
  for (int32_t y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(pixels + y * stride);
    for (int32_t x = 0; x < width; ++x, ++place) {
      if (row[x] < 0x80000000u) continue;
      // Alpha is forced to 255 so that 0x80FF0000 and 0xFFFF0000 count as one colour. An existing
      // tally is left alone by try_emplace, so it keeps the place where the colour was first met.
      const auto [it, added] = tallies.try_emplace(row[x] | 0xFF000000u, Tally{0, place});
      ++it->second.count;
    }
  }
  if (tallies.empty()) return false;
  // The map's iteration order is unspecified; comparing first places on equal counts makes the
  // answer independent of it.
  auto best = tallies.begin();
  for (auto it = tallies.begin(); it != tallies.end(); ++it) {
    const bool more = it->second.count > best->second.count;
    if (more || (it->second.count == best->second.count && it->second.first < best->second.first)) best = it;
  }
  colour = best->first;
  return true;
}

bool Picture_DominantColor(PictureData* data, uint32_t& colorRef) {
  PictureLayer* layer = PictureLayerInUse();
  PixelLock lock;
  if (!data || !layer || !layer->Lock(data->image, lock)) return false;
  uint32_t argb = 0;
  // The lock's scan0 is the first row in memory whichever way the rows run.
  const int64_t stride = lock.stride < 0 ? -lock.stride : lock.stride;
  const bool found = Picture_FindColorKey(stride, lock.scan0, lock.width, lock.height, argb);
  layer->Unlock(lock);
  // Red and blue change places and alpha is dropped: 0xFFAA5511 becomes 0x001155AA.
  if (found) colorRef = ((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF);
  return found;
}

void Pixels_Recolour(int64_t stride, int32_t rows, int32_t columns, uint8_t* pixels, uint32_t colour) {
  const uint32_t rgb = colour & 0x00FFFFFF;
  for (int32_t y = 0; y < rows; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(pixels + y * stride);
    for (int32_t x = 0; x < columns; ++x) {
      // The whole pixel is tested, not its alpha, so opaque black 0xFF000000 is recoloured too.
      // With colour 0x00FF0000, 0x80123456 becomes 0x80FF0000.
      if (row[x] != 0) row[x] = (row[x] & 0xFF000000) | rgb;
    }
  }
}

}  // namespace vgp
