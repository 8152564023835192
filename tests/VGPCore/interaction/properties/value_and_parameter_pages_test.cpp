// The value page of a measurement or value (precision, how its caption shows
// it, a parameter's value) and the parameter page (its change settings).

#include <gtest/gtest.h>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/properties/property_group_table.h"
#include "VGPCore/text/captions/caption_sketch_fixture.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp::testing {
namespace {

// Takes the value page and the parameter page through their rows of PropertyGroupTable: the row
// fills the fields with defaults and gathers the object's settings, the test changes some fields,
// and the row applies them back. The outcome is read from the object itself, through ValuePartOf
// or GetParameterSettings, so both directions are covered. Fields are addressed by index: on the
// value page 0 is the precision, 1 the display mode and 2 a parameter's value.
constexpr int32_t kSegmentLengthRow = 43;

class ValuePageTest : public CaptionSketchTest {
 protected:
  GObj* Length() { return Make(kSegmentLengthRow, {Make(kSegmentRow, {Point(0, 0), Point(30, 40)})}); }
  // Gathers the page, lets the user edit it and applies it.
  template <typename Edit>
  static void EditPage(GObj* value, Edit edit) {
    PropertyField fields[5];
    const PropertyGroupRecord& row = PropertyGroupTable[kPropValue];
    row.defaults(fields);
    // A fatal assertion returns from EditPage only: a failed gather skips the edit and the apply,
    // but the calling test goes on to its own checks.
    ASSERT_EQ(row.handler(kPropGather, value, fields), 0);
    edit(fields);
    ASSERT_EQ(row.handler(kPropApply, value, fields), 0);
  }
};

TEST_F(ValuePageTest, PrecisionAndDisplayModeComeBackToTheMeasurement) {
  GObj* length = Length();
  ASSERT_TRUE(PropertyGroup_Applies(kPropValue, length));
  // Read before the page is gathered, so the fields are compared with the measurement's own
  // settings and not with fixed numbers.
  const int32_t precision = ValuePartOf(length)->precision;
  const int32_t display = ValuePartOf(length)->displayMode;
  EditPage(length, [&](PropertyField* f) {
    EXPECT_EQ(f[0].value.integer, precision);
    EXPECT_EQ(f[1].value.integer, display);
    EXPECT_EQ(f[0].upper, 5);
    EXPECT_EQ(f[2].state, kPropFieldHidden) << "only a parameter offers its value";
    f[0].value.integer = 4;
    f[1].value.integer = kValueShowsValue;
  });
  EXPECT_EQ(ValuePartOf(length)->precision, 4);
  EXPECT_EQ(ValuePartOf(length)->displayMode, kValueShowsValue);

  // A precision past the page's limit is kept to it; the user's own caption
  // is not a mode the page can choose.
  EditPage(length, [](PropertyField* f) {
    f[0].value.integer = 40;
    f[1].value.integer = kValueShowsOwnText;
  });
  // The 40 comes back as 5, the field's upper bound, and the mode is still the one the first edit
  // set.
  EXPECT_EQ(ValuePartOf(length)->precision, 5);
  EXPECT_EQ(ValuePartOf(length)->displayMode, kValueShowsValue);
}

TEST_F(ValuePageTest, AParameterOffersItsValue) {
  GObj* number = FreeValue({3});
  ASSERT_TRUE(IsParameter(number));
  ASSERT_TRUE(PropertyGroup_Applies(kPropValue, number));
  EditPage(number, [](PropertyField* f) {
    EXPECT_EQ(f[2].state, kPropFieldEnabled);
    EXPECT_DOUBLE_EQ(f[2].value.real, 3.0);
    f[2].value.real = 7.5;
  });
  EXPECT_DOUBLE_EQ(ValuePartOf(number)->value, 7.5);
}

TEST_F(ValuePageTest, TheParameterPageGivesBackItsSettings) {
  GObj* number = FreeValue({3});
  ASSERT_TRUE(PropertyGroup_Applies(kPropParameter, number));
  ASSERT_FALSE(PropertyGroup_Applies(kPropParameter, Length()));
  const PropertyGroupRecord& row = PropertyGroupTable[kPropParameter];
  const ParameterSettingsView before = GetParameterSettings(number, false);
  PropertyField fields[6];
  row.defaults(fields);
  ASSERT_EQ(row.handler(kPropGather, number, fields), 0);
  EXPECT_DOUBLE_EQ(fields[0].value.real, before.low);
  EXPECT_DOUBLE_EQ(fields[1].value.real, before.high);
  // Applying the gathered fields unedited must leave every setting as it was.
  ASSERT_EQ(row.handler(kPropApply, number, fields), 0);
  const ParameterSettingsView same = GetParameterSettings(number, false);
  EXPECT_DOUBLE_EQ(same.low, before.low);
  EXPECT_DOUBLE_EQ(same.high, before.high);
  EXPECT_DOUBLE_EQ(same.step, before.step);
  EXPECT_EQ(same.continuous, before.continuous);
  EXPECT_EQ(same.mode, before.mode);

  row.defaults(fields);
  ASSERT_EQ(row.handler(kPropGather, number, fields), 0);
  fields[1].value.real = before.low + 20;
  // Bit 2 set means not continuous, so this flips the setting while the low two bits stay: a
  // continuous parameter with low bits 1 gets 1 | 4 = 5 and stops being continuous.
  fields[5].value.integer = (fields[5].value.integer & 3) | (before.continuous ? 4 : 0);
  ASSERT_EQ(row.handler(kPropApply, number, fields), 0);
  const ParameterSettingsView after = GetParameterSettings(number, false);
  EXPECT_DOUBLE_EQ(after.high, before.low + 20);
  EXPECT_EQ(after.continuous, !before.continuous);
}

}  // namespace
}  // namespace vgp::testing
