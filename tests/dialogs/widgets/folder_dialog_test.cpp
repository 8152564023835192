// The folder picker: the slot filled whole or refused, the dialog's own
// controls for folders only, OK with and without a selected sub-folder, the
// check box, Cancel, and a folder too long for the slot refused on OK.

#include "dialogs/widgets/folder_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <string>

#include "support/qt_widget_application.h"
#include "support/recording_platform.h"

namespace vgp {
namespace {

// Checks how a folder travels between a FolderDialogRequest and the picker. StoreFolderInRequest
// writes the path into the request's fixed slot as UTF-8 and FolderOfRequest reads it back;
// CVgpFolderDialog starts from the request and writes folder and check state into it when OK
// succeeds. Some tests call accept on a shown dialog, while RunFolderDialog blocks and needs its
// closing action queued beforehand. Native resolves links and separators so that two spellings of
// one folder compare equal; it works for existing folders, since canonicalFilePath is empty for
// others.
QString Native(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).canonicalFilePath()); }

TEST(FolderSlot, AFolderIsStoredWholeWithItsTerminatorOrRefusedAndTheSlotKept) {
  struct Case {
    std::u16string folder;
    bool fits;
  };
  // The limit is 2047 bytes plus the terminator, counted in UTF-8 and not in characters: 2045
  // letters and a two-byte "é" make 2047 and fit, while one letter more makes 2048 and is refused.
  // The empty folder is a valid value that replaces the old one.
  const Case cases[] = {
      {std::u16string(2047, u'a'), true},         {std::u16string(2048, u'a'), false},
      {std::u16string(682, u'中'), true},          // 2046 bytes
      {std::u16string(683, u'中'), false},         // 2049 bytes: never cut inside a character
      {std::u16string(2046, u'a') + u"é", false},  // 2048 bytes
      {std::u16string(2045, u'a') + u"é", true},  {u"", true},
  };
  for (const Case& c : cases) {
    FolderDialogRequest request;
    // A known earlier folder lets the check below tell a refusal that keeps the slot from one that
    // clears or half fills it.
    ASSERT_TRUE(StoreFolderInRequest(request, u"/before"));
    EXPECT_EQ(StoreFolderInRequest(request, c.folder), c.fits) << c.folder.size();
    EXPECT_EQ(FolderOfRequest(request), c.fits ? c.folder : u"/before") << c.folder.size();
    // Holds for the longest folder too, where the terminator takes the last byte.
    EXPECT_EQ(request.folder.back(), '\0');
  }
}

class FolderDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureWidgetApplication();
    ASSERT_TRUE(root_.isValid());
    // These two sub-folders are the entries Listed waits for, and "beta" is later the one
    // selected.
    ASSERT_TRUE(QDir(root_.path()).mkdir(QStringLiteral("alpha")));
    ASSERT_TRUE(QDir(root_.path()).mkdir(QStringLiteral("beta")));
    request_.title = u"选择工具文件夹";
    request_.okCaption = u"选择";
    request_.checkCaption = u"创建工具文档(&C)";
    request_.checkState = 0;
    // The picker opens in the folder stored here, so the tests stay inside the temporary
    // directory.
    ASSERT_TRUE(StoreFolderInRequest(request_, root_.path().toStdU16String()));
  }
  // Waits until the folder view lists the folder's entries.
  static bool Listed(CVgpFolderDialog& dialog, int entries) {
    // "listView" is the object name Qt's own file dialog gives its list, so this finds nothing in
    // a native dialog.
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    // The file system model fills in the background, so the rows arrive while qWaitFor runs the
    // event loop. After five seconds without them the answer is false.
    return view && QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= entries; }, 5000);
  }

  // Removes the directory and what was made in it when the fixture is destroyed.
  QTemporaryDir root_;
  FolderDialogRequest request_;
};

TEST_F(FolderDialogTest, ShowsFoldersOnlyInItsOwnDialogWithTheCallersTexts) {
  CVgpFolderDialog dialog(request_);
  dialog.show();
  EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选择工具文件夹"));
  EXPECT_EQ(dialog.labelText(QFileDialog::Accept), QStringLiteral("选择"));
  EXPECT_EQ(Native(dialog.directory().absolutePath()), Native(root_.path()));
  // These are the object names of the file name and file type controls in Qt's dialog. They exist
  // but must be hidden, as a folder picker has no use for them.
  for (const char* name : {"fileNameLabel", "fileNameEdit", "fileTypeLabel", "fileTypeCombo"}) {
    auto* control = dialog.findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(control, nullptr) << name;
    EXPECT_FALSE(control->isVisible()) << name;
  }
  ASSERT_NE(dialog.CheckBox(), nullptr);
  EXPECT_TRUE(dialog.CheckBox()->isVisible());
  EXPECT_EQ(dialog.CheckBox()->text(), QStringLiteral("创建工具文档(&C)"));
  EXPECT_FALSE(dialog.CheckBox()->isChecked());
}

