// Whatever step of writing a file fails (making the temporary file, any
// write, the flush of the last buffered bytes, the close, the sync or the
// rename), for documents from an empty sketch to several megabytes and for
// every kind of save (Save, Save As, the older format, a web page, a
// picture): the file that was there keeps its bytes, no temporary file stays
// beside it, the one message says what went wrong and names the file, and
// the document stays modified, so that closing it still asks.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/pictures/picture_insertion.h"
#include "app/document/document_file.h"
#include "app/shell_fixture.h"
#include "platform/drawing/qt_picture_layer.h"
#include "support/failing_file_calls.h"
#include "support/shown_messages.h"

namespace vgp::testing {
namespace {

struct Route {
  const char* name;
  SaveKind kind;
  const char* file;
  // Save runs the document's own Save on the file it was saved to; the
  // others choose the file, as Save As and the export commands do.
  bool ownSave;
};

const Route kRoutes[] = {
    {"Save", kSaveKindCurrent, "doc.vgp", true},
    {"Save As", kSaveKindCurrent, "other.vgp", false},
    {"older format", kSaveKindOlder, "older.vg4", false},
    {"web page", kSaveKindWebPage, "page.htm", false},
    {"metafile picture", kSaveKindPicture, "picture.emf", false},
    {"PNG picture", kSaveKindPng, "picture.png", false},
};

struct Failure {
  int error;
  int32_t code;  // whose text the message gives
};

const Failure kFailures[] = {{ENOSPC, kResultNoSpace}, {EACCES, kResultAccessDenied}};

const SaveStep kSteps[] = {SaveStep::kOpen,  SaveStep::kWrite, SaveStep::kFlush,
                           SaveStep::kClose, SaveStep::kSync,  SaveStep::kRename};

class FailedSaveProperty : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(folder_.isValid());
    shown_ = std::make_unique<ShownMessages>();
  }
  void TearDown() override {
    shown_.reset();
    ShellTest::TearDown();
  }

  QString PathOf(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }
  // Every name in the folder, hidden ones too.
  std::set<QString> Listing() const {
    const QStringList names = QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    return {names.begin(), names.end()};
  }
  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // A point of the pen at the place, with the point tool, as a click makes it.
  void AddPoint(QPoint at) {
    Use(kPointTool);
    Click(at);
    Use(kMoveArrowTool);
  }
  // A picture of noise, which no encoder can make much smaller: megabytes
  // in the document.
  void AddLargePicture() {
    QImage noise(1100, 1000, QImage::Format_RGB32);
    std::mt19937 random(98);
    for (int y = 0; y < noise.height(); ++y) {
      auto* line = reinterpret_cast<uint32_t*>(noise.scanLine(y));
      for (int x = 0; x < noise.width(); ++x) line[x] = 0xFF000000u | (random() & 0xFFFFFFu);
    }
    SketchScope scope(Page());
    PictureSource source{PictureFromImage(noise, true, 96, false), kPictureOriginCode};
    const SketchPoint at{200, 200};
    ASSERT_EQ(Picture_Insert(false, &at, &source, kPlaceCentred), 1);
    Settle();
  }

  // Saves the document as itself into the folder, then changes it: the
  // document is modified and its file holds what was saved.
  void SaveThenChange(const std::function<void()>& change) {
    ASSERT_TRUE(frame_->DoSave(Document(), PathOf("doc.vgp"), true));
    ASSERT_FALSE(Document()->IsModified());
    change();
    ASSERT_TRUE(Document()->IsModified());
    shown_->texts.clear();
  }

