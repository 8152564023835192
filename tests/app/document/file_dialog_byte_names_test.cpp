// Files whose names are not UTF-8 in the open and save dialogs: listed in
// their folder as other files are and filtered by the chosen type, chosen by
// a click, a double-click, the keyboard or the name's completion, handed back
// by their very bytes; saving over one asks what saving over any file asks.

#include "app/document/file_dialog.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <memory>

#include "app/document/file_name_bytes.h"
#include "support/byte_named_files.h"
#include "support/qt_widget_application.h"

namespace vgp::testing {
namespace {

// "gbk-中文.vgp" and "notes-中文.txt" with their Chinese in GBK bytes.
const QByteArray kOddDocument("gbk-\xd6\xd0\xce\xc4.vgp");
const QByteArray kOddText("notes-\xd6\xd0\xce\xc4.txt");
const QString kOddDocumentShown = QStringLiteral("gbk-\u4e2d\u6587.vgp");
const QString kOddTextShown = QStringLiteral("notes-\u4e2d\u6587.txt");
const QString kPlainDocument = QStringLiteral("plain.vgp");
const QString kPlainText = QStringLiteral("plain.txt");
constexpr int kContentsSize = 3000;

class ByteNamedFilesInDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWidgetApplication();
    ASSERT_TRUE(dir_.isValid());
    folder_ = QFile::encodeName(dir_.path());
    // One size and one time for all, so that their details read alike.
    const timeval times[2] = {{1700000000, 0}, {1700000000, 0}};
    for (const QByteArray& name : {kOddDocument, kOddText, kPlainDocument.toUtf8(), kPlainText.toUtf8()}) {
      ASSERT_TRUE(files_.Write(BytesOf(name), QByteArray(kContentsSize, 'x')));
      ASSERT_EQ(::utimes(BytesOf(name).constData(), times), 0);
    }
  }

  QByteArray BytesOf(const QByteArray& name) const { return folder_ + '/' + name; }

  std::unique_ptr<CVgpFileDialog> Shown(bool open, int filter) {
    auto dialog =
        std::make_unique<CVgpFileDialog>(nullptr, open, QStringLiteral("dialog"),
                                         open ? OpenFileFilters() : SaveFileFilters(), filter, dir_.path(), QString());
    dialog->resize(900, 600);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
  }

  static QAbstractItemView* ListOf(QFileDialog& dialog) {
    for (auto* view : dialog.findChildren<QAbstractItemView*>()) {
      if (view->isVisible() && (view->objectName() == u"treeView" || view->objectName() == u"listView")) return view;
    }
    return nullptr;
  }

  static QStringList Listed(QAbstractItemView* view) {
    QStringList names;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row) {
      names.append(view->model()->index(row, 0, root).data().toString());
    }
    return names;
  }

  static QModelIndex RowNamed(QAbstractItemView* view, const QString& name, int column = 0) {
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row) {
      if (view->model()->index(row, 0, root).data().toString() == name) return view->model()->index(row, column, root);
    }
    return {};
  }

  // Waits for the folder to be read; false when the name never shows.
  static bool WaitForRow(QAbstractItemView* view, const QString& name) {
    return QTest::qWaitFor([&] { return RowNamed(view, name).isValid(); }, 5000);
  }

  static void Click(QAbstractItemView* view, const QString& name, Qt::KeyboardModifiers modifiers = {}) {
    const QModelIndex row = RowNamed(view, name);
    ASSERT_TRUE(row.isValid()) << name.toStdString();
    view->scrollTo(row);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(row).center());
  }

  static QLineEdit* Field(QFileDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

  static QPushButton* OkButton(QFileDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (buttons == nullptr) return nullptr;
    QPushButton* open = buttons->button(QDialogButtonBox::Open);
    return open != nullptr ? open : buttons->button(QDialogButtonBox::Save);
  }

  // The next message box is answered; its text is kept.
  void AnswerNextQuestion(QMessageBox::StandardButton answer) {
    QTimer::singleShot(0, [this, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      questions_.append(box->text());
      box->button(answer)->click();
    });
  }

  QTemporaryDir dir_;
  QByteArray folder_;
  ByteNamedFiles files_;
  QStringList questions_;
};

TEST_F(ByteNamedFilesInDialogs, TheOpenDialogListsThemWithTheirDetailsAsItListsOthers) {
  auto dialog = Shown(true, 1);
  QAbstractItemView* view = ListOf(*dialog);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(WaitForRow(view, kOddDocumentShown)) << Listed(view).join(u' ').toStdString();
  ASSERT_TRUE(RowNamed(view, kPlainDocument).isValid());
  // Size, kind and date read as those of a file Qt lists, same size and time.
  for (int column = 1; column < view->model()->columnCount(view->rootIndex()); ++column) {
    const QString odd = RowNamed(view, kOddDocumentShown, column).data().toString();
    EXPECT_FALSE(odd.isEmpty()) << column;
    EXPECT_EQ(odd, RowNamed(view, kPlainDocument, column).data().toString()) << column;
  }
  EXPECT_EQ(RowNamed(view, kOddDocumentShown, 1).data().toString(), FileSizeText(kContentsSize, dialog->locale()));
  EXPECT_EQ(RowNamed(view, kOddDocumentShown, 1).data(Qt::TextAlignmentRole),
            RowNamed(view, kPlainDocument, 1).data(Qt::TextAlignmentRole));
  EXPECT_FALSE(RowNamed(view, kOddDocumentShown).data(Qt::DecorationRole).isNull());
}

