// The pixel layer's bitmap, its resizing, scrolling, fading and compositing.

#include "platform/drawing/qt_pixel_buffer.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <new>

namespace vgp {

namespace {

// Images beyond this many bytes are refused rather than attempted.
constexpr int64_t kMaxBitmapBytes = int64_t{1} << 31;

// Copies the old pixels into the new bitmap at (dx, dy); both are premultiplied,
// so a plain copy onto transparency is what compositing would give.
void CopyPixels(const VGPPixelBuffer::BitmapWithPixels& from, VGPPixelBuffer::BitmapWithPixels& to, int32_t dx,
                int32_t dy) {
  // Clips the copy to what both bitmaps share. From 10 columns to 8 with dx = -3, columns 3 to 9
  // land on 0 to 6.
  const int32_t firstRow = std::max(0, -dy);
  const int32_t lastRow = std::min(from.Height(), to.Height() - dy);
  const int32_t firstColumn = std::max(0, -dx);
  const int32_t lastColumn = std::min(from.Width(), to.Width() - dx);
  // A negative column count would turn into a huge size in memcpy; an empty row range simply skips
  // the loop.
  if (firstColumn >= lastColumn) return;
  for (int32_t row = firstRow; row < lastRow; ++row) {
    const uint8_t* source = from.pixels.data() + static_cast<size_t>(row) * from.Stride() + firstColumn * 4;
    uint8_t* target = to.pixels.data() + static_cast<size_t>(row + dy) * to.Stride() + (firstColumn + dx) * 4;
    std::memcpy(target, source, static_cast<size_t>(lastColumn - firstColumn) * 4);
  }
}

}  // namespace

// The old bitmap is released first, and slot stays null on any failure, so callers test the slot
// for success.
void CreateBitmapWithPixels(std::unique_ptr<VGPPixelBuffer::BitmapWithPixels>& slot, int32_t width, int32_t height) {
  slot.reset();
  if (width <= 0 || height <= 0 || int64_t{width} * height * 4 > kMaxBitmapBytes) return;
  auto bitmap = std::unique_ptr<VGPPixelBuffer::BitmapWithPixels>(new (std::nothrow) VGPPixelBuffer::BitmapWithPixels);
  if (!bitmap) return;
  try {
    bitmap->pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  } catch (const std::bad_alloc&) {
    return;
  }
  // The image draws straight into the vector's memory, so pixels must not be reallocated while the
  // image is in use.
  bitmap->image = QImage(bitmap->pixels.data(), width, height, width * 4, QImage::Format_ARGB32_Premultiplied);
  if (bitmap->image.isNull()) return;
  slot = std::move(bitmap);
}

void PixelBufferClear(VGPPixelBuffer& buffer) {
  if (!buffer.bitmap) return;
  std::fill(buffer.bitmap->pixels.begin(), buffer.bitmap->pixels.end(), uint8_t{0});
  buffer.dirty = {};
}

void PixelBufferAddDirty(VGPPixelBuffer& buffer, const PixelRect& rect) {
  if (PixelRectEmpty(rect)) return;
  // Empty dirt is replaced, not united, so its position cannot stretch the result.
  if (PixelRectEmpty(buffer.dirty)) {
    buffer.dirty = rect;
  } else {
    RectUnionInt(buffer.dirty, rect, buffer.dirty);
  }
}

// Never shrinks: a wanted area inside the present one changes nothing. Pixels kept from the old
// bitmap hold their place in layer coordinates.
void PixelBufferResize(VGPPixelBuffer& buffer, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const PixelRect wanted{left, top, right - left, bottom - top};
  if (PixelRectContains(buffer.position, wanted)) return;
  std::unique_ptr<VGPPixelBuffer::BitmapWithPixels> fresh;
  PixelRect placed;
  if (buffer.bitmap) {
    PixelRect both;
    RectUnionInt(wanted, buffer.position, both);
    // Keeps the union only if it is no larger per side than one of the two areas. From 100 x 50, a
    // wanted 60 x 80 within the same columns and top gives 100 x 80, but a 100 x 50 area moved 50
    // right would need 150 and gets only its own size.
    if (both.width <= std::max(wanted.width, buffer.position.width) &&
        both.height <= std::max(wanted.height, buffer.position.height)) {
      CreateBitmapWithPixels(fresh, both.width, both.height);
      placed = both;
    }
  }
  // Also the second try when the union could not be allocated.
  if (!fresh) {
    CreateBitmapWithPixels(fresh, wanted.width, wanted.height);
    placed = wanted;
  }
  // On failure the old bitmap and position stay together, still matching.
  if (!fresh) return;
  if (buffer.bitmap) {
    CopyPixels(*buffer.bitmap, *fresh, buffer.position.x - placed.x, buffer.position.y - placed.y);
  }
  buffer.bitmap = std::move(fresh);
  buffer.position = placed;
}

// Moves the layer's position by (dx, dy) and its contents the opposite way within the bitmap, so
// drawn pixels stay where they were in layer coordinates.
void PixelBufferScroll(VGPPixelBuffer& buffer, int32_t dx, int32_t dy) {
  VGPPixelBuffer::BitmapWithPixels* bitmap = buffer.bitmap.get();
  if (bitmap && std::abs(dx) < bitmap->Width() && std::abs(dy) < bitmap->Height()) {
    uint8_t* bytes = bitmap->pixels.data();
    const auto size = static_cast<int64_t>(bitmap->pixels.size());
    // With 10 columns, dx = 2 and dy = 1 the offset is -48 bytes, which takes pixel (2, 1) to (0,
    // 0).
    const int64_t offset = -int64_t{dy} * bitmap->Stride() - int64_t{dx} * 4;
    if (offset > 0) {
      // The ranges overlap, so memmove is needed; the vacated bytes are then cleared.
      std::memmove(bytes + offset, bytes, static_cast<size_t>(size - offset));
      std::memset(bytes, 0, static_cast<size_t>(offset));
    } else if (offset < 0) {
      std::memmove(bytes, bytes - offset, static_cast<size_t>(size + offset));
      std::memset(bytes + size + offset, 0, static_cast<size_t>(-offset));
    }
    // The byte move carried pixels across row ends; those columns are blank.
    if (dx != 0) {
      // For 10 columns, dx = 2 blanks columns 8 and 9, and dx = -2 blanks 0 and 1.
      const int32_t column = dx < 0 ? 0 : bitmap->Width() - dx;
      const auto count = static_cast<size_t>(std::abs(dx)) * 4;
      for (int32_t row = 0; row < bitmap->Height(); ++row) {
        std::memset(bytes + static_cast<size_t>(row) * bitmap->Stride() + column * 4, 0, count);
      }
    }
  }
  buffer.position.x += dx;
  buffer.position.y += dy;
}

// Scales only the dirty part that lies within the layer; the dirty rectangle itself is unchanged.
void PixelBufferFade(VGPPixelBuffer& buffer, float factor) {
  if (!buffer.bitmap) return;
  PixelRect part;
  if (!RectIntersectInt(buffer.dirty, buffer.position, part)) return;
  // Held to 0..255: a factor of 1 or more leaves the layer (almost) as it is
  // instead of wrapping round to blank it.
  const auto k = static_cast<uint32_t>(std::clamp(static_cast<int32_t>(factor * 256.0f), 0, 255));
  VGPPixelBuffer::BitmapWithPixels& bitmap = *buffer.bitmap;
  const int32_t x0 = part.x - buffer.position.x;
  const int32_t y0 = part.y - buffer.position.y;
  for (int32_t row = y0; row < y0 + part.height; ++row) {
    uint8_t* p = bitmap.pixels.data() + static_cast<size_t>(row) * bitmap.Stride() + x0 * 4;
    // Alpha is scaled with the colours, as premultiplied pixels require. Rounding down takes 200
    // to 100 at factor 0.5, and repeated fades reach zero.
    for (int32_t i = 0; i < part.width * 4; ++i) {
      if (p[i] != 0) p[i] = static_cast<uint8_t>((p[i] * k) >> 8);
    }
  }
}

// The painter takes layer coordinates and draws into the buffer's memory, so it must be gone
// before a resize replaces the bitmap. Drawing does not mark dirt; PixelBufferAddDirty does.
std::unique_ptr<QPainter> PixelBufferGraphics(VGPPixelBuffer& buffer) {
  if (!buffer.bitmap) return nullptr;
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(&buffer.bitmap->image)) return nullptr;
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->translate(-buffer.position.x, -buffer.position.y);
  return painter;
}

void BlitPixelBuffer(const VGPPixelBuffer& buffer, QPainter& target, const PixelRect& clip) {
  if (!buffer.bitmap) return;
  PixelRect part;
  if (!RectIntersectInt(clip, buffer.dirty, part)) return;
  // Dirt may reach beyond the layer; only its pixels are drawn, unscaled.
  if (!RectIntersectInt(part, buffer.position, part)) return;
  // Source and target have the same size, one in bitmap and the other in layer coordinates.
  const QRect source(part.x - buffer.position.x, part.y - buffer.position.y, part.width, part.height);
  target.drawImage(QRect(part.x, part.y, part.width, part.height), buffer.bitmap->image, source);
}

}  // namespace vgp
