// Defining a tool from the selection: classification, generalised givens,
// the tool sketch and its naming.

#include "VGPCore/interaction/custom_tools/tool_definition.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/tool_classification.h"
#include "VGPCore/interaction/custom_tools/tool_sketch_builder.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "custom_tools_fixture.h"

namespace vgp::testing {
namespace {

// Each test selects objects of the sketch, queues the dialog answers, calls DefineToolSketch and
// reads the result from the returned sketch's toolDefinition. There genusPairs lists the givens
// with the type each must have, while givens lists the givens first and the steps built on them
// after.
class ToolDefinitionTest : public CustomToolsTest {
 protected:
  // A successful definition leaves the new tool as the current script, so that is cleared while
  // the base fixture's objects still exist, and the next test starts without a script.
  void TearDown() override {
    SetCurrentScript(nullptr, nullptr);
    CustomToolsTest::TearDown();
  }
  // Defines a tool and answers the name dialog with the name.
  int32_t Define(Sketch** tool, const std::u16string& name = u"Mid") {
    // The name dialog is answered from these queues during DefineToolSketch, so both entries must
    // be in place before the call.
    host_.dialogAnswers.push_back(true);
    host_.dialogTexts.push_back(name);
    const int32_t result = DefineToolSketch(tool);
    Keep(*tool);
    return result;
  }
  // The index must lie below pairCount; nothing here checks it.
  static int32_t GenusOfGiven(const Sketch* tool, int32_t i) { return tool->toolDefinition.genusPairs[i].genus; }
};

TEST_F(ToolDefinitionTest, ASegmentAndItsMidpointBecomeATwoGivenTool) {
  GObj* p = Point(10, 10);
  GObj* q = Point(110, 10);
  GObj* s = Segment(p, q);
  // The midpoint hangs on the segment alone, giving the chain p and q, then s, then m that the
  // tool has to reproduce.
  GObj* m = Build(kMidpointRow, {s});
  Select({p, q, s, m});
  Sketch* tool = nullptr;
  ASSERT_EQ(Define(&tool), 0);
  ASSERT_NE(tool, nullptr);
  // Only p and q depend on nothing selected, so they make the 2 pairs. The 4 entries of givens are
  // those two at 0 and 1, the segment at 2 and the midpoint at 3.
  EXPECT_EQ(tool->toolDefinition.pairCount, 2);
  EXPECT_EQ(tool->toolDefinition.givenCount, 4);
  EXPECT_EQ(std::u16string(tool->title), u"Mid");
  // Givens are undefined placeholders of the generalised type, labelled.
  for (int32_t i = 0; i < 2; ++i) {
    const GObj* given = tool->toolDefinition.genusPairs[i].object;
    EXPECT_EQ(given->defined, 0);
    EXPECT_EQ(given->constraint, kFreeRow);
    EXPECT_EQ(GenusOfGiven(tool, i), kPointGenus);
    EXPECT_EQ(given->label.level, kLabelLevelUser);
    EXPECT_FALSE(LabelOf(given).empty());
    EXPECT_EQ(given->givenIndex, i);
  }
  // Two points of the same genus must still be told apart by their labels.
  EXPECT_NE(LabelOf(tool->toolDefinition.genusPairs[0].object), LabelOf(tool->toolDefinition.genusPairs[1].object));
  GObj* step = tool->toolDefinition.givens[2];
  EXPECT_EQ(step->constraint, kSegmentRow);
  // The step refers to the tool's own placeholders and not to p and q, so the tool does not depend
  // on the sketch it came from.
  EXPECT_EQ(ParentsOf(tool, step),
            (std::vector<GObj*>{tool->toolDefinition.givens[0], tool->toolDefinition.givens[1]}));
  EXPECT_EQ(tool->toolDefinition.givens[3]->constraint, kMidpointRow);
  // The sketch is as it was, selected again from the last entry to the first.
  for (GObj* o : {p, q, s, m}) EXPECT_EQ(o->givenIndex, -1);
  EXPECT_EQ(Selection_Count(), 4u);
  EXPECT_EQ(sketch_->selectionHead, p);
  EXPECT_EQ(CurrentScript(), tool);
  // The dialog is the last call to the host and carries a proposed name; the title checked above
  // is the answered one.
  EXPECT_EQ(host_.calls.back(), "RunToolNameDialog 工具#1");
}

TEST_F(ToolDefinitionTest, ObjectsWithoutDependenciesAmongThemAreRefused) {
  GObj* p = Point(10, 10);
  GObj* q = Point(20, 20);
  // The segment depends on both points but is left out of the selection, so neither selected
  // object is built on the other.
  Segment(p, q);
  Select({p, q});
  const size_t calls = host_.calls.size();
  Sketch* tool = nullptr;
  // Called directly, since Define would queue dialog answers that a refusal leaves unused.
  EXPECT_EQ(DefineToolSketch(&tool), kToolNothingToDefine);
  EXPECT_EQ(tool, nullptr);
  // Nothing was asked: no question about undefined objects, no name.
  EXPECT_EQ(host_.calls.size(), calls);
}

TEST_F(ToolDefinitionTest, AHiddenIntermediateObjectIsAStepButNotSelected) {
  GObj* p = Point(10, 10);
  GObj* q = Point(110, 10);
  GObj* s = Segment(p, q);
  SetObjectHidden(s, kObjectHiddenByUser, false);
  GObj* m = Build(kMidpointRow, {s});
  Select({p, q, m});
  Sketch* tool = nullptr;
  ASSERT_EQ(Define(&tool), 0);
  // Three objects are selected, yet the definition has four entries: the midpoint needs the hidden
  // segment between it and the points.
  EXPECT_EQ(tool->toolDefinition.givenCount, 4);
  EXPECT_EQ(tool->toolDefinition.givens[2]->constraint, kSegmentRow);
  EXPECT_NE(tool->toolDefinition.givens[2]->visibility, kObjectShown);
  // Restoring the selection must not pick up the segment that was added as a step.
  EXPECT_EQ(s->nextSelected, kNoLink);
  EXPECT_EQ(Selection_Count(), 3u);
}

TEST_F(ToolDefinitionTest, APointOnACircleUsedAsAnEndPointGeneralisesToAPoint) {
  GObj* c = Circle(Point(100, 100), Point(150, 100));
  GObj* onCircle = OnPath(c, 0.25);
  GObj* other = Point(300, 300);
  GObj* s = Segment(onCircle, other);
  // The circle stays out of the selection, so onCircle has no selected parent and becomes a given.
  // Its genus then follows from the segment, which asks only for a point at each end.
  Select({onCircle, other, s});
  Sketch* tool = nullptr;
  ASSERT_EQ(Define(&tool), 0);
  ASSERT_EQ(tool->toolDefinition.pairCount, 2);
  EXPECT_EQ(GenusOfGiven(tool, 0), kPointGenus);
  EXPECT_EQ(GenusOfGiven(tool, 1), kPointGenus);
}

TEST_F(ToolDefinitionTest, AButtonsTargetsGeneraliseToWhatItsTypeActsOn) {
  struct Case {
    int32_t type;
    int32_t genus;  // what the point target becomes as a given
  };
  // Hiding acts on any object; animating and scrolling need a point.
  for (const Case& c :
       {Case{kHideButton, kObjectGenus}, Case{kAnimateButton, kPointGenus}, Case{kScrollButton, kPointGenus}}) {
    SCOPED_TRACE(c.type);
    GObj* target = Point(40, 50);
    ButtonInit init;
    init.type = c.type;
    init.hasPosition = true;
    uint16_t flags = 0;
    GObj* button = CreateConstrainedObject(0, ConstraintRow{kButtonRow}, List({target}), &init, 0, true, false, &flags);
    ASSERT_NE(button, nullptr);
    // The button is built on the target, so the target is the single given and the button the step
    // that decides its genus.
    Select({target, button});
    Sketch* tool = nullptr;
    ASSERT_EQ(Define(&tool), 0);
    ASSERT_EQ(tool->toolDefinition.pairCount, 1);
    EXPECT_EQ(GenusOfGiven(tool, 0), c.genus);
  }
}

TEST_F(ToolDefinitionTest, CancellingTheNameDestroysTheToolAndKeepsTheScript) {
  GObj* p = Point(10, 10);
  GObj* q = Point(110, 10);
  Select({p, q, Segment(p, q)});
  // Only a refusal is queued and no text, which makes the name dialog end as cancelled.
  host_.dialogAnswers.push_back(false);
  Sketch* tool = nullptr;
  EXPECT_EQ(DefineToolSketch(&tool), kResultCancelled);
  EXPECT_EQ(tool, nullptr);
  EXPECT_EQ(CurrentScript(), nullptr);
}

TEST_F(ToolDefinitionTest, GenusRequirementsCombineByTheirRules) {
  struct Case {
    int32_t has;
    int32_t required;
    int32_t expected;
  };
  // Point and segment are listed in both orders with the same result, so for plain types the order
  // of the two arguments does not matter.
  const Case cases[] = {
      {kObjectGenus, kPointGenus, kPointGenus},     // any object narrows to the requirement
      {kPointGenus, kObjectGenus, kPointGenus},     // no requirement keeps it
      {kPointGenus, kSegmentGenus, kSegmentGenus},  // two plain types: the larger row
      {kSegmentGenus, kPointGenus, kSegmentGenus},
      {kSimplePathGenus, kSegmentGenus, kSegmentGenus},  // a plain type below the union stays
      {kSimplePathGenus, kSimplePathGenus, kSimplePathGenus},
      {kPointGenus, kSimplePathGenus, kNoCommonType},  // nothing satisfies both
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CombineGenusRequirements(c.has, c.required), c.expected) << c.has << " with " << c.required;
  }
}

}  // namespace
}  // namespace vgp::testing
