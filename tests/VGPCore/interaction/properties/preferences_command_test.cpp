// The Preferences command with a scripted sheet that edits the pages as a
// user would: where the edits go for each target, what follows from them,
// and which page the sheet opens on.

#include "VGPCore/interaction/properties/preferences_command.h"

#include <cstring>

#include "../../text/captions/caption_sketch_fixture.h"
#include "VGPCore/document/preferences/preferences_run.h"
#include "VGPCore/interaction/commands/command_fixture.h"
#include "VGPCore/interaction/custom_tools/tool_folder.h"
#include "VGPCore/interaction/interaction_services.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/motion/motion.h"
#include "VGPCore/interaction/motion/motion_engine.h"
#include "VGPCore/interaction/state_rules.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/values/expressions/expression_token.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/records/value_records.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

// Runs command 36 against a scripted sheet and checks which settings the edits reach. UserEdits
// queues an OK answer with an edit, Execute opens the sheet, and the edit then works on the one
// shared PreferencesRun() record before the test compares GlobalPreferences() with
// sketch_->preferences. An edit must therefore be queued before its Execute. The shown page
// outlives a sheet, so the fixture saves and restores it around each test. PreferencesUnitsTest
// takes the same route with its own queued edit, to see values and running motions follow a change
// of unit.
class PreferencesCommandTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // The page is saved before it is zeroed. Starting from 0 makes the first sheet of a test
    // predictable: the simple sheet opens on 0, the advanced one on 4.
    savedPage_ = PreferencesRun().shownPage;
    PreferencesRun().shownPage = 0;
    GlobalPreferences().screenResolution = 96;
    GlobalPreferences().resolutionSetting = 96;
  }
  void TearDown() override {
    // A test that changes the tool folder leaves a scan scheduled; it is stopped here so that it
    // does not outlast the test.
    StopToolFolderScan();
    PreferencesRun().shownPage = savedPage_;
    CommandTest::TearDown();
  }
  // The next sheet ends with OK after the edit.
  void UserEdits(std::function<void(PreferencesRunState&)> edit) {
    // The answer and the edit are pushed as a pair to keep the two queues in step. A test that
    // wants Cancel pushes an answer alone.
    host_.dialogAnswers.push_back(true);
    // The edit is captured by value because the stored callback outlives this call. Whatever the
    // edit itself captures by reference must still exist when Execute runs.
    host_.dialogEdits.push_back([edit, this](int kind, void* record) {
      kinds_.push_back(kind);
      auto* run = static_cast<PreferencesRunState*>(record);
      // A failed ASSERT returns from the lambda, so the edit is not applied to a record other than
      // the shared one.
      ASSERT_EQ(run, &PreferencesRun());
      openedOn_.push_back(run->openingPage);
      edit(*run);
      PreferencesChanged(run, 0);
    });
  }
  // Returns a reference so that a test can write the page's value in place. A missing group is
  // reported but does not stop the test; the checked at() then guards the index.
  static GroupValueItem& Item(PreferencesRunState& run, int32_t group, size_t i) {
    EXPECT_TRUE(run.groups[group].present) << group;
    return run.groups[group].items.at(i);
  }
  // Matches by prefix and counts everything recorded since the list was last cleared, so a test
  // that checks a second run clears host_.calls first.
  size_t Calls(std::string_view what) const {
    size_t n = 0;
    for (const std::string& c : host_.calls) n += c.starts_with(what) ? 1 : 0;
    return n;
  }

  int32_t savedPage_ = 0;
  // Gets one entry for each sheet that ran a queued edit, as openedOn_ does; a sheet that is only
  // answered adds nothing.
  std::vector<int> kinds_;
  std::vector<int32_t> openedOn_;
};