  // One save by the route that fails at the step's call; false when the
  // save never came to that call.
  bool SaveFailingAt(const Route& route, SaveStep step, int call, const Failure& failure, const std::string& trace) {
    SCOPED_TRACE(trace);
    const QString target = PathOf(route.file);
    if (!QFile::exists(target)) Write(target, QByteArray("the file that was there: ") + route.file);
    const QByteArray before = Bytes(target);
    const std::set<QString> listing = Listing();
    shown_->texts.clear();
    calls_.FailAt(step, call, failure.error);
    Document()->saveKind = route.kind;
    const bool saved = route.ownSave ? frame_->DoFileSave(Document()) : frame_->DoSave(Document(), target, true);
    calls_.Disarm();
    Settle();
    if (!calls_.Met()) {
      // Nothing to aim at: the save never made that call, and so did not fail.
      return false;
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(Bytes(target), before) << "the old file keeps its bytes";
    EXPECT_EQ(Listing(), listing) << "no temporary file stays";
    EXPECT_TRUE(Document()->IsModified()) << "the change is in no file: closing must ask";
    EXPECT_EQ(Document()->PathName(), PathOf("doc.vgp")) << "the document is still its own file";
    EXPECT_EQ(Document()->saveKind, kSaveKindCurrent);
    if (shown_->texts.size() == 1) {
      const QString text = QString::fromStdU16String(shown_->texts.front());
      EXPECT_TRUE(text.contains(QString::fromStdU16String(Error_MessageText(failure.code)))) << text.toStdString();
      EXPECT_TRUE(text.contains(QString::fromLatin1(route.file))) << text.toStdString();
    } else {
      ADD_FAILURE() << "one message, not " << shown_->texts.size();
    }
    return true;
  }

  // Every step of every route with every failure; the writes at the first,
  // the second, a few between and the last.
  void CheckEveryFailure(const char* document, std::initializer_list<const char*> unreachable = {}) {
    for (const Route& route : kRoutes) {
      const bool reachable = std::none_of(unreachable.begin(), unreachable.end(),
                                          [&route](const char* name) { return std::string(name) == route.name; });
      const std::string base = std::string(document) + ", " + route.name;
      // A save that fails only at its rename has made every other call: it
      // counts the writes.
      ASSERT_EQ(SaveFailingAt(route, SaveStep::kRename, 1, kFailures[0], base + ", counting"), reachable) << base;
      if (!reachable) continue;
      const int writes = calls_.Count(SaveStep::kWrite);
      ASSERT_GT(writes, 0) << base;
      std::set<int> aimed = {1, writes};
      if (writes <= 12) {
        for (int i = 1; i <= writes; ++i) aimed.insert(i);
      } else {
        for (int part = 1; part < 4; ++part) aimed.insert(writes * part / 4);
        aimed.insert(2);
      }
      for (const Failure& failure : kFailures) {
        for (SaveStep step : kSteps) {
          const std::set<int> calls = step == SaveStep::kWrite ? aimed : std::set<int>{1};
          for (int call : calls) {
            const std::string trace = base + ", " + SaveStepName(step) + " " + std::to_string(call) + ", errno " +
                                      std::to_string(failure.error);
            EXPECT_TRUE(SaveFailingAt(route, step, call, failure, trace)) << trace << ": the step was never made";
          }
        }
      }
    }
    // And the same document saves once nothing fails.
    shown_->texts.clear();
    ASSERT_TRUE(frame_->DoFileSave(Document()));
    EXPECT_FALSE(Document()->IsModified());
    EXPECT_TRUE(shown_->texts.empty());
  }

  QTemporaryDir folder_;
  FailingFileCalls calls_;
  std::unique_ptr<ShownMessages> shown_;
};

TEST_F(FailedSaveProperty, AnEmptySketch) {
  // Modified by its flag alone, as removing a page leaves a document; the
  // page that stays holds nothing.
  SaveThenChange([this] { Document()->SetModifiedFlag(true); });
  // An empty page is no picture: that save fails before it writes anything.
  CheckEveryFailure("an empty sketch", {"metafile picture", "PNG picture"});
}

TEST_F(FailedSaveProperty, AFewPoints) {
  AddPoint(QPoint(120, 120));
  AddPoint(QPoint(220, 160));
  SaveThenChange([this] { AddPoint(QPoint(300, 220)); });
  CheckEveryFailure("a few points");
}

TEST_F(FailedSaveProperty, SeveralMegabytes) {
  AddLargePicture();
  AddPoint(QPoint(60, 60));
  SaveThenChange([this] { AddPoint(QPoint(90, 300)); });
  ASSERT_GT(QFileInfo(PathOf("doc.vgp")).size(), 2 * 1024 * 1024);
  CheckEveryFailure("several megabytes");
}

}  // namespace
}  // namespace vgp::testing
