// Styling objects and the selection: appearance, font-size steps, caption relayout and style defaults.

#include "VGPCore/construction/labels/object_style.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/names_fixture.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch_services.h"

namespace vgp::testing {
namespace {

// The log sits outside the fixture so that the layout routines can be lambdas without a capture.
// It outlives each test, so SetUp empties it.
std::vector<std::string> g_layouts;

// Records what a restyle asks of the sketch around the object; the labels are
// still placed for real.
class StyleSketchServices : public SketchServices {
 public:
  std::vector<std::string> calls;
  // The call is logged and then passed on, so tests can check both the order of requests and the
  // dirty area they lead to.
  void InvalidateObject(GObj* object) override {
    calls.push_back("Invalidate kind " + std::to_string(object->kind));
    SketchServices::InvalidateObject(object);
  }
  void RepositionLabel(GObj* object) override {
    calls.push_back("RepositionLabel kind " + std::to_string(object->kind));
    SketchServices::RepositionLabel(object);
  }
  // This one is logged and goes no further; the tests need just the group number.
  void MarkCommandGroupDirty(int32_t group) override {
    calls.push_back("MarkCommandGroupDirty " + std::to_string(group));
  }
};

// Fields 3 to 9 are filled with 1 because a 0 in a style change means that the object keeps its
// own value. An appearance made here therefore replaces every field from 0 to 9.
ObjectAppearance Appearance(int16_t font, int16_t size) {
  ObjectAppearance a;
  a.fields[0] = font;
  a.fields[1] = size;
  for (int i = 2; i <= 9; ++i) a.fields[i] = 1;
  a.fields[2] = 2;  // bold
  return a;
}

class ObjectStyleTest : public NamesTest {
 protected:
  void SetUp() override {
    NamesTest::SetUp();
    // The global preferences are shared by the whole process and the style commands write to them,
    // so they are saved here and put back in TearDown.
    savedGlobal_ = GlobalPreferences();
    // The tests also create objects of kinds 0 and 14, which need an instance size registered
    // before they can be built.
    for (int32_t kind : {0, 14}) {
      KindOperations ops;
      ops.instanceSize = kBareObjectSize + 16;
      RegisterKindOperations(KindId{kind}, ops);
    }
    g_layouts.clear();
    // All six appearance classes get the same routine, so the log names the kind of the object and
    // not the class that was used.
    for (int32_t appearanceClass = 0; appearanceClass < 6; ++appearanceClass) {
      SetCaptionLayoutRoutine(appearanceClass,
                              [](GObj* object) { g_layouts.push_back("Layout kind " + std::to_string(object->kind)); });
    }
    // Sketch and global preferences start out equal: they take style changes, have no class marked
    // as set, and hold 12 point in every class. Any difference later on comes from the call under
    // test.
    for (SketchDefaults* prefs : {&sketch_->preferences, &GlobalPreferences().sketch}) {
      prefs->styleChangesBecomeDefaults = 1;
      prefs->textStylesSet = 0;
      for (int k = 0; k < 6; ++k) prefs->textStyles[k] = Appearance(1, 12);
    }
    InstallSketchServices(&services_);
  }
  void TearDown() override {
    // The services object belongs to this fixture, so it is taken out of use before the base tears
    // the sketch down.
    InstallSketchServices(nullptr);
    GlobalPreferences() = savedGlobal_;
    NamesTest::TearDown();
  }
  void Select(std::initializer_list<GObj*> objects) {
    for (GObj* o : objects) Selection_Add(o);
    // Selecting may itself cause redraws, so the logs are emptied afterwards and hold just what
    // the command does.
    services_.calls.clear();
    kinds_.calls.clear();
    g_layouts.clear();
  }

  StyleSketchServices services_;
  PreferencesRecord savedGlobal_;
};

TEST_F(ObjectStyleTest, AValueTakesTheAppearanceStepsItsSizeAndRestylesItsCaption) {
  GObj* value = Free(11, 46);
  services_.calls.clear();
  kinds_.calls.clear();
  g_layouts.clear();
  // A step of 1 applies to the size passed in, so 12 becomes 14 while the font is taken as given.
  GObj_SetStyle(1, value, Appearance(3, 12));
  EXPECT_EQ(value->appearance.fields[0], 3);
  EXPECT_EQ(value->appearance.fields[1], 14);
  EXPECT_EQ(value->appearance.fields[2], 2);
  // The caption is restyled with the size after the step, so the step has to be worked out first.
  EXPECT_EQ(kinds_.calls, (std::vector<std::string>{"RestyleCaption size 14"}));
  EXPECT_EQ(g_layouts, (std::vector<std::string>{"Layout kind 11"}));
  // Redrawn before and after; a value has no label placed apart.
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"Invalidate kind 11", "Invalidate kind 11"}));
}