// The chosen type filters them as it filters the others, also when the type
// changes while the dialog is up.
TEST_F(ByteNamedFilesInDialogs, TheChosenTypeFiltersThem) {
  struct Step {
    bool open;
    int filter;  // 1-based; the first step of a dialog opens it
    QSet<QString> listed;
  };
  const QSet<QString> documents{kOddDocumentShown, kPlainDocument};
  const QSet<QString> everything{kOddDocumentShown, kPlainDocument, kOddTextShown, kPlainText};
  const Step steps[] = {
      {true, 1, documents},
      {true, 2, everything},
      {true, 1, documents},
      {false, kSaveFilterWebPage, {}},
      {false, kSaveFilterDocument, documents},
  };
  std::unique_ptr<CVgpFileDialog> dialog;
  bool open = false;
  for (const Step& step : steps) {
    if (dialog == nullptr || step.open != open) {
      open = step.open;
      dialog = Shown(step.open, step.filter);
    } else {
      auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      ASSERT_NE(types, nullptr);
      types->setCurrentIndex(step.filter - 1);
      emit types->activated(step.filter - 1);
    }
    QAbstractItemView* view = ListOf(*dialog);
    ASSERT_NE(view, nullptr);
    const auto listedAsExpected = [&] {
      const QStringList listed = Listed(view);
      return QSet<QString>(listed.begin(), listed.end()) == step.listed;
    };
    EXPECT_TRUE(QTest::qWaitFor(listedAsExpected, 5000))
        << step.open << " " << step.filter << ": " << Listed(view).join(u' ').toStdString();
  }
}

// However the listed file is chosen, the dialog names it as shown and hands
// it back by its bytes, staying in its folder.
TEST_F(ByteNamedFilesInDialogs, AChosenFileIsHandedBackByItsBytes) {
  struct Way {
    const char* name;
    std::function<void(CVgpFileDialog&, QAbstractItemView*)> choose;
  };
  const Way ways[] = {
      {"click, then Open",
       [](CVgpFileDialog& dialog, QAbstractItemView* view) {
         Click(view, kOddDocumentShown);
         EXPECT_EQ(Field(dialog)->text(), kOddDocumentShown);
         ASSERT_NE(OkButton(dialog), nullptr);
         EXPECT_TRUE(OkButton(dialog)->isEnabled());
         QTest::mouseClick(OkButton(dialog), Qt::LeftButton);
       }},
      {"double-click",
       [](CVgpFileDialog&, QAbstractItemView* view) {
         // As a double-click arrives: a click, then the double-click.
         Click(view, kOddDocumentShown);
         const QModelIndex row = RowNamed(view, kOddDocumentShown);
         ASSERT_TRUE(row.isValid());
         QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
       }},
      {"click, then Return in the list",
       [](CVgpFileDialog& dialog, QAbstractItemView* view) {
         Click(view, kOddDocumentShown);
         EXPECT_EQ(Field(dialog)->text(), kOddDocumentShown);
         QTest::keyClick(view, Qt::Key_Return);
       }},
  };
  for (const Way& way : ways) {
    auto dialog = Shown(true, 1);
    QAbstractItemView* view = ListOf(*dialog);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForRow(view, kOddDocumentShown)) << way.name;
    way.choose(*dialog, view);
    EXPECT_EQ(dialog->result(), QDialog::Accepted) << way.name;
    EXPECT_EQ(dialog->directory().absolutePath(), dir_.path()) << way.name;
    ASSERT_EQ(dialog->ChosenFiles().size(), 1) << way.name;
    EXPECT_EQ(SystemBytesOf(dialog->ChosenFiles()[0]), BytesOf(kOddDocument)) << way.name;
  }
}

