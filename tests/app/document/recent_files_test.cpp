// The recent-file list: kept in the settings, four at most, the latest
// first; its items in the File menu open the file, and a file that is gone
// leaves the list.

#include "app/document/recent_files.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "app/document/document_file.h"
#include "app/document/file_name_bytes.h"
#include "app/frame/frame_menus.h"
#include "app/shell_fixture.h"
#include "support/byte_named_files.h"

namespace vgp::testing {
namespace {

// Each test process keeps its list in settings of its own, so that test
// programs run side by side neither see nor change each other's list.
void UsePrivateSettings() {
  static QTemporaryDir folder;
  static const bool set = [] {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    return true;
  }();
  (void)set;
}

void ClearList() {
  UsePrivateSettings();
  QSettings().remove(QStringLiteral("Recent File List"));
}

TEST(RecentFiles, TheLatestComesFirstAFileMovesUpAndTheFifthDropsOut) {
  EnsureWidgetApplication();
  ClearList();
  for (const char* name : {"/a/1.vgp", "/a/2.vgp", "/a/3.vgp", "/a/4.vgp"}) AddRecentFile(QString::fromLatin1(name));
  EXPECT_EQ(RecentFiles(), (QStringList{"/a/4.vgp", "/a/3.vgp", "/a/2.vgp", "/a/1.vgp"}));
  AddRecentFile(QStringLiteral("/a/./2.vgp"));
  EXPECT_EQ(RecentFiles(), (QStringList{"/a/2.vgp", "/a/4.vgp", "/a/3.vgp", "/a/1.vgp"}));
  AddRecentFile(QStringLiteral("/a/5.vgp"));
  EXPECT_EQ(RecentFiles(), (QStringList{"/a/5.vgp", "/a/2.vgp", "/a/4.vgp", "/a/3.vgp"}));
  // Kept as the settings' four named entries.
  EXPECT_EQ(QSettings().value(QStringLiteral("Recent File List/File1")).toString(), QStringLiteral("/a/5.vgp"));
  EXPECT_FALSE(QSettings().contains(QStringLiteral("Recent File List/File5")));
  RemoveRecentFile(1);
  EXPECT_EQ(RecentFiles(), (QStringList{"/a/5.vgp", "/a/4.vgp", "/a/3.vgp"}));
  RemoveRecentFile(7);
  EXPECT_EQ(RecentFiles().size(), 3);
  ClearList();
}

TEST(RecentFiles, ItemTextsAreNumberedAndLongPathsShortened) {
  const struct {
    int index;
    const char* path;
    const char* text;
  } cases[] = {
      {0, "/home/t/a.vgp", "&1 /home/t/a.vgp"},
      {3, "/home/teacher/lessons/2026/autumn/circles.vgp", "&4 /.../2026/autumn/circles.vgp"},
      {1, "/home/teacher/lessons/a-very-long-lesson-name.vgp", "&2 a-very-long-lesson-name.vgp"},
      {2, "/home/t/R&D.vgp", "&3 /home/t/R&&D.vgp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(RecentFileItemText(c.index, QString::fromUtf8(c.path)), QString::fromUtf8(c.text));
  }
}

class RecentFilesShell : public ShellTest {
 protected:
  void SetUp() override {
    ClearList();
    ShellTest::SetUp();
  }
  void TearDown() override {
    ShellTest::TearDown();
    ClearList();
  }
  QMenu* FileMenu() const { return frame_->menuBar()->actions().front()->menu(); }
  QList<QAction*> Items() const {
    QList<QAction*> items;
    for (QAction* a : FileMenu()->actions())
      if (a->data().toUInt() >= kFirstRecentFileCommand && a->data().toUInt() <= kLastRecentFileCommand)
        items.append(a);
    return items;
  }
};

TEST_F(RecentFilesShell, SavedAndOpenedFilesAppearAboveExitAndOpenAgain) {
  EXPECT_TRUE(Items().isEmpty());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString first = dir.filePath(QStringLiteral("first.vgp"));
  const QString second = dir.filePath(QStringLiteral("second.vgp"));
  ASSERT_TRUE(frame_->DoSave(Document(), first, true));
  ASSERT_EQ(SaveDocumentFile(*Document(), second), 0);
  frame_->OpenFiles({second});
  Settle();
  QList<QAction*> items = Items();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), RecentFileItemText(0, second));
  EXPECT_EQ(items[1]->text(), RecentFileItemText(1, first));
  // Between a separator and the last item, Exit.
  const QList<QAction*> all = FileMenu()->actions();
  const qsizetype at = all.indexOf(items[1]);
  ASSERT_GE(at, 0);
  EXPECT_TRUE(all[at + 1]->isSeparator());
  EXPECT_EQ(at + 2, all.size() - 1);
  EXPECT_TRUE(all[all.indexOf(items[0]) - 1]->isSeparator());

