// The picture layer on QImage: pictures made from PNGs generated here, scaled
// by their stored resolution, bordered, colour-keyed, cropped, drawn under a
// transform and encoded back; decoders refuse images that claim too much.

#include "platform/drawing/qt_picture_layer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/drawing/packed_dib.h"

namespace vgp {
namespace {

using Bytes = std::vector<uint8_t>;

// Makes pictures from generated PNG or DIB bytes, puts them through the picture layer and compares
// sizes and pixels. This function encodes an image in memory, the decoder turns the bytes into a
// picture, Owned frees it at the end of its scope, and PixelAt reads a pixel under a lock. Images
// that must be refused come from a hand-built PNG header or from sizes passed directly, and there
// the expected result is a null picture.
Bytes Png(const QImage& image) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "PNG"));
  return Bytes(data.begin(), data.end());
}

// A w x h image whose pixel (x, y) has red x * 10, green y * 10, opaque.
QImage Gradient(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    // From x = 26 the product passes 255 and qRgba keeps its low byte, so 260 becomes 4. Tests
    // that compare colours use images small enough to avoid this.
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgba(x * 10, y * 10, 0, 255));
  }
  return image;
}

// Coordinates count from the picture's own first pixel and leave out the border: (3, 2) here is
// (4, 3) in the raw bitmap. The value is copied out before the unlock, as the address belongs to
// the lock.
uint32_t PixelAt(PictureImage* picture, int x, int y) {
  PixelLock lock;
  EXPECT_TRUE(QtPictures().Lock(picture, lock));
  const uint32_t p = *PicturePixelAddress(lock, x, y);
  QtPictures().Unlock(lock);
  return p;
}

// Frees its picture when the scope ends, also when an ASSERT leaves the test early. Wrap each
// picture once and do not copy the wrapper, since both copies would free the same picture.
struct Owned {
  PictureImage* picture;
  explicit Owned(PictureImage* p) : picture(p) {}
  ~Owned() { QtPictures().Free(picture); }
  PictureImage* operator->() const { return picture; }
};

TEST(QtPictureLayer, AStoredResolutionScalesThePictureToTheScreenSetting) {
  QImage image = Gradient(101, 50);
  // 254 dots per inch: exactly 10000 a metre.
  image.setDotsPerMeterX(10000);
  image.setDotsPerMeterY(10000);
  const Bytes png = Png(image);
  // The size is multiplied by screenDpi / 254 unless the pixel size is kept. At 127 the width 101
  // becomes 50.5, which rounds up to 51, and the height 50 becomes 25.
  struct Case {
    bool keep;
    int32_t dpi;
    int32_t w, h;
  } cases[] = {{false, 127, 51, 25}, {false, 254, 101, 50}, {false, 508, 202, 100}, {true, 127, 101, 50}};
  for (const Case& c : cases) {
    DecodeOptions options;
    options.keepPixelSize = c.keep;
    options.screenDpi = c.dpi;
    Owned picture(QtPictures().DecodeImageBytes(png, options));
    ASSERT_NE(picture.picture, nullptr);
    EXPECT_EQ(picture->width, c.w) << c.dpi << (c.keep ? " kept" : "");
    EXPECT_EQ(picture->height, c.h) << c.dpi << (c.keep ? " kept" : "");
  }
}

TEST(QtPictureLayer, AnImageWithoutAStoredResolutionTakesTheScreenSetting) {
  // Written by hand without a resolution chunk: Qt writes one whenever the
  // image has a resolution, so the bytes come from a stripped copy.
  const Bytes withChunk = Png(Gradient(40, 20));
  Bytes png;
  // The 8-byte PNG signature is not a chunk, so it is copied before the walk begins.
  png.insert(png.end(), withChunk.begin(), withChunk.begin() + 8);
  // A chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte checksum, hence 12
  // bytes besides the data. The length counts the data alone.
  for (size_t at = 8; at + 12 <= withChunk.size();) {
    const uint32_t length = qFromBigEndian<uint32_t>(&withChunk[at]);
    const bool phys = std::memcmp(&withChunk[at + 4], "pHYs", 4) == 0;
    if (!phys) png.insert(png.end(), withChunk.begin() + at, withChunk.begin() + at + 12 + length);
    at += 12 + length;
  }
  DecodeOptions options;
  options.keepPixelSize = false;
  options.screenDpi = 144;
  Owned picture(QtPictures().DecodeImageBytes(png, options));
  ASSERT_NE(picture.picture, nullptr);
  // With no stored resolution the picture counts as made for 144 dots per inch, so the scale is 1
  // and the size stays.
  EXPECT_EQ(picture->width, 40);
  EXPECT_EQ(picture->height, 20);
}

