// Ink strokes as a painter draws them: a tap's disc, the discs of a pressure
// segment, the eraser's track, and a smooth and a pressure stroke against
// small stored images (VGP_WRITE_REFERENCES=1 writes them anew).

#include "platform/drawing/qt_ink_stroke.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>

#include "support/qt_reference_images.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

using testing::ExpectMatchesReference;

// Paints ink strokes on small 32 x 32 canvases and reads single pixels back. Samples packs the
// points, Draw paints them in blue and returns the picture in straight alpha, and Inked judges a
// pixel by its red channel. The segment test calls the stamping function directly and counts
// discs, while the stroke shapes are compared with stored images.
constexpr uint32_t kBlue = 0xFF0000;  // red in the low byte

// One static buffer serves every call, so a second call overwrites the samples of the first; draw
// from the result before calling again.
InkSampleBuffer& Samples(std::initializer_list<InkSample> samples) {
  static InkSampleBuffer buffer;
  buffer.count = 0;
  for (const InkSample& s : samples) buffer.samples[buffer.count++] = s;
  return buffer;
}

QImage Canvas(QColor fill) {
  vgp::testing::EnsureGuiApplication();
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

QImage Draw(const InkSampleBuffer& samples, int32_t style, float width, QColor fill = Qt::white) {
  QImage image = Canvas(fill);
  QPainter painter(&image);
  DrawInkStroke(painter, kBlue, samples, style, width, 1.0f);
  painter.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

// White paper has red 255 and the blue ink red 0, so below 128 means that ink covers more than
// about half of the pixel.
bool Inked(const QImage& image, int x, int y) { return qRed(image.pixel(x, y)) < 128; }

TEST(QtInkStrokeTest, ATapDrawsOneDiscOfNineTenthsOfThePressureTimesHalfTheWidth) {
  // Pressure 0.5, width 16: radius 0.5 x 0.9 x 8 = 3.6.
  const QImage image = Draw(Samples({{16, 16, 0.5f}}), kInkStrokeSmooth, 16);
  EXPECT_TRUE(Inked(image, 16, 16));
  // The disc reaches x = 16 + 3.6 = 19.6, which covers pixel 18 whole and stops short of pixel 21.
  EXPECT_TRUE(Inked(image, 18, 16));
  EXPECT_FALSE(Inked(image, 21, 16));
  EXPECT_FALSE(Inked(image, 16, 21));
}

TEST(QtInkStrokeTest, APressureSegmentStampsOneDiscPerUnitOfLengthAndOneMore) {
  QImage image = Canvas(Qt::white);
  QPainter painter(&image);
  const QBrush brush(Qt::black);
  // The length 10.4 gives 10 whole units and one more disc.
  EXPECT_EQ(StampInkSegment({14.4f, 4, 1}, {4, 4, 1}, painter, brush, 2), 11);
  EXPECT_EQ(StampInkSegment({4, 4, 1}, {4, 4, 1}, painter, brush, 2), 1);
  // The length 5.5 gives 5 + 1 discs; rounding instead of cutting off would give 7.
  EXPECT_EQ(StampInkSegment({4, 10, 1}, {4, 4.5f, 1}, painter, brush, 2), 6);
}

TEST(QtInkStrokeTest, AnEraserClearsATrackTenTimesAsWideAsThePen) {
  // Width 1 and pressure 0.5: discs of radius 10 x 0.5 / 2 = 2.5 along y = 16.
  const QImage image = Draw(Samples({{4, 16, 0.5f}, {28, 16, 0.5f}}), kInkStrokeEraser, 1, Qt::red);
  for (int x = 6; x <= 26; x += 4) {
    SCOPED_TRACE(x);
    EXPECT_EQ(qAlpha(image.pixel(x, 16)), 0);
    EXPECT_LT(qAlpha(image.pixel(x, 17)), 64);
    // The track ends at 16 + 2.5 = 18.5 below and 13.5 above, so rows 21 and 11 stay opaque.
    EXPECT_EQ(qAlpha(image.pixel(x, 21)), 255);
    EXPECT_EQ(qAlpha(image.pixel(x, 11)), 255);
  }
  EXPECT_EQ(qAlpha(image.pixel(0, 16)), 255);  // before the first disc
}

TEST(QtInkStrokeTest, StrokesMatchTheirStoredImages) {
  struct Reference {
    const char* name;
    std::function<QImage()> draw;
  };
  const Reference references[] = {
      {"ink_smooth_stroke",
       [] {
         return Draw(Samples({{3, 26, 0.5f}, {10, 6, 0.5f}, {18, 22, 0.5f}, {28, 5, 0.5f}}), kInkStrokeSmooth, 4);
       }},
      {"ink_pressure_stroke",
       [] {
         return Draw(Samples({{4, 16, 0.1f}, {16, 8, 0.5f}, {28, 20, 1.0f}}), kInkStrokePressure, 6);
       }},
  };
  for (const Reference& reference : references)
    ExpectMatchesReference(reference.draw(), "/platform/drawing/reference/" + std::string(reference.name) + ".png");
}

TEST(QtInkStrokeTest, ThePenColourKeepsRedInTheLowByte) {
  // Full pressure gives radius 0.9 x 8 = 7.2, so the centre pixel is pure ink without a blended
  // edge.
  const QImage image = Draw(Samples({{16, 16, 1.0f}}), kInkStrokeSmooth, 16);
  const QRgb centre = image.pixel(16, 16);
  EXPECT_EQ(qBlue(centre), 255);
  EXPECT_EQ(qRed(centre), 0);
}

}  // namespace
}  // namespace vgp
