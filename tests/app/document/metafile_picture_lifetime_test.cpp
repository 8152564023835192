// A document's metafile pictures live as long as something needs them: the
// converter drawing a picture of a document that is closed meanwhile, or of
// one refused as damaged, is ended at once rather than left to its limits,
// and the closed document is told nothing; a picture whose converter failed
// (it crashed, it was killed) is tried again at the next open of its document.
// All through the shell's own open path, with stand-in converters.

#include <gtest/gtest.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <vector>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/pictures/picture_insertion.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "app/document/document_file.h"
#include "app/document/document_windows.h"
#include "app/shell_fixture.h"
#include "platform/drawing/emf/qt_metafile_pictures.h"
#include "platform/drawing/qt_picture_layer.h"
#include "support/rectangle_metafile.h"
#include "support/shown_messages.h"
#include "support/stand_in_converter.h"

namespace vgp::testing {
namespace {

constexpr int kSettleMs = 20000;

class MetafilePictureLifetimeTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    MetafilePictures::Instance().ForgetKept();
  }
  void TearDown() override {
    SetMetafileConverterPath({});
    MetafilePictures::Instance().WaitUntilSettled(kSettleMs);
    MetafilePictures::Instance().SetLimits(ConverterLimits{});
    ShellTest::TearDown();
  }

  QString Script(const char* name, const QByteArray& body) { return WriteStandInConverter(dir_, name, body); }
  // A converter that writes its process number and then would run to the
  // wall limit, which is long.
  QString SlowConverter() {
    ConverterLimits limits;
    limits.wallMilliseconds = kSettleMs;
    MetafilePictures::Instance().SetLimits(limits);
    return Script("slow", "echo $$ > '" + PidFile().toUtf8() + "'\nexec sleep 30");
  }
  QString PidFile() const { return dir_.filePath(QStringLiteral("pid")); }

  // A document holding one metafile picture, saved; nothing of its drawing kept.
  QString SaveWithPicture(const QString& name, QRgb fill) {
    CChildFrame* child = frame_->OnFileNew();
    EXPECT_NE(child, nullptr);
    CVGPAppDoc* document = child->Document();
    {
      SketchScope scope(document->CurrentPage());
      const std::vector<uint8_t> metafile = RectangleMetafile(QSize(80, 50), QRect(20, 10, 40, 30), fill);
      PictureSource source{QtPictures().FromMetafile(metafile, 0, 0, 96), kPictureOriginCode};
      EXPECT_NE(source.image, nullptr);
      const SketchPoint at{40, 40};
      EXPECT_EQ(Picture_Insert(false, &at, &source, kPlaceTopLeft), 1);
    }
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(frame_->DoSave(document, path, false));
    MetafilePictures::Instance().WaitUntilSettled(kSettleMs);
    Close(document);
    MetafilePictures::Instance().ForgetKept();
    return path;
  }

  CVGPAppDoc* Open(const QString& path) {
    if (frame_->OpenFiles({path}) != 1) return nullptr;
    return frame_->ActiveDocument();
  }

  void Close(CVGPAppDoc* document) {
    CloseDocumentWindows(*frame_, document);
    Settle();
  }

  bool PictureDrawn(CVGPAppDoc* document) {
    SketchScope scope(document->CurrentPage());
    for (GObj* o = document->CurrentPage()->firstObject; o; o = o->nextInOrder) {
      if (o->kind != kPictureKind) continue;
      const PictureData* data = PictureTable_Get(PictureOf(o)->pictureHandle);
      return data && QtPictures().HasPixels(data->image);
    }
    return false;
  }