TEST(QtPictureLayer, TheBorderRepeatsTheEdgePixelsAfterEveryWayOfMaking) {
  const Bytes png = Png(Gradient(4, 3));
  // The temporary gradient lives until the end of this statement, so its pixel pointer holds just
  // long enough for the call.
  Bytes dib = WritePackedDib32(4, 3, reinterpret_cast<const uint32_t*>(Gradient(4, 3).constBits()), 4, 0xFFFFFF);
  PictureTransform half;
  // Elements 0 and 4 are the horizontal and vertical scale; the 4 x 3 picture is drawn at half
  // size into a 2 x 2 rectangle.
  half.m[0] = 0.5, half.m[4] = 0.5;
  Owned decoded(QtPictures().DecodeImageBytes(png, DecodeOptions{}));
  Owned fromDib(QtPictures().FromPackedDib(dib, 0, 0));
  const int32_t rect[4] = {0, 0, 2, 2};
  Owned rendered(RenderTransformedPicture(rect, *decoded.picture, half));
  for (PictureImage* picture : {decoded.picture, fromDib.picture, rendered.picture}) {
    ASSERT_NE(picture, nullptr);
    // The bitmap is two pixels wider and higher than the picture, whose own pixels lie at 1..w and
    // 1..h.
    const QImage& b = picture->bitmap;
    const int w = picture->width, h = picture->height;
    for (int x = 0; x < w + 2; ++x) {
      // Clamping makes the corners repeat the nearest corner pixel: for width 4, x = 0 is compared
      // with 1 and x = 5 with 4.
      const int inner = std::clamp(x, 1, w);
      EXPECT_EQ(b.pixel(x, 0), b.pixel(inner, 1)) << "top at " << x;
      EXPECT_EQ(b.pixel(x, h + 1), b.pixel(inner, h)) << "bottom at " << x;
    }
    for (int y = 1; y <= h; ++y) {
      EXPECT_EQ(b.pixel(0, y), b.pixel(1, y)) << "left at " << y;
      EXPECT_EQ(b.pixel(w + 1, y), b.pixel(w, y)) << "right at " << y;
    }
  }
  EXPECT_EQ(PixelAt(decoded.picture, 3, 2), qRgba(30, 20, 0, 255));
  EXPECT_EQ(PixelAt(fromDib.picture, 3, 2), qRgba(30, 20, 0, 255));
}

TEST(QtPictureLayer, TheColourKeyClearsMatchingPixelsOnlyOfAnOpaquePicture) {
  QImage image(3, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(248, 255, 249, 255));  // the key's top five bits
  // 240 >> 3 is 30 while the key's 250 >> 3 is 31, so this pixel stays although green and blue
  // match.
  image.setPixel(1, 0, qRgba(240, 250, 250, 255));  // red differs in them
  image.setPixel(2, 0, qRgba(250, 250, 250, 255));
  const uint32_t key = 0xFAFAFA;  // COLORREF (250, 250, 250)
  Owned opaque(QtPictures().DecodeImageBytes(Png(image), DecodeOptions{}));
  // The result tells whether the picture already had transparency: false here, where the key is
  // applied, and true below, where it is not.
  EXPECT_FALSE(QtPictures().ApplyColorKey(opaque.picture, key));
  EXPECT_EQ(PixelAt(opaque.picture, 0, 0) >> 24, 0u);
  EXPECT_EQ(PixelAt(opaque.picture, 1, 0) >> 24, 255u);
  EXPECT_EQ(PixelAt(opaque.picture, 2, 0) >> 24, 0u);
  // One transparent pixel already: nothing else changes.
  image.setPixel(1, 0, qRgba(0, 0, 0, 0));
  Owned keyed(QtPictures().DecodeImageBytes(Png(image), DecodeOptions{}));
  EXPECT_TRUE(QtPictures().ApplyColorKey(keyed.picture, key));
  EXPECT_EQ(PixelAt(keyed.picture, 0, 0) >> 24, 255u);
  EXPECT_EQ(PixelAt(keyed.picture, 2, 0) >> 24, 255u);
}