TEST_F(FolderDialogTest, WithoutAFirstFolderThePickerStartsInTheHomeFolder) {
  // A new request holds no folder, unlike the fixture's, which SetUp has filled.
  FolderDialogRequest empty;
  CVgpFolderDialog dialog(empty);
  EXPECT_EQ(Native(dialog.directory().absolutePath()), Native(QDir::homePath()));
}

TEST_F(FolderDialogTest, OkWithoutASelectionGivesTheBrowsedFolderAndTheBoxsState) {
  CVgpFolderDialog dialog(request_);
  dialog.show();
  ASSERT_TRUE(Listed(dialog, 2));
  dialog.CheckBox()->setChecked(true);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(FolderOfRequest(request_), Native(root_.path()).toStdU16String());
  EXPECT_EQ(request_.checkState, 1);
}

TEST_F(FolderDialogTest, OkWithASubFolderSelectedGivesThatSubFolder) {
  CVgpFolderDialog dialog(request_);
  dialog.show();
  // The entry has to be listed before it can be selected by name.
  ASSERT_TRUE(Listed(dialog, 2));
  dialog.selectFile(QStringLiteral("beta"));
  // Asked before OK, so a wrong choice of folder shows apart from a failure to store it.
  EXPECT_EQ(dialog.FolderToReturn(), Native(root_.path() + QStringLiteral("/beta")));
  dialog.accept();
  EXPECT_EQ(FolderOfRequest(request_), Native(root_.path() + QStringLiteral("/beta")).toStdU16String());
}

TEST_F(FolderDialogTest, WithoutACheckCaptionThereIsNoBoxAndItsStateStays) {
  request_.checkCaption.clear();
  // A box could store just 0 or 1, so a 7 that survives shows that nothing was written.
  request_.checkState = 7;
  CVgpFolderDialog dialog(request_);
  dialog.show();
  EXPECT_EQ(dialog.CheckBox(), nullptr);
  EXPECT_EQ(dialog.findChild<QCheckBox*>(), nullptr);
  dialog.accept();
  EXPECT_EQ(request_.checkState, 7);
}

TEST_F(FolderDialogTest, CancelLeavesTheRequestAsItWasAndAnswersFalse) {
  const FolderDialogRequest before = request_;
  // RunFolderDialog does not return until the dialog closes, so the closing is queued first and
  // runs inside the dialog's own event loop.
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<CVgpFolderDialog*>(QApplication::activeModalWidget())) {
      // Changes the box before cancelling, so that a state written back in spite of Cancel would
      // show as 1.
      dialog->CheckBox()->setChecked(true);
      dialog->reject();
    }
  });
  EXPECT_FALSE(RunFolderDialog(request_));
  EXPECT_EQ(request_.folder, before.folder);
  EXPECT_EQ(request_.checkState, 0);

  // The same request run again and confirmed shows the other answer, and that the cancelled run
  // left it usable.
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<CVgpFolderDialog*>(QApplication::activeModalWidget())) dialog->accept();
  });
  EXPECT_TRUE(RunFolderDialog(request_));
  EXPECT_EQ(FolderOfRequest(request_), Native(root_.path()).toStdU16String());
}

TEST_F(FolderDialogTest, AFolderTooLongForTheSlotIsRefusedAndThePickerStaysOpen) {
  testing::ScopedRecordingPlatform platform;
  // Each step adds 201 bytes until the path reaches at least 2100, beyond the slot's 2047. Names
  // of 200 letters stay under the 255-byte limit that common file systems set for a single name.
  QString deep = root_.path();
  while (deep.toUtf8().size() < 2100) deep += QStringLiteral("/") + QString(200, u'd');
  ASSERT_TRUE(QDir().mkpath(deep));
  request_.checkState = 0;
  ASSERT_TRUE(StoreFolderInRequest(request_, root_.path().toStdU16String()));
  const FolderDialogRequest before = request_;
  CVgpFolderDialog dialog(request_);
  // The deep folder has to be set on the dialog, since the request could not carry it in.
  dialog.setDirectory(deep);
  dialog.show();
  // With the box changed as well, the check below shows that a refused OK stores neither the
  // folder nor the state.
  dialog.CheckBox()->setChecked(true);
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(request_.folder, before.folder);
  EXPECT_EQ(request_.checkState, 0);
  // One beep tells the user of the refusal.
  EXPECT_EQ(platform.beeps.size(), 1u);
}

}  // namespace
}  // namespace vgp
