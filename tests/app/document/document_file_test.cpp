// Opening and saving document files: the result codes by extension, and a
// save that replaces the target only when the whole document was written.

#include "app/document/document_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "VGPCore/document/file/core_document.h"
#include "app/document/sketch_document.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

struct ExtensionCase {
  int32_t result;
  const char* path;
  int32_t expected;
};

const ExtensionCase kExtensionCases[] = {
    {0, "a.txt", 0},                           // a success is never changed
    {3, "a.txt", 3},                           // nor is a note
    {25, "old.vgs", kResultOldScript},         // a script of an old version
    {25, "OLD.VGS", kResultOldScript},         // compared without case
    {25, "picture.png", kResultNotADocument},  // not one of the four
    {25, "damaged.vgp", 25},                   // the reader's own code
    {26, "older.vg4", 26},
    {27, "x.vgx", 27},
    {28, "x.VGT", 28},
    {29, "folder.d/no_extension", 29},  // no extension: the reader's code
};

TEST(DocumentFile, AReadFailureIsNamedByTheFilesExtension) {
  for (const ExtensionCase& c : kExtensionCases) {
    EXPECT_EQ(MapReadFailureByExtension(c.result, QString::fromLatin1(c.path)), c.expected) << c.path;
  }
}

class DocumentFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureWidgetApplication();
    // Files are written through the core's streams, which the started core keeps.
    ASSERT_TRUE(StreamTable_Create());
    ASSERT_TRUE(dir_.isValid());
    target_ = dir_.filePath(QStringLiteral("doc.vgp"));
  }
  void TearDown() override {
    InstallDocumentReader({});
    InstallDocumentWriter({});
    StreamTable_Destroy();
  }
  void WriteTarget(const QByteArray& bytes) {
    QFile file(target_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray Target() const {
    QFile file(target_);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  // Whatever lies in the folder besides the target: temporary files left over.
  QStringList Leftovers() const {
    QStringList names = QDir(dir_.path()).entryList(QDir::Files);
    names.removeAll(QStringLiteral("doc.vgp"));
    return names;
  }
  static DocumentWriter Writing(const QByteArray& bytes, int32_t result) {
    return [bytes, result](StreamHandle stream, CVGPAppDoc&) {
      if (const int32_t error = Stream_Write(stream, bytes.constData(), static_cast<size_t>(bytes.size())); error != 0)
        return error;
      return result;
    };
  }

  QTemporaryDir dir_;
  QString target_;
  CVGPAppDoc document_;
};

TEST_F(DocumentFileTest, AWholeWriteReplacesTheTargetAndLeavesNoTemporaryFile) {
  WriteTarget("old contents");
  InstallDocumentWriter(Writing("new contents", 0));
  EXPECT_EQ(SaveDocumentFile(document_, target_), 0);
  EXPECT_EQ(Target(), QByteArray("new contents"));
  EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u',').toStdString();
}

TEST_F(DocumentFileTest, AFailedOrCancelledWriteLeavesTheTargetAsItWas) {
  for (const int32_t failure : {int32_t{27}, int32_t{31}, int32_t{kResultCancelled}}) {
    WriteTarget("kept contents");
    InstallDocumentWriter(Writing("half a docu", failure));
    EXPECT_EQ(SaveDocumentFile(document_, target_), failure);
    EXPECT_EQ(Target(), QByteArray("kept contents")) << failure;
    EXPECT_TRUE(Leftovers().isEmpty()) << failure;
  }
}

TEST_F(DocumentFileTest, WithoutAWriterASaveFailsAndCreatesNothing) {
  EXPECT_EQ(SaveDocumentFile(document_, target_), kResultGenericFileError);
  EXPECT_FALSE(QFile::exists(target_));
  EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(DocumentFileTest, TheTargetKeepsItsPermissions) {
  WriteTarget("old");
  const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(target_, permissions));
  InstallDocumentWriter(Writing("new", 0));
  ASSERT_EQ(SaveDocumentFile(document_, target_), 0);
  // The owner, group and other bits; the user bits only repeat the owner's for us.
  constexpr int kModeBits = 0x7077;
  EXPECT_EQ(QFile::permissions(target_) & kModeBits, permissions & kModeBits);
}

TEST_F(DocumentFileTest, OpeningAMissingFileAnswersFileNotFound) {
  EXPECT_EQ(LoadDocumentFile(document_, dir_.filePath(QStringLiteral("none.vgp"))), kResultFileNotFound);
}

TEST_F(DocumentFileTest, AReaderFailureIsNamedByTheExtensionAndAnEmptyReadHasNoSketch) {
  InstallDocumentReader([](const QString&, CVGPAppDoc&) { return int32_t{25}; });
  const QString script = dir_.filePath(QStringLiteral("old.vgs"));
  QFile(script).open(QIODevice::WriteOnly);
  EXPECT_EQ(LoadDocumentFile(document_, script), kResultOldScript);

  WriteTarget("anything");
  EXPECT_EQ(LoadDocumentFile(document_, target_), 25);

  // A read that succeeds but leaves no page is no document to open.
  InstallDocumentReader([](const QString&, CVGPAppDoc&) { return int32_t{0}; });
  EXPECT_EQ(LoadDocumentFile(document_, target_), kResultNoSketch);
  EXPECT_TRUE(document_.PathName().isEmpty());
}

// A document of an older generation opens as a copy: it takes the file's name
// as its title but not its path, so a save asks where the current format goes
// and never writes over the old file.
TEST_F(DocumentFileTest, ADocumentOfAnOlderGenerationOpensWithoutItsPath) {
  WriteTarget("VGPk");
  for (bool older : {true, false}) {
    CVGPAppDoc document;
    InstallDocumentReader([older](const QString&, CVGPAppDoc& into) {
      CoreDocument* core = nullptr;
      if (CreateNewCoreDocument(nullptr, nullptr, &core) != 0) return int32_t{100};
      core->fromOlderGeneration = older;
      into.AttachCoreDocument(core);
      return int32_t{0};
    });
    ASSERT_EQ(LoadDocumentFile(document, target_), 0) << older;
    EXPECT_EQ(document.Title(), QStringLiteral("doc.vgp")) << older;
    EXPECT_EQ(document.PathName().isEmpty(), older) << older;
    EXPECT_EQ(document.IsModified(), older) << older;
  }
}

TEST(DocumentFileNames, TheSuggestedNameIsTheTitleCutAtAPathCharacterWithTheExtension) {
  testing::EnsureWidgetApplication();
  EXPECT_EQ(SuggestedFileName(QStringLiteral("Sketch 1")), QStringLiteral("Sketch 1.vgp"));
  EXPECT_EQ(SuggestedFileName(QStringLiteral("a:b")), QStringLiteral("a.vgp"));
  EXPECT_EQ(SuggestedFileName(QStringLiteral("x/y")), QStringLiteral("x.vgp"));
  EXPECT_EQ(SuggestedFileName(QStringLiteral("done.VGP")), QStringLiteral("done.VGP"));
  EXPECT_TRUE(DocumentFileFilter().contains(QStringLiteral("*.vgp")));
}

}  // namespace
}  // namespace vgp
