// The property sheet: leaving a page saves it and may be refused, every
// saving page exchange runs the callback, a large page grows the sheet and
// gives the room back exactly, and the sheet opens where it was left.

#include "dialogs/sheets/prop_sheet.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>

#include "dialogs/sheets/prop_page.h"
#include "dialogs/sheets/sheet_placement.h"
#include "dialogs/widgets/smart_edit.h"
#include "support/qt_widget_application.h"
#include "support/recording_host.h"

namespace vgp::testing {
namespace {

constexpr int kEditId = 1200;
constexpr int kExtentId = 1265;
// The same message is expected for a number outside 0 to 50 and for text that is no number at all;
// the tests use 500 and "x".
const std::string kRangeMessage = "ShowErrorMessage ok [必须是数值] [请输入一个在0与50之间的值。] help 0";

// Maps slot 0 to the edit and every other slot to 0, meaning no control. The first argument plays
// no part.
int EditOfSlot(int, int slot) { return slot == 0 ? kEditId : 0; }

// A page with one whole-number edit (0..50) over its own slot; the page
// extent is 300 x 200, the extent control (when asked for) lies at `extent`.
struct NumberPage {
  // A null extent, the default, passes 0 as the extent control's number and creates no such
  // control, so the page never asks the sheet to grow.
  explicit NumberPage(int32_t value, QRect extent = QRect(), int pageKind = 3) {
    slot.kind = kValueInteger;
    slot.value.integer = value;
    slot.limitLow = 0;
    slot.limitHigh = 50;
    // The page gets the address of slot, so a NumberPage must not be copied or moved after this,
    // and the slot's kind, value and limits are set beforehand.
    page = new VGPPropPage(0, extent.isNull() ? 0 : kExtentId, &slot, nullptr, &EditOfSlot, pageKind, 1);
    page->resize(300, 200);
    edit = new QLineEdit(page);
    edit->setGeometry(10, 10, 80, 20);
    // The page finds its edit by number: EditOfSlot answers kEditId for slot 0, and this entry
    // leads from there to the widget.
    page->OwnControls().add(kEditId, edit);
    if (!extent.isNull()) {
      auto* far = new QLineEdit(page);
      far->setGeometry(extent);
      page->OwnControls().add(kExtentId, far);
    }
  }
  DialogValue slot;
  VGPPropPage* page = nullptr;  // the sheet's once added
  QLineEdit* edit = nullptr;
};

// Holds what growth changes, so that a before and after snapshot can be compared as a whole. The
// defaulted comparison is exact, with no pixel of tolerance.
struct SheetGeometry {
  QSize sheet, tab, page;
  QRect ok, cancel, help;
  bool operator==(const SheetGeometry&) const = default;
};

SheetGeometry GeometryOf(const CVGPPropSheet& sheet) {
  return {sheet.size(),
          sheet.TabControl()->size(),
          sheet.ActivePage() ? sheet.ActivePage()->size() : QSize(),
          sheet.Button(CVGPPropSheet::kOkId)->geometry(),
          sheet.Button(CVGPPropSheet::kCancelId)->geometry(),
          sheet.Button(CVGPPropSheet::kHelpButtonId)->geometry()};
}

// A click as the user makes it: the window receives it and hands it on.
void ClickThroughWindow(CVGPPropSheet& sheet, int buttonId) {
  // The button's geometry serves as a position in the window, which is right only for a direct
  // child of the sheet. The sheet must have been shown, as windowHandle() is null until there is a
  // native window.
  const QPoint at = sheet.Button(buttonId)->geometry().center();
  QTest::mouseClick(sheet.windowHandle(), Qt::LeftButton, {}, at);
}

class PropSheet : public ::testing::Test {
 protected:
  void SetUp() override { EnsureWidgetApplication(); }
  // Sheets made here report each callback run in calls, with the address of record as context. The
  // answer is read from reloadAnswer when the callback runs, so a test may change it after the
  // sheet is made.
  std::unique_ptr<CVGPPropSheet> MakeSheet(int startPage = 0) {
    return std::make_unique<CVGPPropSheet>(u"参数选项", nullptr, startPage, false, &record, [this](void* context) {
      calls.push_back(context);
      return reloadAnswer;
    });
  }
  ScopedRecordingHost host;
  int record = 0;
  std::vector<void*> calls;
  // 0 leaves the page as it is; 1 asks for the page to be loaded again from the record.
  int reloadAnswer = 0;
};

TEST_F(PropSheet, LeavingAPageSavesItAndARefusedValueKeepsThePage) {
  NumberPage first(5), second(9);
  auto sheet = MakeSheet();
  sheet->AddPage(first.page);
  sheet->AddPage(second.page);
  sheet->show();
  ASSERT_EQ(sheet->ActiveIndex(), 0);
  EXPECT_EQ(first.edit->text(), QStringLiteral("5"));
  EXPECT_TRUE(calls.empty()) << "loading runs no callback";

  first.edit->setText(QStringLiteral("500"));
  sheet->TabBar()->setCurrentIndex(1);  // the user clicks the second tab
  EXPECT_EQ(sheet->ActiveIndex(), 0);
  EXPECT_EQ(sheet->TabBar()->currentIndex(), 0) << "the tab bar goes back to the page that refused";
  EXPECT_EQ(host.calls, std::vector<std::string>{kRangeMessage});
  // A number beyond a limit is replaced by that limit, 500 by 50. Text that is no number goes back
  // to the stored value instead, as the next test shows.
  EXPECT_EQ(first.edit->text(), QStringLiteral("50"));
  EXPECT_TRUE(calls.empty()) << "a refused exchange runs no callback";
  EXPECT_TRUE(first.page->isVisible());
  EXPECT_FALSE(second.page->isVisible());

  first.edit->setText(QStringLiteral("12"));
  sheet->TabBar()->setCurrentIndex(1);
  EXPECT_EQ(sheet->ActiveIndex(), 1);
  // The value reached the slot on the way out of the page; nobody pressed OK.
  EXPECT_EQ(first.slot.value.integer, 12);
  // One run only: the refused attempt before it left no trace here.
  EXPECT_EQ(calls, std::vector<void*>{&record});
  EXPECT_EQ(second.edit->text(), QStringLiteral("9"));
  EXPECT_FALSE(first.page->isVisible());
  EXPECT_TRUE(second.page->isVisible());
}

TEST_F(PropSheet, OkSavesTheActivePageAndStaysOnARefusal) {
  NumberPage only(5);
  auto sheet = MakeSheet();
  sheet->AddPage(only.page);
  sheet->show();
  only.edit->setText(QStringLiteral("x"));
  QTest::mouseClick(sheet->Button(CVGPPropSheet::kOkId), Qt::LeftButton);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(host.calls, std::vector<std::string>{kRangeMessage});
  // The slot still held 5, and the edit is filled from it again after the refusal.
  EXPECT_EQ(only.edit->text(), QStringLiteral("5"));

  only.edit->setText(QStringLiteral("30"));
  QTest::mouseClick(sheet->Button(CVGPPropSheet::kOkId), Qt::LeftButton);
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(sheet->result(), QDialog::Accepted);
  EXPECT_EQ(only.slot.value.integer, 30);
  // Counts both clicks: the refused one ran no callback, the accepted one ran it once.
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PropSheet, ACallbackThatChangedTheRecordReloadsThePage) {
  NumberPage first(5), second(9);
  // The context is the page's own slot, so what the callback writes is exactly what the page reads
  // when it is loaded again.
  auto sheet = std::make_unique<CVGPPropSheet>(u"", nullptr, 0, false, &first.slot, [](void* context) {
    // The core clamps what it was given to an even number.
    auto* slot = static_cast<DialogValue*>(context);
    // Clears the lowest bit: 13 becomes 12, while an even number stays as it is.
    slot->value.integer &= ~1;
    return 1;
  });
  sheet->AddPage(first.page);
  sheet->AddPage(second.page);
  sheet->show();
  first.edit->setText(QStringLiteral("13"));
  // The exchange is started on the page, not on the sheet, and must still run the sheet's callback
  // and obey its answer.
  ASSERT_TRUE(first.page->UpdateData(true));
  EXPECT_EQ(first.slot.value.integer, 12);
  EXPECT_EQ(first.edit->text(), QStringLiteral("12"));
}

TEST_F(PropSheet, ExchangeAndNotifyRunsTheCallbackOnceAndReloadsWhenAsked) {
  NumberPage only(5);
  auto sheet = MakeSheet();
  sheet->AddPage(only.page);
  sheet->show();
  only.edit->setText(QStringLiteral("20"));
  reloadAnswer = 0;
  EXPECT_TRUE(sheet->ExchangeAndNotify(true));
  EXPECT_EQ(only.slot.value.integer, 20);
  EXPECT_EQ(calls.size(), 1u);
  // Passing false moves the values from the slot into the controls; nothing is saved, so there is
  // nothing to report.
  EXPECT_TRUE(sheet->ExchangeAndNotify(false));
  EXPECT_EQ(calls.size(), 1u) << "loading never runs the callback";

  // A callback that starts another exchange gets true at once, no second run.
  int nested = 0;
  // The callback needs the sheet that is being constructed with it, so it reaches it through this
  // pointer, which is set before the first exchange.
  CVGPPropSheet* raw = nullptr;
  auto guarded = std::make_unique<CVGPPropSheet>(u"", nullptr, 0, false, nullptr, [&](void*) {
    ++nested;
    // The inner call has to return true without entering the callback; otherwise the two would
    // call each other without end. The sheet has no pages here, which shows that the callback runs
    // without one.
    EXPECT_TRUE(raw->ExchangeAndNotify(true));
    return 0;
  });
  raw = guarded.get();
  EXPECT_TRUE(guarded->ExchangeAndNotify(true));
  EXPECT_EQ(nested, 1);
}

TEST_F(PropSheet, ExchangeAndNotifyShowsWhatTheCallbackChanged) {
  NumberPage only(5);
  auto sheet = std::make_unique<CVGPPropSheet>(u"", nullptr, 0, false, &only.slot, [](void* context) {
    static_cast<DialogValue*>(context)->value.integer = 44;
    return 1;
  });
  sheet->AddPage(only.page);
  sheet->show();
  only.edit->setText(QStringLiteral("20"));
  EXPECT_TRUE(sheet->ExchangeAndNotify(true));
  // The edit held 20, the save put 20 into the slot, the callback overwrote it with 44, and its
  // answer 1 brought the 44 back to the screen.
  EXPECT_EQ(only.edit->text(), QStringLiteral("44"));
}

TEST_F(PropSheet, ControlTabMovesBetweenPagesFromTheStartPage) {
  // The page kinds 4 and 7 differ so that LastValidatedPageKind can tell which page was exchanged
  // last.
  NumberPage first(5, QRect(), 4), second(9, QRect(), 7);
  // The start page is named before any page exists and takes effect when the sheet is shown.
  auto sheet = MakeSheet(1);
  sheet->AddPage(first.page);
  sheet->AddPage(second.page);
  sheet->show();
  EXPECT_EQ(sheet->ActiveIndex(), 1) << "the sheet opens on its start page";
  EXPECT_EQ(LastValidatedPageKind(), 7);
  // Page 1 is the last of two, so going forward comes round to page 0.
  QTest::keyClick(second.edit, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(sheet->ActiveIndex(), 0);
  EXPECT_EQ(sheet->TabBar()->currentIndex(), 0);
  EXPECT_EQ(LastValidatedPageKind(), 4) << "the page shown was loaded last";
  EXPECT_EQ(calls.size(), 1u) << "leaving the second page saved it";
  first.edit->setText(QStringLiteral("x"));
  // With a valid number in the edit this key would lead to page 1; the "x" is refused just as it
  // is when a tab is clicked.
  QTest::keyClick(first.edit, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(sheet->ActiveIndex(), 0) << "a refusal holds the keyboard too";
}

// As in the dialogs, a letter alone is an access key of the active page while
// the focus is on a control that takes no letters: a box is pressed, a label
// hands the focus to the control after it; typed into a field it is text.
TEST_F(PropSheet, ALetterAloneIsAnAccessKeyOfTheActivePage) {
  NumberPage page(5);
  auto* box = new QCheckBox(QStringLiteral("显示标签(&S)"), page.page);
  // No buddy is set on the label, so its access key has to find the field by its place after the
  // label.
  auto* label = new QLabel(QStringLiteral("角度(&A)："), page.page);
  auto* field = new QLineEdit(page.page);
  // The comparisons count as 0 or 1 and place the three below one another: the box at y 40, the
  // label at 65, the field at 90.
  for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(label), static_cast<QWidget*>(field)})
    w->setGeometry(10, 40 + 25 * static_cast<int>(w == label) + 50 * static_cast<int>(w == field), 150, 20);
  auto sheet = MakeSheet();
  sheet->AddPage(page.page);
  sheet->show();
  // Focus can be asked for only in an active window; without the wait focusWidget() might still be
  // null.
  ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
  QPushButton* ok = sheet->Button(CVGPPropSheet::kOkId);
  // The OK button lies outside the page, which shows that the letters reach the active page's
  // controls from anywhere in the sheet that takes no text.
  ok->setFocus();
  QTest::keyClick(ok, 's');
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(QApplication::focusWidget(), box);
  QTest::keyClick(box, 'a');
  EXPECT_EQ(QApplication::focusWidget(), field);
  // In the field the letters are text, and the box stays as it was.
  QTest::keyClicks(field, "sa");
  EXPECT_EQ(field->text(), QStringLiteral("sa"));
  EXPECT_TRUE(box->isChecked());
  // A letter no control carries does nothing; the sheet stays open.
  ok->setFocus();
  QTest::keyClick(ok, 'q');
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), ok);
  sheet->reject();
}