TEST(QtPictureLayer, EncodedBytesDecodeToEqualPixelsAndAreKeptForTheNextSave) {
  QImage image = Gradient(5, 4);
  image.setPixel(2, 2, qRgba(10, 20, 30, 77));  // straight alpha survives
  DecodeOptions options;
  options.keepSourceBytes = true;
  const Bytes png = Png(image);
  Owned original(QtPictures().DecodeImageBytes(png, options));
  // With keepSourceBytes the picture hands back the very bytes it was decoded from, not a new
  // encoding.
  Bytes kept;
  ASSERT_TRUE(QtPictures().SourceBytes(original.picture, kept));
  EXPECT_EQ(kept, png) << "the bytes it came from";
  Owned copy(QtPictures().Clone(original.picture));
  Bytes encoded;
  ASSERT_TRUE(QtPictures().SourceBytes(copy.picture, encoded));
  Owned back(QtPictures().DecodeImageBytes(encoded, DecodeOptions{}));
  ASSERT_NE(back.picture, nullptr);
  EXPECT_TRUE(QtPictures().Equal(original.picture, back.picture));
  EXPECT_EQ(PixelAt(back.picture, 2, 2), qRgba(10, 20, 30, 77));
  Bytes again;
  // Asking the copy a second time must give identical bytes, so repeated saves do not differ.
  ASSERT_TRUE(QtPictures().SourceBytes(copy.picture, again));
  EXPECT_EQ(again, encoded);
}

