// Pixel-buffer layers: resize, scroll, fade, dirty areas, clearing and blits, in pixels.

#include <gtest/gtest.h>

#include <QPainter>

#include "platform/drawing/qt_pixel_buffer.h"

namespace vgp {
namespace {

// Exercises layers that hold a place on the sketch, a bitmap of that size and a dirty rectangle.
// The place and the dirty rectangle share sketch coordinates, while At and Put address pixels from
// the layer's own corner. Resizing and scrolling change the place and carry the drawing along;
// fading and blitting work only where the layer is dirty, so tests set that rectangle first.
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;

// A layer of the given place with its bitmap.
VGPPixelBuffer Layer(int32_t x, int32_t y, int32_t width, int32_t height) {
  VGPPixelBuffer buffer;
  // The resize takes the right and bottom edges, whereas the stored position holds width and
  // height.
  PixelBufferResize(buffer, x, y, x + width, y + height);
  return buffer;
}

// For this premultiplied format Qt reads and writes the stored word unchanged, so colours in these
// tests are premultiplied values.
QRgb At(const VGPPixelBuffer& buffer, int x, int y) { return buffer.bitmap->image.pixel(x, y); }
void Put(VGPPixelBuffer& buffer, int x, int y, QRgb color) { buffer.bitmap->image.setPixel(x, y, color); }

TEST(PixelBufferTest, TheFirstResizeMakesATransparentBitmapOfTheArea) {
  VGPPixelBuffer buffer = Layer(5, 6, 30, 20);
  ASSERT_TRUE(buffer.bitmap);
  EXPECT_EQ(buffer.position, (PixelRect{5, 6, 30, 20}));
  EXPECT_EQ(buffer.bitmap->Width(), 30);
  EXPECT_EQ(buffer.bitmap->Height(), 20);
  EXPECT_EQ(buffer.bitmap->image.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(At(buffer, 29, 19), 0u);
  EXPECT_EQ(buffer.bitmap->pixels.size(), 30u * 20u * 4u);
  // The image is a view of the pixel array, not a copy: what is drawn through one shows in the
  // other, and the array must stay where it is while the image is in use.
  EXPECT_EQ(buffer.bitmap->image.constBits(), buffer.bitmap->pixels.data());
}

TEST(PixelBufferTest, ResizingKeepsTheDrawingWhereItLiesOnTheSketch) {
  // The union of old and new areas is kept when neither side exceeds the longer of the two. For 0,
  // -10, 50, 190 it is 100 x 200, and the sides allow 100 and 200, so it is taken although its
  // area is double either one. For -10, -10, 90, 90 it would be 110 x 110 against 100 x 100, so
  // the new area alone is used.
  struct Case {
    const char* what;
    int32_t left, top, right, bottom;
    PixelRect position;
    QPoint oldPixel;  // drawn at this layer pixel before
    QPoint newPixel;  // expected here after, or (-1, -1) when lost
  } cases[] = {
      {"inside keeps everything", 10, 10, 50, 50, {0, 0, 100, 100}, {3, 4}, {3, 4}},
      {"a union larger than both takes the new area", -10, -10, 90, 90, {-10, -10, 100, 100}, {0, 0}, {10, 10}},
      {"beyond the new area is lost", -10, -10, 90, 90, {-10, -10, 100, 100}, {95, 95}, {-1, -1}},
      {"a union no larger than the larger of the two", 0, -10, 50, 190, {0, -10, 100, 200}, {99, 0}, {99, 10}},
      {"far away moves the layer", 500, 500, 520, 510, {500, 500, 20, 10}, {0, 0}, {-1, -1}},
  };
  for (const Case& c : cases) {
    VGPPixelBuffer buffer = Layer(0, 0, 100, 100);
    // An arbitrary value that shows the resize leaves the dirty rectangle alone.
    buffer.dirty = {1, 2, 3, 4};
    Put(buffer, c.oldPixel.x(), c.oldPixel.y(), kRed);
    const uint8_t* before = buffer.bitmap->pixels.data();
    PixelBufferResize(buffer, c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(buffer.position, c.position) << c.what;
    EXPECT_EQ(buffer.dirty, (PixelRect{1, 2, 3, 4})) << c.what;
    // When the place does not change, the same pixel memory must remain in use.
    if (c.position == PixelRect{0, 0, 100, 100}) {
      EXPECT_EQ(buffer.bitmap->pixels.data(), before) << c.what;
    }
    // Counting over the whole layer also catches a pixel that was copied twice or left at its old
    // place.
    int red = 0;
    for (int y = 0; y < buffer.bitmap->Height(); ++y) {
      for (int x = 0; x < buffer.bitmap->Width(); ++x) red += At(buffer, x, y) == kRed;
    }
    if (c.newPixel.x() < 0) {
      EXPECT_EQ(red, 0) << c.what;
    } else {
      EXPECT_EQ(red, 1) << c.what;
      EXPECT_EQ(At(buffer, c.newPixel.x(), c.newPixel.y()), kRed) << c.what;
    }
  }
}

TEST(PixelBufferTest, ABitmapThatCannotBeMadeLeavesTheLayerAsItWas) {
  VGPPixelBuffer buffer = Layer(0, 0, 10, 10);
  // This would need 40 thousand million bytes; the layer must keep both its old place and its
  // bitmap.
  PixelBufferResize(buffer, 0, 0, 100000, 100000);
  EXPECT_EQ(buffer.position, (PixelRect{0, 0, 10, 10}));
  ASSERT_TRUE(buffer.bitmap);
  VGPPixelBuffer none;
  PixelBufferResize(none, 0, 0, -5, 10);
  EXPECT_FALSE(none.bitmap);
}

TEST(PixelBufferTest, ScrollingMovesThePixelsAgainstTheLayerAndBlanksWhatComesIn) {
  struct Case {
    int32_t dx, dy;
    QPoint from, to;  // a red pixel moves from .. to
    // In the case 3, 0 the blue pixel at (1, 5) would move to x = -2. Shifting the memory as one
    // run would bring it back at (18, 4), the end of the row above.
    QPoint wrapped;   // a blue pixel here must not reappear elsewhere
  } cases[] = {
      {0, 5, {4, 7}, {4, 2}, {0, 2}},   {0, -3, {4, 7}, {4, 10}, {0, 18}}, {3, 0, {5, 1}, {2, 1}, {1, 5}},
      {-3, 0, {5, 1}, {8, 1}, {18, 5}}, {2, 2, {6, 6}, {4, 4}, {0, 10}},
  };
  for (const Case& c : cases) {
    VGPPixelBuffer buffer = Layer(100, 200, 20, 20);
    Put(buffer, c.from.x(), c.from.y(), kRed);
    Put(buffer, c.wrapped.x(), c.wrapped.y(), kBlue);
    // The drawing stays put on the sketch while the layer moves, so a pixel's layer coordinates
    // drop by the shift: (6, 6) becomes (4, 4) for a shift of 2, 2.
    PixelBufferScroll(buffer, c.dx, c.dy);
    EXPECT_EQ(buffer.position, (PixelRect{100 + c.dx, 200 + c.dy, 20, 20})) << c.dx << "," << c.dy;
    EXPECT_EQ(At(buffer, c.to.x(), c.to.y()), kRed) << c.dx << "," << c.dy;
    int red = 0;
    int blue = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        red += At(buffer, x, y) == kRed;
        blue += At(buffer, x, y) == kBlue;
      }
    }
    EXPECT_EQ(red, 1) << c.dx << "," << c.dy;
    // The blue pixel lay where the shift carries it out of the layer or
    // across a row end; either way it is gone.
    EXPECT_EQ(blue, 0) << c.dx << "," << c.dy;
  }
}

TEST(PixelBufferTest, AShiftAsLargeAsTheLayerMovesItWithoutTouchingThePixels) {
  VGPPixelBuffer buffer = Layer(0, 0, 20, 10);
  Put(buffer, 3, 3, kRed);
  PixelBufferScroll(buffer, 20, 0);
  PixelBufferScroll(buffer, 0, -10);
  EXPECT_EQ(buffer.position, (PixelRect{20, -10, 20, 10}));
  // The old pixels are not blanked here: the red one is still at (3, 3), which now lies at (23,
  // -7) on the sketch.
  EXPECT_EQ(At(buffer, 3, 3), kRed);
  // Without a bitmap only the place moves.
  VGPPixelBuffer empty;
  PixelBufferScroll(empty, 4, 5);
  EXPECT_EQ(empty.position, (PixelRect{4, 5, 0, 0}));
}

TEST(PixelBufferTest, FadingScalesEveryChannelOfTheDirtyPartOnly) {
  VGPPixelBuffer buffer = Layer(10, 10, 20, 20);
  Put(buffer, 0, 0, 0xFFFF8000);
  Put(buffer, 15, 15, 0xFFFF8000);
  Put(buffer, 1, 0, 0x80400000);
  buffer.dirty = {0, 0, 15, 15};  // reaches layer pixels 0..4 only
  // 0.9375 x 256 = 240 is the whole-number factor; alpha is scaled along with the colours, which
  // keeps them premultiplied.
  PixelBufferFade(buffer, 0.9375f);
  // (255 * 240) >> 8 = 239, (128 * 240) >> 8 = 120, (64 * 240) >> 8 = 60.
  EXPECT_EQ(At(buffer, 0, 0), qRgba(239, 120, 0, 239));
  EXPECT_EQ(At(buffer, 1, 0), qRgba(60, 0, 0, 120));
  EXPECT_EQ(At(buffer, 15, 15), 0xFFFF8000u);

  // An empty dirty rectangle means that there is nothing to fade, not that the whole layer fades.
  buffer.dirty = {};
  PixelBufferFade(buffer, 0.5f);
  EXPECT_EQ(At(buffer, 0, 0), qRgba(239, 120, 0, 239));
  // A factor of one or more does not wrap round to blank the layer.
  buffer.dirty = {10, 10, 1, 1};
  // A factor of one acts as 255 / 256, so it still darkens slightly: (239 * 255) >> 8 = 238 and
  // (120 * 255) >> 8 = 119.
  PixelBufferFade(buffer, 1.0f);
  EXPECT_EQ(At(buffer, 0, 0), qRgba(238, 119, 0, 238));
}

TEST(PixelBufferTest, DirtRectanglesGrowByUnionAndClearingEmptiesThem) {
  VGPPixelBuffer buffer = Layer(0, 0, 10, 10);
  // Rectangles without a positive width and height are ignored. The third step joins x 2..6 with
  // -5..-4 and y 3..7 with 5..15, giving -5..6 and 3..15, or 11 x 12.
  struct Step {
    PixelRect added;
    PixelRect dirty;
  } steps[] = {
      {{0, 0, 0, 5}, {0, 0, 0, 0}},
      {{2, 3, 4, 4}, {2, 3, 4, 4}},
      {{-5, 5, 1, 10}, {-5, 3, 11, 12}},
      {{0, 0, 5, -1}, {-5, 3, 11, 12}},
  };
  for (const Step& s : steps) {
    PixelBufferAddDirty(buffer, s.added);
    EXPECT_EQ(buffer.dirty, s.dirty);
  }
  // This pixel lies outside the dirty area, whose right edge is 6, so its loss shows that clearing
  // covers the whole layer.
  Put(buffer, 9, 9, kRed);
  PixelBufferClear(buffer);
  EXPECT_EQ(buffer.dirty, (PixelRect{}));
  EXPECT_EQ(At(buffer, 9, 9), 0u);
}

TEST(PixelBufferTest, ThePainterTakesScrolledPixelCoordinates) {
  VGPPixelBuffer buffer = Layer(-50, 100, 20, 20);
  {
    auto painter = PixelBufferGraphics(buffer);
    ASSERT_TRUE(painter);
    painter->setRenderHint(QPainter::Antialiasing, false);
    // The layer starts at (-50, 100), so -45 and 103 land on layer pixel (5, 3). The painter must
    // be gone before the pixels are read, hence the inner scope.
    painter->fillRect(QRect(-45, 103, 2, 1), QColor(kRed));
  }
  EXPECT_EQ(At(buffer, 5, 3), kRed);
  EXPECT_EQ(At(buffer, 6, 3), kRed);
  EXPECT_EQ(At(buffer, 7, 3), 0u);
  VGPPixelBuffer none;
  EXPECT_FALSE(PixelBufferGraphics(none));
}

TEST(PixelBufferTest, BlittingDrawsThePartInsideTheClipAndTheDirtyRectangle) {
  VGPPixelBuffer buffer = Layer(10, 10, 10, 10);
  buffer.bitmap->image.fill(QColor(kRed));
  QImage target(40, 40, QImage::Format_ARGB32_Premultiplied);
  // Each blit starts from a white target, so the count shows that call alone.
  auto blit = [&](PixelRect clip) {
    target.fill(Qt::white);
    QPainter painter(&target);
    BlitPixelBuffer(buffer, painter, clip);
  };
  auto count = [&] {
    int red = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) red += target.pixel(x, y) == kRed;
    }
    return red;
  };
  blit({0, 0, 40, 40});
  EXPECT_EQ(count(), 0);  // nothing dirty

  buffer.dirty = {12, 12, 100, 100};  // dirt beyond the layer draws only the layer
  blit({0, 0, 15, 40});
  // Layer 10..20, dirt from 12 and the clip up to 15 leave x 12..14 and y 12..19.
  EXPECT_EQ(count(), 3 * 8);
  EXPECT_EQ(target.pixel(12, 12), kRed);
  EXPECT_EQ(target.pixel(15, 12), 0xFFFFFFFFu);
  EXPECT_EQ(target.pixel(11, 12), 0xFFFFFFFFu);
  // This clip lies within the dirt but beyond the layer, so nothing is drawn.
  blit({30, 30, 5, 5});
  EXPECT_EQ(count(), 0);
}

}  // namespace
}  // namespace vgp