// The sheet makes room for the largest template extent of its pages, not for
// what their widgets would like (a page's size hint grows with its widgets).
TEST_F(PropSheet, PagesTakeTheRoomOfTheirTemplatesExtent) {
  NumberPage narrow(1), wide(2);
  narrow.page->SetTemplateExtent(QSize(200, 120));
  wide.page->SetTemplateExtent(QSize(320, 90));
  // A widget far out that a size hint would make room for.
  (new QLineEdit(wide.page))->setGeometry(10, 400, 80, 20);
  auto sheet = MakeSheet();
  sheet->AddPage(narrow.page);
  sheet->AddPage(wide.page);
  sheet->show();
  // Width and height are maximised separately, 320 from the wide page and 120 from the narrow one.
  // The 300 x 200 that NumberPage gave each page does not count either.
  EXPECT_EQ(sheet->ActivePage()->size(), QSize(320, 120));
  ASSERT_TRUE(sheet->SetActivePage(1));
  EXPECT_EQ(sheet->ActivePage()->size(), QSize(320, 120));
  sheet->reject();
}

TEST_F(PropSheet, ALargePageGrowsTheSheetAndLeavingItUndoesTheGrowthExactly) {
  // On a page of 300 x 200 the large extent ends at 380 across and 290 down, beyond both edges,
  // whereas the inside one ends at 120 and 50.
  NumberPage standard(1), large(2, QRect(20, 260, 360, 30)), inside(3, QRect(20, 20, 100, 30));
  auto sheet = MakeSheet();
  sheet->AddPage(standard.page);
  sheet->AddPage(large.page);
  sheet->AddPage(inside.page);
  sheet->show();
  const SheetGeometry before = GeometryOf(*sheet);

  ASSERT_TRUE(sheet->SetActivePage(1));
  const QWidget* extent = large.page->Controls().control(kExtentId);
  const QRect extentRect(extent->mapTo(sheet.get(), QPoint(0, 0)), extent->size());
  // The tab control has already grown by now, so its old size is taken from the snapshot; only its
  // position is read afresh.
  const QRect tabRect(sheet->TabControl()->mapTo(sheet.get(), QPoint(0, 0)), before.tab);
  // The growth is how far the extent control reaches past the old edge of the tab control, plus
  // 14. If the tab ended at 240 and the control at 290, dy would be 64.
  const int dy = extentRect.y() + extentRect.height() - (tabRect.y() + tabRect.height()) + 14;
  const int dx = extentRect.x() + extentRect.width() - (tabRect.x() + tabRect.width()) + 14;
  // Without real growth in both directions the comparisons below would hold trivially and prove
  // nothing.
  ASSERT_GT(dy, 0);
  ASSERT_GT(dx, 0);
  EXPECT_EQ(large.page->GrowthDx(), dx);
  EXPECT_EQ(large.page->GrowthDy(), dy);
  const SheetGeometry grown = GeometryOf(*sheet);
  // The sheet, the tab control and the page all grow by the same amount, and the buttons are
  // shifted by it, so the margins between them stay the same.
  EXPECT_EQ(grown.sheet, before.sheet + QSize(dx, dy));
  EXPECT_EQ(grown.tab, before.tab + QSize(dx, dy));
  EXPECT_EQ(grown.page, before.page + QSize(dx, dy));
  EXPECT_EQ(grown.ok, before.ok.translated(dx, dy));
  EXPECT_EQ(grown.help, before.help.translated(dx, dy));
  EXPECT_TRUE(extent->visibleRegion().boundingRect().size() == extent->size()) << "the extent control is in view";

  // Goes from the grown page straight to one that needs no room: the old growth is undone and none
  // is added.
  ASSERT_TRUE(sheet->SetActivePage(2));  // its extent control lies inside: no growth
  EXPECT_EQ(inside.page->GrowthDx(), 0);
  EXPECT_EQ(inside.page->GrowthDy(), 0);
  ASSERT_TRUE(sheet->SetActivePage(0));
  EXPECT_EQ(GeometryOf(*sheet), before);

  // Growing and shrinking again and again drifts nowhere.
  for (int i = 0; i < 3; ++i) {
    // An error of a single pixel per round would add up over the three rounds and show in the
    // exact comparison after the loop.
    ASSERT_TRUE(sheet->SetActivePage(1));
    EXPECT_EQ(GeometryOf(*sheet).sheet, grown.sheet);
    ASSERT_TRUE(sheet->SetActivePage(0));
  }
  EXPECT_EQ(GeometryOf(*sheet), before);

  // A grown page that refuses to be left keeps the sheet grown.
  ASSERT_TRUE(sheet->SetActivePage(1));
  large.edit->setText(QStringLiteral("77"));
  // The exchange must come before the growth is undone: 77 is over the limit of 50, the page
  // stays, and so must its room.
  EXPECT_FALSE(sheet->SetActivePage(0));
  EXPECT_EQ(GeometryOf(*sheet).sheet, grown.sheet);
}

