// Opening and saving document files: the result codes by extension, and a
// save that replaces the target only when the whole document was written.

#include "app/document/document_file.h"

#include "app/document/file_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/document_file_io.h"
#include "VGPCore/document/file/legacy_simplified.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/document/streams/error_table.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/save_records.h"
#include "app/document/file_name_bytes.h"
#include "app/document/sketch_document.h"
#include "app/frame/resource_text.h"
#include "platform/services/string_list_table.h"
#include "support/byte_named_files.h"
#include "support/qt_widget_application.h"
#include "support/recording_host.h"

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
    {37, "old.vgs", kResultOldScript},         // a script of an old version
    {38, "OLD.VGS", kResultOldScript},         // compared without case
    {38, "picture.png", kResultNotADocument},  // not one of the four
    {37, "damaged.vgp", 37},                   // the reader's own code
    {38, "older.vg4", 38},
    {37, "x.vgx", 37},
    {38, "x.VGT", 38},
    {37, "folder.d/no_extension", 37},  // no extension: the reader's code
    // What is true whatever the name: a damaged file, a file error, memory.
    {39, "lesson.gsp", 39},
    {25, "lesson.gsp", 25},
    {22, "old.vgs", 22},
    {100, "picture.png", 100},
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
  // The bytes of a new one-page document as the core writes it.
  static std::vector<uint8_t> NewDocumentBytes() {
    std::vector<uint8_t> bytes;
    CoreDocument* core = nullptr;
    StreamHandle memory = 0;
    if (CreateNewCoreDocument(nullptr, nullptr, &core) != 0) return bytes;
    if (Stream_OpenMemory(0, true, memory) == 0 && WriteDocumentFile(memory, core, 2) == 0) {
      Stream_TakeContents(memory, bytes);
    }
    CoreDocument_Destroy(core);
    return bytes;
  }
  // The shell's open reads through the core's own reader.
  static void InstallCoreReader() { InstallDocumentReader(&ReadDocumentWithCore); }
  // A reader that makes a new document of whatever file and answers result.
  static void InstallReaderAnswering(int32_t result) {
    InstallDocumentReader([result](const QString&, CVGPAppDoc& into) {
      CoreDocument* core = nullptr;
      if (CreateNewCoreDocument(nullptr, nullptr, &core) != 0) return int32_t{100};
      into.AttachCoreDocument(core);
      return result;
    });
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

// A file that holds less than the document (objects an older format cannot
// carry were left out) is written, but the save says so and the document
// stays modified: closing it still asks, and nothing is lost unnoticed.
TEST_F(DocumentFileTest, ASaveThatLeftSomethingOutSaysSoAndKeepsTheDocumentModified) {
  for (const int32_t note : {int32_t{kResultValueChanged}, int32_t{kResultNotSaveable}}) {
    CVGPAppDoc document;
    CoreDocument* core = nullptr;
    ASSERT_EQ(CreateNewCoreDocument(nullptr, nullptr, &core), 0);
    document.AttachCoreDocument(core);
    WriteTarget("old contents");
    document.SetModifiedFlag(true);
    document.saveKind = kSaveKindOlder;
    InstallDocumentWriter(Writing("fewer objects", note));
    EXPECT_EQ(SaveDocumentFile(document, target_), note);
    EXPECT_EQ(Target(), QByteArray("fewer objects")) << note;
    EXPECT_TRUE(document.IsModified()) << note;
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
  InstallDocumentReader([](const QString&, CVGPAppDoc&) { return int32_t{37}; });
  const QString script = dir_.filePath(QStringLiteral("old.vgs"));
  {
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old script");
  }
  EXPECT_EQ(LoadDocumentFile(document_, script), kResultOldScript);

  WriteTarget("anything");
  EXPECT_EQ(LoadDocumentFile(document_, target_), 37);
  InstallDocumentReader([](const QString&, CVGPAppDoc&) { return int32_t{39}; });
  EXPECT_EQ(LoadDocumentFile(document_, script), 39) << "a damaged file is damaged whatever its name";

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

// Files no reader can look at: each gets its own code and a reason that
// names what is wrong, and the message names the file. Tests run as root, so
// unreadable means a pipe (which must never be opened: that would wait), a
// folder, a link to nothing or an empty file, not a permission.
TEST_F(DocumentFileTest, AFileThatCannotBeReadSaysWhyAndNamesTheFile) {
  bool readerRan = false;
  InstallDocumentReader([&readerRan](const QString&, CVGPAppDoc&) {
    readerRan = true;
    return int32_t{0};
  });
  const QString folder = dir_.filePath(QStringLiteral("folder.vgp"));
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString pipe = dir_.filePath(QStringLiteral("pipe.vgp"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  const QString dangling = dir_.filePath(QStringLiteral("gone.vgp"));
  ASSERT_TRUE(QFile::link(dir_.filePath(QStringLiteral("nowhere.vgp")), dangling));
  const QString empty = dir_.filePath(QStringLiteral("empty.vgp"));
  QFile(empty).open(QIODevice::WriteOnly);
  const QString loop = dir_.filePath(QStringLiteral("loop.vgp"));
  ASSERT_TRUE(QFile::link(loop, loop));
  const struct {
    QString path;
    int32_t code;
    const char16_t* reasonWord;
  } cases[] = {
      {folder, kResultNotADocument, u"文件夹"},
      {pipe, kResultNotADocument, u"管道"},
      {dangling, kResultLocalFileMissing, u"符号链接"},
      {empty, kResultNotADocument, u"空"},
      {loop, kResultLinkLoop, u""},
  };
  for (const auto& c : cases) {
    ReadReport report;
    EXPECT_EQ(LoadDocumentFile(document_, c.path, &report), c.code) << c.path.toStdString();
    EXPECT_TRUE(report.reason.contains(QString::fromUtf16(c.reasonWord))) << report.reason.toStdString();
    const QString text = ReadResultText(c.code, c.path, report);
    EXPECT_TRUE(text.contains(QFileInfo(c.path).fileName())) << text.toStdString();
    EXPECT_TRUE(text.contains(report.reason)) << text.toStdString();
  }
  EXPECT_FALSE(readerRan);
}

// A local file's problem is a file problem, never a download's; a loop of
// links is named as a loop, not as a link to where there is no file.
TEST_F(DocumentFileTest, ALinkLoopAndALinkToNothingAreFileProblemsSaidAsSuch) {
  const QString loop = dir_.filePath(QStringLiteral("loop.vgp"));
  ASSERT_TRUE(QFile::link(dir_.filePath(QStringLiteral("back.vgp")), loop));
  ASSERT_TRUE(QFile::link(loop, dir_.filePath(QStringLiteral("back.vgp"))));
  const QString dangling = dir_.filePath(QStringLiteral("gone.vgp"));
  ASSERT_TRUE(QFile::link(dir_.filePath(QStringLiteral("nowhere.vgp")), dangling));
  const QString fileProblem = ResourceQString(4228);
  const QString download = ResourceQString(4208);
  ReadReport report;
  ASSERT_EQ(LoadDocumentFile(document_, loop, &report), kResultLinkLoop);
  const QString loopText = ReadResultText(kResultLinkLoop, loop, report);
  EXPECT_TRUE(loopText.contains(QStringLiteral("循环"))) << loopText.toStdString();
  EXPECT_FALSE(loopText.contains(QStringLiteral("没有文件"))) << loopText.toStdString();
  ASSERT_EQ(LoadDocumentFile(document_, dangling, &report), kResultLocalFileMissing);
  EXPECT_TRUE(ReadResultText(kResultLocalFileMissing, dangling, report).contains(QStringLiteral("nowhere.vgp")));
  for (const int32_t code : {kResultLinkLoop, kResultLocalFileMissing}) {
    const ErrorEntry* row = FindErrorEntry(code);
    ASSERT_NE(row, nullptr) << code;
    EXPECT_EQ(ResourceQString(static_cast<uint16_t>(kErrorMessageFirstId + row->title)), fileProblem) << code;
    EXPECT_NE(fileProblem, download);
  }
}

// A file named by bytes that are not UTF-8 (GBK, Latin-1, stray bytes) is
// opened by its bytes: the reader gets a path that opens the very file, and
// the name is shown readably.
TEST_F(DocumentFileTest, AFileNamedByBytesThatAreNotUtf8ReachesTheReader) {
  const QByteArray folder = QFile::encodeName(dir_.path());
  const struct {
    QByteArray name;
    const char16_t* shown;
  } cases[] = {
      {QByteArray("gbk-\xd6\xd0\xce\xc4.vgp"), u"gbk-\u4e2d\u6587.vgp"},
      {QByteArray("caf\xe9.vgp"), u"caf\u00e9.vgp"},
      {QByteArray("x\xff\x81.vgp"), u"x\u00ff\ufffd.vgp"},
  };
  testing::ByteNamedFiles files;
  for (const auto& c : cases) {
    const QByteArray bytes = folder + '/' + c.name;
    ASSERT_TRUE(files.Write(bytes, "contents"));
    const QString path = PathFromSystemBytes(bytes);
    QByteArray readBytes;
    InstallDocumentReader([&readBytes](const QString& p, CVGPAppDoc&) {
      StreamHandle h = 0;
      if (Stream_OpenFile(p.toStdU16String(), h) != 0) return int32_t{kResultGenericFileError};
      readBytes = QByteArray(8, '\0');
      const int32_t read = Stream_Read(h, readBytes.data(), 8);
      Stream_CloseMemory(h);
      return read == 0 ? int32_t{0} : int32_t{kResultDamaged};
    });
    ReadReport report;
    // The reader leaves no page: 44 says the file was read.
    EXPECT_EQ(LoadDocumentFile(document_, path, &report), kResultNoSketch) << c.name.toStdString();
    EXPECT_EQ(readBytes, QByteArray("contents"));
    EXPECT_EQ(SystemBytesOf(path), bytes);
    EXPECT_EQ(ReadableFileName(path), QString::fromUtf16(c.shown));
    EXPECT_TRUE(ReadResultText(kResultNoSketch, path, report).contains(QString::fromUtf16(c.shown)));
  }
}

// A save that fails says what happened, names the file and, when there was
// a file, says that it is unchanged: no room on the disk, a folder that is
// not there.
TEST_F(DocumentFileTest, AFailedSaveSaysWhyNamesTheFileAndThatTheOldOneIsUnchanged) {
  WriteTarget("kept contents");
  InstallDocumentWriter(Writing("half a docu", kResultNoSpace));
  ASSERT_EQ(SaveDocumentFile(document_, target_), kResultNoSpace);
  EXPECT_EQ(Target(), QByteArray("kept contents"));
  const QString noRoom = SaveFailureText(kResultNoSpace, target_);
  EXPECT_TRUE(noRoom.contains(ResourceQString(kErrorMessageFirstId + 130))) << noRoom.toStdString();
  EXPECT_FALSE(noRoom.contains(ResourceQString(kErrorMessageFirstId + 7))) << "not the generic error";
  EXPECT_TRUE(noRoom.contains(QStringLiteral("doc.vgp")));
  EXPECT_TRUE(noRoom.contains(ResourceQString(kErrorMessageFirstId + 136))) << noRoom.toStdString();

  const QString missing = dir_.filePath(QStringLiteral("gone/doc.vgp"));
  InstallDocumentWriter(Writing("new", 0));
  ASSERT_EQ(SaveDocumentFile(document_, missing), kResultFolderMissing);
  const QString folderText = SaveFailureText(kResultFolderMissing, missing);
  EXPECT_TRUE(folderText.contains(ResourceQString(kErrorMessageFirstId + 131))) << folderText.toStdString();
  EXPECT_FALSE(folderText.contains(ResourceQString(kErrorMessageFirstId + 111))) << "not a locked document";
  EXPECT_FALSE(folderText.contains(ResourceQString(kErrorMessageFirstId + 136))) << "there was no file";
}

// A document cut short through the core's reader: cut in its header it is
// damaged and nothing opens; cut after its page, the page opens as a copy
// (no path, modified) and the message says the file is damaged.
TEST_F(DocumentFileTest, ADocumentCutShortSaysItIsDamaged) {
  const std::vector<uint8_t> whole = NewDocumentBytes();
  ASSERT_FALSE(whole.empty());
  InstallCoreReader();
  const struct {
    size_t keep;
    int32_t code;
    bool opened;
  } cuts[] = {{10, 39, false}, {whole.size() - 4, 14, true}};
  for (const auto& cut : cuts) {
    WriteTarget(QByteArray(reinterpret_cast<const char*>(whole.data()), static_cast<qsizetype>(cut.keep)));
    CVGPAppDoc document;
    ReadReport report;
    const int32_t result = LoadDocumentFile(document, target_, &report);
    EXPECT_EQ(result, cut.code) << cut.keep;
    EXPECT_EQ(report.endedEarly, cut.opened) << cut.keep;
    const QString text = ReadResultText(result, target_, report);
    EXPECT_TRUE(text.contains(QStringLiteral("损坏"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("doc.vgp"))) << text.toStdString();
    if (cut.opened) {
      EXPECT_TRUE(document.PathName().isEmpty());
      EXPECT_TRUE(document.IsModified());
    }
  }
}

// An older document opened whole with some objects in a nearer form: one
// message names each simplification once, even when nothing failed, and
// the next open does not inherit it.
TEST_F(DocumentFileTest, AnOlderDocumentsSimplifiedObjectsAreNamedOnce) {
  uint32_t noted = legacy_simplified::kTextWrapWidth;
  InstallDocumentReader([&noted](const QString&, CVGPAppDoc& into) {
    CoreDocument* core = nullptr;
    if (CreateNewCoreDocument(nullptr, nullptr, &core) != 0) return int32_t{31};
    into.AttachCoreDocument(core);
    NoteDocumentReadReport(false, noted);
    return int32_t{0};
  });
  WriteTarget(QByteArray("old"));
  {
    CVGPAppDoc document;
    ReadReport report;
    EXPECT_EQ(LoadDocumentFile(document, target_, &report), 0);
    EXPECT_EQ(report.simplified, noted);
    const QString text = ReadResultText(0, target_, report);
    EXPECT_EQ(text.count(QStringLiteral("换行宽度")), 1) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("标签和文字样式"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("doc.vgp"))) << text.toStdString();
    // With objects dropped as well, the note of the drop comes first.
    const QString both = ReadResultText(kResultObjectsDropped, target_, report);
    EXPECT_TRUE(both.startsWith(QString::fromStdU16String(Error_MessageText(kResultObjectsDropped))));
    EXPECT_TRUE(both.contains(QStringLiteral("换行宽度"))) << both.toStdString();
  }
  noted = 0;
  CVGPAppDoc document;
  ReadReport report;
  EXPECT_EQ(LoadDocumentFile(document, target_, &report), 0);
  EXPECT_EQ(report.simplified, 0u);
}

// Whatever note a read gives (a newer version's file, parts this version
// could not read, text it could not convert, the file open elsewhere), the
// file holds more than the document: it opens as a modified copy without the
// file's path, so that Save asks for a name and never writes over the file.
TEST_F(DocumentFileTest, EveryReaderNoteOpensAModifiedCopyWithoutAPath) {
  WriteTarget("a document");
  for (int32_t note = 1; note < kFirstReadFailure; ++note) {
    SCOPED_TRACE(note);
    InstallReaderAnswering(note);
    CVGPAppDoc document;
    EXPECT_EQ(LoadDocumentFile(document, target_), note);
    EXPECT_TRUE(document.PathName().isEmpty());
    EXPECT_FALSE(document.saveableInPlace);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.Title(), QStringLiteral("doc.vgp"));
  }
  // A clean read is the file itself.
  InstallReaderAnswering(0);
  CVGPAppDoc document;
  ASSERT_EQ(LoadDocumentFile(document, target_), 0);
  EXPECT_EQ(document.PathName(), QFileInfo(target_).absoluteFilePath());
  EXPECT_FALSE(document.IsModified());
}

// The same through the core's reader, for a file of a newer format version.
TEST_F(DocumentFileTest, ANewerVersionsFileOpensAsACopyWithoutItsPath) {
  std::vector<uint8_t> bytes = NewDocumentBytes();
  ASSERT_GT(bytes.size(), 12u);
  // The header record's payload follows the magic and the record's length
  // and tag; its first field is the format version.
  constexpr size_t kFormatVersionAt = 12;
  ASSERT_EQ(bytes[kFormatVersionAt], 5);
  bytes[kFormatVersionAt] = 6;
  WriteTarget(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
  InstallCoreReader();
  CVGPAppDoc document;
  EXPECT_EQ(LoadDocumentFile(document, target_), kReadNewerFormat);
  EXPECT_TRUE(document.PathName().isEmpty());
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(document.PageCount(), 1);
}

// A file that is not there says so, under the title of a file problem, and
// names the file.
TEST_F(DocumentFileTest, AMissingFileSaysItIsNotThere) {
  const QString missing = dir_.filePath(QStringLiteral("gone.vgp"));
  ReadReport report;
  ASSERT_EQ(LoadDocumentFile(document_, missing, &report), kResultFileNotFound);
  testing::ScopedRecordingHost host;
  ReportReadResult(kResultFileNotFound, missing, report);
  ASSERT_EQ(host.calls.size(), 1u);
  const QString shown = QString::fromStdString(host.calls.front());
  EXPECT_TRUE(shown.startsWith(QStringLiteral("ShowErrorMessage cancel [") +
                               QString::fromStdU16String(GetListString(kErrorMessageList, 84)) + u']'))
      << host.calls.front();
  EXPECT_TRUE(shown.contains(QString::fromStdU16String(GetListString(kErrorMessageList, 85)))) << host.calls.front();
  EXPECT_TRUE(shown.contains(QStringLiteral("gone.vgp"))) << host.calls.front();
}

// What killed saves left goes when a document opens, wherever those saves
// were going (a Save As to a new name too); a save still at work, and the
// user's own files, those named exactly as a save names its file too, stay.
TEST_F(DocumentFileTest, OpeningADocumentRemovesWhatKilledSavesLeft) {
  WriteTarget("a document");
  InstallReaderAnswering(0);
  QTemporaryDir records;
  ASSERT_TRUE(records.isValid());
  SetSaveRecordFolder(QFile::encodeName(records.path()).toStdString());
  SaveOwner killed = CurrentSaveOwner();
  killed.started += 1;
  const QStringList gone = {QStringLiteral(".doc.vgp.tmpAb12Cd"), QStringLiteral(".new name.vgp.tmpzzzzzz")};
  const QStringList kept = {QStringLiteral(".doc.vgp.tmpAtWork"), QStringLiteral(".doc.vgp.tmpMine00"),
                            QStringLiteral(".other.vgp.tmpAb12Cd"), QStringLiteral("doc.vgp.tmpAb12Cd")};
  for (const QString& name : gone + kept) {
    QFile file(dir_.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
  }
  auto record = [this](const QString& name, const SaveOwner& owner) {
    const std::string path = QFile::encodeName(dir_.filePath(name)).toStdString();
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return SaveRecord{path, owner, true, static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
  };
  for (const QString& name : gone) ASSERT_TRUE(SaveRecord_Add(record(name, killed)));
  ASSERT_TRUE(SaveRecord_Add(record(QStringLiteral(".doc.vgp.tmpAtWork"), CurrentSaveOwner())));
  ASSERT_EQ(LoadDocumentFile(document_, target_), 0);
  SetSaveRecordFolder({});
  for (const QString& name : gone) EXPECT_FALSE(QFile::exists(dir_.filePath(name))) << name.toStdString();
  for (const QString& name : kept) EXPECT_TRUE(QFile::exists(dir_.filePath(name))) << name.toStdString();
  EXPECT_EQ(Target(), QByteArray("a document"));
}

TEST(DocumentFileNames, TheSuggestedNameIsTheTitleCutAtAPathCharacterWithTheExtension) {
  testing::EnsureWidgetApplication();
  EXPECT_EQ(SuggestedFileName(QStringLiteral("Sketch 1")), QStringLiteral("Sketch 1.vgp"));
  EXPECT_EQ(SuggestedFileName(QStringLiteral("a:b")), QStringLiteral("a.vgp"));
  EXPECT_EQ(SuggestedFileName(QStringLiteral("x/y")), QStringLiteral("x.vgp"));
  EXPECT_EQ(SuggestedFileName(QStringLiteral("done.VGP")), QStringLiteral("done.VGP"));
  // The save dialog offers the document type first, by that extension.
  EXPECT_EQ(SaveFileFilters().front().patterns, QStringLiteral("*.vgp"));
}

}  // namespace
}  // namespace vgp
