// A metafile made into a picture shows its drawing once the converter has
// drawn it: a filled rectangle lands where and as large as the metafile drew
// it, at the metafile's own size on the screen's resolution or at a size
// asked for, over white, with the metafile's bytes kept as the picture's
// source. Until then, and for good when the converter fails, the picture has
// no pixels to show; drawings are kept by bytes and size, and the pixels all
// metafile pictures take together are bounded.

#include "platform/drawing/emf/qt_metafile_pictures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "platform/drawing/emf/emf_header_size.h"
#include "platform/drawing/qt_picture_layer.h"
#include "support/qt_test_application.h"
#include "support/rectangle_metafile.h"

namespace vgp::testing {
namespace {

constexpr QRgb kFill = 0xFF2040C0;
constexpr int kSettleMs = 20000;

// A 200 x 100 metafile holding one rectangle from (40, 20) to (120, 70).
std::vector<uint8_t> FilledRectangle(QRgb fill = kFill) {
  return RectangleMetafile(QSize(200, 100), QRect(40, 20, 80, 50), fill);
}

QRgb PixelOf(PictureImage* picture, int x, int y) {
  PixelLock lock;
  if (!QtPictures().Lock(picture, lock)) return 0;
  const QRgb pixel = *PicturePixelAddress(lock, x, y);
  QtPictures().Unlock(lock);
  return pixel;
}

class QtMetafilePicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    MetafilePictures::Instance().ForgetKept();
    MetafilePictures::Instance().SetLimits(ConverterLimits{});
  }
  void TearDown() override {
    SetMetafileConverterPath({});
    MetafilePictures::Instance().SetFailureHandler(nullptr);
    MetafilePictures::Instance().SetPixelsArrivedHandler(nullptr);
  }
};