TEST_F(ObjectStyleTest, FontSizeStepsFollowTheSizeList) {
  // A step moves to the next listed size in its direction. Past the end the size stays, as 72
  // does; a size outside the list comes back to its nearest end, so 100 goes down to 72 and 5 goes
  // up to 8.
  struct Case {
    int16_t size;
    int32_t step;
    int16_t want;
  } const cases[] = {{12, 0, 12}, {12, 1, 14}, {12, -1, 10}, {72, 1, 72}, {100, -1, 72}, {5, 1, 8}};
  // One object serves all cases, because the step starts from the size passed in and not from the
  // one the previous case left.
  GObj* value = Free(11, 46);
  for (const Case& c : cases) {
    GObj_SetStyle(c.step, value, Appearance(1, c.size));
    EXPECT_EQ(value->appearance.fields[1], c.want) << c.size << " step " << c.step;
  }
}

TEST_F(ObjectStyleTest, ALabelIsPlacedAgainAndNoCaptionIsRestyled) {
  GObj* point = Point(10, 10);
  ShowObjectLabel(point, true, nullptr, false);
  services_.calls.clear();
  kinds_.calls.clear();
  g_layouts.clear();
  GObj_SetStyle(0, point, Appearance(2, 18));
  EXPECT_EQ(point->appearance, Appearance(2, 18));
  EXPECT_TRUE(kinds_.calls.empty());
  EXPECT_EQ(g_layouts, (std::vector<std::string>{"Layout kind 1"}));
  // The label is invalidated at its old place, then moved, then invalidated at its new one. In
  // another order one of the two areas would be missed.
  EXPECT_EQ(services_.calls,
            (std::vector<std::string>{"Invalidate kind 1", "RepositionLabel kind 1", "Invalidate kind 1"}));
}

TEST_F(ObjectStyleTest, AGivenOfAToolDefinitionIsNotLaidOut) {
  GObj* text = Free(0, 59);
  // An index of 0 or more marks the object as a given. It still takes the new appearance, but its
  // caption is not laid out.
  text->givenIndex = 0;
  g_layouts.clear();
  GObj_SetStyle(0, text, Appearance(1, 16));
  EXPECT_EQ(text->appearance.fields[1], 16);
  EXPECT_TRUE(g_layouts.empty());
}

TEST_F(ObjectStyleTest, ATextTiedToAPointRedrawsTheWholeView) {
  GObj* tied = Free(0, 59);
  GObj* loose = Free(0, 59);
  tied->constraint = kTiedTextRow;
  sketch_->dirtyRect = kEmptyRect16;
  // The loose text goes first because dirty areas add up: after the tied one the whole view would
  // be dirty already and this check would prove nothing.
  GObj_SetStyle(0, loose, Appearance(1, 16));
  EXPECT_NE(sketch_->dirtyRect, kWholeViewArea);
  GObj_SetStyle(0, tied, Appearance(1, 16));
  EXPECT_EQ(sketch_->dirtyRect, kWholeViewArea);
  tied->constraint = 0;
}

