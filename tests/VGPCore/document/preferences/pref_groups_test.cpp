// The preference groups: what each page shows of the working copy, how its
// edits come back, and the conversions between the two.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "VGPCore/base/colour_utils.h"
#include "VGPCore/base/field_text.h"
#include "VGPCore/construction/sketch/preferences_defaults.h"
#include "VGPCore/document/preferences/preferences_run.h"
#include "VGPCore/document/streams/error_messages.h"
#include "platform/services/code_page_table.h"
#include "platform/services/string_list_table.h"
#include "support/recording_host.h"

namespace vgp {
namespace {

using testing::ScopedRecordingHost;
using testing::Utf8;

// The preferences run is shared by the whole process, so each test works on the real one. SetUp
// saves what the tests change and puts known defaults in its place, and TearDown puts it back.
class PrefGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = PreferencesRun().working;
    savedColorTable_ = CustomColorTable();
    savedUnit_ = PreferencesRun().systemUnit;
    savedTarget_ = PreferencesRun().target;
    savedPage_ = PreferencesRun().shownPage;
    savedDocument_ = PreferencesRun().documentInFront;
    savedAdvanced_ = PreferencesRun().advanced;
    Prefs_SetDefaults(W(), true);
    // Fixed at 96 so that the expected speeds and resolutions below don't depend on the machine.
    // The derived values are worked out afterwards because they would otherwise still belong to
    // the old settings.
    W().screenResolution = 96;
    W().resolutionSetting = 96;
    Prefs_UpdateDerived(W());
    // The unit in which the system page expresses its speed and resolution. In the tests below 0
    // counts screen dots, 1 centimetres and 2 inches.
    PreferencesRun().systemUnit = 0;
  }
  void TearDown() override {
    // Groups that a test left open are discarded first, without being applied, so their edits
    // can't reach the working copy restored below.
    FinishGroups(false);
    PreferencesRun().working = saved_;
    PreferencesRun().systemUnit = savedUnit_;
    PreferencesRun().target = savedTarget_;
    PreferencesRun().shownPage = savedPage_;
    PreferencesRun().documentInFront = savedDocument_;
    PreferencesRun().advanced = savedAdvanced_;
    // The installed colours are taken out before the saved table is written back.
    SetCustomColors(nullptr);
    CustomColorTable() = savedColorTable_;
  }
  // These helpers give references into the live run, so an assignment through W(), G() or Item()
  // changes what the code under test sees.
  static PreferencesRecord& W() { return PreferencesRun().working; }
  static GroupValueRecord& G(int32_t group) { return PreferencesRun().groups[group]; }
  static GroupValueItem& Item(int32_t group, size_t i) { return G(group).items.at(i); }
  static void Gather(int32_t group) { ASSERT_EQ(PrepareGroup(group), 0); }
  static void Apply(int32_t group) {
    // Calls the group's handler directly, as closing the page with its edits kept would. Marking
    // the group absent and emptying it makes the next Gather start again from the working copy.
    PrefGroupTable[group].handler(kGroupApply, G(group));
    G(group).present = false;
    G(group).items.clear();
  }
  // Gathers, lets the edit change the items, and applies.
  template <typename Fn>
  static void Edit(int32_t group, Fn edit) {
    Gather(group);
    // The edit gets the live group, so expectations inside it check what the page would show, and
    // changes made there are what Apply reads next.
    edit(G(group));
    Apply(group);
  }

  // Records the calls made to the host, such as messages to the user. An empty list therefore
  // means that nothing was said.
  ScopedRecordingHost host_;
  PreferencesRecord saved_;
  std::array<ColorRef, kCustomColorCount> savedColorTable_{};
  int32_t savedUnit_ = 0;
  int32_t savedTarget_ = 0;
  int32_t savedPage_ = 0;
  bool savedDocument_ = false;
  bool savedAdvanced_ = false;
};

