// The preferences sheet: its pages by mode and by the values the core gives,
// the page it opens on and remembers, the apply scope, and an edit made in
// the running program reaching the preferences after OK and not after Cancel.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <limits>
#include <vector>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/interaction/properties/preferences_command.h"
#include "dialogs/framework/dialog_running_host.h"
#include "dialogs/framework/dialog_units.h"
#include "dialogs/preferences/register_preference_dialogs.h"
#include "dialogs/sheets/page_fit.h"
#include "pref_fixture.h"

namespace vgp {
namespace {

using testing::FitOfActivePage;
using testing::PageFit;
using testing::PrefSheetTest;

// Takes one group out of a prepared run, as if the core had given no values for it. Both freeing
// calls come while the items are still listed; clearing the list first would leave them nothing to
// release. Call it after Prepare, which gathers the groups, and before the sheet is built from
// them.
void Drop(PreferencesRunState& run, int group) {
  PrefGroupTable[group].handler(kGroupFree, run.groups[group]);
  FreeGroupItemData(run.groups[group]);
  run.groups[group].items.clear();
  run.groups[group].present = false;
}

TEST_F(PrefSheetTest, TheNormalSheetShowsUnitsColourTextAndTools) {
  PreferencesRunState& run = Prepare(false);
  CPrefDlg sheet(nullptr, &run, false);
  EXPECT_EQ(sheet.windowTitle(), QStringLiteral("参数选项"));
  EXPECT_EQ(TabTexts(sheet), (QStringList{"单位", "颜色", "文本", "工具"}));
}

TEST_F(PrefSheetTest, TheAdvancedSheetShowsExactlyExportSamplingAndSystem) {
  PreferencesRunState& run = Prepare(true);
  CPrefDlg sheet(nullptr, &run, true);
  EXPECT_EQ(sheet.windowTitle(), QStringLiteral("高级参数选项"));
  EXPECT_EQ(TabTexts(sheet), (QStringList{"输出", "采样", "系统"}));
}

TEST_F(PrefSheetTest, APageWhoseValuesAreMissingIsLeftOut) {
  PreferencesRunState& run = Prepare(false);
  // The group goes after Prepare and before the sheet, so the sheet is built without it and the
  // three other tabs keep their order.
  Drop(run, kPrefTools);
  CPrefDlg sheet(nullptr, &run, false);
  EXPECT_EQ(TabTexts(sheet), (QStringList{"单位", "颜色", "文本"}));
}

// The record names the page by its kind; the sheet opens the page of that
// kind, never an index past its last page.
TEST_F(PrefSheetTest, TheSheetOpensThePageOfTheRecordedKind) {
  struct Case {
    bool advanced;
    bool withTools;
    int opening;
    int index;
  };
  // Kinds 0 to 3 belong to the normal sheet and 4 to 6 to the advanced one, where kind 5 is index
  // 1. Two rows name a kind that the sheet lacks and expect index 0: tools (3) after its group was
  // dropped, and colour (1) on the advanced sheet.
  const Case cases[] = {{false, true, 0, 0}, {false, true, 2, 2}, {false, true, 3, 3}, {false, false, 3, 0},
                        {true, true, 4, 0},  {true, true, 5, 1},  {true, true, 6, 2},  {true, true, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.advanced << " " << c.withTools << " " << c.opening);
    PreferencesRunState& run = Prepare(c.advanced, false, c.opening);
    if (!c.withTools) Drop(run, kPrefTools);
    // StartIndex needs only the run, so it is asked before a sheet exists. The shown sheet must
    // then agree with it.
    EXPECT_EQ(CPrefDlg::StartIndex(run, c.advanced), c.index);
    CPrefDlg sheet(nullptr, &run, c.advanced);
    sheet.show();
    ASSERT_NE(sheet.ActivePage(), nullptr);
    EXPECT_EQ(sheet.ActiveIndex(), c.index);
    sheet.reject();
    // Each pass prepares the groups afresh, so those of this pass are released first.
    FinishGroups(false);
  }
}

// The sheet keeps one size, that of its largest page, whichever page shows
// and whichever opened first: the tabs and the buttons stay under the mouse
// (a click where one tab had been must not hit another). Each page shows
// whole, and the largest leaves no empty band under it.
TEST_F(PrefSheetTest, TheSheetKeepsOneSizeOnEveryPageAndEachPageShowsWhole) {
  // Seven vertical dialog units turned into pixels of the dialog font. The band check at the end
  // allows two of these.
  const int margin = DluToPixelsY(7, DialogFontUnits());
  for (const bool advanced : {false, true}) {
    for (const int opening :
         advanced ? std::vector<int>{kPrefExport, kPrefSystem} : std::vector<int>{kPrefUnits, kPrefColor, kPrefTools}) {
      SCOPED_TRACE(::testing::Message() << "advanced " << advanced << " opening " << opening);
      PreferencesRunState& run = Prepare(advanced, false, opening);
      CPrefDlg sheet(nullptr, &run, advanced);
      sheet.show();
      // The size, the tabs and the OK button are recorded on the opening page, before any change
      // of page. Everything after is held against these.
      const QSize opened = sheet.size();
      std::vector<QRect> tabs;
      for (int index = 0; index < sheet.PageCount(); ++index) tabs.push_back(sheet.TabBar()->tabRect(index));
      const QRect ok = sheet.Button(CVGPPropSheet::kOkId)->geometry();
      // Starts at the largest int so that the first page measured replaces it.
      int leastBand = std::numeric_limits<int>::max();
      // The second round returns to pages already visited, so a shift that comes only on a return
      // is caught as well.
      for (int round = 0; round < 2; ++round) {
        for (int index = 0; index < sheet.PageCount(); ++index) {
          ASSERT_TRUE(sheet.SetActivePage(index));
          SCOPED_TRACE(sheet.TabBar()->tabText(index).toStdString());
          EXPECT_EQ(sheet.size(), opened);
          for (int tab = 0; tab < sheet.PageCount(); ++tab)
            EXPECT_EQ(sheet.TabBar()->tabRect(tab), tabs[static_cast<size_t>(tab)]) << "tab " << tab;
          EXPECT_EQ(sheet.Button(CVGPPropSheet::kOkId)->geometry(), ok);
          const PageFit fit = FitOfActivePage(sheet);
          EXPECT_TRUE(fit.cut.isEmpty()) << fit.cut.join(QStringLiteral("; ")).toStdString();
          // Shorter pages may well have room under them. Only the smallest band counts, and that
          // is the band of the page that fills the sheet best.
          leastBand = std::min(leastBand, fit.bandBelow);
        }
      }
      // If even the fullest page had more than two margins under it, the sheet would be taller
      // than any of its pages needs.
      EXPECT_LE(leastBand, 2 * margin) << "the sheet is no larger than its largest page";
      sheet.reject();
      FinishGroups(false);
    }
  }
}

// The frames of the tools page reach across the page the sheet gives it, as
// wide as its largest page: no empty band beside them.
TEST_F(PrefSheetTest, TheToolsPageFramesReachAcrossTheSheet) {
  const int margin = DluToPixelsX(7, DialogFontUnits());
  PreferencesRunState& run = Prepare(false, false, kPrefTools);
  CPrefDlg sheet(nullptr, &run, false);
  sheet.show();
  VGPPropPage* tools = sheet.ActivePage();
  ASSERT_EQ(tools->PageKind(), kPrefTools);
  // Makes sure that the page really was widened past its template. Otherwise the frames could meet
  // the margin without having been stretched at all.
  ASSERT_GT(tools->width(), tools->TemplateExtent().width()) << "the colour page is the wider";
  const QList<QGroupBox*> frames = tools->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(frames.size(), 2);
  // QRect::right() is left + width - 1, so 1 is added to get the true edge: a frame at 10 that is
  // 100 wide has right() 109 and ends at 110. With the margin added, that must be the page's
  // width.
  for (QGroupBox* frame : frames) EXPECT_EQ(frame->geometry().right() + 1 + margin, tools->width());
  // Going to another page and back changes nothing.
  ASSERT_TRUE(sheet.SetActivePage(0));
  // Index 3 is the tools page, since all four pages of the normal sheet are present.
  ASSERT_TRUE(sheet.SetActivePage(3));
  for (QGroupBox* frame : frames) EXPECT_EQ(frame->geometry().right() + 1 + margin, tools->width());
  sheet.reject();
  FinishGroups(false);
}

// A click on a tab where the user saw it shows that tab's page, after any
// other page: the tab strip does not move between the press and the sight.
TEST_F(PrefSheetTest, AClickOnATabAfterAnotherPageHitsThatTab) {
  PreferencesRunState& run = Prepare(false);
  CPrefDlg sheet(nullptr, &run, false);
  sheet.show();
  std::vector<QPoint> seen;
  // The centres are taken once, with the opening page in front, and are not measured again. Every
  // click below goes to where the tab was first seen.
  for (int index = 0; index < sheet.PageCount(); ++index) seen.push_back(sheet.TabBar()->tabRect(index).center());
  for (int from = 0; from < sheet.PageCount(); ++from) {
    // All pairs are tried, also from a page to itself, where the click must leave the page in
    // front.
    for (int to = 0; to < sheet.PageCount(); ++to) {
      ASSERT_TRUE(sheet.SetActivePage(from));
      QTest::mouseClick(sheet.TabBar(), Qt::LeftButton, {}, seen[static_cast<size_t>(to)]);
      EXPECT_EQ(sheet.ActiveIndex(), to) << "from " << from;
    }
  }
  sheet.reject();
  FinishGroups(false);
}

TEST_F(PrefSheetTest, ClosingTellsTheCoreTheKindOfThePageLastExchanged) {
  PreferencesRunState& run = Prepare(true, false, kPrefSampling);
  {
    CPrefDlg sheet(nullptr, &run, true);
    sheet.show();
    EXPECT_EQ(sheet.ActivePage()->PageKind(), kPrefSampling);
    // The run opened on sampling. Index 2 is the system page, so the kind expected below can only
    // come from this change of page, not from the opening page.
    ASSERT_TRUE(sheet.SetActivePage(2));
    sheet.accept();
  }
  EXPECT_EQ(run.shownPage, kPrefSystem);
}

TEST_F(PrefSheetTest, TheUnitsPageFillsItsListsAndReplacesItsPlaceholders) {
  PreferencesRunState& run = Prepare(false);
  CPrefDlg sheet(nullptr, &run, false);
  sheet.show();
  VGPPropPage* page = PageOfKind(sheet, kPrefUnits);
  const QStringList precisions = {"单位", "十分之一", "百分之一", "千分之一", "万分之一", "十万分之一"};
  // The three precision lists have the same six entries, from whole units to five decimals.
  for (int id : {1108, 1112, 1115}) EXPECT_EQ(Items(On<QComboBox>(page, id)), precisions) << id;
  EXPECT_EQ(Items(On<QComboBox>(page, 1110)), (QStringList{"像素", "厘米", "英寸"}));
  EXPECT_EQ(Items(On<QComboBox>(page, 1111)), (QStringList{"弧度", "度", "方向度"}));
  const std::pair<int, const char16_t*> labels[] = {
      {1113, u"角度："}, {1109, u"距离："}, {1116, u"其它："}, {1117, u"无"}};
  for (const auto& [id, text] : labels) EXPECT_EQ(On<QLabel>(page, id)->text(), QString::fromUtf16(text)) << id;
  // The entry shown is the stored number itself: 0 is pixels, 1 centimetres, 2 inches.
  EXPECT_EQ(On<QComboBox>(page, 1110)->currentIndex(), run.working.sketch.distanceUnit);
  // There is only one run here, so releasing the groups is left to the fixture's TearDown.
  sheet.reject();
}

TEST_F(PrefSheetTest, TheScopeBoxesFollowWhetherASketchIsInFront) {
  for (bool document : {false, true}) {
    SCOPED_TRACE(document);
    PreferencesRunState& run = Prepare(false, document);
    CPrefDlg sheet(nullptr, &run, false);
    sheet.show();
    for (int kind : {kPrefUnits, kPrefColor, kPrefText}) {
      // In a normal sheet with all its groups present, a page's index equals its kind, so the kind
      // can serve as the index.
      ASSERT_TRUE(sheet.SetActivePage(kind));
      VGPPropPage* page = sheet.ActivePage();
      auto* current = On<QCheckBox>(page, kScopeCurrentSketchBox);
      auto* fresh = On<QCheckBox>(page, kScopeNewSketchesBox);
      ASSERT_TRUE(current && fresh) << kind;
      // With a sketch in front the current-sketch box starts on and both boxes can be changed.
      // With none, only the new-sketches box is on and both are greyed, so the scope cannot be
      // moved to a sketch that is not there.
      EXPECT_EQ(current->isChecked(), document) << kind;
      EXPECT_EQ(fresh->isChecked(), !document) << kind;
      EXPECT_EQ(current->isEnabled(), document) << kind;
      EXPECT_EQ(fresh->isEnabled(), document) << kind;
    }
    sheet.reject();
    FinishGroups(false);
  }
}

TEST_F(PrefSheetTest, TheScopeChosenOnOnePageIsShownOnTheNext) {
  PreferencesRunState& run = Prepare(false, true);
  CPrefDlg sheet(nullptr, &run, false);
  sheet.show();
  // The run starts with the current sketch as its target. This click adds new sketches to it,
  // which makes the target both.
  On<QCheckBox>(sheet.ActivePage(), kScopeNewSketchesBox)->click();
  ASSERT_TRUE(sheet.SetActivePage(1));
  // Read after the change of page: by then the first page's boxes have reached the run, and the
  // second page's boxes must be filled from there.
  EXPECT_EQ(run.target, kTargetBoth);
  EXPECT_TRUE(On<QCheckBox>(sheet.ActivePage(), kScopeCurrentSketchBox)->isChecked());
  EXPECT_TRUE(On<QCheckBox>(sheet.ActivePage(), kScopeNewSketchesBox)->isChecked());
  sheet.reject();
}

// The Preferences command as the user meets it: the registered sheet opens,
// the distance unit is changed for new sketches, and OK stores it.
class PreferencesCommandTest : public PrefSheetTest {
 protected:
  void SetUp() override {
    // The base class goes first because it saves the program's preferences, which the lines below
    // overwrite.
    PrefSheetTest::SetUp();
    PreferencesRecord& program = GlobalPreferences();
    Prefs_SetDefaults(program, true);
    program.screenResolution = 96;
    program.resolutionSetting = 96;
    // Comes after both resolution fields are set, so that the derived values are worked out from
    // 96 and not from the defaults.
    Prefs_UpdateDerived(program);
    // running_ takes the place of host_ for the length of the test. TearDown puts host_ back
    // before the base class tears down.
    InstallHostBridge(&running_);
    RegisterPreferenceDialogs(true);
  }
  void TearDown() override {
    RegisterPreferenceDialogs(false);
    InstallHostBridge(&host_);
    PrefSheetTest::TearDown();
  }
  // Gives null when no modal window is open or when it is some other dialog, so each caller
  // asserts on it before use.
  static CPrefDlg* OpenSheet() { return qobject_cast<CPrefDlg*>(QApplication::activeModalWidget()); }