TEST_F(PropSheet, ButtonsReadHelpCancelOkFromLeftToRight) {
  NumberPage only(1);
  auto sheet = MakeSheet();
  sheet->AddPage(only.page);
  sheet->show();
  const int help = sheet->Button(CVGPPropSheet::kHelpButtonId)->x();
  const int cancel = sheet->Button(CVGPPropSheet::kCancelId)->x();
  const int ok = sheet->Button(CVGPPropSheet::kOkId)->x();
  EXPECT_LT(help, cancel);
  EXPECT_LT(cancel, ok);
  // The OK button also ends flush with the right edge of the tab control.
  EXPECT_EQ(sheet->Button(CVGPPropSheet::kOkId)->geometry().right(), sheet->TabControl()->geometry().right());
}

TEST_F(PropSheet, EscapeAndTheCancelButtonMarkThePageCancellingSoAFieldStaysQuiet) {
  auto sheet = MakeSheet();
  NumberPage only(1);
  auto* field = new SmartEdit(nullptr, only.page, false);
  field->setGeometry(10, 40, 80, 20);
  sheet->AddPage(only.page);
  sheet->show();
  sheet->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
  field->setFocus();
  // An unfinished expression gives the field something to complain about if it were checked while
  // losing the focus.
  QTest::keyClicks(field, "2*");
  ASSERT_TRUE(field->hasFocus());
  // The click goes in through the window because the page has to be marked before the focus leaves
  // the field; a click sent straight to the button would skip that step.
  ClickThroughWindow(*sheet, CVGPPropSheet::kCancelId);
  EXPECT_TRUE(only.page->Cancelling());
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(sheet->result(), QDialog::Rejected);
  EXPECT_TRUE(host.calls.empty()) << "no complaint about a field the user is leaving";

  auto again = MakeSheet();
  NumberPage next(1);
  again->AddPage(next.page);
  again->show();
  // The mark belongs to the page and starts out unset; an ordinary letter, typed next, does not
  // set it.
  EXPECT_FALSE(next.page->Cancelling());
  QTest::keyClick(next.edit, Qt::Key_A);
  EXPECT_FALSE(next.page->Cancelling());
  QTest::keyClick(next.edit, Qt::Key_F1);
  EXPECT_TRUE(next.page->Cancelling()) << "F1 marks the page before anything else sees the key";
  EXPECT_TRUE(again->isVisible());
  QTest::keyClick(next.edit, Qt::Key_B);
  EXPECT_TRUE(next.page->Cancelling()) << "other keys leave the mark alone";
  // Escape closes the sheet even though the page had already been marked by F1.
  QTest::keyClick(next.edit, Qt::Key_Escape);
  EXPECT_FALSE(again->isVisible());
}