TEST_F(PrefGroups, EveryGroupBindsEachItemToAControlOfItsPage) {
  struct Row {
    uint16_t page;
    size_t items;
    uint16_t firstControl;
  };
  const Row rows[kPrefGroupCount] = {{175, 5, 1110}, {191, 13, 1159}, {174, 8, 1105}, {287, 7, 1442},
                                     {239, 3, 1159}, {238, 4, 1256},  {225, 8, 1252}};
  for (int32_t g = 0; g < kPrefGroupCount; ++g) {
    SCOPED_TRACE(g);
    const PrefGroupRecord& record = PrefGroupTable[g];
    EXPECT_EQ(record.dialogTemplate, rows[g].page);
    // Items and controls are matched by position, so the two counts have to agree. The assertion
    // also protects the index below.
    ASSERT_EQ(record.controlIds.size(), rows[g].items);
    EXPECT_EQ(record.controlIds[0], rows[g].firstControl);
    // A local record: asking for a group's defaults fills it without touching the live groups.
    GroupValueRecord items;
    record.defaults(items);
    EXPECT_TRUE(items.present);
    EXPECT_EQ(items.items.size(), rows[g].items);
  }
}

// The kind of each item is the kind of the control its page shows: the
// marker's stroke is a list, its width and the clipboard formats are pairs of
// radio buttons (the first button standing for 0).
TEST_F(PrefGroups, EachItemHasTheKindOfItsControl) {
  struct Row {
    int32_t group;
    size_t item;
    uint32_t kind;
    // The highest value the item accepts, counted from 0, so a pair of buttons has 1 and a list of
    // three has 2.
    int32_t upper;
  };
  const Row rows[] = {{kPrefTools, 0, kItemChoice, 2},  {kPrefTools, 4, kItemRadio, 2},
                      {kPrefTools, 5, kItemChoice, 2},  {kPrefTools, 6, kItemRadio, 1},
                      {kPrefExport, 1, kItemChoice, 3}, {kPrefExport, 2, kItemRadio, 1},
                      {kPrefUnits, 0, kItemChoice, 2},  {kPrefColor, 1, kItemInteger, 15}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.group << "/" << r.item);
    GroupValueRecord items;
    PrefGroupTable[r.group].defaults(items);
    EXPECT_EQ(items.items.at(r.item).kind, r.kind);
    EXPECT_EQ(items.items.at(r.item).upper, r.upper);
  }
}

// With an order installed the choice is the place in that order, both ways.
TEST_F(PrefGroups, TheCodePageChoiceFollowsAnInstalledOrder) {
  // Static so that the lambda given to SetCodePageListOrder can use it without capturing, and so
  // that it outlives the call.
  static std::vector<int32_t> order;
  // Copied before the new order is installed, because the offered list itself changes with the
  // order.
  order.assign(OfferedCodePages().begin(), OfferedCodePages().end());
  ASSERT_GE(order.size(), 3u);
  std::reverse(order.begin(), order.end());
  SetCodePageListOrder([] { return order; });
  EXPECT_EQ(std::vector<int32_t>(OfferedCodePages().begin(), OfferedCodePages().end()), order);
  W().oldDocumentCodePage = order[1];
  Edit(kPrefSystem, [&](GroupValueRecord& r) {
    // The working copy stores a code page table row while the page shows its place in the list.
    // order[1] therefore shows as 1, and choosing 2 stores order[2].
    EXPECT_EQ(r.items[kSystemCodePageItem].value.integer, 1);
    r.items[kSystemCodePageItem].value.integer = 2;
  });
  EXPECT_EQ(W().oldDocumentCodePage, order[2]);
  SetCodePageListOrder(nullptr);
  // The order was the usual one reversed, so its first entry is the last one offered again once
  // the installed order is gone.
  EXPECT_EQ(OfferedCodePages().back(), order.front());
}