TEST_F(ObjectStyleTest, TheSelectionTakesTheStyleAndItsClassesTheDefault) {
  GObj* shown = Point(0, 0);
  ShowObjectLabel(shown, true, nullptr, false);
  GObj* unlabelled = Point(5, 5);
  GObj* value = Free(11, 46);
  GObj* button = Free(10, 20);
  GObj* rule = Free(14, 20);
  // Each object stands for a rule: a shown label, a hidden label, a value, a button, and a kind
  // without text style.
  Select({shown, unlabelled, value, button, rule});
  const ObjectAppearance style = Appearance(4, 16);
  ApplyStyleToSelection(style, 0, false);

  EXPECT_EQ(shown->appearance, style);
  EXPECT_EQ(value->appearance, style);
  EXPECT_EQ(button->appearance, style);
  // A point whose label is hidden and an object without a text style keep theirs.
  EXPECT_NE(unlabelled->appearance, style);
  EXPECT_NE(rule->appearance, style);
  for (SketchDefaults* prefs : {&sketch_->preferences, &GlobalPreferences().sketch}) {
    EXPECT_EQ(prefs->textStyles[0], style);
    EXPECT_EQ(prefs->textStyles[2], style);
    EXPECT_EQ(prefs->textStyles[3], style);
    EXPECT_EQ(prefs->textStyles[1], Appearance(1, 12));
    // Bits 0, 2 and 3 stand for the classes of the point label, the value and the button. Class 1
    // had no object in the selection, so its bit and its default stay as they were.
    EXPECT_EQ(prefs->textStylesSet, 0b1101u);
  }
  ASSERT_FALSE(services_.calls.empty());
  EXPECT_EQ(services_.calls.back(), "MarkCommandGroupDirty 14");
}

TEST_F(ObjectStyleTest, KeepingTheDefaultsRestylesOnly) {
  GObj* value = Free(11, 46);
  Select({value});
  // The last argument asks to keep the defaults. The object still steps from 16 to 18, while both
  // sets of preferences and the mark for set classes are untouched.
  ApplyStyleToSelection(Appearance(4, 16), 1, true);
  EXPECT_EQ(value->appearance.fields[1], 18);
  EXPECT_EQ(sketch_->preferences.textStyles[2], Appearance(1, 12));
  EXPECT_EQ(GlobalPreferences().sketch.textStyles[2], Appearance(1, 12));
  EXPECT_EQ(sketch_->preferences.textStylesSet, 0u);
}

TEST_F(ObjectStyleTest, AStepThatLeavesOneSizeMakesItTheDefaultSizeOfTheSelectedClasses) {
  GObj* value = Free(11, 46);
  GObj* button = Free(10, 20);
  Select({value, button});
  // Both objects go from 12 to 10, so the selection ends with one size, and that stepped size
  // becomes the default instead of the 12 passed in.
  ApplyStyleToSelection(Appearance(4, 12), -1, false);
  EXPECT_EQ(value->appearance.fields[1], 10);
  EXPECT_EQ(button->appearance.fields[1], 10);
  ObjectAppearance want = Appearance(4, 10);
  EXPECT_EQ(sketch_->preferences.textStyles[2], want);
  EXPECT_EQ(sketch_->preferences.textStyles[3], want);
  EXPECT_EQ(sketch_->preferences.textStyles[0], Appearance(1, 12));
}

// The format bar and the size commands change some fields: each object keeps
// its own where the change leaves a field 0, and steps from its own size.
TEST_F(ObjectStyleTest, AChangeOfSomeFieldsKeepsEachObjectsOthers) {
  GObj* value = Free(11, 46);
  GObj* button = Free(10, 20);
  value->appearance = Appearance(3, 12);
  button->appearance = Appearance(5, 24);
  Select({value, button});
  ObjectAppearance bold;
  // Field 2 is the one field that changes; font and size stay 0 and so come from each object.
  bold.fields[2] = 3;
  ASSERT_TRUE(ApplyStyleChangeToSelection(bold, 1, false));
  // The step is taken from each object's own size: 12 goes to 14 and 24 goes to 36.
  ObjectAppearance valueWant = Appearance(3, 14);
  valueWant.fields[2] = 3;
  ObjectAppearance buttonWant = Appearance(5, 36);
  buttonWant.fields[2] = 3;
  EXPECT_EQ(value->appearance, valueWant);
  EXPECT_EQ(button->appearance, buttonWant);
  // Two sizes remain: each class keeps the object's style before the step
  // as its default, and no size becomes the default of the selection.
  ObjectAppearance valueDefault = Appearance(3, 12);
  valueDefault.fields[2] = 3;
  EXPECT_EQ(sketch_->preferences.textStyles[2], valueDefault);
  ObjectAppearance buttonDefault = Appearance(5, 24);
  buttonDefault.fields[2] = 3;
  EXPECT_EQ(sketch_->preferences.textStyles[3], buttonDefault);
  ASSERT_FALSE(services_.calls.empty());
  EXPECT_EQ(services_.calls.back(), "MarkCommandGroupDirty 14");
  // Nothing selected takes a style: nothing changes and the caller is told.
  Selection_Clear();
  GObj* rule = Free(14, 20);
  const ObjectAppearance ruleBefore = rule->appearance;
  Select({rule});
  EXPECT_FALSE(ApplyStyleChangeToSelection(bold, 0, false));
  EXPECT_EQ(rule->appearance, ruleBefore);
}

