/*
 * Implements the PictureLayer interface over a PictureImage that is defined here, so a program
 * using this header must not hold another definition of that type. New pictures come from Make,
 * which raises the live count, and go back through Free, which lowers it; the caller owns them in
 * between. The counters and the metafile switch are static, shared by all instances, so their
 * values carry over from one test to the next unless set back.
 */
#pragma once
// A picture layer of plain pixel arrays for the core's tests, so that picture
// objects, the picture table and documents with pictures run without Qt. Its
// "encoded bytes" are "PIX" + width + height + the pixels, little-endian; any
// other bytes do not decode. It counts the pictures alive, so that a test can
// see every one freed.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/drawing/emf/emf_header_size.h"
#include "platform/drawing/packed_dib.h"
#include "platform/drawing/picture_layer.h"
#include "platform/drawing/picture_limits.h"

namespace vgp {
// The pixels number width times height, with no padding between rows. The source holds the encoded
// bytes or metafile behind the picture and is empty until there are some.
struct PictureImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;  // top row first
  std::vector<uint8_t> source;
};
}  // namespace vgp

namespace vgp::testing {

class FakePictureLayer : public PictureLayer {
 public:
  // The head takes 3 + 4 + 4 = 11 bytes and each pixel four, so a picture of 2 x 1 gives 19 bytes.
  static std::vector<uint8_t> Encode(int32_t w, int32_t h, const std::vector<uint32_t>& pixels) {
    std::vector<uint8_t> out{'P', 'I', 'X'};
    auto put = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put(static_cast<uint32_t>(w));
    put(static_cast<uint32_t>(h));
    for (uint32_t p : pixels) put(p);
    return out;
  }
  // Widening to size_t before multiplying keeps the product from overflowing 32 bits. Pictures
  // must be made here for the live count to hold.
  static PictureImage* Make(int32_t w, int32_t h, uint32_t fill) {
    auto* image = new PictureImage{w, h, std::vector<uint32_t>(size_t(w) * size_t(h), fill), {}};
    ++live;
    return image;
  }