// Values that every page can show exactly come back unchanged from a gather
// and an apply without edits.
TEST_F(PrefGroups, AnUneditedPageGivesBackWhatItWasGiven) {
  // The values differ from what a blank page would hold and were picked so that each page can show
  // them exactly: a pick radius of 9 is one of the three choices, while 7 would come back as 5.
  PreferencesRecord& p = W();
  p.sketch.distanceUnit = 2;
  p.sketch.angleUnit = 0;
  p.sketch.precisions[0] = 4;
  p.sketch.precisions[2] = 1;
  p.sketch.traceFading = 5;
  p.sketch.colorScheme[3] = 0x123456;
  p.sketch.textOptions[3] = 0;
  p.sketch.textStyles[2].fields[1] = 17;
  p.pickRadius = 9;
  p.newInteriorOpacity = 0.25f;
  p.informationMode = 2;
  p.markerInk = 1;
  p.clipboardBitmapScale = 4;
  p.exportArrowheads = 0;
  p.locusSamples = 1234;
  p.maximumIterationSamples = 777;
  p.motionSpeed = 2.5;
  p.accelerationMode = 2;
  p.useOldDocumentCodePage = 1;
  p.oldDocumentCodePage = OfferedCodePages().back();
  PreferencesRun().systemUnit = 2;
  // Taken after the values are set and before any page is gathered, so the comparison covers all
  // seven round trips together.
  const PreferencesRecord before = p;
  for (int32_t g = 0; g < kPrefGroupCount; ++g) Edit(g, [](GroupValueRecord&) {});
  // Compares the whole block of sketch defaults, so a page that disturbs a field no line here
  // names is caught as well.
  EXPECT_EQ(std::memcmp(&p.sketch, &before.sketch, sizeof(SketchDefaults)), 0);
  EXPECT_EQ(p.pickRadius, 9);
  EXPECT_FLOAT_EQ(p.newInteriorOpacity, 0.25f);
  EXPECT_EQ(p.informationMode, 2);
  EXPECT_EQ(p.markerInk, 1);
  EXPECT_EQ(p.clipboardBitmapScale, 4);
  EXPECT_EQ(p.exportArrowheads, 0);
  EXPECT_EQ(p.locusSamples, 1234);
  EXPECT_EQ(p.maximumIterationSamples, 777);
  // The speed is shown in inches here and converted back on apply, so it may differ in the last
  // digits and can't be compared exactly.
  EXPECT_NEAR(p.motionSpeed, 2.5, 1e-12);
  EXPECT_EQ(p.accelerationMode, 2);
  EXPECT_EQ(p.oldDocumentCodePage, before.oldDocumentCodePage);
  EXPECT_EQ(p.resolutionSetting, 96);
  // Applying a page without edits must not bring up a message, such as the one about restarting
  // for a new resolution.
  EXPECT_TRUE(host_.calls.empty()) << host_.calls.front();
}

TEST_F(PrefGroups, PickRadiusShowsAsTheNearestOfTheThreeChoices) {
  struct Case {
    int32_t stored, shown, back;
  };
  // The choices stand for radii 2, 5 and 9. Anything else moves to its choice's radius as soon as
  // the page is applied, even without an edit: 3 becomes 5 and 12 becomes 9. 7 lies midway between
  // 5 and 9 and goes to the lower.
  for (const Case c : {Case{0, 0, 2}, Case{1, 0, 2}, Case{2, 0, 2}, Case{3, 1, 5}, Case{5, 1, 5}, Case{7, 1, 5},
                       Case{9, 2, 9}, Case{12, 2, 9}}) {
    SCOPED_TRACE(c.stored);
    W().pickRadius = c.stored;
    Edit(kPrefTools, [&](GroupValueRecord& r) { EXPECT_EQ(r.items[0].value.integer, c.shown); });
    EXPECT_EQ(W().pickRadius, c.back);
  }
}