TEST_F(ObjectStyleTest, StyleChangesStayOutOfPreferencesThatDoNotTakeThem) {
  struct Case {
    int32_t sketchOption, globalOption;
    bool sketchChanged, globalChanged;
  } const cases[] = {{1, 1, true, true}, {0, 1, false, true}, {1, 0, true, false}, {0, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sketchOption * 2 + c.globalOption);
    // Each case starts from the same defaults, since an earlier case may have changed them.
    for (SketchDefaults* prefs : {&sketch_->preferences, &GlobalPreferences().sketch}) {
      prefs->textStyles[1] = Appearance(1, 12);
      prefs->textStylesSet = 0;
    }
    sketch_->preferences.styleChangesBecomeDefaults = c.sketchOption;
    GlobalPreferences().sketch.styleChangesBecomeDefaults = c.globalOption;
    Style_SetDefault(1, Appearance(7, 36));
    EXPECT_EQ(sketch_->preferences.textStyles[1] == Appearance(7, 36), c.sketchChanged);
    // The mark is a bit per class, so class 1 alone gives 2.
    EXPECT_EQ(sketch_->preferences.textStylesSet, c.sketchChanged ? 2u : 0u);
    EXPECT_EQ(GlobalPreferences().sketch.textStyles[1] == Appearance(7, 36), c.globalChanged);
  }
  // Classes outside the six change nothing.
  Style_SetDefault(8, Appearance(7, 36));
  Style_SetDefault(-1, Appearance(7, 36));
  EXPECT_EQ(GlobalPreferences().sketch.textStylesSet, 0u);
}

TEST_F(ObjectStyleTest, WithoutACurrentSketchOnlyTheGlobalDefaultsChange) {
  SetCurrentSketch(nullptr);
  Style_SetDefault(4, Appearance(5, 24));
  // The sketch is made current again before the checks, so the fixture can tear it down in its
  // usual state.
  SetCurrentSketch(sketch_);
  ActivateCurrentSketch();
  EXPECT_EQ(GlobalPreferences().sketch.textStyles[4], Appearance(5, 24));
  EXPECT_EQ(sketch_->preferences.textStyles[4], Appearance(1, 12));
}

TEST_F(ObjectStyleTest, RelayingOutACaptionRedrawsTheLabelOfLabelsAndTheObjectOfOthers) {
  GObj* point = Point(40, 40);
  ShowObjectLabel(point, true, nullptr, false);
  GObj* value = Free(11, 46);
  // The value is redrawn over its bounds, so they are set to a known rectangle for the comparison.
  value->bounds = Rect16{100, 100, 160, 120};
  // A label is redrawn over all it may ink.
  Rect16 labelRect;
  ASSERT_TRUE(GetLabelPaintRect(point, labelRect));

  struct Case {
    GObj* object;
    bool redraw;
    Rect16 dirty;
  } const cases[] = {
      {point, true, labelRect},
      {point, false, kEmptyRect16},
      {value, true, Rect16{100, 100, 160, 120}},
      {value, false, kEmptyRect16},
  };
  // The layout runs in all four cases; the flag decides just whether an area becomes dirty. The
  // area is emptied before each case because it would otherwise still hold the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.object->kind) + (c.redraw ? " redraw" : ""));
    sketch_->dirtyRect = kEmptyRect16;
    g_layouts.clear();
    GObj_RelayoutCaption(c.redraw, c.object);
    EXPECT_EQ(g_layouts, (std::vector<std::string>{"Layout kind " + std::to_string(c.object->kind)}));
    EXPECT_EQ(sketch_->dirtyRect, c.dirty);
  }
  // A given of a tool definition is left as it is.
  value->givenIndex = 0;
  sketch_->dirtyRect = kEmptyRect16;
  g_layouts.clear();
  GObj_RelayoutCaption(true, value);
  EXPECT_TRUE(g_layouts.empty());
  EXPECT_EQ(sketch_->dirtyRect, kEmptyRect16);
  value->givenIndex = -1;
}

}  // namespace
}  // namespace vgp::testing