// A PNG whose header claims the size, with nothing after it.
Bytes PngHeaderClaiming(uint32_t width, uint32_t height) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Length 13, the type, then 13 data bytes with the width at 8 and the height at 12, and the
  // checksum at 21. The bytes not set stay zero.
  uint8_t chunk[25] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  qToBigEndian(width, chunk + 8);
  qToBigEndian(height, chunk + 12);
  chunk[16] = 8;  // depth
  chunk[17] = 6;  // RGBA
  // The CRC-32 covers type and data, bytes 4 to 20, but not the length. It has to be right, or a
  // decoder could refuse the header for its checksum and the claimed size would go untested.
  uint32_t crc = 0xFFFFFFFF;
  for (int i = 4; i < 21; ++i) {
    crc ^= chunk[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  qToBigEndian(~crc, chunk + 21);
  png.insert(png.end(), chunk, chunk + 25);
  return png;
}

TEST(QtPictureLayer, ImagesClaimingMorePixelsThanAllowedAreNotDecoded) {
  // The first claim is ten thousand million pixels, more than 32 bits can count. The second has
  // only 80000 pixels but one very long side, and the third has shorter sides but 400 million
  // pixels.
  const std::pair<uint32_t, uint32_t> claims[] = {{100000, 100000}, {40000, 2}, {20000, 20000}};
  for (const auto& [w, h] : claims) {
    EXPECT_EQ(QtPictures().DecodeImageBytes(PngHeaderClaiming(w, h), DecodeOptions{}), nullptr) << w << " x " << h;
  }
  EXPECT_EQ(QtPictures().DecodeImageBytes(Bytes{1, 2, 3}, DecodeOptions{}), nullptr);
  EXPECT_EQ(QtPictures().CreateBlank(0, 5), nullptr);
  EXPECT_EQ(QtPictures().CreateBlank(40000, 1), nullptr);
}

TEST(QtPictureLayer, ACopyTooLargeToRenderIsRefused) {
  Owned source(QtPictures().CreateBlank(10, 10));
  PictureTransform identity;
  // The size of the requested rectangle decides, not that of the 10 x 10 source: a width of 2056
  // is still rendered and 2057 is refused.
  const int32_t fits[4] = {0, 0, 2056, 10};
  const int32_t wide[4] = {0, 0, 2057, 10};
  Owned ok(RenderTransformedPicture(fits, *source.picture, identity));
  EXPECT_NE(ok.picture, nullptr);
  EXPECT_EQ(RenderTransformedPicture(wide, *source.picture, identity), nullptr);
}

TEST(QtPictureLayer, ACropKeepsThePolygonsInsideAndReportsItsOrigin) {
  QImage image(10, 10, QImage::Format_ARGB32);
  image.fill(qRgba(0, 0, 255, 255));
  Owned source(QtPictures().DecodeImageBytes(Png(image), DecodeOptions{}));
  PictureImage* crop = nullptr;
  // A right triangle over pixels 2..8 x 1..7, its right angle at the top left.
  const PicturePoint triangle[3] = {{2, 1}, {8, 1}, {2, 7}};
  // Starting from -1 shows that the call really writes both coordinates.
  int32_t origin[2] = {-1, -1};
  ASSERT_TRUE(QtPictures().CropToPolygon(source.picture, crop, triangle, origin));
  Owned owned(crop);
  EXPECT_EQ(origin[0], 2);
  EXPECT_EQ(origin[1], 1);
  EXPECT_EQ(crop->width, 6);
  EXPECT_EQ(crop->height, 6);
  // Crop pixel (1, 1) is (3, 2) in the source. The hypotenuse runs along x + y = 9, so it lies
  // inside, while crop pixel (5, 5) is source (7, 6) and lies outside.
  EXPECT_EQ(PixelAt(crop, 1, 1), qRgba(0, 0, 255, 255)) << "inside";
  EXPECT_EQ(PixelAt(crop, 5, 5) >> 24, 0u) << "beyond the hypotenuse";
  // A polygon left of the picture: no crop, the destination unchanged.
  const PicturePoint away[3] = {{-30, 1}, {-20, 1}, {-30, 7}};
  PictureImage* before = crop;
  EXPECT_FALSE(QtPictures().CropToPolygon(source.picture, crop, away, origin));
  EXPECT_EQ(crop, before);
}

TEST(QtPictureLayer, APictureIsDrawnUnderItsTransformAtItsOpacity) {
  QImage image(2, 2, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(255, 0, 0, 255));
  image.setPixel(1, 0, qRgba(0, 255, 0, 255));
  image.setPixel(0, 1, qRgba(0, 0, 255, 255));
  image.setPixel(1, 1, qRgba(255, 255, 255, 255));
  Owned picture(QtPictures().DecodeImageBytes(Png(image), DecodeOptions{}));
  QImage target(60, 60, QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::transparent);
  PictureTransform t;  // twenty times larger from (10, 10)
  // Elements 2 and 5 are the offsets, so source pixel 0 covers 10 to 30 and pixel 1 covers 30 to
  // 50 on each axis. The points read at 15 and 45 keep away from the seam at 30, where smoothing
  // could mix colours.
  t.m[0] = 20, t.m[2] = 10, t.m[4] = 20, t.m[5] = 10;
  {
    // The inner scope ends the painter before the target's pixels are read.
    QPainter painter(&target);
    DrawPicture(painter, t, 1.0f, *picture.picture);
  }
  EXPECT_EQ(target.pixel(15, 15), qRgba(255, 0, 0, 255));
  EXPECT_EQ(target.pixel(45, 15), qRgba(0, 255, 0, 255));
  EXPECT_EQ(target.pixel(15, 45), qRgba(0, 0, 255, 255));
  EXPECT_EQ(qAlpha(target.pixel(5, 5)), 0) << "nothing outside the picture";
  EXPECT_EQ(qAlpha(target.pixel(55, 30)), 0);
  // Without this the half-opaque picture would blend over the opaque one and alpha would stay 255.
  target.fill(Qt::transparent);
  {
    QPainter painter(&target);
    DrawPicture(painter, t, 0.5f, *picture.picture);
  }
  EXPECT_NEAR(qAlpha(target.pixel(15, 15)), 128, 1);
}

}  // namespace
}  // namespace vgp
