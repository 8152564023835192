// A metafile made into a picture shows its drawing: a filled rectangle lands
// where and as large as the metafile drew it, at the metafile's own size on
// the screen's resolution or at a size asked for, over white, with the
// metafile's bytes kept as the picture's source.

#include "platform/drawing/emf/qt_emf_rendering.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/drawing/emf/emf_header_size.h"
#include "platform/drawing/qt_picture_layer.h"
#include "support/qt_test_application.h"
#include "support/rectangle_metafile.h"

namespace vgp::testing {
namespace {

constexpr QRgb kFill = 0xFF2040C0;

// A 200 x 100 metafile holding one rectangle from (40, 20) to (120, 70).
std::vector<uint8_t> FilledRectangle() { return RectangleMetafile(QSize(200, 100), QRect(40, 20, 80, 50), kFill); }

QRgb PixelOf(PictureImage* picture, int x, int y) {
  PixelLock lock;
  if (!QtPictures().Lock(picture, lock)) return 0;
  const QRgb pixel = *PicturePixelAddress(lock, x, y);
  QtPictures().Unlock(lock);
  return pixel;
}

class QtEmfRenderingTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureGuiApplication(); }
};

TEST_F(QtEmfRenderingTest, TheMetafilesOwnSizeFollowsTheScreenResolution) {
  const std::vector<uint8_t> bytes = FilledRectangle();
  EmfHeaderInfo header;
  ASSERT_TRUE(ReadEmfHeader(bytes, header));
  struct Case {
    int32_t dpi;
    int32_t width, height;
  } cases[] = {{96, 200, 100}, {192, 400, 200}, {72, 150, 75}};
  for (const Case& c : cases) {
    int32_t width = 0, height = 0;
    ASSERT_TRUE(EmfLogicalSize(header, c.dpi, false, width, height)) << c.dpi;
    EXPECT_EQ(width, c.width) << c.dpi;
    EXPECT_EQ(height, c.height) << c.dpi;
  }
}

TEST_F(QtEmfRenderingTest, ARectangleIsDrawnWhereAndAsLargeAsTheMetafileDrewIt) {
  const std::vector<uint8_t> bytes = FilledRectangle();
  // At its own size, and at twice it: the rectangle scales with the picture.
  for (const int scale : {1, 2}) {
    PictureImage* picture = QtPictures().FromMetafile(bytes, scale == 1 ? 0 : 400, scale == 1 ? 0 : 200, 96);
    ASSERT_NE(picture, nullptr) << scale;
    EXPECT_EQ(QtPictures().Width(picture), 200 * scale);
    EXPECT_EQ(QtPictures().Height(picture), 100 * scale);
    // Inside, a margin of two pixels from each edge of the rectangle.
    for (const QPoint p : {QPoint(42, 22), QPoint(117, 22), QPoint(42, 67), QPoint(117, 67), QPoint(80, 45)}) {
      EXPECT_EQ(PixelOf(picture, p.x() * scale, p.y() * scale), kFill) << scale << " at " << p.x() << "," << p.y();
    }
    // Outside, two pixels beyond each edge: the white the metafile is played on.
    for (const QPoint p :
         {QPoint(37, 45), QPoint(123, 45), QPoint(80, 17), QPoint(80, 73), QPoint(5, 5), QPoint(195, 95)}) {
      EXPECT_EQ(PixelOf(picture, p.x() * scale, p.y() * scale), 0xFFFFFFFFu)
          << scale << " at " << p.x() << "," << p.y();
    }
    std::vector<uint8_t> source;
    ASSERT_TRUE(QtPictures().SourceBytes(picture, source));
    EXPECT_EQ(source, bytes) << "the metafile's bytes are the picture's source";
    QtPictures().Free(picture);
  }
}

TEST_F(QtEmfRenderingTest, BytesThatAreNoMetafileMakeNoPicture) {
  std::vector<uint8_t> bytes = FilledRectangle();
  std::vector<uint8_t> unsigned_ = bytes;
  unsigned_[40] = 'X';  // the signature
  std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 60);
  std::vector<uint8_t> claimsMore = bytes;
  claimsMore[48] = 0xFF;  // a total size past the bytes
  claimsMore[49] = 0xFF;
  for (const std::vector<uint8_t>* wrong : {&unsigned_, &cut, &claimsMore}) {
    EXPECT_EQ(QtPictures().FromMetafile(*wrong, 0, 0, 96), nullptr);
    EXPECT_TRUE(RenderEnhancedMetafile(*wrong, QSize(20, 20)).isNull());
  }
}

}  // namespace
}  // namespace vgp::testing
