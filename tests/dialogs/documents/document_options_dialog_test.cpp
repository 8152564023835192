// The document options dialog (kind 14): the pages view with its texts, a
// rename committed to the page, a drag that reorders pages, delete and the
// controls greyed for a single page, the tools view's notice, plain letters
// going into the name edit, and the titles of pages copied from elsewhere.

#include "dialogs/documents/document_options_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../framework/dialog_fixture.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/interaction/document_options/document_options_command.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "dialogs/register_dialogs.h"
#include "platform/bridge/dialog_runners.h"
#include "platform/bridge/qt_host_bridge.h"

namespace vgp {
namespace {

// Runs the document options dialog modally over a real core document and checks both its controls
// and the pages it edits. SetUp builds three pages, titles the first "Intro" and makes the second
// current; Run then opens the dialog through the host bridge and hands it to the test's session
// once it is shown. Sessions may leave the dialog open, because Run presses Cancel for them. Edits
// made in the session are looked up in the document afterwards, so the tests rely on a rename, a
// move or a deletion outliving that Cancel.
class DocumentOptionsDialogTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_EQ(CreateCoreDocument(nullptr, &document_), 0);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(AddNewPage(document_, kAddPage, nullptr, false, nullptr), 0);
    ASSERT_EQ(Sketch_SetTitle(u"Intro", GetPage(document_, 0)), 0);
    ASSERT_EQ(GoToPage(document_, 1), 0);
    SetCurrentSketch(GetPage(document_, 1));
    ActivateCurrentSketch();
    RegisterDialogs();
  }
  void TearDown() override {
    UnregisterDialogs();
    // The current sketch is a page of document_, so it is cleared and the change activated before
    // the document is destroyed; otherwise the current sketch would refer to a destroyed page.
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    CoreDocument_Destroy(document_);
    DialogTest::TearDown();
  }
  bool Run(std::function<void(CDocOptions&)> session, int view = 0) {
    // The session has to be queued first, since RunDialogOfKind does not return until the dialog
    // closes.
    WhenShown([session] {
      auto* dialog = qobject_cast<CDocOptions*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      session(*dialog);
      // A session that did not close the dialog is cancelled here; without this the modal run
      // would wait for ever.
      if (dialog->isVisible()) qobject_cast<QPushButton*>(dialog->control(kIdCancel))->click();
    });
    DocumentOptionsRecord record;
    record.initialView = view;
    return QtHostBridge().RunDialogOfKind(0, nullptr, kDialogDocumentOptions, &record, 0);
  }
  // Radio buttons, check boxes and push buttons are all QAbstractButtons, so one cast serves them;
  // a control that is neither a button nor a label gives an empty string.
  static QString TextOf(CDocOptions& d, int id) {
    if (auto* b = qobject_cast<QAbstractButton*>(d.control(id))) return b->text();
    if (auto* l = qobject_cast<QLabel*>(d.control(id))) return l->text();
    return {};
  }
  CoreDocument* document_ = nullptr;
};

TEST_F(DocumentOptionsDialogTest, ThePagesViewListsTitlesSelectsTheCurrentPageAndRenamesIt) {
  Run([&](CDocOptions& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("文档选项"));
    EXPECT_TRUE(qobject_cast<QRadioButton*>(d.control(CDocOptions::kPagesRadio))->isChecked());
    EXPECT_EQ(TextOf(d, CDocOptions::kNameLabel), QStringLiteral("页名称(&P)："));
    EXPECT_EQ(TextOf(d, CDocOptions::kDeleteButton), QStringLiteral("删除页(&R)"));
    EXPECT_EQ(TextOf(d, CDocOptions::kShowCheck), QStringLiteral("显示页切换(&T)"));
    ASSERT_EQ(d.List()->count(), 3);
    EXPECT_EQ(d.List()->item(0)->text(), QStringLiteral("Intro"));
    // Pages without a title are listed by their number counted from 1, so index 2 reads "3" and
    // the current page, index 1, reads "2" in the name edit.
    EXPECT_EQ(d.List()->item(2)->text(), QStringLiteral("3"));
    EXPECT_EQ(d.List()->currentRow(), 1);
    EXPECT_EQ(d.NameEdit()->text(), QStringLiteral("2"));
    d.NameEdit()->setText(QStringLiteral("Second"));
    d.CommitName();
    EXPECT_EQ(d.List()->item(1)->text(), QStringLiteral("Second"));
    // No link button: the broken-link notice stays hidden, and the window
    // ends at its top, below OK, Cancel and Help, with no band for it.
    QWidget* group = d.control(CDocOptions::kBrokenGroup);
    EXPECT_FALSE(group->isVisible());
    // The window's height equals the hidden group's top edge, so the group begins exactly where
    // the window ends.
    EXPECT_EQ(d.height(), group->y());
    for (int id : {kIdOk, kIdCancel}) EXPECT_LE(d.control(id)->geometry().bottom(), group->y()) << id;
  });
  EXPECT_EQ(std::u16string(GetPage(document_, 1)->title), u"Second");
}