TEST_F(PreferencesCommandTest, WithoutADocumentOnlyTheProgramDefaultsChange) {
  // With no current sketch the command has only the program defaults to aim at. The sketch is made
  // current again straight after Execute, before the checks and the tear-down.
  SetCurrentSketch(nullptr);
  UserEdits([](PreferencesRunState& run) {
    EXPECT_EQ(run.target, kTargetProgramDefaults);
    EXPECT_FALSE(run.documentInFront);
    Item(run, kPrefUnits, 0).value.integer = 2;
    Item(run, kPrefTools, 0).value.integer = 2;
  });
  Execute(36, 0);
  SetCurrentSketch(sketch_);
  EXPECT_EQ(kinds_, std::vector<int>{kDialogPreferences});
  EXPECT_EQ(GlobalPreferences().sketch.distanceUnit, 2);
  // The Tools item holds a choice, not the radius: choice 2 is stored as 9, and choice 1, in the
  // next test, as 5.
  EXPECT_EQ(GlobalPreferences().pickRadius, 9);
  EXPECT_EQ(sketch_->preferences.distanceUnit, savedPreferencesBase_.sketch.distanceUnit);
  // The groups exist only while the sheet runs. They are gone after OK here, and after Cancel in
  // CancelChangesNothing.
  for (const GroupValueRecord& g : PreferencesRun().groups) EXPECT_FALSE(g.present);
}

TEST_F(PreferencesCommandTest, SimpleSheetEditsTheDocumentAndTheProgramWideToolSettings) {
  // Copying the whole block lets the memcmp below notice a stray write to any of the sketch
  // defaults, not just to the unit and colour edited here.
  const SketchDefaults programSketch = GlobalPreferences().sketch;
  sketch_->preferences.distanceUnit = 1;
  sketch_->preferences.colorScheme[2] = 0x00FF00;
  UserEdits([](PreferencesRunState& run) {
    EXPECT_EQ(run.target, kTargetCurrentSketch);
    EXPECT_TRUE(run.documentInFront);
    EXPECT_EQ(Item(run, kPrefUnits, 0).value.integer, 1) << "the sheet shows the document's own settings";
    EXPECT_FALSE(run.groups[kPrefSampling].present);
    Item(run, kPrefUnits, 0).value.integer = 2;
    // The colours start at item 4 of this page, so item 4 + 2 = 6 edits colorScheme[2]. Items 0
    // and 1 belong to trace fading.
    Item(run, kPrefColor, 4 + 2).value.integer = 0x0000FF;
    // The tool settings have no copy in the document, so they go to the program record even though
    // the target is the current sketch.
    Item(run, kPrefTools, 0).value.integer = 1;
    Item(run, kPrefTools, 1).value.integer = 1;
    run.working.locusSamples = 4321;  // not on a page of the simple sheet
  });
  Execute(36, 0);
  EXPECT_EQ(sketch_->preferences.distanceUnit, 2);
  EXPECT_EQ(sketch_->preferences.colorScheme[2], 0x0000FFu);
  EXPECT_EQ(std::memcmp(&GlobalPreferences().sketch, &programSketch, sizeof programSketch), 0);
  EXPECT_EQ(GlobalPreferences().pickRadius, 5);
  EXPECT_EQ(GlobalPreferences().doubleClickDeselects, 1);
  EXPECT_NE(GlobalPreferences().locusSamples, 4321);
  // Bit 4 marks command group 4 for a refresh. OK sets it; a cancelled sheet must leave it clear.
  EXPECT_NE(DirtyCommandGroups() & (1u << 4), 0u);
}

// The target is read after the edit, so changing it in the sheet redirects the commit. The first
// run sets the angle unit to 0 in both places; the second moves only the program default to 2 and
// the sketch stays at 0.
TEST_F(PreferencesCommandTest, BothTargetsTakeTheSketchDefaults) {
  UserEdits([](PreferencesRunState& run) {
    run.target = kTargetBoth;
    Item(run, kPrefUnits, 2).value.integer = 0;
  });
  Execute(36, 0);
  EXPECT_EQ(sketch_->preferences.angleUnit, 0);
  EXPECT_EQ(GlobalPreferences().sketch.angleUnit, 0);

  const int32_t sketchUnit = sketch_->preferences.angleUnit;
  UserEdits([](PreferencesRunState& run) {
    run.target = kTargetProgramDefaults;
    Item(run, kPrefUnits, 2).value.integer = 2;
  });
  Execute(36, 0);
  EXPECT_EQ(GlobalPreferences().sketch.angleUnit, 2);
  EXPECT_EQ(sketch_->preferences.angleUnit, sketchUnit) << "all new sketches, not this one";
}

