// The document dialogs: filters from the string resources, the completion of
// typed names without extension, the save kind that a name and a filter
// choose, and the dialog's own completion when OK is pressed.

#include "app/document/file_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/document/file_name_bytes.h"
#include "app/document/sketch_document.h"
#include "app/frame/resource_text.h"
#include "support/byte_named_files.h"
#include "support/qt_widget_application.h"
#include "support/recording_host.h"

namespace vgp::testing {
namespace {

void Touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(FileDialog, TheFiltersComeFromTheStringResources) {
  const std::vector<FileFilter> open = OpenFileFilters();
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[0].name, ResourceQString(1361));
  EXPECT_EQ(open[0].patterns, QStringLiteral("*.vgp;*.vg4"));
  EXPECT_EQ(open[1].name, ResourceQString(1362));
  EXPECT_EQ(open[1].patterns, QStringLiteral("*.*"));

  const std::vector<FileFilter> save = SaveFileFilters();
  ASSERT_EQ(save.size(), 7u);
  EXPECT_EQ(save[0].patterns, QStringLiteral("*.vgp"));  // the document template's extension
  EXPECT_TRUE(save[0].name.contains(QStringLiteral("*.vgp")));
  EXPECT_EQ(save[1].name, ResourceQString(1435));
  EXPECT_EQ(save[2].name, ResourceQString(1364));
  EXPECT_EQ(save[2].patterns, QStringLiteral("*.htm"));
  EXPECT_EQ(save[3].name, ResourceQString(1388));
  EXPECT_EQ(save[3].patterns, QStringLiteral("*.emf"));
  // Beside the metafile, the pictures the clipboard makes.
  EXPECT_EQ(save[4].patterns, QStringLiteral("*.png"));
  EXPECT_EQ(save[5].patterns, QStringLiteral("*.svg"));
  EXPECT_EQ(save[6].patterns, QStringLiteral("*.pdf"));

  // Qt's dialog reads blank-separated patterns from the last parentheses.
  EXPECT_EQ(QtNameFilter(open[0]), ResourceQString(1361).replace(u';', u' '));
  EXPECT_EQ(QtNameFilter({QStringLiteral("Docs"), QStringLiteral("*.a;*.b")}), QStringLiteral("Docs (*.a *.b)"));
}

// The type list shows each type in the program's own words ("(*.vgp;*.vg4)")
// while the files listed are those of every pattern of the chosen type.
TEST(FileDialog, TheTypeListShowsTheProgramsWordsAndFiltersByEachPattern) {
  EnsureWidgetApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open);
    const std::vector<FileFilter> filters = open ? OpenFileFilters() : SaveFileFilters();
    const int chosen = open ? 1 : kSaveFilterDocument;
    CVgpFileDialog dialog(nullptr, open, QStringLiteral("files"), filters, chosen, dir.path(), QString());
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    const auto* files = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(types, nullptr);
    ASSERT_NE(files, nullptr);
    ASSERT_EQ(types->count(), static_cast<int>(filters.size()));
    for (int i = 0; i < types->count(); ++i) EXPECT_EQ(types->itemText(i), filters[static_cast<size_t>(i)].name);
    EXPECT_EQ(dialog.ChosenFilter(), chosen);
    const QStringList expected = filters[static_cast<size_t>(chosen - 1)].patterns.split(u';');
    EXPECT_EQ(files->nameFilters(), expected);
  }
  EXPECT_EQ(ResourceQString(1361), QStringLiteral("Quillory文档(*.vgp;*.vg4)"));
}

TEST(FileDialog, AnOpenedNameWithoutExtensionTakesTheFirstThatNamesAFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString base = dir.filePath(QStringLiteral("sketch"));
  const QString patterns = QStringLiteral("*.vgp;*.vg4");
  EXPECT_EQ(CompleteOpenedName(base, patterns), base);  // nothing there: the dialog reports it
  Touch(base + QStringLiteral(".vg4"));
  EXPECT_EQ(CompleteOpenedName(base, patterns), base + QStringLiteral(".vg4"));
  Touch(base + QStringLiteral(".vgp"));
  EXPECT_EQ(CompleteOpenedName(base, patterns), base + QStringLiteral(".vgp"));
  // A name with an extension, or one that exists, stays as typed.
  EXPECT_EQ(CompleteOpenedName(base + QStringLiteral(".txt"), patterns), base + QStringLiteral(".txt"));
  Touch(base);
  EXPECT_EQ(CompleteOpenedName(base, patterns), base);
  // Patterns with a wild extension are never tried.
  EXPECT_EQ(CompleteOpenedName(dir.filePath(QStringLiteral("other")), QStringLiteral("*.*")),
            dir.filePath(QStringLiteral("other")));
}

