// What each preference page adds to the generic exchange: the colour buttons
// and random interiors, the text styles, the tools page's lists and opacity,
// the export scales, the live maximum of the sampling page, and the system
// page's acceleration, code pages and reset.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "VGPCore/document/preferences/pref_group_table.h"
#include "dialogs/fonts/text_style_dialog.h"
#include "dialogs/preferences/code_page_list.h"
#include "dialogs/preferences/pref_pages.h"
#include "platform/services/code_page_table.h"
#include "platform/services/platform_services.h"
#include "pref_fixture.h"

namespace vgp {
namespace {

using testing::PrefSheetTest;

// The page table names no control for this slot, so the generic exchange passes it by and the
// colour page itself carries the value to and from the button.
constexpr size_t kInteriorColourItem = 7;  // the interior button's slot

TEST_F(PrefSheetTest, RandomInteriorsTakeTheInteriorColourOutOfReach) {
  PreferencesRunState& run = Prepare(false);
  // Item 3 is the check box 1262. It is set before the sheet is built, so that the page comes up
  // with random interiors already on.
  run.groups[kPrefColor].items[3].value.integer = 1;
  CPrefDlg sheet(nullptr, &run, false);
  sheet.show();
  ASSERT_TRUE(sheet.SetActivePage(kPrefColor));
  VGPPropPage* page = sheet.ActivePage();
  auto* interior = On<QPushButton>(page, 1011);
  ASSERT_NE(interior, nullptr);
  EXPECT_FALSE(interior->isEnabled());
  EXPECT_FALSE(On<QLabel>(page, 1716)->isEnabled());
  // Only the interior colour depends on the option; the button beside it stays usable.
  EXPECT_TRUE(On<QPushButton>(page, 1010)->isEnabled());
  // Turning the option off gives the button back at once.
  On<QCheckBox>(page, 1262)->click();
  EXPECT_TRUE(interior->isEnabled());
  EXPECT_TRUE(On<QLabel>(page, 1716)->isEnabled());
  sheet.reject();
}

TEST_F(PrefSheetTest, AColourButtonTakesTheChosenColourOnlyOnOk) {
  PreferencesRunState& run = Prepare(false);
  run.groups[kPrefColor].items[3].value.integer = 0;  // interiors not random: the button is the user's
  const int32_t before = run.groups[kPrefColor].items[kInteriorColourItem].value.integer;
  CPrefDlg sheet(nullptr, &run, false);
  sheet.show();
  ASSERT_TRUE(sheet.SetActivePage(kPrefColor));
  auto* interior = On<QPushButton>(sheet.ActivePage(), 1011);
  interior->click();  // the chooser is cancelled
  // The recording host has no colour to give on the first click, which counts as a cancel. The
  // second click takes this one.
  host_.chosenColors = {0x00FF8040};
  interior->click();
  // Guards the index below: size() is unsigned, so with fewer than two calls the subtraction would
  // wrap round.
  ASSERT_GE(host_.calls.size(), 2u);
  // The last call but one is that of the first click. It shows that the chooser was opened on the
  // stored colour.
  EXPECT_EQ(host_.calls[host_.calls.size() - 2], "ChooseCustomColor " + std::to_string(before));
  sheet.accept();
  EXPECT_EQ(run.groups[kPrefColor].items[kInteriorColourItem].value.integer, 0x00FF8040);
}

// The text page's styles button: the dialog edits a copy; OK brings the six
// styles back, Cancel brings the scope back.
TEST_F(PrefSheetTest, TheStylesButtonEditsTheSixStylesOnACopy) {
  PreferencesRunState& run = Prepare(false, true);
  // The set belongs to the run's group, and this pointer is kept to the end. The checks below
  // therefore see a change only if it is written into this very set.
  auto* set = static_cast<TextStyleSet*>(run.groups[kPrefText].items[7].value.data);
  ASSERT_NE(set, nullptr);
  // The sizes mark the steps: 12 to begin with, 20 after OK, and 30 typed before Cancel, which
  // must never arrive.
  set->styles[1].fields[kStyleSize] = 12;
  CPrefDlg sheet(nullptr, &run, false);
  sheet.show();
  ASSERT_TRUE(sheet.SetActivePage(kPrefText));
  VGPPropPage* page = sheet.ActivePage();
  QStringList kinds;
  // Arranged before the click on the styles button, which does not return until the dialog has
  // closed.
  WhenShown([&] {
    auto* dialog = qobject_cast<CVgpTextStyleDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* list = qobject_cast<QListWidget*>(dialog->control(CVgpTextStyleDialog::kKindList));
    for (int i = 0; i < list->count(); ++i) kinds << list->item(i)->text();
    list->setCurrentRow(1);
    dialog->SizeList()->setEditText(QStringLiteral("20"));
    qobject_cast<QPushButton*>(dialog->control(1))->click();
    EnsureClosed(dialog);
  });
  On<QPushButton>(page, PrefTextPage::kStylesButton)->click();
  EXPECT_EQ(kinds, (QStringList{"标签", "标题", "数值&函数", "操作类按钮", "表格", "坐标轴上的数字"}));
  EXPECT_EQ(set->styles[1].fields[kStyleSize], 20);

  // The dialog mirrors the scope to the page while it runs; Cancel undoes it.
  bool mirrored = false;
  WhenShown([&] {
    auto* dialog = qobject_cast<CVgpTextStyleDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    qobject_cast<QCheckBox*>(dialog->control(kScopeNewSketchesBox))->click();
    // Read while the dialog is still open, because Cancel takes the change back and nothing would
    // be left to see afterwards.
    mirrored = On<QCheckBox>(page, kScopeNewSketchesBox)->isChecked();
    dialog->SizeList()->setEditText(QStringLiteral("30"));
    qobject_cast<QPushButton*>(dialog->control(2))->click();
  });
  On<QPushButton>(page, PrefTextPage::kStylesButton)->click();
  EXPECT_TRUE(mirrored);
  EXPECT_EQ(run.target, kTargetCurrentSketch);
  EXPECT_FALSE(On<QCheckBox>(page, kScopeNewSketchesBox)->isChecked());
  // Still the 20 from the first run: Cancel drops the 30 but not what an earlier OK stored.
  EXPECT_EQ(set->styles[1].fields[kStyleSize], 20);
  sheet.reject();
}

TEST_F(PrefSheetTest, TheToolsPageFillsItsListsAndShowsOpacityToTenths) {
  PreferencesRunState& run = Prepare(false);
  // Has more decimals than the field shows, so the text proves the rounding to one: 33.3333
  // becomes 33.3.
  run.groups[kPrefTools].items[PrefStylusPage::kOpacitySlot].value.real = 33.3333;
  // Item 6 is a pair of radio buttons counted from the first: 0 is 1557 and 1 is 1558.
  run.groups[kPrefTools].items[6].value.integer = 1;
  CPrefDlg sheet(nullptr, &run, false);
  sheet.show();
  ASSERT_TRUE(sheet.SetActivePage(kPrefTools));
  VGPPropPage* page = sheet.ActivePage();
  EXPECT_EQ(Items(On<QComboBox>(page, 1442)), (QStringList{"低的", "中等", "高的"}));
  EXPECT_EQ(Items(On<QComboBox>(page, 1556)), (QStringList{"平滑曲线", "手绘曲线", "自动"}));
  EXPECT_EQ(On<QLineEdit>(page, PrefStylusPage::kOpacityEdit)->text(), QStringLiteral("33.3"));
  EXPECT_FALSE(On<QRadioButton>(page, 1557)->isChecked());
  EXPECT_TRUE(On<QRadioButton>(page, 1558)->isChecked());
  // The marker's stroke is a list choice and its width a pair of buttons.
  On<QComboBox>(page, 1556)->setCurrentIndex(2);
  On<QRadioButton>(page, 1557)->setChecked(true);
  // Both buttons are set, so the pair ends with 1557 on and 1558 off whether or not the two
  // exclude each other by themselves.
  On<QRadioButton>(page, 1558)->setChecked(false);
  sheet.accept();
  EXPECT_EQ(run.groups[kPrefTools].items[5].value.integer, 2);
  EXPECT_EQ(run.groups[kPrefTools].items[6].value.integer, 0);
}

TEST_F(PrefSheetTest, TheExportPageOffersFourScalesAndTwoClipboardFormats) {
  PreferencesRunState& run = Prepare(true, false, kPrefExport);
  // The value 1 stands for the second button of the pair, 1267.
  run.groups[kPrefExport].items[2].value.integer = 1;
  CPrefDlg sheet(nullptr, &run, true);
  sheet.show();
  VGPPropPage* page = PageOfKind(sheet, kPrefExport);
  EXPECT_EQ(Items(On<QComboBox>(page, 1280)), (QStringList{"100%", "200%", "400%", "800%"}));
  EXPECT_FALSE(On<QRadioButton>(page, 1266)->isChecked());
  EXPECT_TRUE(On<QRadioButton>(page, 1267)->isChecked());
  sheet.reject();
}

TEST_F(PrefSheetTest, TypingTheMaximumBoundsTheOtherCountsAtOnceAndQuietly) {
  PreferencesRunState& run = Prepare(true, false, kPrefSampling);
  int callbacks = 0;
  CPrefDlg sheet(
      [&](void* record, int reason) {
        // Counts the call and then passes it on to the core's own handler, so the limits really
        // change while the test counts.
        ++callbacks;
        return PreferencesChanged(record, reason);
      },
      &run, true);
  sheet.show();
  auto* maximum = On<QLineEdit>(sheet.ActivePage(), PrefSamplePage::kMaximumSamplesEdit);
  ASSERT_NE(maximum, nullptr);
  maximum->setFocus();
  // With the old text selected, the first key replaces it; otherwise the digits would be added to
  // the number already there.
  maximum->selectAll();
  // Cleared after the sheet has opened, so that the check below judges the typing alone.
  host_.calls.clear();
  QTest::keyClicks(maximum, QStringLiteral("900"));
  EXPECT_EQ(callbacks, 2);  // "90" and "900"; "9" is no maximum yet
  // Read with no OK in between: the new maximum reaches the limits of the other counts while it is
  // being typed.
  EXPECT_EQ(run.groups[kPrefSampling].items[kSamplingLocusItem].upper, 900);
  EXPECT_EQ(run.groups[kPrefSampling].items[kSamplingPlotItem].upper, 900);
  // No message came up, not even for the unfinished "9", so the user can type a number through its
  // too-small beginnings.
  EXPECT_TRUE(host_.calls.empty());
  sheet.reject();
}

// The probe is one function pointer for the whole program. Each test starts with one that finds no
// OpenGL, so the result does not depend on the machine, and the former probe is put back
// afterwards.
class SystemPageTest : public PrefSheetTest {
 protected:
  void SetUp() override {
    PrefSheetTest::SetUp();
    previousProbe_ = SetOpenGLProbe(&NoOpenGL);
  }
  void TearDown() override {
    SetOpenGLProbe(previousProbe_);
    PrefSheetTest::TearDown();
  }
  static bool NoOpenGL() { return false; }
  static bool WithOpenGL() { return true; }
  OpenGLProbe previousProbe_ = nullptr;
};

TEST_F(SystemPageTest, AccelerationOffersNoneAndOpenGLAndStoresOpenGLAsTwo) {
  PreferencesRunState& run = Prepare(true, false, kPrefSystem);
  // The stored number and the list's index differ: a stored 2 is shown as entry 1, and 0 as entry
  // 0.
  run.groups[kPrefSystem].items[7].value.integer = 2;
  CPrefDlg sheet(nullptr, &run, true);
  sheet.show();
  auto* acceleration = On<QComboBox>(sheet.ActivePage(), PrefSystemPage::kAccelerationList);
  ASSERT_NE(acceleration, nullptr);
  EXPECT_EQ(Items(acceleration), (QStringList{"无", "OpenGL"}));
  EXPECT_EQ(acceleration->currentIndex(), 1);
  acceleration->setCurrentIndex(0);
  // Reads the controls into the sheet's mirror. The run's own groups are not looked at until after
  // OK.
  ASSERT_TRUE(sheet.ActivePage()->UpdateData(true));
  EXPECT_EQ(sheet.Mirror().Values(kPrefSystem)[7].value.integer, 0);

  // A machine without OpenGL refuses the choice with its error.
  host_.calls.clear();
  acceleration->setCurrentIndex(1);
  // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
  // sends it by hand.
  emit acceleration->activated(1);
  EXPECT_EQ(acceleration->currentIndex(), 0);
  ASSERT_EQ(host_.calls.size(), 1u);
  // rfind with start 0 matches only at the beginning, so this asks whether the call starts with
  // that name.
  EXPECT_EQ(host_.calls[0].rfind("ShowErrorMessage", 0), 0u);

  SetOpenGLProbe(&WithOpenGL);
  acceleration->setCurrentIndex(1);
  emit acceleration->activated(1);
  EXPECT_EQ(acceleration->currentIndex(), 1);
  sheet.accept();
  // Entry 1 is turned back into the stored 2 on the way out.
  EXPECT_EQ(run.groups[kPrefSystem].items[7].value.integer, 2);
}

TEST_F(SystemPageTest, TheLanguageBoxSwitchesTheCodePageListWithoutClosing) {
  PreferencesRunState& run = Prepare(true, false, kPrefSystem);
  CPrefDlg sheet(nullptr, &run, true);
  sheet.show();
  VGPPropPage* page = sheet.ActivePage();
  auto* use = On<QCheckBox>(page, PrefSystemPage::kUseCodePageBox);
  auto* list = On<QComboBox>(page, PrefSystemPage::kCodePageList);
  ASSERT_TRUE(use && list);
  QStringList names;
  // The expected names come from the list itself, since the code pages on offer are not fixed in
  // this test.
  for (const CodePageEntry& entry : CodePageList()) names << entry.name;
  EXPECT_EQ(Items(list), names);
  // The box's first state comes from the preferences, so the test follows the change from it
  // instead of assuming on or off.
  const bool initially = use->isChecked();
  EXPECT_EQ(list->isEnabled(), initially);
  use->click();
  EXPECT_EQ(list->isEnabled(), !initially);
  use->click();
  EXPECT_EQ(list->isEnabled(), initially);
  EXPECT_TRUE(sheet.isVisible());
  sheet.reject();
}

TEST_F(SystemPageTest, ResetRefillsThePageAtOnce) {
  PreferencesRunState& run = Prepare(true, false, kPrefSystem);
  CPrefDlg sheet(nullptr, &run, true);
  sheet.show();
  auto* speed = On<QLineEdit>(sheet.ActivePage(), 1252);
  ASSERT_NE(speed, nullptr);
  // The fixture filled the run with default preferences, so the text shown on opening is the one
  // that a reset must bring back.
  const QString shown = speed->text();
  speed->setText(QStringLiteral("3"));
  // Puts the 3 into the mirror. A reset that only filled the page again from there would show 3,
  // so the last check needs the value itself to be reset.
  ASSERT_TRUE(sheet.ActivePage()->UpdateData(true));
  EXPECT_EQ(speed->text(), QStringLiteral("3"));
  On<QPushButton>(sheet.ActivePage(), PrefSystemPage::kResetButton)->click();
  EXPECT_EQ(speed->text(), shown);
  sheet.reject();
}

TEST(CodePageList, NamesSortWithDigitRunsByValue) {
  // Each entry has its encoding, its code page and its name. Sorted as plain text, "10000" and
  // "1250" would come before "874"; by value the order is 874, 936, 1250, 10000, 28591, 28605,
  // which is encodings 2, 4, 1, 3, 5, 6.
  std::vector<CodePageEntry> entries = {{1, 1250, "1250 (CP1250)"},       {2, 874, "874 (WINDOWS-874)"},
                                        {3, 10000, "10000 (MACINTOSH)"},  {4, 936, "936 (CP936)"},
                                        {5, 28591, "28591 (ISO-8859-1)"}, {6, 28605, "28605 (ISO-8859-15)"}};
  std::vector<int32_t> order;
  for (const CodePageEntry& e : SortCodePageEntries(entries)) order.push_back(e.encoding);
  EXPECT_EQ(order, (std::vector<int32_t>{2, 4, 1, 3, 5, 6}));
}

TEST(CodePageList, EveryEntryIsNamedByItsCodePage) {
  const auto& list = CodePageList();
  ASSERT_FALSE(list.empty());
  for (const CodePageEntry& entry : list) {
    // The space after the number matters: without it a code page 125 would be accepted by a name
    // that starts with 1250.
    EXPECT_TRUE(entry.name.startsWith(QString::number(entry.codePage) + u' ')) << entry.name.toStdString();
  }
}

// The core offers its choice in the list's order once the order is installed.
TEST_F(PrefSheetTest, TheCoreListsTheCodePagesInTheSheetsOrder) {
  // The order must be in place before Prepare, which gathers the system group and works out the
  // position in the list.
  InstallCodePageListOrder();
  const auto& list = CodePageList();
  ASSERT_GE(list.size(), 3u);
  // The preference holds an encoding, while the group's item holds a position. Taking the third
  // entry's encoding must therefore give 2.
  PreferencesRun().working.oldDocumentCodePage = list[2].encoding;
  PreferencesRunState& run = Prepare(true);
  EXPECT_EQ(run.groups[kPrefSystem].items[5].value.integer, 2);
  // The order stays installed until it is replaced, so it is taken out again and later tests start
  // without it.
  SetCodePageListOrder(nullptr);
}

}  // namespace
}  // namespace vgp
