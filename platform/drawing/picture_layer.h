#pragma once
// The picture layer as the core sees it: pictures are opaque PictureImage
// records made, compared, locked, cropped and encoded through the installed
// PictureLayer, so that the core never holds a pixel format of the machine's.
// Pixels are 32-bit ARGB with straight (not premultiplied) alpha, alpha in the
// top byte; a lock's rows are addressed through a stride that is negative for
// bottom-up data.

#include <cstdint>
#include <span>
#include <vector>

namespace vgp {

// Defined by the installed layer.
struct PictureImage;

// The core's error codes of picture work.
inline constexpr int32_t kPictureOutOfMemory = 100;
inline constexpr int32_t kPictureDataError = 101;

// A picture's pixels locked for reading.
struct PixelLock {
  PictureImage* image = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int64_t stride = 0;  // bytes from one row to the next in memory; negative for bottom-up data
  uint8_t* scan0 = nullptr;
};

// Row y counted from the top, whatever the order of the rows in memory.
inline uint32_t* PicturePixelAddress(const PixelLock& lock, int32_t x, int32_t y) {
  const int64_t stride = lock.stride < 0 ? -lock.stride : lock.stride;
  const int64_t row = lock.stride < 0 ? lock.height - 1 - y : y;
  return reinterpret_cast<uint32_t*>(lock.scan0 + row * stride + int64_t{4} * x);
}

// A 2x3 affine matrix {a, b, c, d, e, f}: (u, v) goes to (a u + b v + c, d u + e v + f).
struct PictureTransform {
  double m[6] = {1, 0, 0, 0, 1, 0};
};

struct PicturePoint {
  double x = 0;
  double y = 0;
};

// How an image is made from encoded bytes.
struct DecodeOptions {
  bool keepPixelSize = true;     // false: scaled from the image's resolution to the screen setting
  int32_t screenDpi = 96;        // the screen-resolution setting
  bool keepSourceBytes = false;  // keep the bytes, so that a save writes them again unaltered
};

class PictureLayer {
 public:
  virtual ~PictureLayer() = default;

  virtual int32_t Width(const PictureImage* image) const = 0;
  virtual int32_t Height(const PictureImage* image) const = 0;

  // Null when the bytes do not decode (or claim more pixels than the layer
  // allows).
  virtual PictureImage* DecodeImageBytes(std::span<const uint8_t> bytes, const DecodeOptions& options) = 0;
  // A picture of a packed device-independent bitmap; a width and height of 0
  // take the bitmap's own size, others scale it. Opaque. Null for a bitmap
  // the layer cannot read.
  virtual PictureImage* FromPackedDib(std::span<const uint8_t> dib, int32_t width, int32_t height) = 0;
  // The drawing of an enhanced metafile, opaque over white, at the size given,
  // or at the metafile's own size on a screen of screenDpi when width or
  // height is 0. The metafile's bytes stay with the picture as its source, so
  // that a save writes them again. The layer may draw it later (HasPixels is
  // false until then, and for good when it cannot be drawn). Null for bytes
  // without a metafile header, or a size the layer refuses.
  virtual PictureImage* FromMetafile(std::span<const uint8_t> /*bytes*/, int32_t /*width*/, int32_t /*height*/,
                                     int32_t /*screenDpi*/) {
    return nullptr;
  }
  // False while the picture has no pixels to show (a metafile whose drawing
  // has not come or could not be made): it is drawn as its placeholder.
  virtual bool HasPixels(const PictureImage* /*image*/) const { return true; }
  // The metafile a picture was drawn from, which the picture table keeps as
  // the picture; false for a picture made otherwise.
  virtual bool MetafileSource(const PictureImage* /*image*/, std::vector<uint8_t>& /*out*/) const { return false; }
  // Fully transparent; null without memory or for a size the layer refuses.
  virtual PictureImage* CreateBlank(int32_t width, int32_t height) = 0;
  virtual PictureImage* Clone(const PictureImage* image) = 0;
  virtual void Free(PictureImage* image) = 0;

  // The encoded bytes the picture came from, or else its PNG encoding, kept
  // from then on. False when the picture cannot be encoded.
  virtual bool SourceBytes(PictureImage* image, std::vector<uint8_t>& out) = 0;
  // A bottom-up 32-bit packed bitmap, each pixel blended over the background
  // (COLORREF 0x00BBGGRR) and made opaque.
  virtual bool ToPackedDib32(const PictureImage* image, uint32_t background, std::vector<uint8_t>& out) = 0;

  virtual bool Equal(const PictureImage* a, const PictureImage* b) const = 0;

  virtual bool Lock(PictureImage* image, PixelLock& lock) = 0;
  virtual void Unlock(PixelLock& lock) = 0;

  // The part of the source inside the polygon (source pixel coordinates),
  // redrawn into the destination (reused when it has the crop's size, else
  // replaced); the crop's top-left within the source comes back in origin.
  // False, with the destination unchanged, when the polygon's box misses the
  // picture.
  virtual bool CropToPolygon(const PictureImage* source, PictureImage*& destination,
                             std::span<const PicturePoint> polygon, int32_t origin[2]) = 0;

  // Without transparent pixels, every pixel whose colour matches the key
  // (COLORREF) in the top five bits of each channel becomes transparent.
  // Answers true when the picture already had transparency.
  virtual bool ApplyColorKey(PictureImage* image, uint32_t key) = 0;
};

// The layer in force; null until one is installed (no pictures can be made).
PictureLayer* PictureLayerInUse();
// Installs a layer (not owned); null removes it.
void InstallPictureLayer(PictureLayer* layer);

}  // namespace vgp