TEST_F(ByteNamedFilesInDialogs, SeveralChosenTogetherAreEachHandedBackByTheirBytes) {
  auto dialog = Shown(true, 1);
  QAbstractItemView* view = ListOf(*dialog);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(WaitForRow(view, kOddDocumentShown));
  Click(view, kPlainDocument);
  Click(view, kOddDocumentShown, Qt::ControlModifier);
  const QString field = Field(*dialog)->text();
  EXPECT_TRUE(field.contains(u'"' + kOddDocumentShown + u'"')) << field.toStdString();
  EXPECT_TRUE(field.contains(u'"' + kPlainDocument + u'"')) << field.toStdString();
  QTest::mouseClick(OkButton(*dialog), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  QSet<QByteArray> chosen;
  for (const QString& file : dialog->ChosenFiles()) chosen.insert(SystemBytesOf(file));
  EXPECT_EQ(chosen, (QSet<QByteArray>{BytesOf(kOddDocument), BytesOf(kPlainDocument.toUtf8())}));
}

TEST_F(ByteNamedFilesInDialogs, TypingTheStartOfTheNameCompletesIt) {
  auto dialog = Shown(true, 1);
  QAbstractItemView* view = ListOf(*dialog);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(WaitForRow(view, kOddDocumentShown));
  QLineEdit* field = Field(*dialog);
  ASSERT_NE(field, nullptr);
  ASSERT_NE(field->completer(), nullptr);
  field->setFocus();
  QTest::keyClicks(field, QStringLiteral("gbk"));
  QAbstractItemView* popup = field->completer()->popup();
  ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }, 5000));
  QStringList offered;
  for (int row = 0; row < popup->model()->rowCount(); ++row)
    offered.append(popup->model()->index(row, 0).data().toString());
  EXPECT_EQ(offered, QStringList{kOddDocumentShown});
  QTest::keyClick(popup, Qt::Key_Down);
  QTest::keyClick(popup, Qt::Key_Return);
  EXPECT_EQ(field->text(), kOddDocumentShown);
  ASSERT_NE(OkButton(*dialog), nullptr);
  EXPECT_TRUE(OkButton(*dialog)->isEnabled());
  QTest::mouseClick(OkButton(*dialog), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  ASSERT_EQ(dialog->ChosenFiles().size(), 1);
  EXPECT_EQ(SystemBytesOf(dialog->ChosenFiles()[0]), BytesOf(kOddDocument));
}

// The question is the one Qt asks before it replaces a file it lists, with
// the name as shown; No keeps the dialog up, Yes hands the file back by its
// bytes, whether it was chosen in the list, its name typed as shown, or it
// is the document's own name that the dialog suggests.
TEST_F(ByteNamedFilesInDialogs, SavingOverOneAsksWhatSavingOverAnyFileAsks) {
  auto dialog = Shown(false, kSaveFilterDocument);
  QAbstractItemView* view = ListOf(*dialog);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(WaitForRow(view, kOddDocumentShown));

  Click(view, kPlainDocument);
  AnswerNextQuestion(QMessageBox::No);
  QTest::mouseClick(OkButton(*dialog), Qt::LeftButton);
  ASSERT_EQ(questions_.size(), 1);
  EXPECT_NE(dialog->result(), QDialog::Accepted);
  const QString plainQuestion = questions_[0];
  ASSERT_TRUE(plainQuestion.contains(kPlainDocument)) << plainQuestion.toStdString();
  const QString oddQuestion = QString(plainQuestion).replace(kPlainDocument, kOddDocumentShown);

  Click(view, kOddDocumentShown);
  EXPECT_EQ(Field(*dialog)->text(), kOddDocumentShown);
  AnswerNextQuestion(QMessageBox::No);
  QTest::mouseClick(OkButton(*dialog), Qt::LeftButton);
  ASSERT_EQ(questions_.size(), 2);
  EXPECT_EQ(questions_[1], oddQuestion);
  EXPECT_NE(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(dialog->isVisible());

  AnswerNextQuestion(QMessageBox::Yes);
  QTest::mouseClick(OkButton(*dialog), Qt::LeftButton);
  ASSERT_EQ(questions_.size(), 3);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  ASSERT_EQ(dialog->ChosenFiles().size(), 1);
  EXPECT_EQ(SystemBytesOf(dialog->ChosenFiles()[0]), BytesOf(kOddDocument));

  // The name typed as shown without its extension, or the document's own
  // name suggested by its bytes, which the field shows as the program does.
  struct Named {
    const char* how;
    QString suggested;
    QString typed;
  };
  const Named named[] = {
      {"typed as shown", QString(), QStringLiteral("gbk-\u4e2d\u6587")},
      {"suggested", PathFromSystemBytes(BytesOf(kOddDocument)), QString()},
  };
  for (const Named& way : named) {
    CVgpFileDialog again(nullptr, false, QStringLiteral("dialog"), SaveFileFilters(), kSaveFilterDocument, dir_.path(),
                         way.suggested);
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    if (way.typed.isEmpty()) {
      EXPECT_EQ(Field(again)->text(), kOddDocumentShown) << way.how;
    } else {
      Field(again)->setText(way.typed);
    }
    const qsizetype asked = questions_.size();
    AnswerNextQuestion(QMessageBox::Yes);
    QTest::mouseClick(OkButton(again), Qt::LeftButton);
    ASSERT_EQ(questions_.size(), asked + 1) << way.how;
    EXPECT_EQ(questions_.back(), oddQuestion) << way.how;
    EXPECT_EQ(again.result(), QDialog::Accepted) << way.how;
    ASSERT_EQ(again.ChosenFiles().size(), 1) << way.how;
    EXPECT_EQ(SystemBytesOf(again.ChosenFiles()[0]), BytesOf(kOddDocument)) << way.how;
  }
}

}  // namespace
}  // namespace vgp::testing