  int32_t Width(const PictureImage* image) const override { return image ? image->width : 0; }
  int32_t Height(const PictureImage* image) const override { return image ? image->height : 0; }
  PictureImage* DecodeImageBytes(std::span<const uint8_t> bytes, const DecodeOptions& options) override {
    // Counted before any check, so attempts that fail count too.
    ++decodes;
    if (bytes.size() < 11 || std::memcmp(bytes.data(), "PIX", 3) != 0) return nullptr;
    auto get = [&](size_t at) {
      return uint32_t{bytes[at]} | (uint32_t{bytes[at + 1]} << 8) | (uint32_t{bytes[at + 2]} << 16) |
             (uint32_t{bytes[at + 3]} << 24);
    };
    const uint32_t w = get(3), h = get(7);
    // The length must fit exactly: a head that says 2 x 1 needs 19 bytes, and one more or one
    // fewer is refused.
    if (!PictureSizeAllowed(w, h) || bytes.size() != 11 + size_t{w} * h * 4) return nullptr;
    PictureImage* image = Make(static_cast<int32_t>(w), static_cast<int32_t>(h), 0);
    for (size_t i = 0; i < image->pixels.size(); ++i) image->pixels[i] = get(11 + 4 * i);
    // Without this option the source stays empty and SourceBytes encodes the pixels when asked.
    if (options.keepSourceBytes) image->source.assign(bytes.begin(), bytes.end());
    return image;
  }
  PictureImage* FromPackedDib(std::span<const uint8_t> dib, int32_t width, int32_t height) override {
    std::vector<uint32_t> argb;
    int32_t w = 0, h = 0;
    if (DecodePackedDib(dib, argb, w, h) != 0) return nullptr;
    // A requested size counts only when both sides are positive; otherwise the bitmap keeps its
    // own.
    if (width > 0 && height > 0 && (width != w || height != h)) return nullptr;  // no scaling here
    PictureImage* image = Make(w, h, 0);
    image->pixels = argb;
    return image;
  }
  // A metafile's "drawing": every pixel the sum of its bytes, opaque, so that
  // two metafiles tell apart; its bytes are its source.
  PictureImage* FromMetafile(std::span<const uint8_t> bytes, int32_t width, int32_t height,
                             int32_t screenDpi) override {
    EmfHeaderInfo header;
    if (!drawsMetafiles || !ReadEmfHeader(bytes, header)) return nullptr;
    // When either side is not positive, both are taken from the header at the given resolution.
    if ((width <= 0 || height <= 0) && !EmfLogicalSize(header, screenDpi, false, width, height)) return nullptr;
    if (!PictureSizeAllowed(width, height)) return nullptr;
    uint32_t sum = 0;
    for (const uint8_t b : bytes) sum += b;
    // For example, 300 bytes of 0xFF add up to 76500, which gives the pixel 0xFF012AD4.
    PictureImage* image = Make(width, height, 0xFF000000u | (sum & 0xFFFFFF));
    image->source.assign(bytes.begin(), bytes.end());
    return image;
  }
  bool MetafileSource(const PictureImage* image, std::vector<uint8_t>& out) const override {
    // Pictures decoded from "PIX" bytes may have a source too, so its content decides and not its
    // mere presence.
    if (!image || !IsEnhancedMetafile(image->source)) return false;
    out = image->source;
    return true;
  }
  PictureImage* CreateBlank(int32_t width, int32_t height) override {
    return PictureSizeAllowed(width, height) ? Make(width, height, 0) : nullptr;
  }
  // The source is not copied, so the clone of a metafile is a plain picture for MetafileSource.
  PictureImage* Clone(const PictureImage* image) override {
    PictureImage* copy = Make(image->width, image->height, 0);
    copy->pixels = image->pixels;
    return copy;
  }
  void Free(PictureImage* image) override {
    // Null is let through without touching the count; CropToPolygon relies on this when it has no
    // destination yet.
    if (!image) return;
    --live;
    delete image;
  }
  bool SourceBytes(PictureImage* image, std::vector<uint8_t>& out) override {
    // Encoded on the first request and kept; a source already there is handed out as it is.
    if (image->source.empty()) image->source = Encode(image->width, image->height, image->pixels);
    out = image->source;
    return true;
  }
  bool ToPackedDib32(const PictureImage* image, uint32_t background, std::vector<uint8_t>& out) override {
    out = WritePackedDib32(image->width, image->height, image->pixels.data(), image->width, background);
    return true;
  }
  // Compares only size and pixels, so a picture and its clone are equal although their sources may
  // differ.
  bool Equal(const PictureImage* a, const PictureImage* b) const override {
    return a->width == b->width && a->height == b->height && a->pixels == b->pixels;
  }
  bool Lock(PictureImage* image, PixelLock& lock) override {
    if (!image) return false;
    // Hands out the picture's own pixels, four bytes each, so writes take effect at once and
    // Unlock has nothing to copy back. The pointer holds only while the picture lives.
    lock = {image, image->width, image->height, int64_t{image->width} * 4,
            reinterpret_cast<uint8_t*>(image->pixels.data())};
    return true;
  }
  void Unlock(PixelLock& lock) override { lock = PixelLock{}; }
  // The box of the polygon, without clipping to its inside.
  bool CropToPolygon(const PictureImage* source, PictureImage*& destination, std::span<const PicturePoint> polygon,
                     int32_t origin[2]) override {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const PicturePoint& p : polygon) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Rounds outwards to whole pixels and clamps to the picture: x from 1.2 to 3.5 in a picture 3
    // wide gives columns 1 and 2.
    const int32_t l = std::max(0, int32_t(std::floor(minX))), t = std::max(0, int32_t(std::floor(minY)));
    const int32_t r = std::min(source->width, int32_t(std::ceil(maxX)));
    const int32_t b = std::min(source->height, int32_t(std::ceil(maxY)));
    if (r - l <= 0 || b - t <= 0) return false;
    // A destination of the right size is filled again in place; any other is freed and replaced,
    // so the caller must not keep its old pointer.
    if (!destination || destination->width != r - l || destination->height != b - t) {
      Free(destination);
      destination = Make(r - l, b - t, 0);
    }
    for (int32_t y = t; y < b; ++y) {
      for (int32_t x = l; x < r; ++x) {
        destination->pixels[size_t(y - t) * (r - l) + (x - l)] = source->pixels[size_t(y) * source->width + x];
      }
    }
    // Tells where the cut piece's top left pixel lay in the source.
    origin[0] = l, origin[1] = t;
    return true;
  }
  bool ApplyColorKey(PictureImage*, uint32_t) override { return false; }

  // False: the layer draws no metafile, as one whose converter refuses them.
  static inline bool drawsMetafiles = true;
  // Back at its earlier value once every picture made since then is freed.
  static inline int32_t live = 0;
  static inline int32_t decodes = 0;
};

}  // namespace vgp::testing
