// The label page's use-label box, which keeps the mark a tool finds a given
// by, and a value that shows its name alone following a new label.

#include <gtest/gtest.h>

#include <string>

#include "VGPCore/base/field_text.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/properties/property_group_table.h"
#include "VGPCore/text/captions/caption_sketch_fixture.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp::testing {
namespace {

constexpr int32_t kSegmentLengthRow = 43;
constexpr size_t kUseLabel = 3;

class LabelPageTest : public CaptionSketchTest {
 protected:
  template <typename Edit>
  static void EditPage(GObj* object, Edit edit) {
    PropertyField fields[5];
    const PropertyGroupRecord& row = PropertyGroupTable[kPropLabel];
    row.defaults(fields);
    ASSERT_EQ(row.handler(kPropGather, object, fields), 0);
    edit(fields);
    ASSERT_EQ(row.handler(kPropApply, object, fields), 0);
  }
  static void TypeLabel(PropertyField* f, std::u16string_view text) {
    CopyTextIntoField(std::span(static_cast<char16_t*>(f[0].value.data), kLabelTextCapacity), text);
  }
};

TEST_F(LabelPageTest, TheUseLabelBoxIsStoredForConstructedObjectsOnly) {
  GObj* segment = Make(kSegmentRow, {Point(0, 0), Point(30, 40)});
  ASSERT_EQ(segment->label.optionWord, 0);
  EditPage(segment, [](PropertyField* f) {
    EXPECT_EQ(f[kUseLabel].state, kPropFieldEnabled);
    EXPECT_EQ(f[kUseLabel].value.integer, 0);
    f[kUseLabel].value.integer = 1;
  });
  EXPECT_EQ(segment->label.optionWord, 1);
  EditPage(segment, [](PropertyField* f) {
    EXPECT_EQ(f[kUseLabel].value.integer, 1) << "the box shows the stored mark";
    f[kUseLabel].value.integer = 0;
  });
  EXPECT_EQ(segment->label.optionWord, 0);
  // A free object has no construction for a tool to follow: the box is
  // disabled and what it holds is not stored.
  GObj* free = Point(5, 5);
  EditPage(free, [](PropertyField* f) {
    EXPECT_EQ(f[kUseLabel].state, kPropFieldDisabled);
    f[kUseLabel].value.integer = 1;
  });
  EXPECT_EQ(free->label.optionWord, 0);
}

TEST_F(LabelPageTest, AValueShowingItsNameAloneShowsTheNewLabel) {
  GObj* length = Make(kSegmentLengthRow, {Make(kSegmentRow, {Point(0, 0), Point(30, 40)})});
  SetValueDisplayMode(length, kValueShowsLabel);
  EditPage(length, [](PropertyField* f) { TypeLabel(f, u"side"); });
  MfsPrintOptions options;
  options.flags = kMfsPrintPlain | kMfsPrintChoicesAsCurrent;
  const std::u16string caption = PrintMfs(ValuePartOf(length)->caption, &options);
  EXPECT_EQ(caption.find(u"side"), 0u);
  EXPECT_EQ(ValuePartOf(length)->displayMode, kValueShowsLabel);
}

}  // namespace
}  // namespace vgp::testing