TEST_F(PrefGroups, OpacityBelowTenPercentIsRaisedOnlyWithoutBoundaries) {
  struct Case {
    double percent;
    int32_t boundaries;
    // The page works in percent and the working copy in a fraction from 0 to 1.
    float stored;
  };
  // Without boundaries 5 percent is raised to 0.1; with them it is stored as 0.05, and even 0 is
  // kept. 250 percent is cut to 1.0 either way of reading it, since the fraction can't exceed 1.
  for (const Case c : {Case{5, 0, 0.1f}, Case{5, 1, 0.05f}, Case{0, 0, 0.1f}, Case{0, 1, 0.0f}, Case{40, 0, 0.4f},
                       Case{250, 0, 1.0f}}) {
    SCOPED_TRACE(c.percent);
    Edit(kPrefTools, [&](GroupValueRecord& r) {
      r.items[2].value.integer = c.boundaries;
      r.items[3].value.real = c.percent;
    });
    EXPECT_FLOAT_EQ(W().newInteriorOpacity, c.stored);
  }
  W().newInteriorOpacity = 0.5f;
  Edit(kPrefTools, [](GroupValueRecord& r) { EXPECT_DOUBLE_EQ(r.items[3].value.real, 50.0); });
}

TEST_F(PrefGroups, TraceFadingKeepsItsSpeedWhileSwitchedOff) {
  struct Shown {
    int32_t fading, check, slider;
  };
  // The sign carries the check box and the size the speed. The slider runs the other way, at 16
  // minus the size, so 4 and -4 both show 12. A stored 0 has no speed to show and puts the slider
  // at 9.
  for (const Shown s : {Shown{0, 0, 9}, Shown{4, 1, 12}, Shown{-4, 0, 12}, Shown{16, 1, 0}}) {
    W().sketch.traceFading = s.fading;
    Edit(kPrefColor, [&](GroupValueRecord& r) {
      EXPECT_EQ(r.items[0].value.integer, s.check) << s.fading;
      EXPECT_EQ(r.items[1].value.integer, s.slider) << s.fading;
    });
  }
  struct Applied {
    int32_t before, check, slider, after;
  };
  // While the box is off the slider is ignored: -7 stays -7 although slider 1 would mean 15.
  // Switching on takes the slider, so 3 gives 13, and 40 is limited to 15, which gives 1.
  for (const Applied a : {Applied{4, 0, 12, -4}, Applied{-4, 1, 12, 4}, Applied{0, 0, 3, 0}, Applied{0, 1, 3, 13},
                          Applied{-7, 0, 1, -7}, Applied{2, 1, 40, 1}}) {
    W().sketch.traceFading = a.before;
    Edit(kPrefColor, [&](GroupValueRecord& r) {
      r.items[0].value.integer = a.check;
      r.items[1].value.integer = a.slider;
    });
    EXPECT_EQ(W().sketch.traceFading, a.after) << a.before << " " << a.check << " " << a.slider;
  }
}

TEST_F(PrefGroups, ColourPageEditsTheNinePageColoursOnly) {
  // The tenth colour has no item on the page, so applying the page must leave it as it was.
  const uint32_t derived = W().sketch.colorScheme[9];
  Edit(kPrefColor, [](GroupValueRecord& r) {
    for (int c = 0; c < 9; ++c) {
      EXPECT_EQ(r.items[4 + c].kind, kItemColor);
      // A different value for each colour, so two items that were swapped would show up below.
      r.items[4 + c].value.integer = 0x010101 * c;
    }
  });
  for (int c = 0; c < 9; ++c) EXPECT_EQ(W().sketch.colorScheme[c], 0x010101u * c);
  EXPECT_EQ(W().sketch.colorScheme[9], derived);
}

