// The colour range previews drawn column by column: each inner column in the
// core's spectrum (or grey) colour of its parameter, black columns at 0 and 1,
// a black frame, and previews too narrow for a column drawn as a frame alone.

#include "dialogs/colour/colour_preview.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "VGPCore/values/objects/value_colors.h"

namespace vgp {
namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;

QImage Drawn(int width, int height, int32_t cycle, bool grey) {
  QImage image(std::max(width, 1) + 2, height + 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  DrawColourPreview(painter, width, height, cycle, grey);
  painter.end();
  return image;
}

QRgb Expected(double t, int32_t cycle, bool grey) {
  const uint32_t c = SpectrumColor(t, cycle, 0.0, 1.0, grey);
  return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

TEST(ColourPreviewTest, EachInnerColumnHasTheColourOfItsParameterAndTheMarkersAreBlack) {
  constexpr int kWidth = 30;  // 28 inner columns, a step of 0.1
  constexpr int kHeight = 12;
  for (int32_t cycle : {0, 1, 2}) {
    for (bool grey : {false, true}) {
      const QImage image = Drawn(kWidth, kHeight, cycle, grey);
      const PreviewMarkers markers = PreviewMarkerColumns(kWidth);
      EXPECT_EQ(markers.atZero, 9);
      EXPECT_EQ(markers.atOne, 20);
      // The parameter advances by its step from column to column.
      double t = -0.9;
      for (int x = 1; x <= kWidth - 2; ++x, t += 2.8 / (kWidth - 2)) {
        const QRgb want = x == markers.atZero || x == markers.atOne ? kBlack : Expected(t, cycle, grey);
        for (int y : {1, kHeight / 2, kHeight - 2}) {
          ASSERT_EQ(image.pixel(x, y), want) << "cycle " << cycle << " grey " << grey << " x " << x << " y " << y;
        }
      }
      // The frame, and nothing outside the preview.
      for (int x = 0; x < kWidth; ++x) {
        EXPECT_EQ(image.pixel(x, 0), kBlack) << x;
        EXPECT_EQ(image.pixel(x, kHeight - 1), kBlack) << x;
      }
      for (int y = 0; y < kHeight; ++y) {
        EXPECT_EQ(image.pixel(0, y), kBlack) << y;
        EXPECT_EQ(image.pixel(kWidth - 1, y), kBlack) << y;
        EXPECT_EQ(image.pixel(kWidth, y), kWhite) << y;
      }
    }
  }
}

TEST(ColourPreviewTest, TheCycleFormsDifferOutsideTheRangeAndAgreeInsideIt) {
  const QImage none = Drawn(30, 8, 0, false);
  const QImage oneWay = Drawn(30, 8, 1, false);
  const QImage bothWays = Drawn(30, 8, 2, false);
  // Inside 0..1 (columns 11 to 19, 0.1 to 0.9) the three agree.
  for (int x = 11; x <= 19; ++x) {
    EXPECT_EQ(none.pixel(x, 3), oneWay.pixel(x, 3)) << x;
    EXPECT_EQ(none.pixel(x, 3), bothWays.pixel(x, 3)) << x;
  }
  // At 1.2 no cycling holds the end colour, one way starts again (0.2), both
  // ways turns back (0.8).
  const int x = 22;
  EXPECT_EQ(none.pixel(x, 3), Expected(1.0, 0, false));
  EXPECT_NE(oneWay.pixel(x, 3), none.pixel(x, 3));
  EXPECT_NE(bothWays.pixel(x, 3), oneWay.pixel(x, 3));
}

TEST(ColourPreviewTest, APreviewTooNarrowForAColumnGetsItsFrameAlone) {
  for (int width : {1, 2}) {
    const QImage image = Drawn(width, 10, 0, false);
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < width; ++x) EXPECT_EQ(image.pixel(x, y), kBlack) << width << " " << x << " " << y;
      EXPECT_EQ(image.pixel(width, y), kWhite) << width << " " << y;
    }
  }
  // Nothing at all for an empty size.
  const QImage empty = Drawn(0, 10, 0, false);
  EXPECT_EQ(empty.pixel(0, 0), kWhite);
}

TEST(ColourPreviewTest, MarkerColumnsFollowTheWidth) {
  struct Case {
    int width, atZero, atOne;
  };
  const Case cases[] = {{3, 0, 2}, {10, 3, 6}, {300, 96, 203}};
  for (const Case& c : cases) {
    const PreviewMarkers markers = PreviewMarkerColumns(c.width);
    EXPECT_EQ(markers.atZero, c.atZero) << c.width;
    EXPECT_EQ(markers.atOne, c.atOne) << c.width;
  }
}

}  // namespace
}  // namespace vgp
