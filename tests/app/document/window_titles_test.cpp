// Window titles are unique: a document converted from an older generation is
// named as its first save will name it, in the current format's extension,
// and a second one of that name is called a copy; new documents take the
// next untitled name that no window has; a file that is open already opens again as a
// modified copy under a title of its own.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>

#include "app/document/document_file.h"
#include "app/shell_fixture.h"
#include "tests_source_dir.h"

namespace vgp::testing {
namespace {

class WindowTitlesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
  }
  // The titles of the workspace's windows, in the order they were opened.
  QStringList Titles() const {
    QStringList titles;
    for (QMdiSubWindow* window : frame_->Workspace()->subWindowList(QMdiArea::CreationOrder)) {
      if (auto* frame = qobject_cast<CChildFrame*>(window->widget())) titles.append(frame->Document()->Title());
    }
    return titles;
  }
  // Opens the files with whatever note the open shows closed at once.
  int Open(const QStringList& files) {
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (QWidget* note = QApplication::activeModalWidget()) note->close();
    });
    closer.start(50);
    const int opened = frame_->OpenFiles(files);
    Settle();
    return opened;
  }

  QTemporaryDir dir_;
};

TEST_F(WindowTitlesTest, AnOlderGenerationIsTitledInTheCurrentExtensionAndASecondCopyByItsOwnName) {
  const QString older = dir_.filePath(QStringLiteral("lesson.vg4"));
  ASSERT_TRUE(
      QFile::copy(QStringLiteral(VGP_TESTS_SOURCE_DIR "/VGPCore/document/legacy/fixtures/native_kinds.bin"), older));
  ASSERT_EQ(Open({older}), 1);
  ASSERT_EQ(Open({older}), 1);
  QStringList titles = Titles();
  ASSERT_EQ(titles.size(), 3);
  EXPECT_EQ(titles[1], QStringLiteral("lesson.vgp"));
  EXPECT_EQ(titles[2], QStringLiteral("lesson的副本.vgp"));
  EXPECT_EQ(titles.removeDuplicates(), 0) << titles.join(u'|').toStdString();
}

TEST_F(WindowTitlesTest, NewDocumentsTakeAnUntitledNameThatNoWindowHas) {
  // A saved document under the name the next untitled one would get.
  const QString first = Document()->Title();
  ASSERT_TRUE(first.startsWith(QStringLiteral("未命名")));
  const int number = first.mid(3).toInt();
  const QString taken = dir_.filePath(QStringLiteral("未命名%1").arg(number + 1));
  ASSERT_TRUE(frame_->DoSave(Document(), taken, true));
  Document()->SetTitle(QFileInfo(taken).fileName());
  ASSERT_NE(frame_->OnFileNew(), nullptr);
  Settle();
  const QStringList titles = Titles();
  ASSERT_EQ(titles.size(), 2);
  EXPECT_NE(titles[1], titles[0]);
  EXPECT_EQ(titles[1], QStringLiteral("未命名%1").arg(number + 2));
}

// The copy is named as its first save will name it: in the current
// format's extension, and as a copy while a window has that name.
TEST_F(WindowTitlesTest, OpeningAFileThatIsOpenOpensAModifiedCopyUnderANameOfItsOwnAndSaysSo) {
  const struct {
    const char* file;
    const char* copy;
  } cases[] = {{"circles.vgp", "circles的副本.vgp"}, {"lesson.vg4", "lesson.vgp"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = dir_.filePath(QString::fromUtf8(c.file));
    ASSERT_NE(frame_->OnFileNew(), nullptr);
    Settle();
    CVGPAppDoc* saved = frame_->ActiveDocument();
    ASSERT_TRUE(frame_->DoSave(saved, path, true));
    saved->SetTitle(QString::fromUtf8(c.file));
    ASSERT_NE(frame_->OnFileNew(), nullptr);
    Settle();
    const int windows = static_cast<int>(Titles().size());
    QStringList notes;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&notes] {
      if (QWidget* note = QApplication::activeModalWidget()) {
        for (const QLabel* label : note->findChildren<QLabel*>()) notes.append(label->text());
        note->close();
      }
    });
    closer.start(50);
    EXPECT_EQ(frame_->OpenFiles({path}), 1);
    Settle();
    closer.stop();
    ASSERT_EQ(Titles().size(), windows + 1) << Titles().join(u'|').toStdString();
    // The first window keeps its file; the copy has none, so that saving it
    // asks for a name and never writes over the first one's file.
    CVGPAppDoc* copy = frame_->ActiveDocument();
    ASSERT_NE(copy, saved);
    EXPECT_EQ(copy->Title(), QString::fromUtf8(c.copy));
    EXPECT_EQ(saved->Title(), QString::fromUtf8(c.file));
    EXPECT_TRUE(copy->IsModified());
    EXPECT_TRUE(copy->PathName().isEmpty());
    EXPECT_FALSE(saved->IsModified());
    EXPECT_EQ(saved->PathName(), QFileInfo(path).absoluteFilePath());
    EXPECT_TRUE(notes.join(u'\n').contains(QStringLiteral("该文件已在另一窗口打开。原始文件将打开一个副本。")))
        << notes.join(u'|').toStdString();
  }
}

}  // namespace
}  // namespace vgp::testing
