// The axis page: the trigonometric flag, and the switch to radians that
// turning it on offers a sketch measuring in degrees.

#include <gtest/gtest.h>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/interaction/properties/property_group_table.h"
#include "VGPCore/kinds/coordinate_fixture.h"
#include "VGPCore/kinds/coordinates/axis_object.h"

namespace vgp::testing {
namespace {

class AxisPageTest : public CoordinateTest {
 protected:
  static int32_t Trig(const GObj* axis) { return AxisOf(axis)->trigonometric; }
  // Gathers the page, lets the user set the box and applies it.
  static void SetBox(GObj* axis, int64_t on) {
    PropertyField field[1];
    const PropertyGroupRecord& row = PropertyGroupTable[kPropAxis];
    row.defaults(field);
    ASSERT_EQ(row.handler(kPropGather, axis, field), 0);
    EXPECT_EQ(field[0].state, kPropFieldEnabled);
    EXPECT_EQ(field[0].value.integer, Trig(axis));
    field[0].value.integer = on;
    ASSERT_EQ(row.handler(kPropApply, axis, field), 0);
  }
};

TEST_F(AxisPageTest, TurningTheFlagOnOffersRadiansToASketchInDegrees) {
  struct Case {
    int32_t angleUnit;
    bool answer;
    int32_t unitAfter;
    size_t questions;
  };
  for (const Case c : {Case{1, true, 0, 1}, Case{1, false, 1, 1}, Case{2, true, 0, 1}, Case{0, true, 0, 0}}) {
    SCOPED_TRACE(c.angleUnit);
    Frame f = MakeFrame(200, 200, 50);
    sketch_->preferences.angleUnit = c.angleUnit;
    host_.calls.clear();
    host_.messageAnswers = {c.answer};
    SetBox(f.xAxis, 1);
    EXPECT_EQ(Trig(f.xAxis), 1);
    EXPECT_EQ(sketch_->preferences.angleUnit, c.unitAfter);
    EXPECT_EQ(host_.calls.size(), c.questions);
    // The change is one undo step of the grid; turning it off asks nothing.
    host_.calls.clear();
    SetBox(f.xAxis, 0);
    EXPECT_EQ(Trig(f.xAxis), 0);
    EXPECT_TRUE(host_.calls.empty());
    ASSERT_EQ(UndoOrRedo(true), 0);
    EXPECT_EQ(Trig(f.xAxis), 1);
  }
}

TEST_F(AxisPageTest, AnUnchangedBoxChangesNothing) {
  Frame f = MakeFrame(200, 200, 50);
  sketch_->preferences.angleUnit = 1;
  SetBox(f.yAxis, 0);
  EXPECT_EQ(UndoOrRedo(true), kNothingToUndo);
  EXPECT_TRUE(host_.calls.empty());
}

}  // namespace
}  // namespace vgp::testing
