// The selection as a clipboard script: which objects become givens and which
// steps, the descendants taken along, and the stream read back as a tool.

#include "VGPCore/interaction/custom_tools/clipboard_script.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/custom_tools/tool_sketch_builder.h"
#include "custom_tools_fixture.h"

namespace vgp::testing {
namespace {

class ClipboardScriptTest : public CustomToolsTest {
 protected:
  // P and Q free, the segment PQ and its midpoint M.
  void SetUp() override {
    CustomToolsTest::SetUp();
    p_ = Point(10, 10);
    q_ = Point(110, 30);
    segment_ = Segment(p_, q_);
    middle_ = Build(kMidpointRow, {segment_});
    Name(p_, u"P");
    Name(q_, u"Q");
  }
  static std::vector<GObj*> Givens(const Sketch* tool) {
    std::vector<GObj*> out;
    for (int32_t i = 0; i < tool->toolDefinition.pairCount; ++i)
      out.push_back(tool->toolDefinition.genusPairs[i].object);
    return out;
  }
  GObj* p_ = nullptr;
  GObj* q_ = nullptr;
  GObj* segment_ = nullptr;
  GObj* middle_ = nullptr;
};

TEST_F(ClipboardScriptTest, FreeParentsBecomeGivensAndTheSelectionIsRebuiltAsSteps) {
  Select({segment_, middle_});
  std::vector<uint8_t> data;
  Rect16 bounds;
  ASSERT_EQ(BuildClipboardScript(false, data, bounds), 0);
  ASSERT_FALSE(data.empty());
  EXPECT_LE(bounds.left, 10);
  EXPECT_GE(bounds.right, 110);

  int32_t result = -1;
  Sketch* tool = LoadTool(data, &result);
  ASSERT_NE(tool, nullptr) << result;
  EXPECT_LT(result, 20);
  ASSERT_EQ(tool->toolDefinition.pairCount, 2);
  ASSERT_EQ(ObjectCount(tool), 4u);
  const std::vector<GObj*> givens = Givens(tool);
  // Free copies: the givens keep their labels and places.
  EXPECT_EQ(LabelOf(givens[0]), u"P");
  EXPECT_EQ(LabelOf(givens[1]), u"Q");
  EXPECT_POINT_AT(givens[0], 10, 10);
  GObj* copiedSegment = givens[1]->nextInOrder;
  ASSERT_NE(copiedSegment, nullptr);
  EXPECT_EQ(copiedSegment->constraint, kSegmentRow);
  EXPECT_EQ(ParentsOf(tool, copiedSegment), (std::vector<GObj*>{givens[0], givens[1]}));
  ASSERT_NE(copiedSegment->nextInOrder, nullptr);
  EXPECT_EQ(copiedSegment->nextInOrder->constraint, kMidpointRow);
  // The source sketch is as it was: the same selection, no tool indices.
  EXPECT_EQ(Selection_Count(), 2u);
  for (GObj* o : {p_, q_, segment_, middle_}) EXPECT_EQ(o->givenIndex, -1);
}

TEST_F(ClipboardScriptTest, ASelectedPointWithAStampedParentIsAStepNotAGiven) {
  Select({p_, segment_, middle_});
  std::vector<uint8_t> data;
  Rect16 bounds;
  ASSERT_EQ(BuildClipboardScript(false, data, bounds), 0);
  Sketch* tool = LoadTool(data);
  ASSERT_NE(tool, nullptr);
  // Q (not selected) comes first, then the selected P; M is rebuilt.
  const std::vector<GObj*> givens = Givens(tool);
  ASSERT_EQ(givens.size(), 2u);
  EXPECT_EQ(LabelOf(givens[0]), u"Q");
  EXPECT_EQ(LabelOf(givens[1]), u"P");
  EXPECT_EQ(ObjectCount(tool), 4u);
}

TEST_F(ClipboardScriptTest, UndefinedDescendantsGoAlongAndLeaveTheSelectionAgain) {
  GObj* far = Point(500, 500);
  GObj* circle = Circle(far, Point(500, 510));
  GObj* line = Line(p_, q_);
  GObj* crossing = Build(kLineCircleFirstRow, {line, circle});
  ASSERT_EQ(crossing->defined, 0);
  Select({line, circle});
  std::vector<uint8_t> data;
  Rect16 bounds;
  ASSERT_EQ(BuildClipboardScript(false, data, bounds), 0);
  Sketch* tool = LoadTool(data);
  ASSERT_NE(tool, nullptr);
  bool hasCrossing = false;
  for (GObj* o = tool->firstObject; o; o = o->nextInOrder) hasCrossing |= o->constraint == kLineCircleFirstRow;
  EXPECT_TRUE(hasCrossing);
  EXPECT_EQ(crossing->nextSelected, kNoLink);
  EXPECT_EQ(Selection_Count(), 2u);

  // With every descendant the defined midpoint comes too, and stays selected.
  Select({segment_});
  ASSERT_EQ(BuildClipboardScript(true, data, bounds), 0);
  EXPECT_NE(middle_->nextSelected, kNoLink);
  Sketch* all = LoadTool(data);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(ObjectCount(all), 4u);
}

TEST_F(ClipboardScriptTest, NothingSelectedIsRefused) {
  Selection_Clear();
  std::vector<uint8_t> data{1, 2, 3};
  Rect16 bounds;
  EXPECT_EQ(BuildClipboardScript(false, data, bounds), kToolNothingToDefine);
  EXPECT_TRUE(data.empty());
}

}  // namespace
}  // namespace vgp::testing