// The advanced sheet has one commit with two destinations: sampling and export settings go to the
// program record, while the Units page still follows the target and changes only the sketch.
TEST_F(PreferencesCommandTest, AdvancedSheetForTheDocumentKeepsTheProgramSketchDefaults) {
  const SketchDefaults programSketch = GlobalPreferences().sketch;
  UserEdits([](PreferencesRunState& run) {
    EXPECT_TRUE(run.groups[kPrefSystem].present);
    Item(run, kPrefSampling, 0).value.integer = 600;
    // This item is a choice as well: 3 is stored as a bitmap scale of 8, whereas the sampling item
    // above is stored as the number itself.
    Item(run, kPrefExport, 1).value.integer = 3;
    Item(run, kPrefUnits, 1).value.integer = 4;
  });
  Execute(36, 1);
  EXPECT_EQ(kinds_, std::vector<int>{kDialogPreferencesAdvanced});
  EXPECT_EQ(GlobalPreferences().locusSamples, 600);
  EXPECT_EQ(GlobalPreferences().clipboardBitmapScale, 8);
  EXPECT_EQ(sketch_->preferences.precisions[0], 4);
  EXPECT_EQ(std::memcmp(&GlobalPreferences().sketch, &programSketch, sizeof programSketch), 0);
}

TEST_F(PreferencesCommandTest, CancelChangesNothing) {
  const PreferencesRecord before = GlobalPreferences();
  const SketchDefaults sketchBefore = sketch_->preferences;
  // No edit is queued, so the comparison shows that filling the pages and closing the sheet write
  // nothing back by themselves.
  host_.dialogAnswers.push_back(false);
  Execute(36, 1);
  EXPECT_EQ(std::memcmp(&GlobalPreferences(), &before, sizeof before), 0);
  EXPECT_EQ(std::memcmp(&sketch_->preferences, &sketchBefore, sizeof sketchBefore), 0);
  for (const GroupValueRecord& g : PreferencesRun().groups) EXPECT_FALSE(g.present);
  EXPECT_EQ(DirtyCommandGroups() & (1u << 4), 0u);
}

// The state handler chooses both the menu text and the argument passed on to command 36: 162 with
// argument 0 without Shift, 163 with argument 1 with it. Running the shifted state's own index and
// argument checks that the two halves agree.
TEST_F(PreferencesCommandTest, ShiftTurnsTheItemIntoAdvancedPreferences) {
  StoreCommandShiftState(false);
  CommandState plain;
  ASSERT_NE(CommandStateHandlerAt(17)(0, 0, 0, plain), 0);
  EXPECT_EQ(plain.display, 162);
  EXPECT_EQ(plain.argument, 0);
  EXPECT_EQ(plain.executeIndex, 36);
  StoreCommandShiftState(true);
  // A fresh state is used so that nothing filled in by the first call can satisfy the second set
  // of checks.
  CommandState shifted;
  ASSERT_NE(CommandStateHandlerAt(17)(0, 0, 0, shifted), 0);
  EXPECT_EQ(shifted.display, 163);
  EXPECT_EQ(shifted.argument, 1);

  host_.dialogAnswers = {false};
  Execute(shifted.executeIndex, shifted.argument);
  EXPECT_EQ(host_.calls.back(), "RunDialogOfKind 22 picking 0 help 0");
  EXPECT_EQ(PreferencesRun().openingPage, 4) << "the advanced sheet opens on its own pages the first time";
}

TEST_F(PreferencesCommandTest, TheSheetReopensOnTheLastPageItShows) {
  struct Step {
    bool advanced;
    int32_t opens;
    int32_t leftOn;
  };
  // Each row opens according to the page the row before was left on. The simple sheet left on 3
  // sends the advanced one to its first own page, 4; left on 6 it reopens on 6; left on 1 it goes
  // back to 4; and the simple sheet after page 5 starts at 0.
  const Step steps[] = {{false, 0, 2}, {false, 2, 3}, {true, 4, 6}, {true, 6, 1}, {true, 4, 5}, {false, 0, 0}};
  for (const Step& s : steps) {
    UserEdits([&](PreferencesRunState& run) { run.shownPage = s.leftOn; });
    Execute(36, s.advanced ? 1 : 0);
    EXPECT_EQ(openedOn_.back(), s.opens);
  }
}

