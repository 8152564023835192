// A metafile made into a picture shows its drawing once the converter has
// drawn it: a filled rectangle lands where and as large as the metafile drew
// it, at the metafile's own size on the screen's resolution or at a size
// asked for, over white, with the metafile's bytes kept as the picture's
// source. Until then, and when the converter fails, the picture has no pixels
// to show; drawings are kept by bytes and size, and so is the converter's
// answer that it cannot draw a metafile, but not a crash: the next picture of
// those bytes tries again. A conversion nothing waits for any more is ended,
// and a document whose pictures are all gone is told nothing. The pixels all
// metafile pictures take together are bounded.

#include "platform/drawing/emf/qt_metafile_pictures.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <vector>

#include "platform/drawing/emf/emf_header_size.h"
#include "platform/drawing/qt_picture_layer.h"
#include "support/qt_test_application.h"
#include "support/rectangle_metafile.h"
#include "support/stand_in_converter.h"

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

// The process whose number the stand-in wrote to the file is gone (and
// reaped), within the time; events run meanwhile.
bool ProcessEnds(const QString& pidFile, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  pid_t pid = 0;
  while (timer.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QFile file(pidFile);
    if (pid == 0 && file.open(QIODevice::ReadOnly)) pid = file.readAll().trimmed().toInt();
    if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) return true;
    QThread::msleep(5);
  }
  return false;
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
  // A crash is not kept: a third document's picture of the same bytes is
  // tried again, fails again, and tells that document.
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

TEST_F(QtMetafilePicturesTest, APictureWhoseConverterCrashedIsDrawnByTheNextPictureOfItsBytes) {
  QTemporaryDir folder;
  SetMetafileConverterPath(WriteStandInConverter(folder, "crashing", "kill -SEGV $$"));
  MetafilePictures& renders = MetafilePictures::Instance();
  const std::vector<uint8_t> bytes = FilledRectangle(0xFF405060);
  PictureImage* failed = QtPictures().FromMetafile(bytes, 0, 0, 96);
  ASSERT_TRUE(renders.WaitUntilSettled(kSettleMs));
  EXPECT_FALSE(QtPictures().HasPixels(failed));
  // The converter works again (it was killed from outside, the machine was
  // loaded): the next open of the picture draws it.
  SetMetafileConverterPath({});
  PictureImage* again = QtPictures().FromMetafile(bytes, 0, 0, 96);
  EXPECT_EQ(renders.Outstanding(), 1) << "a conversion starts again";
  ASSERT_TRUE(renders.WaitUntilSettled(kSettleMs));
  EXPECT_TRUE(QtPictures().HasPixels(again));
  EXPECT_EQ(PixelOf(again, 80, 45), 0xFF405060u);
  for (PictureImage* p : {failed, again}) QtPictures().Free(p);
}

TEST_F(QtMetafilePicturesTest, AMetafileTheConverterCannotDrawIsAskedOnceAndToldToEachDocument) {
  QTemporaryDir folder;
  // Answers that it cannot draw the 200 x 100 picture, and counts its runs.
  const QString runs = folder.filePath(QStringLiteral("runs"));
  SetMetafileConverterPath(WriteStandInConverter(
      folder, "refusing",
      "echo run >> '" + runs.toUtf8() + "'\ncat >/dev/null\nprintf 'QMP1\\001\\0\\0\\0\\310\\0\\0\\0\\144\\0\\0\\0'"));
  QStringList told;
  MetafilePictures& renders = MetafilePictures::Instance();
  renders.SetFailureHandler([&](const QString& document) { told << document; });
  std::vector<PictureImage*> pictures;
  for (const char* name : {"one.vgp", "two.vgp"}) {
    renders.BeginDocument(QString::fromLatin1(name));
    pictures.push_back(QtPictures().FromMetafile(FilledRectangle(0xFF000009u), 0, 0, 96));
    renders.EndDocument();
    ASSERT_TRUE(renders.WaitUntilSettled(kSettleMs));
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(told, (QStringList{QStringLiteral("one.vgp"), QStringLiteral("two.vgp")}));
  QFile counted(runs);
  ASSERT_TRUE(counted.open(QIODevice::ReadOnly));
  EXPECT_EQ(counted.readAll().count('\n'), 1) << "the answer is kept";
  for (PictureImage* picture : pictures) {
    EXPECT_FALSE(QtPictures().HasPixels(picture));
    QtPictures().Free(picture);
  }
}

TEST_F(QtMetafilePicturesTest, AConversionWhosePicturesAreAllFreedEndsItsChildAndTellsNobody) {
  QTemporaryDir folder;
  const QString pid = folder.filePath(QStringLiteral("pid"));
  // Would run to the wall limit, then fail.
  SetMetafileConverterPath(WriteStandInConverter(folder, "slow", "echo $$ > '" + pid.toUtf8() + "'\nexec sleep 30"));
  ConverterLimits limits;
  limits.wallMilliseconds = 20000;
  MetafilePictures& renders = MetafilePictures::Instance();
  renders.SetLimits(limits);
  QStringList told;
  renders.SetFailureHandler([&](const QString& document) { told << document; });
  renders.BeginDocument(QStringLiteral("closed.vgp"));
  PictureImage* first = QtPictures().FromMetafile(FilledRectangle(0xFF00000Au), 0, 0, 96);
  PictureImage* second = QtPictures().FromMetafile(FilledRectangle(0xFF00000Au), 0, 0, 96);
  renders.EndDocument();
  ASSERT_EQ(renders.Outstanding(), 1);
  // The converter runs.
  QElapsedTimer started;
  started.start();
  while (!QFile::exists(pid) && started.elapsed() < kSettleMs) QThread::msleep(5);
  ASSERT_TRUE(QFile::exists(pid));
  // One picture still waits: the conversion goes on.
  QtPictures().Free(first);
  EXPECT_EQ(renders.Outstanding(), 1);
  QtPictures().Free(second);
  EXPECT_EQ(renders.Outstanding(), 0) << "nothing waits for the drawing";
  EXPECT_TRUE(ProcessEnds(pid, 5000)) << "the converter is ended, not left to its limit";
  QCoreApplication::processEvents();
  EXPECT_TRUE(told.isEmpty()) << "a document whose pictures are gone is told nothing";
}

TEST_F(QtMetafilePicturesTest, AFailureIsToldOnlyToTheDocumentsWhosePicturesAreAlive) {
  QTemporaryDir folder;
  SetMetafileConverterPath(WriteStandInConverter(folder, "crashing_later", "cat >/dev/null\nsleep 0.3\nkill -SEGV $$"));
  QStringList told;
  MetafilePictures& renders = MetafilePictures::Instance();
  renders.SetFailureHandler([&](const QString& document) { told << document; });
  // Two documents share one conversion; the first is closed before it fails.
  renders.BeginDocument(QStringLiteral("closed.vgp"));
  PictureImage* closed = QtPictures().FromMetafile(FilledRectangle(0xFF00000Bu), 0, 0, 96);
  renders.EndDocument();
  renders.BeginDocument(QStringLiteral("open.vgp"));
  PictureImage* open = QtPictures().FromMetafile(FilledRectangle(0xFF00000Bu), 0, 0, 96);
  renders.EndDocument();
  QtPictures().Free(closed);
  ASSERT_TRUE(renders.WaitUntilSettled(kSettleMs));
  QCoreApplication::processEvents();
  EXPECT_EQ(told, QStringList{QStringLiteral("open.vgp")});
  QtPictures().Free(open);
}

}  // namespace
}  // namespace vgp::testing