TEST(FileDialog, ASavedNameWithoutExtensionGetsTheChosenFiltersExtension) {
  struct Case {
    const char* typed;
    const char* patterns;
    const char* saved;
  };
  const Case cases[] = {
      {"/tmp/a", "*.vgp", "/tmp/a.vgp"},
      {"/tmp/a", "*.htm", "/tmp/a.htm"},
      {"/tmp/a.htm", "*.vgp", "/tmp/a.htm"},
      {"/tmp/a", "*.*", "/tmp/a.vgp"},  // no concrete extension: the default one
      {"/tmp/dir.d/a", "*.vgp", "/tmp/dir.d/a.vgp"},
      {"", "*.vgp", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompleteSavedName(QString::fromUtf8(c.typed), QString::fromUtf8(c.patterns), QStringLiteral(".vgp")),
              QString::fromUtf8(c.saved))
        << c.typed << " " << c.patterns;
  }
}

TEST(FileDialog, TheNamesExtensionChoosesTheSaveKind) {
  const std::vector<FileFilter> filters = SaveFileFilters();
  struct Case {
    const char* name;
    int chosen;
    int entry;
    int32_t kind;
  };
  const Case cases[] = {
      {"/x/a.vgp", kSaveFilterDocument, kSaveFilterDocument, kSaveKindCurrent},
      // The chosen older generation matches ".vgp" too, and wins.
      {"/x/a.vgp", kSaveFilterOlder, kSaveFilterOlder, kSaveKindOlder},
      // A web page chosen but a document name typed: a document.
      {"/x/a.vgp", kSaveFilterWebPage, kSaveFilterDocument, kSaveKindCurrent},
      {"/x/A.HTM", kSaveFilterDocument, kSaveFilterWebPage, kSaveKindWebPage},
      {"/x/a.emf", kSaveFilterDocument, kSaveFilterPicture, kSaveKindPicture},
      {"/x/a.png", kSaveFilterDocument, kSaveFilterPng, kSaveKindPng},
      {"/x/a.SVG", kSaveFilterPicture, kSaveFilterSvg, kSaveKindSvg},
      {"/x/a.pdf", kSaveFilterPng, kSaveFilterPdf, kSaveKindPdf},
      {"/x/a.txt", kSaveFilterWebPage, kSaveFilterWebPage, kSaveKindWebPage},
  };
  for (const Case& c : cases) {
    const int entry = FilterEntryForName(QString::fromUtf8(c.name), c.chosen, filters);
    EXPECT_EQ(entry, c.entry) << c.name << " " << c.chosen;
    EXPECT_EQ(SaveKindOfFilterEntry(entry), c.kind) << c.name;
  }
}

TEST(FileDialog, ChangingTheTypeRetypesTheNameOnlyWhileItShowsTheFile) {
  EXPECT_EQ(RetypedName(QStringLiteral("plan.vgp"), QStringLiteral("plan.vgp"), QStringLiteral("*.htm")),
            QStringLiteral("plan.htm"));
  EXPECT_EQ(RetypedName(QStringLiteral("plan"), QStringLiteral("plan.vgp"), QStringLiteral("*.emf")),
            QStringLiteral("plan.emf"));
  EXPECT_EQ(RetypedName(QStringLiteral("other.vgp"), QStringLiteral("plan.vgp"), QStringLiteral("*.htm")),
            QStringLiteral("other.vgp"));
  EXPECT_EQ(RetypedName(QStringLiteral("plan.vgp"), QStringLiteral("plan.vgp"), QStringLiteral("*.*")),
            QStringLiteral("plan.vgp"));
}