TEST_F(PrefGroups, BitmapScaleIsAChoiceAmongFourScales) {
  // Plain pairs, not structured bindings: the lambdas below capture them.
  for (const std::pair<int, int>& c : {std::pair{1, 0}, {2, 1}, {4, 2}, {8, 3}, {3, 0}, {16, 0}}) {
    const int stored = c.first;
    const int shown = c.second;
    W().clipboardBitmapScale = stored;
    // Places 0 to 3 stand for scales 1, 2, 4 and 8. A stored scale outside these, such as 3 or 16,
    // shows as the first place.
    Edit(kPrefExport, [&](GroupValueRecord& r) { EXPECT_EQ(r.items[1].value.integer, shown) << stored; });
  }
  // A choice past the list picks its last scale instead of reading past it.
  for (const std::pair<int, int>& c : {std::pair{3, 8}, {7, 8}, {-2, 1}}) {
    const int choice = c.first;
    const int stored = c.second;
    Edit(kPrefExport, [&](GroupValueRecord& r) { r.items[1].value.integer = choice; });
    // Choices are limited to the list at both ends: 7 gives the last scale, 8, and -2 gives the
    // first, 1.
    EXPECT_EQ(W().clipboardBitmapScale, stored) << choice;
  }
}

TEST_F(PrefGroups, TextPageEditsACopyOfTheStyles) {
  const ObjectAppearance before = W().sketch.textStyles[4];
  Gather(kPrefText);
  // Item 7 carries a pointer to a set of text styles and not a plain value, so the group has to
  // free it as well as fill it.
  auto* set = static_cast<TextStyleSet*>(Item(kPrefText, 7).value.data);
  ASSERT_NE(set, nullptr);
  set->styles[4].fields[1] = 99;
  EXPECT_EQ(W().sketch.textStyles[4], before) << "the page edits a copy";
  PrefGroupTable[kPrefText].handler(kGroupFree, G(kPrefText));
  // Cleared after freeing, so nothing later can follow or free the old pointer again.
  EXPECT_EQ(Item(kPrefText, 7).value.data, nullptr);
  EXPECT_EQ(W().sketch.textStyles[4], before) << "a discarded page changes nothing";

  Edit(kPrefText, [](GroupValueRecord& r) {
    static_cast<TextStyleSet*>(r.items[7].value.data)->styles[4].fields[1] = 99;
    r.items[3].value.integer = 0;
  });
  // Applying is the step that copies the styles back, together with the page's plain options.
  EXPECT_EQ(W().sketch.textStyles[4].fields[1], 99);
  EXPECT_EQ(W().sketch.textOptions[3], 0);
}

TEST_F(PrefGroups, SystemPageShowsSpeedAndResolutionInTheDistanceUnit) {
  struct Case {
    int32_t unit;
    double speed, resolution;
    int speedText, resolutionText;
  };
  // 1.188 * 3 / 0.033 is 108 dots a second. Divided by 96 dots an inch that is 1.125 inches, and
  // times 2.54 it is 2.8575 centimetres, the three speeds in the table.
  W().motionSpeed = 1.188;
  for (const Case c :
       {Case{0, 108.0, 96.0, 25, 29}, Case{1, 2.8575, 96.0 / 2.54, 26, 28}, Case{2, 1.125, 96.0, 27, 29}}) {
    SCOPED_TRACE(c.unit);
    PreferencesRun().systemUnit = c.unit;
    Edit(kPrefSystem, [&](GroupValueRecord& r) {
      EXPECT_NEAR(r.items[kSystemSpeedItem].value.real, c.speed, 1e-9);
      EXPECT_NEAR(r.items[kSystemResolutionItem].value.real, c.resolution, 1e-9);
      const auto* speedText = static_cast<FieldText81*>(r.items[kSystemSpeedTextItem].value.data);
      const auto* resText = static_cast<FieldText81*>(r.items[kSystemResolutionTextItem].value.data);
      ASSERT_TRUE(speedText && resText);
      // The label beside the number changes with the unit: 25, 26 and 27 for the speed. The
      // resolution shares 29 between dots and inches and has 28 for centimetres.
      EXPECT_EQ(FieldText(speedText->text), GetListString(17, c.speedText));
      EXPECT_EQ(FieldText(resText->text), GetListString(17, c.resolutionText));
    });
    // The value goes through the shown unit and back, so applying an unedited page must not let
    // the speed drift, whichever unit is in use.
    EXPECT_NEAR(W().motionSpeed, 1.188, 1e-12);
    EXPECT_EQ(W().resolutionSetting, 96);
  }
  PreferencesRun().systemUnit = 1;
  Edit(kPrefSystem, [](GroupValueRecord& r) { r.items[kSystemSpeedItem].value.real = 5.0; });
  // The same conversion backwards: 5 centimetres are about 188.98 dots at 96 dots an inch, and
  // times 0.033 / 3 this gives about 2.079.
  EXPECT_NEAR(W().motionSpeed, 5.0 * (96.0 / 2.54) * 0.033 / 3.0, 1e-12);
}