TEST_F(PropSheet, HelpOpensTheActivePagesTopic) {
  NumberPage with(1), without(2);
  with.page->SetHelpTopic(3);
  auto sheet = MakeSheet();
  sheet->AddPage(with.page);
  sheet->AddPage(without.page);
  sheet->show();
  sheet->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
  ClickThroughWindow(*sheet, CVGPPropSheet::kHelpButtonId);
  ASSERT_EQ(host.calls.size(), 1u);
  // Only the kind of call is checked, not which address the topic leads to.
  EXPECT_EQ(host.calls[0].rfind("OpenLink ", 0), 0u) << host.calls[0];
  EXPECT_TRUE(with.page->Cancelling()) << "pressing Help counts as leaving";
  // The mark left by Help does not stop the user from moving on to another page.
  ASSERT_TRUE(sheet->SetActivePage(1));
  QTest::mouseClick(sheet->Button(CVGPPropSheet::kHelpButtonId), Qt::LeftButton);
  EXPECT_EQ(host.calls.size(), 1u) << "a page without a topic opens nothing";
}

TEST_F(PropSheet, APickTakesThePagesDownAndBuildsThemAgainWhenAsked) {
  struct CountingSheet : CVGPPropSheet {
    using CVGPPropSheet::CVGPPropSheet;
    // Replaces the real building of pages with counting. The conditional picks one of the two
    // counters itself, and the increment applies to that one.
    void BuildPages(bool takeDown) override { (takeDown ? down : up)++; }
    int down = 0, up = 0;
  };
  int record = 0;
  CountingSheet sheet(u"", nullptr, 0, true, &record, nullptr);
  void* seen = nullptr;
  // The pick gets the sheet's context and answers whether the pages are to be built again. With 0
  // they are only taken down, with 1 they are taken down and built, so after both calls down is 2
  // and up is 1.
  sheet.ApplySheetPick([&](void* context) {
    seen = context;
    return 0;
  });
  EXPECT_EQ(seen, &record);
  EXPECT_EQ(sheet.down, 1);
  EXPECT_EQ(sheet.up, 0);
  sheet.ApplySheetPick([](void*) { return 1; });
  EXPECT_EQ(sheet.down, 2);
  EXPECT_EQ(sheet.up, 1);
}