TEST(FileDialog, OkInTheSaveDialogCompletesTheTypedName) {
  EnsureWidgetApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  CVgpFileDialog dialog(nullptr, false, QStringLiteral("save"), SaveFileFilters(), kSaveFilterDocument, dir.path(),
                        QString());
  auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(field, nullptr);
  field->setText(QStringLiteral("drawing"));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(dialog.selectedFiles().size(), 1);
  EXPECT_EQ(dialog.selectedFiles()[0], dir.filePath(QStringLiteral("drawing.vgp")));
  EXPECT_EQ(dialog.ChosenFilter(), kSaveFilterDocument);
}

// A name the save dialog would save under another name (a double quote) or
// keep open without a word (longer than a name may be, in the system's
// bytes) is refused with the message of an invalid name, and the dialog
// stays open; names that fit are saved as typed.
TEST(FileDialog, ASavedNameTheSystemCannotTakeIsRefusedWithAMessage) {
  EnsureWidgetApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString longest = QString(63, QChar(0x4E2D)) + QStringLiteral("abc.vgp");  // 63 x 3 + 7 = 196 bytes
  struct Case {
    QString typed;
    bool refused;
  } cases[] = {
      {QStringLiteral("a\"b.vgp"), true},
      {QStringLiteral("\"plan\".vgp"), true},
      {QString(100, QChar(0x4E2D)) + QStringLiteral(".vgp"), true},  // 304 bytes, 104 characters
      {QString(300, u'x') + QStringLiteral(".vgp"), true},
      {QString(251, u'x') + QStringLiteral(".vgp"), false},  // 255 bytes
      {longest, false},
  };
  for (const Case& c : cases) {
    ScopedRecordingHost host;
    CVgpFileDialog dialog(nullptr, false, QStringLiteral("save"), SaveFileFilters(), kSaveFilterDocument, dir.path(),
                          QString());
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    field->setText(c.typed);
    dialog.accept();
    if (c.refused) {
      EXPECT_NE(dialog.result(), QDialog::Accepted) << c.typed.toStdString();
      ASSERT_EQ(host.calls.size(), 1u) << c.typed.toStdString();
      EXPECT_NE(host.calls[0].find("文件名无效"), std::string::npos) << host.calls[0];
    } else {
      EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.typed.toStdString();
      EXPECT_TRUE(host.calls.empty()) << c.typed.toStdString();
      ASSERT_EQ(dialog.selectedFiles().size(), 1);
      EXPECT_EQ(dialog.selectedFiles()[0], dir.filePath(c.typed));
    }
  }
}

// A line break pasted into the name shows as a blank in the field, but the
// file would bear it: the name is refused as a double quote is, with the
// message of an invalid name, and nothing is saved.
TEST(FileDialog, ANamePastedWithALineBreakIsRefusedAsAQuoteIs) {
  EnsureWidgetApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ScopedRecordingHost host;
  CVgpFileDialog dialog(nullptr, false, QStringLiteral("save"), SaveFileFilters(), kSaveFilterDocument, dir.path(),
                        QString());
  dialog.show();
  auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(field, nullptr);
  field->setFocus();
  QApplication::clipboard()->setText(QStringLiteral("第一\n第二.vgp"));
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(field->text().contains(u'\n'));
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_NE(host.calls[0].find("文件名无效"), std::string::npos) << host.calls[0];
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_FALSE(SavedNameIsValid(dir.filePath(QStringLiteral("a\nb.vgp"))));
  EXPECT_TRUE(SavedNameIsValid(dir.filePath(QStringLiteral("a b.vgp"))));
  dialog.close();
}

TEST(FileDialog, SwitchingTheSaveTypeToWebPagesRetypesTheShownName) {
  EnsureWidgetApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  CVgpFileDialog dialog(nullptr, false, QStringLiteral("save"), SaveFileFilters(), kSaveFilterDocument, dir.path(),
                        QStringLiteral("plan.vgp"));
  auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(field, nullptr);
  ASSERT_NE(types, nullptr);
  EXPECT_EQ(field->text(), QStringLiteral("plan.vgp"));
  // As the user chooses the web-page entry.
  types->setCurrentIndex(kSaveFilterWebPage - 1);
  emit types->activated(kSaveFilterWebPage - 1);
  EXPECT_EQ(field->text(), QStringLiteral("plan.htm"));
  EXPECT_EQ(dialog.ChosenFilter(), kSaveFilterWebPage);
}

