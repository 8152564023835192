// The marker group (a count outside the marks' range is kept, a tick mark's
// direction offered only with an arrow) and the presentation group (the
// pause kept within five minutes, the duration and pause sharing one word,
// the caption the program made following the order, one the user typed kept).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "VGPCore/interaction/properties/property_sheet.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "VGPCore/kinds/marks/angle_mark_sweep.h"
#include "VGPCore/kinds/marks/mark_defaults.h"
#include "VGPCore/kinds/marks/tick_mark.h"
#include "VGPCore/text/captions/caption_sketch_fixture.h"

namespace vgp::testing {
namespace {

// Runs marker and presentation fields through gather, edit and apply on real objects, then reads
// back what the mark or button stored. Most tests use EditGroup, which calls a group's handler on
// a local field array. The tick mark test instead gathers into the shared property sheet, because
// the live update works on that sheet between gather and apply. The sheet and the angle mark
// defaults live outside the fixture, so TearDown clears the one and restores the other.
constexpr int32_t kTickMarkRow = 120;

class MarkAndButtonGroupsTest : public CaptionSketchTest {
 protected:
  void SetUp() override {
    CaptionSketchTest::SetUp();
    // AngleMarkDefaults() refers to state outside the fixture; without this copy a test that
    // changed it would affect the tests after it.
    savedAngle_ = AngleMarkDefaults();
  }
  void TearDown() override {
    // Runs even when a failed ASSERT ends a test between gather and apply, so the sheet does not
    // keep fields gathered for an object whose sketch the base class is about to tear down.
    Properties_FreeGroups();
    AngleMarkDefaults() = savedAngle_;
    CaptionSketchTest::TearDown();
  }
  // The array must hold at least as many fields as the largest group passed in. Defaults are
  // filled in before the gather, and the edit sees the gathered values. A failed ASSERT leaves
  // only this function; the calling test carries on.
  template <typename Edit>
  static void EditGroup(int32_t group, GObj* object, Edit edit) {
    PropertyField fields[14];
    const PropertyGroupRecord& row = PropertyGroupTable[group];
    row.defaults(fields);
    ASSERT_EQ(row.handler(kPropGather, object, fields), 0);
    edit(fields);
    ASSERT_EQ(row.handler(kPropApply, object, fields), 0);
  }
  // Builds a presentation button whose parents are hide buttons, each acting on a point of its
  // own. Only 1 gives a single action; any other argument gives two.
  GObj* Presentation(int actions) {
    ButtonInit hide;
    hide.type = kHideButton;
    ButtonInit init;
    init.type = kPresentationButton;
    if (actions == 1) return Make(kButtonRow, {Make(kButtonRow, {Point(0, 0)}, &hide)}, &init);
    return Make(kButtonRow, {Make(kButtonRow, {Point(0, 0)}, &hide), Make(kButtonRow, {Point(9, 0)}, &hide)}, &init);
  }
  AngleMarkParameters savedAngle_;
};

TEST_F(MarkAndButtonGroupsTest, AStrokeCountOutsideTheMarksRangeLeavesTheMarkItsOwn) {
  AngleMarkParameters parameters{2, 0};
  GObj* mark = Make(kAngleMarkSmallerRow, {Point(100, 10), Point(10, 10), Point(60, 80)}, &parameters);
  ASSERT_NE(mark, nullptr);
  // The field counts from zero, so 4 would mean five strokes. A value out of range is dropped, not
  // clamped: the mark stays at 2 rather than going to 1 or 4.
  for (const int64_t field : {int64_t{-1}, int64_t{4}, int64_t{1000}}) {
    EditGroup(kPropMarker, mark, [&](PropertyField* f) {
      EXPECT_EQ(f[kMarkerStrokes].lower, 0);
      EXPECT_EQ(f[kMarkerStrokes].upper, kAngleMarkMaxStrokes - 1);
      EXPECT_EQ(f[kMarkerAngleForm].state & 2, 2) << "the angle mark's template";
      f[kMarkerStrokes].value.integer = field;
    });
    EXPECT_EQ(AngleMarkOf(mark)->strokeCount, 2) << field;
  }
  // The highest accepted field value, 3, is stored as 3 + 1 = 4 strokes.
  EditGroup(kPropMarker, mark, [](PropertyField* f) { f[kMarkerStrokes].value.integer = 3; });
  EXPECT_EQ(AngleMarkOf(mark)->strokeCount, 4);
}

TEST_F(MarkAndButtonGroupsTest, ATickMarksDirectionIsOfferedWhileItsShapeIsAnArrow) {
  TickMarkParameters parameters;
  parameters.t = 0.5;
  GObj* mark = Make(kTickMarkRow, {Make(kSegmentRow, {Point(10, 10), Point(110, 10)})}, &parameters);
  ASSERT_NE(mark, nullptr);
  ASSERT_TRUE(Properties_GatherGroups(mark, kPropMarker));
  PropertySheetState& sheet = PropertySheet();
  PropertyField* f = sheet.groups[kPropMarker];
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f[kMarkerAngleForm].state, kPropFieldHidden) << "the other marks' template";
  EXPECT_EQ(f[kMarkerTickPointsBack].state, kPropFieldDisabled);
  f[kMarkerTickStyle].value.integer = kTickMarkArrow;
  // Field states do not follow an edited value by themselves; the live update recomputes them, and
  // returns 1 here and again below when the direction is withdrawn.
  EXPECT_EQ(Properties_LiveUpdate(&sheet, 0), 1) << "the page shows the direction now";
  EXPECT_EQ(f[kMarkerTickPointsBack].state, kPropFieldEnabled);
  f[kMarkerTickStyle].value.integer = kTickMarkStrokes;
  EXPECT_EQ(Properties_LiveUpdate(&sheet, 0), 1);
  EXPECT_EQ(f[kMarkerTickPointsBack].state, kPropFieldDisabled);
  // The mark ends with the style its field holds at this point, not with the arrow picked on the
  // way.
  Properties_ApplyGroups(false);
  EXPECT_EQ(TickMarkOf(mark)->parameters.style, kTickMarkStrokes);
}

TEST_F(MarkAndButtonGroupsTest, APresentationsPauseIsKeptWithinFiveMinutesInTenths) {
  GObj* button = Presentation(2);
  ASSERT_NE(button, nullptr);
  struct Case {
    double seconds;
    int16_t tenths;
  };
  // Seconds are limited to 0..300 and rounded to tenths: 12.34 gives 123.4, stored as 123, and
  // 0.06 gives 0.6, stored as 1. NaN needs a case of its own because it fails every ordered
  // comparison and converting it to an integer is undefined.
  const Case cases[] = {{400, 3000},
                        {300, 3000},
                        {-2, 0},
                        {0.04, 0},
                        {0.06, 1},
                        {12.34, 123},
                        {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    EditGroup(kPropPresentationButton, button, [&](PropertyField* f) {
      EXPECT_EQ(f[kPresentSequence].state, kPropFieldEnabled) << "two actions offer the order";
      // The order is switched on in each pass because the shared word takes the pause field only
      // for actions run in sequence.
      f[kPresentSequence].value.integer = 1;
      f[kPresentPause].value.real = c.seconds;
    });
    EXPECT_EQ(ButtonOf(button)->optionValue, c.tenths) << c.seconds;
    EXPECT_NE(ButtonOf(button)->options & button_option::kSequence, 0);
  }
}

TEST_F(MarkAndButtonGroupsTest, TheMadeCaptionFollowsTheOrderAndATypedOneStays) {
  GObj* button = Presentation(2);
  ASSERT_NE(button, nullptr);
  const auto caption = [&] { return std::u16string(LabelTextOf(button)); };
  const auto order = [&](bool sequence) {
    EditGroup(kPropPresentationButton, button,
              [&](PropertyField* f) { f[kPresentSequence].value.integer = sequence ? 1 : 0; });
  };
  EXPECT_EQ(caption(), u"系列2个动作");
  order(true);
  EXPECT_EQ(caption(), u"顺序2个动作");
  // Applying the order already in force leaves the made caption as it is.
  order(true);
  EXPECT_EQ(caption(), u"顺序2个动作");
  order(false);
  EXPECT_EQ(caption(), u"系列2个动作");
  SetUserLabel(button, u"开场", false);
  // The step before last turned the order off, so this is a real change and would rewrite the
  // caption if it still counted as made by the program.
  order(true);
  EXPECT_EQ(caption(), u"开场");
}

TEST_F(MarkAndButtonGroupsTest, SimultaneousActionsKeepTheirDurationOnlyWhenTheyStopAfterIt) {
  GObj* button = Presentation(1);
  // Stored in tenths of a second, so the page shows 5.0.
  ButtonOf(button)->optionValue = 50;
  EditGroup(kPropPresentationButton, button, [](PropertyField* f) {
    EXPECT_EQ(f[kPresentSequence].state, kPropFieldHidden) << "one action has no order";
    EXPECT_DOUBLE_EQ(f[kPresentDuration].value.real, 5.0);
    f[kPresentSequence].value.integer = 1;  // not offered: not taken
    // End mode 0 uses no duration, so the 9 typed below is ignored and the stored 50 survives,
    // while the stop-motions flag from the same page is still taken.
    f[kPresentEndMode].value.integer = 0;
    f[kPresentDuration].value.real = 9;
    f[kPresentStopMotions].value.integer = 1;
  });
  const ButtonObject* b = ButtonOf(button);
  EXPECT_EQ(b->options & button_option::kSequence, 0);
  EXPECT_EQ(b->optionValue, 50) << "a duration no end mode uses";
  EXPECT_NE(b->options & button_option::kStopMotions, 0);
  EditGroup(kPropPresentationButton, button, [](PropertyField* f) {
    // The field holds the plain mode number; the button keeps it shifted into its options word,
    // hence the mask and shift in the last check. With this mode the 9 seconds are stored as 90
    // tenths.
    f[kPresentEndMode].value.integer = button_option::kEndAfterPause;
    f[kPresentDuration].value.real = 9;
  });
  EXPECT_EQ(b->optionValue, 90);
  EXPECT_EQ((b->options & button_option::kEndModeMask) >> button_option::kEndModeShift, button_option::kEndAfterPause);
}

}  // namespace
}  // namespace vgp::testing