TEST_F(PrefGroups, ANewResolutionWaitsForTheNextStartAndSaysSo) {
  std::u16string restart;
  // The restart message is fetched first so that the last check can look for its text in what the
  // host recorded.
  ASSERT_TRUE(Error_GetText(139, restart));
  // 96.8 is less than one dot away from the 96 in effect, so it counts as no change: the setting
  // stays and no message appears.
  Edit(kPrefSystem, [](GroupValueRecord& r) { r.items[kSystemResolutionItem].value.real = 96.8; });
  EXPECT_EQ(W().resolutionSetting, 96) << "within one dot of the resolution in effect";
  EXPECT_TRUE(host_.calls.empty());

  PreferencesRun().systemUnit = 1;
  Edit(kPrefSystem, [](GroupValueRecord& r) { r.items[kSystemResolutionItem].value.real = 50.0; });
  EXPECT_EQ(W().resolutionSetting, 127) << "50 per centimetre is 127 per inch";
  // Two fields are involved: resolutionSetting is what the user asked for, while screenResolution
  // is what the program works with now.
  EXPECT_EQ(W().screenResolution, 96) << "the resolution in effect stays until the next start";
  ASSERT_EQ(host_.calls.size(), 1u);
  EXPECT_NE(host_.calls[0].find(Utf8(restart)), std::string::npos) << host_.calls[0];
}

TEST_F(PrefGroups, CodePageChoiceIsAPlaceInTheOfferedList) {
  const std::span<const int32_t> offered = OfferedCodePages();
  ASSERT_GE(offered.size(), 2u);
  // Entries of the list are row numbers in the code page table, and each must be a row marked as
  // offered.
  for (int32_t row : offered) EXPECT_NE(CodePageTableRow(row).offered, 0u);
  W().oldDocumentCodePage = offered[1];
  W().useOldDocumentCodePage = 0;
  Edit(kPrefSystem, [&](GroupValueRecord& r) {
    EXPECT_EQ(r.items[kSystemCodePageItem].value.integer, 1);
    // With old code pages switched off the list is disabled, yet it still shows the stored choice,
    // and its value is applied below all the same.
    EXPECT_EQ(r.items[kSystemCodePageItem].flags, kItemDisabled);
    EXPECT_EQ(r.items[kSystemCodePageItem].upper, static_cast<int32_t>(offered.size()) - 1);
    r.items[kSystemCodePageItem].value.integer = 0;
    r.items[6].value.integer = 1;
  });
  EXPECT_EQ(W().oldDocumentCodePage, offered[0]);
  EXPECT_EQ(W().useOldDocumentCodePage, 1);
  Edit(kPrefSystem, [](GroupValueRecord& r) {
    EXPECT_EQ(r.items[kSystemCodePageItem].flags, kItemEnabled);
    // A choice past the end is limited to the last offered entry instead of indexing beyond the
    // list.
    r.items[kSystemCodePageItem].value.integer = 100000;
  });
  EXPECT_EQ(W().oldDocumentCodePage, offered.back());
}