TEST_F(PreferencesCommandTest, FadingSwitchedOnRestartsTheTraceTickers) {
  // The sign says whether fading is on and the magnitude keeps the speed, so -5 is off and ticking
  // the box gives 5. Choosing speed 3 later stores 13 and leaves the sign positive.
  sketch_->preferences.traceFading = -5;
  UserEdits([](PreferencesRunState& run) { Item(run, kPrefColor, 0).value.integer = 1; });
  Execute(36, 0);
  EXPECT_EQ(sketch_->preferences.traceFading, 5);
  EXPECT_EQ(Calls("ForEachOpenDocument"), 1u);

  host_.calls.clear();
  UserEdits([](PreferencesRunState& run) { Item(run, kPrefColor, 1).value.integer = 3; });
  Execute(36, 0);
  EXPECT_EQ(sketch_->preferences.traceFading, 13);
  EXPECT_EQ(Calls("ForEachOpenDocument"), 0u) << "fading was on already";
}

TEST_F(PreferencesCommandTest, AccelerationAndToolFolderChangesReachTheWholeProgram) {
  GlobalPreferences().accelerationMode = 1;
  GlobalPreferences().toolFolder[0] = '\0';
  // Item 7 of the System page is the acceleration mode. Changing it from 1 to 0 visits the open
  // documents once; the folder is untouched, so no scan is scheduled.
  UserEdits([](PreferencesRunState& run) { Item(run, kPrefSystem, 7).value.integer = 0; });
  Execute(36, 1);
  EXPECT_EQ(GlobalPreferences().accelerationMode, 0);
  EXPECT_EQ(Calls("ForEachOpenDocument"), 1u);
  EXPECT_FALSE(IsToolFolderScanScheduled());

  host_.calls.clear();
  // The folder is written straight into the working record, not through a page item. The commit
  // compares it with the stored folder and only schedules the scan, without visiting the
  // documents.
  UserEdits([](PreferencesRunState& run) { std::strcpy(run.working.toolFolder, "/tmp/no-such-tools"); });
  Execute(36, 1);
  EXPECT_STREQ(GlobalPreferences().toolFolder, "/tmp/no-such-tools");
  EXPECT_TRUE(IsToolFolderScanScheduled());
  EXPECT_EQ(Calls("ForEachOpenDocument"), 0u);
}

TEST_F(PreferencesCommandTest, RedrawingTheShownPageFlushesItsDirtyArea) {
  GObj* a = Point(10, 10);
  a->bounds = Rect16{5, 5, 15, 15};
  // The dirty area starts empty, so the flush expected below must come from what
  // RedrawDocumentPages itself marks.
  sketch_->dirtyRect = kEmptyRect16;
  RedrawDocumentPages(nullptr, sketch_);
  EXPECT_EQ(Calls("FlushDirtyRegion"), 1u);
  EXPECT_EQ(CurrentSketch(), sketch_);
}

// The sketch's values read its units when they are computed: a length shown
// in centimetres reads in inches once the Units page changes the unit for the
// sketch, number and caption both, without anything else touching it.
class PreferencesUnitsTest : public CaptionSketchTest {
 protected:
  // The Preferences command, its Units page set to inches and taken.
  void ChooseInchesOnTheUnitsPage() {
    // Queues the answer and edit by hand, since this fixture does not derive from
    // PreferencesCommandTest. The handler is called directly with argument 0, which is the simple
    // sheet.
    host_.dialogAnswers.push_back(true);
    host_.dialogEdits.push_back([](int, void* record) {
      auto* run = static_cast<PreferencesRunState*>(record);
      run->groups[kPrefUnits].items.at(0).value.integer = 2;
      PreferencesChanged(run, 0);
    });
    CommandExecuteHandlerAt(36)(0);
  }
};