// A sheet class with a store of its own, empty at first.
struct OwnStoreSheet : CVGPPropSheet {
  using CVGPPropSheet::CVGPPropSheet;
  // One call serves both directions: with store set the point is kept, otherwise it is filled in.
  // While nothing has been stored the point becomes (0, 0) and the answer is false, so a caller
  // must look at the answer before using it.
  bool SavedPlacement(bool store, QPoint& point) override {
    if (store) {
      stored = point;
      valid = true;
      return true;
    }
    point = stored;
    return valid;
  }
  QPoint stored;
  bool valid = false;
};

TEST_F(PropSheet, TheFirstOpeningIsPlacedOnTheMainWindowAndTheNextWhereItWasLeft) {
  QMainWindow main;
  main.setGeometry(100, 80, 600, 420);
  main.show();
  NumberPage only(1);
  // A store of its own keeps this test independent of the place where another sheet was closed
  // earlier in the same run.
  OwnStoreSheet sheet(u"", &main, 0, false, nullptr, nullptr);
  sheet.AddPage(only.page);
  sheet.InitSheet();
  const QRect frame = main.frameGeometry();
  // Centres the sheet across the main window's frame. The division by 3 for y, also applied to a
  // sum that holds the frame's top twice, is not a centring and puts the sheet elsewhere.
  const int x = (frame.x() + frame.x() + frame.width() - sheet.width()) / 2;
  const int y = (frame.y() + frame.y() + frame.height() - sheet.height()) / 3;
  EXPECT_EQ(sheet.pos(), QPoint(x, y));
  ASSERT_TRUE(sheet.valid) << "the default is stored at once";
  EXPECT_EQ(sheet.stored, QPoint(x, y));

  sheet.show();
  sheet.move(40, 50);
  // Cancelling stores the position too, not only OK.
  sheet.reject();
  EXPECT_EQ(sheet.stored, sheet.pos());
  EXPECT_EQ(sheet.pos(), QPoint(40, 50));
}