TEST_F(PrefGroups, AnEditedColourMenuBecomesTheCustomColours) {
  Edit(kPrefSystem, [](GroupValueRecord&) {});
  // No list installed means the default colours are in use. Installing an equal copy would make
  // them look customised.
  EXPECT_EQ(GetCustomColors(), nullptr) << "an unedited menu is not installed";
  Edit(kPrefSystem, [](GroupValueRecord& r) {
    auto* list = static_cast<CustomColorList*>(r.items[kSystemColorListItem].value.data);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->colors.size(), 16u);
    // One changed colour out of the sixteen is enough for the list to be installed.
    list->colors[2] = MakeColorRef(1, 2, 3);
  });
  ASSERT_NE(GetCustomColors(), nullptr);
  EXPECT_EQ(GetCustomColors()->colors[2], MakeColorRef(1, 2, 3));
}

TEST_F(PrefGroups, SampleCountsAreBoundedByTheMaximum) {
  W().maximumSamples = 1000;
  Gather(kPrefSampling);
  // Items 0 and 1 may not exceed the general maximum, which is item 2 of the same page. Items 2
  // and 3 have fixed upper limits.
  EXPECT_EQ(Item(kPrefSampling, 0).upper, 1000);
  EXPECT_EQ(Item(kPrefSampling, 1).upper, 1000);
  EXPECT_EQ(Item(kPrefSampling, 2).upper, 500000);
  EXPECT_EQ(Item(kPrefSampling, 3).upper, 400000);
  const int32_t lowers[] = {20, 20, 20, 5};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Item(kPrefSampling, i).lower, lowers[i]);
  Item(kPrefSampling, 2).value.integer = 3000;
  // The edit above changed the gathered item and not the working copy. This callback is what
  // carries the new maximum over to the limits of the first two items while the page is still
  // open.
  EXPECT_EQ(PreferencesChanged(&PreferencesRun(), 0), 1);
  EXPECT_EQ(Item(kPrefSampling, 0).upper, 3000);
  EXPECT_EQ(Item(kPrefSampling, 1).upper, 3000);
}

TEST_F(PrefGroups, ChangingTheDistanceUnitReexpressesTheSystemPage) {
  W().motionSpeed = 1.188;
  Gather(kPrefUnits);
  Item(kPrefUnits, 0).value.integer = 0;
  // Both the open units page and the working copy are set to unit 0, so the system page is opened
  // in that unit and the change below starts from a known state.
  W().sketch.distanceUnit = 0;
  Gather(kPrefSystem);
  ASSERT_NEAR(Item(kPrefSystem, kSystemSpeedItem).value.real, 108.0, 1e-9);

  Item(kPrefUnits, 0).value.integer = 1;
  // The system page is already open, so its numbers and labels are converted where they stand: 108
  // dots a second become 2.8575 centimetres.
  PreferencesChanged(&PreferencesRun(), 0);
  // Remembering the unit last converted to tells a repeated callback that nothing is left to do.
  // Converting twice would divide the speed again.
  EXPECT_EQ(PreferencesRun().systemUnit, 1);
  EXPECT_NEAR(Item(kPrefSystem, kSystemSpeedItem).value.real, 2.8575, 1e-9);
  EXPECT_NEAR(Item(kPrefSystem, kSystemResolutionItem).value.real, 96.0 / 2.54, 1e-9);
  EXPECT_EQ(FieldText(static_cast<FieldText81*>(Item(kPrefSystem, kSystemSpeedTextItem).value.data)->text),
            GetListString(17, 26));

  // A second callback without a change converts nothing more.
  PreferencesChanged(&PreferencesRun(), 0);
  EXPECT_NEAR(Item(kPrefSystem, kSystemSpeedItem).value.real, 2.8575, 1e-9);

  Item(kPrefUnits, 0).value.integer = 2;
  PreferencesChanged(&PreferencesRun(), 0);
  // From centimetres straight to inches: 2.8575 / 2.54 is 1.125, and the resolution returns to 96.
  EXPECT_NEAR(Item(kPrefSystem, kSystemSpeedItem).value.real, 1.125, 1e-9);
  EXPECT_NEAR(Item(kPrefSystem, kSystemResolutionItem).value.real, 96.0, 1e-9);

  // Applied in inches, the speed is the one the page was opened with.
  FinishGroups(true);
  // The speed has been through two conversions on the page and a third on apply, and must still be
  // the one it started from.
  EXPECT_NEAR(W().motionSpeed, 1.188, 1e-12);
  EXPECT_EQ(W().sketch.distanceUnit, 2);
}

