// A document opened from a stream (the clipboard, an embedded document) is
// reported as the same document opened from its file: an older document
// whose objects were kept in a nearer form names them in both, and a read
// that simplified nothing does not inherit the note of the one before.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <vector>

#include "VGPCore/document/file/legacy_simplified.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "app/document/document_file.h"
#include "app/document/sketch_document.h"
#include "app/startup/program_services.h"
#include "support/qt_widget_application.h"
#include "tests_source_dir.h"

namespace vgp {
namespace {

const QString kOlderPlatformFile =
    QStringLiteral(VGP_TESTS_SOURCE_DIR "/VGPCore/document/legacy/fixtures/bigendian_labels.bin");
const QString kNativeFile = QStringLiteral(VGP_TESTS_SOURCE_DIR "/VGPCore/document/legacy/fixtures/native_labels.bin");

std::vector<uint8_t> FileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

int32_t LoadFromStream(CVGPAppDoc& document, const QString& path, ReadReport& report) {
  StreamHandle stream = 0;
  if (Stream_OpenReadBuffer(FileBytes(path), stream) != 0) return -1;
  const int32_t result = LoadDocumentFromStream(document, stream, QStringLiteral("Clipboard"), &report);
  Stream_CloseMemory(stream);
  return result;
}

class StreamOpenReport : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureWidgetApplication();
    // Documents are read through the core's streams, which the started core keeps.
    ASSERT_TRUE(StreamTable_Create());
  }
  void TearDown() override { StreamTable_Destroy(); }
};

TEST_F(StreamOpenReport, AnOlderDocumentsSimplificationsAreToldFromAStreamAsFromItsFile) {
  ProgramServices services;
  ReadReport fromFile;
  {
    CVGPAppDoc document;
    ASSERT_LT(LoadDocumentFile(document, kOlderPlatformFile, &fromFile), kFirstReadFailure);
  }
  ASSERT_TRUE(fromFile.simplified & legacy_simplified::kOlderPlatformStyles);

  CVGPAppDoc document;
  ReadReport fromStream;
  const int32_t result = LoadFromStream(document, kOlderPlatformFile, fromStream);
  ASSERT_LT(result, kFirstReadFailure);
  EXPECT_EQ(fromStream.simplified, fromFile.simplified);
  EXPECT_FALSE(fromStream.endedEarly);
  const QString text = ReadResultText(result, QStringLiteral("Clipboard"), fromStream);
  EXPECT_TRUE(text.contains(QStringLiteral("标签和文字样式"))) << text.toStdString();
}

TEST_F(StreamOpenReport, AStreamThatSimplifiedNothingInheritsNoNote) {
  ProgramServices services;
  {
    // A file read that simplified, then a stream that did not.
    CVGPAppDoc document;
    ReadReport report;
    ASSERT_LT(LoadDocumentFile(document, kOlderPlatformFile, &report), kFirstReadFailure);
    ASSERT_NE(report.simplified, 0u);
  }
  CVGPAppDoc document;
  ReadReport report;
  report.simplified = ~0u;
  ASSERT_LT(LoadFromStream(document, kNativeFile, report), kFirstReadFailure);
  EXPECT_EQ(report.simplified, 0u);
}

}  // namespace
}  // namespace vgp