  // With its window closed, choosing the second item opens the first file again.
  ASSERT_TRUE(child_->parentWidget()->close());
  child_ = nullptr;
  Settle();
  const qsizetype windows = frame_->Workspace()->subWindowList().size();
  items[1]->trigger();
  Settle();
  EXPECT_EQ(frame_->Workspace()->subWindowList().size(), windows + 1);
  ASSERT_NE(frame_->ActiveDocument(), nullptr);
  EXPECT_EQ(frame_->ActiveDocument()->PathName(), QFileInfo(first).absoluteFilePath());
  EXPECT_EQ(RecentFiles().front(), QFileInfo(first).absoluteFilePath());
}

// A file whose name is not UTF-8 is kept in the list by its bytes, shown
// readably, and its item opens that very file again.
TEST_F(RecentFilesShell, AFileNamedByBytesThatAreNotUtf8OpensAgainFromTheList) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray bytes = QFile::encodeName(dir.path()) + "/gbk-\xd6\xd0\xce\xc4.vgp";
  const QString path = PathFromSystemBytes(bytes);
  ByteNamedFiles files;
  ASSERT_TRUE(files.Write(bytes, QByteArray()));
  ASSERT_EQ(SaveDocumentFile(*Document(), path), 0);
  // Whatever message comes up is noted and closed.
  QStringList messages;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&messages] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      messages.append(box->text());
      box->close();
    }
  });
  closer.start(50);
  ASSERT_EQ(frame_->OpenFiles({path}), 1);
  Settle();
  ASSERT_FALSE(RecentFiles().isEmpty());
  EXPECT_EQ(SystemBytesOf(RecentFiles().front()), bytes) << "kept by its bytes";
  QList<QAction*> items = Items();
  ASSERT_FALSE(items.isEmpty());
  EXPECT_TRUE(items[0]->text().contains(QStringLiteral("gbk-\u4e2d\u6587.vgp"))) << items[0]->text().toStdString();
  // With its window closed, the item opens it again.
  ASSERT_NE(frame_->ActiveDocument(), nullptr);
  frame_->Workspace()->activeSubWindow()->close();
  Settle();
  const qsizetype windows = frame_->Workspace()->subWindowList().size();
  // The menus were built again for the window left.
  items = Items();
  ASSERT_FALSE(items.isEmpty());
  items[0]->trigger();
  Settle();
  EXPECT_EQ(frame_->Workspace()->subWindowList().size(), windows + 1);
  ASSERT_NE(frame_->ActiveDocument(), nullptr);
  EXPECT_EQ(SystemBytesOf(frame_->ActiveDocument()->PathName()), bytes);
  EXPECT_EQ(RecentFiles().size(), 1);
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(RecentFilesShell, AFileThatIsGoneIsReportedAndLeavesTheList) {
  AddRecentFile(QStringLiteral("/nowhere/gone.vgp"));
  frame_->Menus()->RefreshRecentFiles();
  ASSERT_EQ(Items().size(), 1);
  // The read failure is reported; the user closes the message.
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  Items().front()->trigger();
  Settle();
  EXPECT_TRUE(RecentFiles().isEmpty());
  EXPECT_TRUE(Items().isEmpty());
}

}  // namespace
}  // namespace vgp::testing