TEST_F(DocumentOptionsDialogTest, ALinkToAMissingPageShowsTheNoticeAsTheWindowsLastRow) {
  // The built-in kinds are registered on a clean table so that a record of the button kind can be
  // created; the table is emptied again at the end of the test.
  ResetKindTable();
  RegisterBuiltInKinds();
  Sketch* page = GetPage(document_, 1);
  GObj prototype{};
  GObj* link = CreateObjectRecord(kButtonKind, prototype);
  ASSERT_NE(link, nullptr);
  ButtonOf(link)->type = kPageLinkButton;
  ButtonOf(link)->pageOrStep = 999;  // no page has this id
  link->nextInOrder = link->previousInOrder = nullptr;
  // The link becomes the page's only object: both ends of the list point to it and its neighbours
  // are null.
  page->firstObject = page->lastObject = link;
  Run([&](CDocOptions& d) {
    QWidget* group = d.control(CDocOptions::kBrokenGroup);
    EXPECT_TRUE(group->isVisible());
    EXPECT_TRUE(d.control(CDocOptions::kSelectBrokenButton)->isEnabled());
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get past it, and then
    // the 12 pixels of margin below the notice.
    EXPECT_EQ(d.height(), group->geometry().bottom() + 1 + 12);
    for (int id : {kIdOk, kIdCancel}) EXPECT_LE(d.control(id)->geometry().bottom(), group->y()) << id;
  });
  // The page must let go of the link before the record is released, or TearDown would destroy a
  // document whose page still points to it.
  page->firstObject = page->lastObject = nullptr;
  ReleaseObjectRecord(link);
  ResetKindTable();
}

TEST_F(DocumentOptionsDialogTest, DraggingAPageBelowTheLastMovesItToTheEndAndTheListFollows) {
  // The pointer identifies the page itself, so the check after the run shows that the page moved
  // in the document and not merely its title in the list.
  Sketch* first = GetPage(document_, 0);
  Run([&](CDocOptions& d) {
    CDocOptListBox* list = d.List();
    const QRect last = list->visualItemRect(list->item(2));
    list->setCurrentRow(0);
    ASSERT_TRUE(list->BeginDrag(0));
    // The point lies half a row below the last item. The mark counts the gaps between rows, so
    // with three rows 3 means after the last one; once row 0 is taken out, the page lands at index
    // 2.
    list->Dragging(QPoint(last.center().x(), last.bottom() + last.height() / 2));
    EXPECT_EQ(list->InsertionMark(), 3);
    list->Dropped(QPoint(last.center().x(), last.bottom() + last.height() / 2));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Intro"));
    EXPECT_EQ(list->currentRow(), 2);
  });
  EXPECT_EQ(GetPage(document_, 2), first);
}

TEST_F(DocumentOptionsDialogTest, WithOnePageLeftDeleteAndTheTabSwitchAreGreyed) {
  Run([&](CDocOptions& d) {
    // Three pages become two, then one. The selection is set before each deletion because
    // DeleteSelected works on the selected row.
    d.List()->setCurrentRow(2);
    d.DeleteSelected();
    d.List()->setCurrentRow(0);
    d.DeleteSelected();
    EXPECT_EQ(d.List()->count(), 1);
    EXPECT_FALSE(d.control(CDocOptions::kDeleteButton)->isEnabled());
    EXPECT_FALSE(d.control(CDocOptions::kShowCheck)->isEnabled());
    // A second page brings the delete button back, and the new page is selected at index 1.
    d.AddBlankPage();
    EXPECT_EQ(d.List()->count(), 2);
    EXPECT_EQ(d.List()->currentRow(), 1);
    EXPECT_TRUE(d.control(CDocOptions::kDeleteButton)->isEnabled());
  });
  EXPECT_EQ(document_->pageCount, 2);
}

TEST_F(DocumentOptionsDialogTest, TheToolsViewWithoutToolsShowsTheNoticeInsteadOfTheList) {
  Run(
      [&](CDocOptions& d) {
        EXPECT_TRUE(d.ToolsView());
        EXPECT_EQ(TextOf(d, CDocOptions::kAddButton), QStringLiteral("复制工具(&C)"));
        EXPECT_FALSE(d.List()->isVisible());
        EXPECT_TRUE(d.control(CDocOptions::kNoToolsNotice)->isVisible());
        d.SetView(false);
        EXPECT_TRUE(d.List()->isVisible());
        EXPECT_FALSE(d.control(CDocOptions::kNoToolsNotice)->isVisible());
      },
      1);
}

TEST_F(DocumentOptionsDialogTest, APlainLetterTypedInTheNameEditIsTextNotTheAddButton) {
  Run([&](CDocOptions& d) {
    // Focus needs an active window, and the test depends on the name edit having it. If the
    // application still reports no focus widget, the key goes straight to the edit.
    QApplication::setActiveWindow(&d);
    d.NameEdit()->setFocus();
    d.NameEdit()->clear();
    // The framework takes a plain letter for an access key only when the
    // focused control does not take letters.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d.NameEdit(), Qt::Key_A);
    EXPECT_EQ(d.NameEdit()->text(), QStringLiteral("a"));
    // Still three rows, so the letter did not add a page.
    EXPECT_EQ(d.List()->count(), 3);
  });
}

TEST(CopiedPageTitleTest, TheSourceNameLosesItsExtensionAndGainsThePageNumberWhenItHasSeveral) {
  // The page index counts from 0 and the suffix from 1, so index 1 of 3 gives ":2". A source with
  // a single page gets no suffix, and "a.long.name" keeps its dots because ".name" is not taken
  // for the extension.
  EXPECT_EQ(CopiedPageTitle(QStringLiteral("几何.vgp"), 1, 3), QStringLiteral("几何:2"));
  EXPECT_EQ(CopiedPageTitle(QStringLiteral("几何.vgp"), 0, 1), QStringLiteral("几何"));
  EXPECT_EQ(CopiedPageTitle(QStringLiteral("a.long.name"), 0, 2), QStringLiteral("a.long.name:1"));
  // The name has 79 characters. Index 4 of 9 would call for ":5", but the expected title is the
  // same 79 characters, without the suffix.
  const QString long80(79, QChar(u'名'));
  EXPECT_EQ(CopiedPageTitle(long80, 4, 9), long80);
}

}  // namespace
}  // namespace vgp