TEST_F(QtMetafilePicturesTest, TheMetafilesOwnSizeFollowsTheScreenResolution) {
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

TEST_F(QtMetafilePicturesTest, ARectangleIsDrawnWhereAndAsLargeAsTheMetafileDrewIt) {
  const std::vector<uint8_t> bytes = FilledRectangle();
  int arrivals = 0;
  MetafilePictures::Instance().SetPixelsArrivedHandler([&] { ++arrivals; });
  // At its own size, and at twice it: the rectangle scales with the picture.
  for (const int scale : {1, 2}) {
    PictureImage* picture = QtPictures().FromMetafile(bytes, scale == 1 ? 0 : 400, scale == 1 ? 0 : 200, 96);
    ASSERT_NE(picture, nullptr) << scale;
    EXPECT_EQ(QtPictures().Width(picture), 200 * scale);
    EXPECT_EQ(QtPictures().Height(picture), 100 * scale);
    // The drawing comes later: until then the picture has nothing to show.
    EXPECT_FALSE(QtPictures().HasPixels(picture)) << scale;
    std::vector<uint8_t> source;
    ASSERT_TRUE(QtPictures().SourceBytes(picture, source));
    EXPECT_EQ(source, bytes) << "the metafile's bytes are the picture's source";
    ASSERT_TRUE(MetafilePictures::Instance().WaitUntilSettled(kSettleMs));
    EXPECT_EQ(arrivals, scale);
    ASSERT_TRUE(QtPictures().HasPixels(picture)) << scale;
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
    QtPictures().Free(picture);
  }
}

TEST_F(QtMetafilePicturesTest, AMetafileDrawnOnceIsNotDrawnAgain) {
  const std::vector<uint8_t> bytes = FilledRectangle(0xFF10A020);
  PictureImage* first = QtPictures().FromMetafile(bytes, 0, 0, 96);
  ASSERT_NE(first, nullptr);
  PictureImage* second = QtPictures().FromMetafile(bytes, 0, 0, 96);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(MetafilePictures::Instance().Outstanding(), 1) << "one conversion serves both";
  EXPECT_TRUE(QtPictures().Equal(first, second));
  ASSERT_TRUE(MetafilePictures::Instance().WaitUntilSettled(kSettleMs));
  PictureImage* third = QtPictures().FromMetafile(bytes, 0, 0, 96);
  EXPECT_TRUE(QtPictures().HasPixels(third)) << "a kept drawing is there at once";
  EXPECT_EQ(MetafilePictures::Instance().Outstanding(), 0);
  for (PictureImage* p : {first, second, third}) EXPECT_EQ(PixelOf(p, 80, 45), 0xFF10A020u);
  // Another metafile of the same size is another picture.
  PictureImage* other = QtPictures().FromMetafile(FilledRectangle(0xFF800000), 0, 0, 96);
  EXPECT_FALSE(QtPictures().Equal(first, other));
  for (PictureImage* p : {first, second, third, other}) QtPictures().Free(p);
  MetafilePictures::Instance().WaitUntilSettled(kSettleMs);
}

TEST_F(QtMetafilePicturesTest, AFailedConversionLeavesThePlaceholderAndOneMessagePerDocument) {
  QTemporaryDir folder;
  const QString crashing = folder.filePath(QStringLiteral("crashing"));
  {
    QFile file(crashing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nkill -SEGV $$\n");
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  SetMetafileConverterPath(crashing);
  QStringList told;
  MetafilePictures::Instance().SetFailureHandler([&](const QString& document) { told << document; });
  std::vector<PictureImage*> pictures;
  // Three failing pictures (two alike) in one document, one in a second.
  MetafilePictures& renders = MetafilePictures::Instance();
  renders.BeginDocument(QStringLiteral("one.vgp"));
  for (QRgb fill : {0xFF000001u, 0xFF000002u, 0xFF000001u}) {
    pictures.push_back(QtPictures().FromMetafile(FilledRectangle(fill), 0, 0, 96));
  }
  renders.EndDocument();
  renders.BeginDocument(QStringLiteral("two.vgp"));
  pictures.push_back(QtPictures().FromMetafile(FilledRectangle(0xFF000003u), 0, 0, 96));
  renders.EndDocument();
  ASSERT_TRUE(renders.WaitUntilSettled(kSettleMs));
  // A failure already known tells a third document at once, without a child.
  renders.BeginDocument(QStringLiteral("three.vgp"));
  pictures.push_back(QtPictures().FromMetafile(FilledRectangle(0xFF000002u), 0, 0, 96));
  renders.EndDocument();
  // A read that showed its own message adds none.
  const int fourth = renders.BeginDocument(QStringLiteral("four.vgp"));
  pictures.push_back(QtPictures().FromMetafile(FilledRectangle(0xFF000004u), 0, 0, 96));
  renders.EndDocument();
  renders.NoteReported(fourth);
  ASSERT_TRUE(renders.WaitUntilSettled(kSettleMs));
  QCoreApplication::processEvents();
  EXPECT_EQ(told, (QStringList{QStringLiteral("one.vgp"), QStringLiteral("two.vgp"), QStringLiteral("three.vgp")}));
  for (PictureImage* picture : pictures) {
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(QtPictures().HasPixels(picture));
    std::vector<uint8_t> source;
    EXPECT_TRUE(QtPictures().SourceBytes(picture, source)) << "the bytes stay with the picture";
    QtPictures().Free(picture);
  }
}

TEST_F(QtMetafilePicturesTest, ThePixelsOfAllMetafilePicturesAreBounded) {
  // Pictures of the largest allowed side, one metafile: past the budget a
  // picture is not made, and freeing one makes room again.
  const std::vector<uint8_t> bytes = FilledRectangle();
  const int side = 2048;  // 4 Mi pixels
  std::vector<PictureImage*> made;
  const int64_t start = MetafilePictures::Instance().LivePixels();
  for (int i = 0; i < 16; ++i) {
    if (PictureImage* p = QtPictures().FromMetafile(bytes, side, side, 96)) made.push_back(p);
  }
  EXPECT_EQ(int64_t(made.size()), (kMetafilePixelBudget - start) / (side * side));
  EXPECT_LE(MetafilePictures::Instance().LivePixels(), kMetafilePixelBudget);
  QtPictures().Free(made.back());
  made.pop_back();
  PictureImage* again = QtPictures().FromMetafile(bytes, side, side, 96);
  EXPECT_NE(again, nullptr);
  made.push_back(again);
  for (PictureImage* p : made) QtPictures().Free(p);
  EXPECT_EQ(MetafilePictures::Instance().LivePixels(), start);
  MetafilePictures::Instance().WaitUntilSettled(kSettleMs);
}

TEST_F(QtMetafilePicturesTest, BytesThatAreNoMetafileMakeNoPicture) {
  std::vector<uint8_t> bytes = FilledRectangle();
  std::vector<uint8_t> unsigned_ = bytes;
  unsigned_[40] = 'X';  // the signature
  std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 60);
  std::vector<uint8_t> claimsMore = bytes;
  claimsMore[48] = 0xFF;  // a total size past the bytes
  claimsMore[49] = 0xFF;
  for (const std::vector<uint8_t>* wrong : {&unsigned_, &cut, &claimsMore}) {
    EXPECT_EQ(QtPictures().FromMetafile(*wrong, 0, 0, 96), nullptr);
  }
  EXPECT_EQ(MetafilePictures::Instance().Outstanding(), 0);
}

}  // namespace
}  // namespace vgp::testing
