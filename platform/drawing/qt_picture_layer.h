#pragma once
// The picture layer on QImage. A PictureImage holds a Format_ARGB32 bitmap
// (straight alpha) one pixel larger on every side than the picture: the border
// repeats the edge pixels, so that smooth scaling at the picture's edge does
// not blend with transparent black. Decoding and encoding go through
// QImageReader and QImageWriter, packed bitmaps through our own code.

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <vector>

#include "platform/drawing/picture_layer.h"

namespace vgp {

struct PictureImage {
  QImage bitmap;  // (width + 2) x (height + 2)
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> sourceBytes;  // the encoded bytes, when known
  int32_t originCode = 78;
  // A metafile's picture: the key of its drawing (its bytes and size), the
  // pixels it counts against the budget of metafile pictures, and whether its
  // drawing is still to come or could not be made. Without the drawing it
  // shows the placeholder.
  QByteArray metafileKey;
  int64_t metafilePixels = 0;
  int metafileRead = 0;  // the document read it was made in, 0 for none
  bool pixelsPending = false;
  bool pixelsMissing = false;
  // The bitmap premultiplied, as painters draw it, kept between draws until
  // the bitmap changes (its cache key moves with every write access).
  mutable QImage drawCache;
  mutable qint64 drawCacheKey = 0;
  QRect SourceRect() const { return QRect(1, 1, width, height); }
  const QImage& DrawingBitmap() const;
};

// An empty (transparent) picture of the size; null for a size outside the
// limits or without memory.
PictureImage* CreateBorderedBitmap(int32_t width, int32_t height);
// The border takes copies of the edge pixels, the corners of the corner pixels.
void FillBorder(PictureImage& picture);
// Alpha 255 on every pixel of the picture.
void MakeOpaque(PictureImage& picture);
bool HasTransparentPixels(const PictureImage& picture);
// See PictureLayer::ApplyColorKey.
bool ApplyColorKey(uint32_t key, PictureImage& picture);
// The picture of a decoded image: unless keepPixelSize, scaled from the
// image's resolution (when it stores one) to the screen setting.
PictureImage* PictureFromImage(const QImage& image, bool keepPixelSize, int32_t screenDpi, bool hasStoredResolution);
// A copy of the source under the transform, in a new picture of the
// rectangle's size (left, top, right, bottom); null above 2056 pixels a side.
PictureImage* RenderTransformedPicture(const int32_t rect[4], const PictureImage& source,
                                       const PictureTransform& transform);
// Draws the picture under the transform (picture pixels to the painter's
// coordinates) at the opacity, clipped to the picture.
void DrawPicture(QPainter& painter, const PictureTransform& transform, float opacity, const PictureImage& picture);
// The PNG encoding of the picture's pixels; empty when it fails.
std::vector<uint8_t> EncodePictureAsPng(const PictureImage& picture);

class QtPictureLayer : public PictureLayer {
 public:
  int32_t Width(const PictureImage* image) const override { return image ? image->width : 0; }
  int32_t Height(const PictureImage* image) const override { return image ? image->height : 0; }
  PictureImage* DecodeImageBytes(std::span<const uint8_t> bytes, const DecodeOptions& options) override;
  PictureImage* FromPackedDib(std::span<const uint8_t> dib, int32_t width, int32_t height) override;
  PictureImage* FromMetafile(std::span<const uint8_t> bytes, int32_t width, int32_t height, int32_t screenDpi) override;
  bool MetafileSource(const PictureImage* image, std::vector<uint8_t>& out) const override;
  PictureImage* CreateBlank(int32_t width, int32_t height) override { return CreateBorderedBitmap(width, height); }
  PictureImage* Clone(const PictureImage* image) override;
  void Free(PictureImage* image) override;
  bool HasPixels(const PictureImage* image) const override {
    return image && !image->pixelsPending && !image->pixelsMissing;
  }
  bool SourceBytes(PictureImage* image, std::vector<uint8_t>& out) override;
  bool ToPackedDib32(const PictureImage* image, uint32_t background, std::vector<uint8_t>& out) override;
  bool Equal(const PictureImage* a, const PictureImage* b) const override;
  bool Lock(PictureImage* image, PixelLock& lock) override;
  void Unlock(PixelLock& lock) override { lock = PixelLock{}; }
  bool CropToPolygon(const PictureImage* source, PictureImage*& destination, std::span<const PicturePoint> polygon,
                     int32_t origin[2]) override;
  bool ApplyColorKey(PictureImage* image, uint32_t key) override { return image && vgp::ApplyColorKey(key, *image); }
};

// The program's layer, installed by the shell and by tests that need pixels.
QtPictureLayer& QtPictures();

}  // namespace vgp