  // The converter whose number is in the pid file has started (true) within
  // the time.
  bool ConverterStarted(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(PidFile()) && timer.elapsed() < milliseconds) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QThread::msleep(5);
    }
    return QFile::exists(PidFile());
  }
  // ... and is gone, reaped, within the time.
  bool ConverterEnds(int milliseconds) {
    QFile file(PidFile());
    if (!file.open(QIODevice::ReadOnly)) return false;
    const pid_t pid = file.readAll().trimmed().toInt();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) return true;
      QThread::msleep(5);
    }
    return false;
  }
  // Runs events for the time, so that anything late has shown.
  static void RunEvents(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  QTemporaryDir dir_;
};

TEST_F(MetafilePictureLifetimeTest, ClosingADocumentWhileItsPictureIsDrawnEndsTheConverterAndSaysNothing) {
  const QString path = SaveWithPicture(QStringLiteral("closing.vgp"), 0xFF204060);
  SetMetafileConverterPath(SlowConverter());
  const ShownMessages messages;
  CVGPAppDoc* document = Open(path);
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(ConverterStarted(kSettleMs));
  Close(document);
  EXPECT_EQ(MetafilePictures::Instance().Outstanding(), 0) << "nothing waits for the drawing";
  EXPECT_TRUE(ConverterEnds(5000)) << "the converter is ended, not left to its limit";
  RunEvents(300);
  EXPECT_TRUE(messages.texts.empty()) << "the closed document is not spoken of";
}

TEST_F(MetafilePictureLifetimeTest, APictureWhoseConverterFailedIsDrawnAtTheNextOpen) {
  const QString path = SaveWithPicture(QStringLiteral("again.vgp"), 0xFF604020);
  // The converter is killed from outside while it draws.
  SetMetafileConverterPath(Script("killed", "kill -KILL $$"));
  const ShownMessages messages;
  CVGPAppDoc* first = Open(path);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(MetafilePictures::Instance().WaitUntilSettled(kSettleMs));
  Settle();
  EXPECT_FALSE(PictureDrawn(first));
  EXPECT_EQ(messages.texts.size(), 1u) << "the document is told once";
  Close(first);
  SetMetafileConverterPath({});
  CVGPAppDoc* second = Open(path);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(MetafilePictures::Instance().WaitUntilSettled(kSettleMs));
  Settle();
  EXPECT_TRUE(PictureDrawn(second)) << "the picture is tried again, and drawn";
  EXPECT_EQ(messages.texts.size(), 1u);
}

TEST_F(MetafilePictureLifetimeTest, ADocumentRefusedAsDamagedLeavesNoConverterRunning) {
  const QString whole = SaveWithPicture(QStringLiteral("whole.vgp"), 0xFF406020);
  QFile file(whole);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  file.close();
  // The picture's record is whole, and what follows it is garbage.
  const std::vector<uint8_t> metafile = RectangleMetafile(QSize(80, 50), QRect(20, 10, 40, 30), 0xFF406020);
  const qsizetype at =
      bytes.indexOf(QByteArray(reinterpret_cast<const char*>(metafile.data()), qsizetype(metafile.size())));
  ASSERT_GT(at, 0);
  const qsizetype after = at + qsizetype(metafile.size());
  ASSERT_LT(after, bytes.size());
  bytes.replace(after, bytes.size() - after, QByteArray(bytes.size() - after, char(0xFF)));
  const QString damaged = dir_.filePath(QStringLiteral("damaged.vgp"));
  QFile cut(damaged);
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  cut.write(bytes);
  cut.close();
  SetMetafileConverterPath(SlowConverter());
  const ShownMessages messages;
  EXPECT_EQ(frame_->OpenFiles({damaged}), 0) << "the damaged document is refused";
  EXPECT_EQ(MetafilePictures::Instance().Outstanding(), 0) << "its picture's drawing is not waited for";
  if (ConverterStarted(300)) {
    EXPECT_TRUE(ConverterEnds(5000)) << "the converter is ended, not left to its limit";
  }
  RunEvents(300);
  EXPECT_EQ(messages.texts.size(), 1u) << "the refusal is the one message";
}

}  // namespace
}  // namespace vgp::testing
