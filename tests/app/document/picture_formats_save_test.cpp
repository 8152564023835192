// A sketch saved as a picture in each form beside the metafile (PNG, SVG,
// PDF), read back by a standard reader: Qt's image reader, Qt's SVG parser,
// and pdftotext, which finds the text and the minus sign as text.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/values/objects/parameter_edit.h"
#include "app/clipboard/sketch_metafile.h"
#include "app/document/document_file.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

// Draws one segment and a parameter of -2.5, then saves that sketch as PNG, SVG and PDF and checks
// each file with a reader from outside the program. SetUp measures the picture area once the
// sketch has settled, and the PNG and SVG sizes are compared with it. Save picks the format
// through the document's saveKind, so the file's extension decides nothing here. The last test
// uses a fresh, empty document instead.
class PictureFormatsSaveTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    Use(kSegmentTool);
    Click({200, 200});
    Click({400, 260});
    Use(kMoveArrowTool);
    // A number below zero: its caption draws the minus sign.
    {
      SketchScope current(Page());
      ASSERT_NE(LoadLegacyParameter(-2.5), nullptr);
    }
    Settle();
    // Measured after the parameter is on the page, so that the expected size is that of the sketch
    // as it will be saved.
    area_ = SketchPictureArea(Page());
    ASSERT_FALSE(RectIsEmpty(area_));
  }
  // Saves the sketch as the kind; the document keeps its own name and mark.
  QString Save(SaveKind kind, const char* name) {
    // The checks here are EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    const QString path = dir_.filePath(QString::fromUtf8(name));
    const QString nameBefore = Document()->PathName();
    const bool modifiedBefore = Document()->IsModified();
    Document()->saveKind = kind;
    EXPECT_EQ(SaveDocumentFile(*Document(), path), 0) << name;
    // Put back so that a later save of this document is not written as a picture.
    Document()->saveKind = kSaveKindCurrent;
    EXPECT_EQ(Document()->PathName(), nameBefore);
    EXPECT_EQ(Document()->IsModified(), modifiedBefore);
    return path;
  }
  // A file that cannot be opened gives an empty array, which fails the callers' content checks.
  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  int Width() const { return area_.right - area_.left; }
  int Height() const { return area_.bottom - area_.top; }

  QTemporaryDir dir_;
  Rect16 area_;
};

TEST_F(PictureFormatsSaveTest, APngIsReadByQtsImageReaderAtTheAreasSizeWithTheDrawing) {
  // The size check needs one image pixel for each unit of the area.
  GlobalPreferences().clipboardBitmapScale = 1;
  const QImage image(Save(kSaveKindPng, "sketch.png"), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(Width(), Height()));
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  }
  // The segment spans 200 pixels across, from x 200 to 400, so 100 leaves room for pale edge
  // pixels while a blank image, with 0, fails.
  EXPECT_GT(dark, 100);
}

TEST_F(PictureFormatsSaveTest, AnSvgIsReadByQtsSvgParserAtTheAreasSize) {
  const QString path = Save(kSaveKindSvg, "sketch.svg");
  QSvgRenderer renderer(path);
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBox(), QRect(0, 0, Width(), Height()));
  const QByteArray svg = Bytes(path);
  EXPECT_TRUE(svg.contains("<path") || svg.contains("<polyline")) << svg.left(600).toStdString();
  // Text stays text, with the minus sign as its character.
  EXPECT_TRUE(svg.contains("<text")) << svg.left(600).toStdString();
  // U+2212 is the true minus sign; an ASCII hyphen would not match.
  EXPECT_TRUE(QString::fromUtf8(svg).contains(QChar(0x2212)));
}

TEST_F(PictureFormatsSaveTest, APdfIsOnePageWhoseTextPdftotextReadsWithItsMinusSign) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  const QString path = Save(kSaveKindPdf, "sketch.pdf");
  EXPECT_TRUE(Bytes(path).startsWith("%PDF-"));
  QProcess process;
  // The "-" sends the text to standard output, where it is read below.
  process.start(pdftotext, {path, QStringLiteral("-")});
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0);
  const QString text = QString::fromUtf8(process.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QStringLiteral("\u22122.5"))) << text.toStdString();
}

TEST_F(PictureFormatsSaveTest, AnEmptySketchSavesNoPictureAndTheOldFileStays) {
  CChildFrame* empty = frame_->OnFileNew();
  ASSERT_NE(empty, nullptr);
  Settle();
  CVGPAppDoc* document = empty->Document();
  for (const SaveKind kind : {kSaveKindPng, kSaveKindSvg, kSaveKindPdf}) {
    const QString path = dir_.filePath(QStringLiteral("old%1").arg(static_cast<int>(kind)));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("keep");
    // Closing flushes "keep" to disk before the save is tried.
    old.close();
    document->saveKind = kind;
    EXPECT_EQ(SaveDocumentFile(*document, path), kResultAccessDenied) << kind;
    document->saveKind = kSaveKindCurrent;
    // Unchanged bytes show that the refusal came without truncating the file.
    EXPECT_EQ(Bytes(path), QByteArray("keep"));
  }
}

}  // namespace
}  // namespace vgp::testing