TEST_F(PreferencesUnitsTest, ChangingTheUnitComputesEveryValueOfTheSketchAgain) {
  Units(kDistanceCentimetres, kAngleDegrees);
  GObj* segment = Make(kSegmentRow, {Point(0, 0), Point(254, 0)});
  GObj* length = Make(43, {segment});  // the length of a segment
  const ValuePart* value = ValuePartOf(length);
  ASSERT_NE(value, nullptr);
  ASSERT_NE(value->caption, nullptr);
  // The number is copied because the value is recomputed in place behind the same pointer. At 96
  // pixels to the inch, 254 pixels are about 6.72 cm and later about 2.65 inches.
  const double centimetres = value->value;
  EXPECT_NEAR(centimetres, 254 / (96 / 2.54), 1e-9);
  // The unit names are read from the string list so that the caption checks do not depend on the
  // wording of the resources.
  const std::string centimetre = Utf8(GetListString(7, 11));
  const std::string inch = Utf8(GetListString(7, 12));
  EXPECT_NE(PrintMfsPlainText(value->caption, 0).find(centimetre), std::string::npos);
  ChooseInchesOnTheUnitsPage();
  EXPECT_EQ(sketch_->preferences.distanceUnit, 2);
  EXPECT_NEAR(value->value, 254.0 / 96, 1e-9);
  EXPECT_EQ(value->shownDistanceUnit, 2);
  const std::string caption = PrintMfsPlainText(value->caption, 0);
  EXPECT_NE(caption.find(inch), std::string::npos) << caption;
  EXPECT_EQ(caption.find(centimetre), std::string::npos) << caption;
}

// A distance parameter animating back and forth over its range when the
// Units page changes the unit: the running motion's range and step are the
// same lengths in the new unit (the parameter's own range read in inches),
// and its value goes on moving inside that range.
TEST_F(PreferencesUnitsTest, AnAnimatedParameterKeepsItsRangeInTheNewUnit) {
  InstallInteractionServices();
  Units(kDistanceCentimetres, kAngleDegrees);
  GObj* length = FreeValue({3, token::kDistanceUnit + 1});  // 3 cm
  ASSERT_NE(length, nullptr);
  ASSERT_TRUE(IsParameter(length));
  Motion* motion = Motion_Create(kMotionParameter, length, nullptr, kWrap, 1.0);
  ASSERT_NE(motion, nullptr);
  bool fresh = false;
  ASSERT_EQ(StartMotion(motion, nullptr, &fresh), 0);
  StepMotions();
  const ParameterSettingsView centimetres = GetParameterSettings(length, false);
  EXPECT_DOUBLE_EQ(motion->parameter.low, centimetres.low);
  EXPECT_DOUBLE_EQ(motion->parameter.high, centimetres.high);
  const double step = motion->parameter.baseIncrement;
  // With a step of 0 the later check against step / 2.54 would compare zero with zero and prove
  // nothing.
  ASSERT_NE(step, 0);

  ChooseInchesOnTheUnitsPage();
  ASSERT_EQ(sketch_->preferences.distanceUnit, 2);
  // The motion's range is checked only after another step has run in the new unit. Range and step
  // all shrink by 2.54, so a high end of 10 cm would read about 3.94 inches.
  StepMotions();
  const ParameterSettingsView inches = GetParameterSettings(length, false);
  EXPECT_NEAR(inches.high, centimetres.high / 2.54, 1e-9);
  EXPECT_NEAR(motion->parameter.low, inches.low, 1e-9);
  EXPECT_NEAR(motion->parameter.high, inches.high, 1e-9);
  EXPECT_NEAR(motion->parameter.baseIncrement, step / 2.54, 1e-9);
  for (int i = 0; i < 50; ++i) {
    StepMotions();
    const double value = Value(length);
    EXPECT_GE(value, inches.low - 1e-9);
    EXPECT_LE(value, inches.high + 1e-9);
  }
  // The motion is stopped while the services it was started under are still installed; they are
  // removed last.
  Command_StopMotions(0);
  RemoveInteractionServices();
}

}  // namespace
}  // namespace vgp::testing