  testing::DialogRunningHost running_;
};

TEST_F(PreferencesCommandTest, OkStoresTheDistanceUnitForNewSketches) {
  // Starts from 0, so the 1 read at the end can only come from the edit.
  GlobalPreferences().sketch.distanceUnit = 0;
  QString caption;
  // Must be arranged before the command runs, because that call does not return until the sheet
  // closes. The lambda works on the sheet from inside it. A failed ASSERT here leaves only the
  // lambda, not the test.
  WhenShown([&] {
    CPrefDlg* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    caption = sheet->windowTitle();
    On<QComboBox>(PageOfKind(*sheet, kPrefUnits), 1110)->setCurrentIndex(1);
    sheet->Button(CVGPPropSheet::kOkId)->click();
    EnsureClosed(sheet);
  });
  RunPreferencesDialog(false);
  EXPECT_EQ(caption, QStringLiteral("参数选项"));
  EXPECT_EQ(GlobalPreferences().sketch.distanceUnit, 1);
  // Shows that the sheet reported to the core through the running host while it was open.
  EXPECT_GT(running_.callbacks, 0);
}

TEST_F(PreferencesCommandTest, CancelLeavesThePreferencesAsTheyWere) {
  GlobalPreferences().sketch.distanceUnit = 0;
  WhenShown([&] {
    CPrefDlg* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    // Entry 2 differs from the stored 0, so an edit that slipped through Cancel would show.
    On<QComboBox>(PageOfKind(*sheet, kPrefUnits), 1110)->setCurrentIndex(2);
    sheet->Button(CVGPPropSheet::kCancelId)->click();
  });
  RunPreferencesDialog(false);
  EXPECT_EQ(GlobalPreferences().sketch.distanceUnit, 0);
}

TEST_F(PreferencesCommandTest, TheAdvancedSheetOpensOnTheSamplingPageAndStoresItsMaximum) {
  // A known start, different from the 2400 entered below.
  GlobalPreferences().maximumSamples = 1000;
  WhenShown([&] {
    CPrefDlg* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->Advanced());
    ASSERT_TRUE(sheet->SetActivePage(1));
    auto* maximum = On<QLineEdit>(sheet->ActivePage(), 1258);
    ASSERT_NE(maximum, nullptr);
    // setText does not send textEdited, so this is not the same as typing. The value is entered
    // whole and then taken by OK.
    maximum->setText(QStringLiteral("2400"));
    sheet->Button(CVGPPropSheet::kOkId)->click();
    EnsureClosed(sheet);
  });
  RunPreferencesDialog(true);
  EXPECT_EQ(GlobalPreferences().maximumSamples, 2400);
}

// A document in front changes only when the sketch's own settings do: the
// clipboard's bitmap scale is the program's, and leaves a saved document
// saved; the distance unit is the sketch's, and marks it changed.
TEST_F(PreferencesCommandTest, OnlyTheSketchsOwnSettingsMarkItsDocumentChanged) {
  CoreDocument* document = nullptr;
  // The document supplies a real sketch to stand in front, so that the command has something whose
  // changed mark can be watched.
  ASSERT_EQ(CreateNewCoreDocument(nullptr, nullptr, &document), 0);
  Sketch* previous = nullptr;
  SetCurrentSketch(document->pages[0], &previous);
  struct Case {
    const char* name;
    bool advanced;
    int page;
    int control;
    bool marks;
  } cases[] = {
      {"the clipboard's bitmap scale", true, kPrefExport, 1280, false},
      {"the distance unit", false, kPrefUnits, 1110, true},
  };
  for (const Case& c : cases) {
    // Cleared on each pass, so that a mark seen afterwards belongs to this case alone.
    SetDocumentModified(document, false);
    const int32_t scale = GlobalPreferences().clipboardBitmapScale;
    const int32_t unit = document->pages[0]->preferences.distanceUnit;
    WhenShown([&] {
      CPrefDlg* sheet = OpenSheet();
      ASSERT_NE(sheet, nullptr);
      auto* box = On<QComboBox>(PageOfKind(*sheet, c.page), c.control);
      ASSERT_NE(box, nullptr) << c.name;
      // Picks an entry that is sure to differ from the present one: from 1 it goes to 2, from
      // anything else to 1. Both lists have at least three entries.
      box->setCurrentIndex(box->currentIndex() == 1 ? 2 : 1);
      sheet->Button(CVGPPropSheet::kOkId)->click();
      EnsureClosed(sheet);
    });
    RunPreferencesDialog(c.advanced);
    // Looks where the setting lives: in the sketch's own preferences or in the program's. Without
    // this check, an edit that was lost would pass the first case, since the document would
    // rightly stay unmarked.
    const bool changed = c.marks ? document->pages[0]->preferences.distanceUnit != unit
                                 : GlobalPreferences().clipboardBitmapScale != scale;
    EXPECT_TRUE(changed) << c.name << " took the new value";
    EXPECT_EQ(IsDocumentModified(document), c.marks) << c.name;
  }
  // The former sketch goes back before the document is destroyed, so the current sketch never
  // points into a document that is gone.
  SetCurrentSketch(previous);
  CoreDocument_Destroy(document);
}

}  // namespace
}  // namespace vgp
