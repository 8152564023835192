// Applying tools to the selection: the match, the copies, one undo record,
// assumed givens found by label or as the coordinate system, and a tool that
// was saved and read back.

#include "VGPCore/interaction/custom_tools/tool_apply.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/tool_definition.h"
#include "VGPCore/interaction/custom_tools/tool_sketch_builder.h"
#include "VGPCore/kinds/marks/tick_mark.h"
#include "custom_tools_fixture.h"

namespace vgp::testing {
namespace {

constexpr int32_t kTickMarkRow = 120;

class ToolApplyTest : public CustomToolsTest {
 protected:
  void TearDown() override {
    // Defining a tool also makes it the current script, so the script is cleared here, before the
    // base fixture is torn down.
    SetCurrentScript(nullptr, nullptr);
    CustomToolsTest::TearDown();
  }
  // The tool "Mid": the segment of two points and its midpoint.
  Sketch* DefineMidpointTool() {
    GObj* p = Point(10, 10);
    GObj* q = Point(110, 10);
    GObj* s = Segment(p, q);
    Build(kMidpointRow, {s});
    // The midpoint is reached as s->nextInOrder because objects are linked in creation order and
    // it was built straight after the segment.
    Select({p, q, s, s->nextInOrder});
    return DefineSelected(u"Mid");
  }
  Sketch* DefineSelected(const std::u16string& name) {
    // The answer and the name must be queued before DefineToolSketch runs, since its dialog is
    // answered from these two lists.
    host_.dialogAnswers.push_back(true);
    host_.dialogTexts.push_back(name);
    Sketch* tool = nullptr;
    EXPECT_EQ(DefineToolSketch(&tool), 0);
    return Keep(tool);
  }
  // A tool sketch by hand: one placeholder per genus, the first `assumed`
  // of them assumed, with the labels given.
  Sketch* HandMadeTool(std::initializer_list<int32_t> genera, int32_t assumed,
                       std::initializer_list<std::u16string> labels = {}) {
    Sketch* tool = NewSketch();
    // While this scope lives, Build puts its objects into the tool instead of the test's own
    // sketch.
    ToolSketchScope scope(tool);
    const auto count = static_cast<int32_t>(genera.size());
    ToolDefinitionData& data = tool->toolDefinition;
    // Both arrays get one entry per genus. In a tool made by DefineToolSketch the givens array
    // goes on with the steps; here there are none, so both counts are equal.
    data.givens = static_cast<GObj**>(CoreAlloc(sizeof(GObj*) * count, kAllocZero));
    data.genusPairs = static_cast<GenusPair*>(CoreAlloc(sizeof(GenusPair) * count, kAllocZero));
    data.givenCount = count;
    data.pairCount = count;
    int32_t i = 0;
    auto label = labels.begin();
    for (int32_t genus : genera) {
      GObj* given = Build(kFreeRow, {});
      // Every placeholder is built with the free row, so its genus has to be set by hand to the
      // one the match should look for.
      given->genus = genus;
      // There may be fewer labels than genera; the remaining placeholders are then left unnamed.
      if (label != labels.end()) Name(given, *label++);
      SetAssumedGivenMark(given, i < assumed);
      // The index must equal the object's place in the arrays. Assumed givens come first there, so
      // with two genera and assumed = 1, place 0 is assumed and place 1 is required.
      given->givenIndex = i;
      data.givens[i] = given;
      data.genusPairs[i] = GenusPair{given, genus};
      ++i;
    }
    return tool;
  }
};

TEST_F(ToolApplyTest, AToolAppliesToAMatchingSelectionWithOneUndoRecord) {
  Sketch* tool = DefineMidpointTool();
  ASSERT_NE(tool, nullptr);
  GObj* a = Point(200, 100);
  GObj* b = Point(300, 140);
  const size_t before = ObjectCount(sketch_);
  UndoRecord* undoBefore = sketch_->undoHead;
  Select({a, b});
  ASSERT_EQ(Tool_Apply(tool), 0);
  // Only the segment and the midpoint are new: the tool's two points are mapped to a and b, not
  // copied.
  ASSERT_EQ(ObjectCount(sketch_), before + 2);
  GObj* segment = b->nextInOrder;
  ASSERT_NE(segment, nullptr);
  EXPECT_EQ(segment->constraint, kSegmentRow);
  EXPECT_EQ(ParentsOf(sketch_, segment), (std::vector<GObj*>{a, b}));
  GObj* middle = segment->nextInOrder;
  EXPECT_POINT_AT(middle, 250, 120);
  // The results are selected in place of the givens.
  EXPECT_EQ(a->nextSelected, kNoLink);
  EXPECT_NE(middle->nextSelected, kNoLink);
  EXPECT_NE(segment->nextSelected, kNoLink);
  ASSERT_NE(sketch_->undoHead, undoBefore);
  // The new head sits directly on the old one, so applying added exactly one record, and a single
  // undo below removes both objects.
  EXPECT_EQ(sketch_->undoHead->older, undoBefore);
  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_EQ(ObjectCount(sketch_), before);
}

TEST_F(ToolApplyTest, ADefinedToolSavedAndReadBackAppliesAgain) {
  Sketch* tool = DefineMidpointTool();
  Sketch* reread = SaveAndReload(tool);
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(std::u16string(reread->title), u"Mid");
  // Only the two points are givens; the segment and the midpoint come back as steps.
  EXPECT_EQ(reread->toolDefinition.pairCount, 2);
  GObj* a = Point(0, 0);
  GObj* b = Point(40, 80);
  Select({a, b});
  ASSERT_EQ(Tool_Apply(reread), 0);
  // b was the last object before the tool was applied, so the segment follows it and the midpoint
  // follows the segment.
  GObj* middle = b->nextInOrder->nextInOrder;
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->constraint, kMidpointRow);
  EXPECT_POINT_AT(middle, 20, 40);
}

TEST_F(ToolApplyTest, AnExistingReversedSegmentIsReusedAndTheTickMarkLandsInTheSamePlace) {
  GObj* p = Point(10, 10);
  GObj* q = Point(110, 10);
  GObj* s = Segment(p, q);
  TickMarkParameters parameters;
  parameters.t = 0.25;
  uint16_t flags = 0;
  GObj* tick = CreateConstrainedObject(0, ConstraintRow{kTickMarkRow}, List({s}), &parameters, 0, true, false, &flags);
  RecomputeObject(tick, nullptr, false);
  Select({p, q, s, tick});
  Sketch* tool = DefineSelected(u"Tick");
  ASSERT_NE(tool, nullptr);

  GObj* a = Point(200, 50);
  GObj* b = Point(400, 50);
  // This segment runs from b to a, while the tool's own runs from its first given to its second.
  GObj* existing = Segment(b, a);
  const size_t before = ObjectCount(sketch_);
  Select({a, b});
  ASSERT_EQ(Tool_Apply(tool), 0);
  EXPECT_EQ(ObjectCount(sketch_), before + 1);  // only the tick mark is new
  GObj* madeTick = sketch_->lastObject;
  ASSERT_NE(TickMarkOf(madeTick), nullptr);
  EXPECT_EQ(ParentsOf(sketch_, madeTick), std::vector<GObj*>{existing});
  // The position is a fraction along the parent, so reuse of a reversed parent turns it into 1 -
  // 0.25 = 0.75. Both name the same place: 0.25 of the way from a (x = 200) to b (x = 400) is 250,
  // and so is 0.75 of the way from b to a.
  EXPECT_DOUBLE_EQ(TickMarkOf(madeTick)->parameters.t, 0.75);
  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_EQ(ObjectCount(sketch_), before);
  // Undo removes the tick mark but leaves the reused segment, which is last in order again.
  EXPECT_EQ(existing->nextInOrder, nullptr);
}

TEST_F(ToolApplyTest, TheMatchFindsRepeatedGivensAndRefusesAmbiguousExtras) {
  Sketch* pointAndSegment = HandMadeTool({kPointGenus, kSegmentGenus}, 0);
  GObj* p1 = Point(0, 0);
  GObj* p2 = Point(10, 0);
  GObj* p3 = Point(20, 0);
  GObj* s = Segment(p1, p2);
  Select({s, p1, p2});
  GivenMatch match;
  // The result 2 means that the givens are filled and one of them has further candidates. The
  // matches are listed in given order, not selection order: the point given takes p2, the later of
  // the two, and p1 is left as an extra.
  EXPECT_EQ(MatchSelectionToToolGivens(pointAndSegment, &match), 2);
  EXPECT_EQ(match.repeatedGiven, 0);
  EXPECT_EQ(match.matched, (std::vector<GObj*>{p2, s}));
  EXPECT_EQ(match.extras, std::vector<GObj*>{p1});

  Sketch* twoPoints = HandMadeTool({kPointGenus, kPointGenus}, 0);
  Select({p1, p2, p3});
  // With two point givens a third point could repeat either of them, so nothing is matched; a
  // single point below leaves one given unfilled.
  EXPECT_EQ(MatchSelectionToToolGivens(twoPoints, &match), 0);
  Select({p1});
  EXPECT_EQ(MatchSelectionToToolGivens(twoPoints, &match), 0);

  Sketch* allAssumed = HandMadeTool({kPointGenus}, 1);
  Selection_Clear();
  // Assumed givens are not taken from the selection, so an empty one is a full match, while a
  // selected point answers no given and is refused.
  EXPECT_EQ(MatchSelectionToToolGivens(allAssumed, &match), 1);
  Select({p1});
  EXPECT_EQ(MatchSelectionToToolGivens(allAssumed, &match), 0);
}

TEST_F(ToolApplyTest, TheVisibleObjectShowingTheLabelIsTheAssumedGiven) {
  Sketch* tool = HandMadeTool({kPointGenus}, 1, {u"O"});
  GObj* given = tool->toolDefinition.genusPairs[0].object;
  GObj* hiddenShown = Point(1, 1);
  GObj* visibleUnshown = Point(2, 2);
  GObj* visibleShown = Point(3, 3);
  GObj* otherName = Point(4, 4);
  for (GObj* o : {hiddenShown, visibleUnshown, visibleShown}) Name(o, u"O");
  Name(otherName, u"P");
  ShowObjectLabel(hiddenShown, true, nullptr, false);
  ShowObjectLabel(visibleShown, true, nullptr, false);
  ShowObjectLabel(visibleUnshown, false, nullptr, false);
  SetObjectHidden(hiddenShown, kObjectHiddenByUser, false);
  // A visible object counts 1 and a shown label 2, so visibleShown wins with 3 against 2 for
  // hiddenShown and 1 for visibleUnshown. The point named P is no candidate at all.
  EXPECT_EQ(FindGivenByLabel(given, kPointGenus), visibleShown);
  SetObjectHidden(visibleShown, kObjectHiddenByUser, false);
  ShowObjectLabel(visibleShown, false, nullptr, false);
  // Now: hidden with label shown (2) against visible without (1).
  EXPECT_EQ(FindGivenByLabel(given, kPointGenus), hiddenShown);
  // The label alone is not enough; the genus has to agree too.
  EXPECT_EQ(FindGivenByLabel(given, kSegmentGenus), nullptr);
}

TEST_F(ToolApplyTest, AnAssumedGivenThatCannotBeFoundShowsTheMissingGivens) {
  Sketch* tool = HandMadeTool({kPointGenus, kPointGenus}, 1, {u"Origin", u"X"});
  {
    ToolSketchScope scope(tool);
    GObj* step = Build(kSegmentRow, {tool->toolDefinition.givens[0], tool->toolDefinition.givens[1]});
    // The hand-made list holds only the two givens. It is dropped, though the objects stay in the
    // tool, so that IndexToolObjects can list them anew with the step included.
    CoreFree(tool->toolDefinition.givens);
    tool->toolDefinition.givens = nullptr;
    tool->toolDefinition.givenCount = 0;
    (void)step;
  }
  ASSERT_TRUE(IndexToolObjects(tool));
  Sketch_SetTitle(u"Ray", tool);
  GObj* a = Point(5, 5);
  Select({a});
  const size_t before = ObjectCount(sketch_);
  // Nothing in the sketch is labelled Origin yet, so applying fails before any object is built.
  EXPECT_EQ(Tool_Apply(tool), kToolGivenNotFound);
  EXPECT_EQ(ObjectCount(sketch_), before);
  ASSERT_FALSE(host_.calls.empty());
  EXPECT_EQ(host_.calls.back().rfind("RunDialogOfKind 20", 0), 0u) << host_.calls.back();
  // Its Help button explains what a missing given is.
  EXPECT_NE(host_.HelpLinkOfDialog(kDialogMissingGivens).find(u"/adv_tool_missing_given.htm"), std::u16string::npos);

  GObj* origin = Point(0, 0);
  Name(origin, u"Origin");
  Select({a});
  ASSERT_EQ(Tool_Apply(tool), 0);
  // The count was taken before the origin point was made, so the two are that point and the new
  // segment.
  EXPECT_EQ(ObjectCount(sketch_), before + 2);
  EXPECT_EQ(ParentsOf(sketch_, sketch_->lastObject), (std::vector<GObj*>{origin, a}));
}

TEST_F(ToolApplyTest, TitlesCountTheApplications) {
  Sketch* tool = HandMadeTool({kPointGenus}, 0);
  Sketch_SetTitle(u"T", tool);
  EXPECT_EQ(ToolTitleText(tool, 1), u"T");
  // The count is added only for repeated applications; a single one leaves the bare title.
  EXPECT_EQ(ToolTitleText(tool, 3), u"T (3x)");
}

TEST_F(ToolApplyTest, LookupLabelsAreCutOnACharacterBoundary) {
  const std::u16string plain(100, u'a');
  EXPECT_EQ(CutLabelForLookup(plain).size(), 81u);
  // A character outside the basic plane straddling the limit is left out whole.
  std::u16string straddling(80, u'a');
  straddling += u"\U0001D465tail";
  // The limit is 81 UTF-16 units and this character takes units 80 and 81 counted from 0. Cutting
  // at 81 would keep half of it, so the text ends after 80.
  EXPECT_EQ(CutLabelForLookup(straddling), std::u16string(80, u'a'));
  EXPECT_EQ(CutLabelForLookup(u"short"), u"short");
}

}  // namespace
}  // namespace vgp::testing