TEST_F(PrefGroups, SimpleSheetHoldsTheFirstFourPagesOnly) {
  PrepareGroupsForSheet(true);
  for (int32_t g = 0; g < kPrefGroupCount; ++g) EXPECT_TRUE(G(g).present) << g;
  // Called right after the full sheet, so it must also drop groups 4 to 6, not merely avoid adding
  // them.
  PrepareGroupsForSheet(false);
  for (int32_t g = 0; g < kPrefGroupCount; ++g) EXPECT_EQ(G(g).present, g < 4) << g;
}

TEST_F(PrefGroups, ResetGoesBackToTheDefaultsButKeepsTheTextsAndStartCount) {
  // The first part resets from the full sheet, with a document in front and the target narrowed to
  // the current sketch.
  PreferencesRun().documentInFront = true;
  PreferencesRun().advanced = true;
  PreferencesRun().target = kTargetCurrentSketch;
  PreferencesRun().shownPage = 5;
  W().startCount = 41;
  std::strcpy(W().textA, "kept");
  W().pickRadius = 9;
  W().sketch.distanceUnit = 2;
  PreferencesRun().systemUnit = 2;
  PrepareGroupsForSheet(true);
  // An edit that is pending on an open page and not yet applied. Resetting has to discard it along
  // with the stored settings.
  static_cast<CustomColorList*>(Item(kPrefSystem, kSystemColorListItem).value.data)->colors[0] = 0x777777;

  EXPECT_TRUE(ResetAllPreferences());
  PreferencesRecord defaults;
  Prefs_SetDefaults(defaults, true);
  EXPECT_EQ(W().startCount, 41);
  EXPECT_STREQ(W().textA, "kept");
  EXPECT_EQ(W().pickRadius, defaults.pickRadius);
  // With a document in front, a reset widens the target to both the sketch and the program
  // defaults.
  EXPECT_EQ(PreferencesRun().target, kTargetBoth);
  EXPECT_EQ(PreferencesRun().shownPage, 5);
  // The pages are gathered again after the reset, so an open sheet can show the defaults at once.
  for (int32_t g = 0; g < kPrefGroupCount; ++g) EXPECT_TRUE(G(g).present) << g;
  // The radius of 9 set above would show as choice 2, so a 0 here comes from the defaults and not
  // from the old working copy.
  EXPECT_EQ(Item(kPrefTools, 0).value.integer, 0);
  EXPECT_EQ(Item(kPrefUnits, 0).value.integer, defaults.sketch.distanceUnit);
  const auto* colors = static_cast<CustomColorList*>(Item(kPrefSystem, kSystemColorListItem).value.data);
  ASSERT_NE(colors, nullptr);
  EXPECT_TRUE(std::equal(colors->colors.begin(), colors->colors.end(), kDefaultCustomColors.begin(),
                         kDefaultCustomColors.end()));

  // Without a document in front the target stays where it was, and the
  // simple sheet gets its four pages back.
  PreferencesRun().documentInFront = false;
  PreferencesRun().advanced = false;
  PreferencesRun().target = kTargetProgramDefaults;
  ResetAllPreferences();
  EXPECT_EQ(PreferencesRun().target, kTargetProgramDefaults);
  for (int32_t g = 0; g < kPrefGroupCount; ++g) EXPECT_EQ(G(g).present, g < 4) << g;
}

}  // namespace
}  // namespace vgp