TEST_F(PropSheet, ASheetOpensWhereAnySheetWasLastClosedInsideTheDesktop) {
  const QRect desktop = QApplication::primaryScreen()->virtualGeometry();
  NumberPage first(1);
  auto sheet = MakeSheet();
  sheet->AddPage(first.page);
  // Not const, because SavedPlacement takes the point by reference and can write to it.
  QPoint corner(desktop.x() + 30, desktop.y() + 20);
  sheet->SavedPlacement(true, corner);
  sheet->show();
  EXPECT_EQ(sheet->pos(), corner);
  sheet->reject();

  NumberPage second(1);
  auto stuckOut = MakeSheet();
  stuckOut->AddPage(second.page);
  QPoint beyond(desktop.right() - 10, desktop.y() - 40);
  // Written straight into the store to stand for a position that no longer fits the desktop.
  stuckOut->SavedPlacement(true, beyond);
  stuckOut->show();
  // The sheet is moved just far enough to fit: its right edge to the desktop's right edge, its top
  // to the desktop's top. The sum x + width is used because right() is one less.
  EXPECT_EQ(stuckOut->pos(), QPoint(desktop.x() + desktop.width() - stuckOut->width(), desktop.y()));
}

TEST(SheetPlacement, DefaultAndClamping) {
  // x is (100 + 100 + 600 - 200) / 2 = 300 and y is (80 + 80 + 420 - 100) / 3 = 160. In the next
  // check the sums are -601 and -160, which give -300 and -53.
  EXPECT_EQ(SheetDefaultPlacement(QRect(0, 0, 200, 100), QRect(100, 80, 600, 420)), QPoint(300, 160));
  // Truncation toward zero on the left of the desktop's origin.
  EXPECT_EQ(SheetDefaultPlacement(QRect(0, 0, 301, 100), QRect(-300, -50, 300, 40)), QPoint(-300, -53));
  const QRect desktop(0, 0, 1000, 700);
  const std::tuple<QPoint, QPoint> cases[] = {
      {QPoint(10, 10), QPoint(10, 10)}, {QPoint(-5, 10), QPoint(0, 10)},    {QPoint(900, 10), QPoint(800, 10)},
      {QPoint(10, -9), QPoint(10, 0)},  {QPoint(10, 650), QPoint(10, 600)}, {QPoint(-5, 690), QPoint(0, 600)},
  };
  for (const auto& [at, expected] : cases) {
    // A sheet of 200 x 100 on a desktop of 1000 x 700 may start anywhere from 0 to 800 across and
    // 0 to 600 down. Each coordinate is brought into its range on its own, so (-5, 690) becomes
    // (0, 600).
    EXPECT_EQ(ClampSheetToDesktop(QSize(200, 100), at, desktop), expected) << at.x() << "," << at.y();
  }
}

}  // namespace
}  // namespace vgp::testing