TEST(FileDialog, OkInTheOpenDialogFindsTheFileTheNameLeftTheExtensionOff) {
  EnsureWidgetApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Touch(dir.filePath(QStringLiteral("old.vg4")));
  CVgpFileDialog dialog(nullptr, true, QStringLiteral("open"), OpenFileFilters(), 1, dir.path(), QString());
  auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(field, nullptr);
  field->setText(QStringLiteral("old"));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(dialog.selectedFiles().size(), 1);
  EXPECT_EQ(dialog.selectedFiles()[0], dir.filePath(QStringLiteral("old.vg4")));
}

// A name that is not UTF-8 typed or handed back as Qt reads it (replacement
// characters in place of its odd bytes), or as the program shows it (its
// GBK reading), with its extension or without: the dialog chooses the file
// by its own bytes.
TEST(FileDialog, ANameThatIsNotUtf8IsChosenByItsBytes) {
  EnsureWidgetApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray bytes = QFile::encodeName(dir.path()) + "/gbk-\xd6\xd0\xce\xc4.vgp";
  ByteNamedFiles files;
  ASSERT_TRUE(files.Write(bytes, QByteArray()));
  const QString listed = QFile::decodeName(QByteArray("gbk-\xd6\xd0\xce\xc4.vgp"));
  ASSERT_TRUE(listed.contains(QChar(0xFFFD)));
  for (const QString& typed : {listed, QStringLiteral("gbk-\u4e2d\u6587.vgp"), QStringLiteral("gbk-\u4e2d\u6587")}) {
    CVgpFileDialog dialog(nullptr, true, QStringLiteral("open"), OpenFileFilters(), 1, dir.path(), QString());
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    field->setText(typed);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << typed.toStdString();
    ASSERT_EQ(dialog.ChosenFiles().size(), 1) << typed.toStdString();
    EXPECT_EQ(SystemBytesOf(dialog.ChosenFiles()[0]), bytes) << typed.toStdString();
  }
}

// Qt's dialog offers Open only for a name its file system model holds; a
// name whose extension the chosen filter completes, or one found by its bytes
// without it, is offered too, and Open opens the file.
TEST(FileDialog, OpenIsOfferedForATypedNameTheDialogCompletes) {
  EnsureWidgetApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Touch(dir.filePath(QStringLiteral("old.vg4")));
  ByteNamedFiles files;
  const QByteArray odd = QFile::encodeName(dir.path()) + "/gbk-\xd6\xd0\xce\xc4.vgp";
  ASSERT_TRUE(files.Write(odd, QByteArray()));
  struct Case {
    QString keys;
    QString committed;  // by the input method, as Chinese is typed
    QByteArray opened;  // empty: Open stays unoffered
  } cases[] = {
      {QStringLiteral("old"), QString(), QFile::encodeName(dir.filePath(QStringLiteral("old.vg4")))},
      {QStringLiteral("gbk-"), QStringLiteral("\u4e2d\u6587"), odd},
      {QStringLiteral("missing"), QString(), QByteArray()},
  };
  for (const Case& c : cases) {
    CVgpFileDialog dialog(nullptr, true, QStringLiteral("open"), OpenFileFilters(), 1, dir.path(), QString());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(buttons, nullptr);
    QPushButton* open = buttons->button(QDialogButtonBox::Open);
    ASSERT_NE(open, nullptr);
    field->setFocus();
    QTest::keyClicks(field, c.keys);
    if (!c.committed.isEmpty()) {
      QInputMethodEvent input;
      input.setCommitString(c.committed);
      QApplication::sendEvent(field, &input);
    }
    const std::string typed = (c.keys + c.committed).toStdString();
    ASSERT_EQ(field->text(), c.keys + c.committed);
    EXPECT_EQ(open->isEnabled(), !c.opened.isEmpty()) << typed;
    if (c.opened.isEmpty()) continue;
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << typed;
    ASSERT_EQ(dialog.ChosenFiles().size(), 1) << typed;
    EXPECT_EQ(SystemBytesOf(dialog.ChosenFiles()[0]), c.opened) << typed;
  }
}

}  // namespace
}  // namespace vgp::testing
