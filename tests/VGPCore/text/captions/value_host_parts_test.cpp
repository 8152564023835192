// What texts and tables quote of measurements and value objects: the parts
// each offers, the number with its unit and sign, the undefined word, and an
// iteration of a measured length that tabulates it step by step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/iteration/iteration_create.h"
#include "VGPCore/kinds/tables/table_iteration.h"
#include "VGPCore/kinds/tables/table_kind.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/kinds/texts/text_host_ops.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/text/captions/value_host_parts.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "caption_sketch_fixture.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

constexpr int32_t kSegmentLengthRow = 43;

class ValueHostPartsTest : public CaptionSketchTest {
 protected:
  void SetUp() override {
    CaptionSketchTest::SetUp();
    RegisterTableKind();
  }
  GObj* Segment(GObj* a, GObj* b) { return Make(kSegmentRow, {a, b}); }
  GObj* Length(GObj* segment) { return Make(kSegmentLengthRow, {segment}); }
  static std::u16string Plain(const MfsNode* caption) {
    MfsPrintOptions options;
    options.flags = kMfsPrintPlain | kMfsPrintChoicesAsCurrent;
    return PrintMfs(caption, &options);
  }
  static std::u16string Part(GObj* object, int32_t type) {
    MfsNode* caption = BuildOwnedHostCaption(object, type);
    EXPECT_NE(caption, nullptr) << "part " << type;
    const std::u16string text = caption ? Plain(caption) : u"";
    FreeMfsNode(caption);
    return text;
  }
  static std::vector<int32_t> Parts(const GObj* object) {
    const TextHostOps* ops = TextHostOpsOf(object);
    if (!ops || !ops->types) return {};
    const int32_t* list = nullptr;
    const int32_t count = ops->types(object, &list);
    return std::vector<int32_t>(list, list + count);
  }
};

TEST_F(ValueHostPartsTest, MeasurementsCalculationsAndParametersAreTabulatedWithTheirOwnParts) {
  GObj* length = Length(Segment(Point(0, 0), Point(30, 40)));
  GObj* parameter = FreeValue({3});
  GObj* calculation = Calculation({length}, {P(0), token::kMultiply, 2});
  struct Case {
    const char* name;
    GObj* object;
    std::vector<int32_t> parts;
  };
  const Case cases[] = {
      {"measurement", length, {10, 0, 13, 11}},
      {"parameter", parameter, {10, 0, 13}},
      {"calculation", calculation, {10, 0, 13, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.object, nullptr);
    EXPECT_TRUE(Table_IsTabulable(c.object));
    EXPECT_EQ(Parts(c.object), c.parts);
  }
  // Without the captions registered nothing of a value can be quoted.
  UnregisterObjectCaptions();
  EXPECT_FALSE(Table_IsTabulable(length));
  RegisterObjectCaptions();
  EXPECT_TRUE(Table_IsTabulable(length));
}

TEST_F(ValueHostPartsTest, RequestedPartsComeToWhatEachObjectHas) {
  GObj* length = Length(Segment(Point(0, 0), Point(30, 40)));
  GObj* parameter = FreeValue({3});
  struct Case {
    int32_t requested, forMeasurement, forParameter;
  };
  const Case cases[] = {{0, 12, 12},  {1, 1, 1},    {2, 11, 11},  {3, 10, 10},  {4, 13, 13},  {10, 10, 10},
                        {11, 11, 10}, {12, 12, 12}, {13, 13, 13}, {14, 11, 12}, {99, 12, 12}, {-1, 12, 12}};
  for (const Case& c : cases) {
    EXPECT_EQ(NormalizeValuePart(length, c.requested), c.forMeasurement) << c.requested;
    EXPECT_EQ(NormalizeValuePart(parameter, c.requested), c.forParameter) << c.requested;
  }
}

TEST_F(ValueHostPartsTest, TheNumberComesWithItsUnitAndTheSignedFormPutsTheSignInFront) {
  GObj* length = Length(Segment(Point(0, 0), Point(30, 40)));
  ASSERT_TRUE(Valid(length));
  ValuePartOf(length)->precision = 1;
  const std::u16string number = Part(length, 0);
  EXPECT_EQ(number.find(u"50.0"), 0u) << std::string(number.begin(), number.end());
  EXPECT_NE(number.size(), 4u) << "the unit follows the number";
  EXPECT_EQ(Part(length, 13), u" + " + number);
  GObj* negative = Calculation({length}, {0, token::kSubtract, P(0)});
  ASSERT_TRUE(Valid(negative));
  ValuePartOf(negative)->precision = 1;
  // The sign stands apart before the number's magnitude; a length taken from
  // a plain number mixes units and shows none.
  EXPECT_EQ(Part(negative, 13), u" - 50.0");
  // The whole caption is the object's own, not a copy.
  const TextHostOps* ops = TextHostOpsOf(length);
  TextCaptionForm form;
  MfsStyle style;
  bool owned = true;
  EXPECT_EQ(ops->build(length, 1, form, style, owned), ValuePartOf(length)->caption);
  EXPECT_FALSE(owned);
  // An undefined value is quoted as the undefined word.
  length->defined = 0;
  EXPECT_EQ(Part(length, 0), GetListString(7, 3));
  TextHostTypeFlags flags;
  ops->typeFlags(length, 0, flags);
  EXPECT_EQ(flags.undefined, 1);
  ops->typeFlags(length, 10, flags);
  EXPECT_EQ(flags.inUse, 1);
  EXPECT_EQ(flags.followsChanges, 0);
}

// A point halved towards B step by step: the length of AB is tabulated at
// every step of the iteration in a table of row 106.
TEST_F(ValueHostPartsTest, AnIterationOfAMeasuredLengthMakesAnIterationTable) {
  GObj* a = Point(0, 0);
  GObj* b = Point(30, 40);
  GObj* ab = Segment(a, b);
  GObj* mid = Make(kMidpointRow, {ab});
  GObj* length = Length(ab);
  ASSERT_TRUE(Valid(length));
  ValuePartOf(length)->precision = 2;
  RefreshValueCaption(length);
  IterationRequest request;
  request.mapping = {a, mid};
  request.n = 1;
  request.m = 1;
  request.depth = 3;
  request.generateTable = true;
  const IterationOutcome out = Iteration_Create(request);
  ASSERT_NE(out.rule, nullptr);
  EXPECT_TRUE(out.valuesFound);
  GObj* tableObject = nullptr;
  for (GObj* child : out.children) {
    if (child->constraint == kIterationTableRow) tableObject = child;
  }
  ASSERT_NE(tableObject, nullptr) << "the measured length is tabulated";
  ASSERT_EQ(PointerList_At(tableObject->parents, 1), length);
  const TableObject* table = TableObjectOf(tableObject);
  ASSERT_EQ(table->rows, 2 + 4) << "the margin and the headings, then steps 0 to 3";
  const char16_t* const lengths[] = {u"50.00", u"25.00", u"12.50", u"6.25"};
  for (int32_t step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    const MfsNode* cell = table->Cell(step + 2, 2).caption;
    ASSERT_NE(cell, nullptr);
    // The number, then its unit.
    const std::u16string text = Plain(cell);
    EXPECT_EQ(text.find(lengths[step]), 0u) << std::string(text.begin(), text.end());
    EXPECT_GT(text.size(), std::u16string_view(lengths[step]).size());
  }
  // The sketch is as it was: the chain walked back to where it started.
  EXPECT_DOUBLE_EQ(Value(length), 50);
}

}  // namespace
}  // namespace vgp::testing
