// The script model of a tool: its lines and headings, the match of the
// selection against its givens and the prompt that follows from it,
// reordering givens, and playing the tool step by step or all at once.

#include "VGPCore/interaction/custom_tools/script_model.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/tool_givens.h"
#include "VGPCore/interaction/custom_tools/script_playback.h"
#include "VGPCore/interaction/custom_tools/script_state.h"
#include "VGPCore/interaction/custom_tools/tool_definition.h"
#include "VGPCore/interaction/custom_tools/tool_sketch_builder.h"
#include "VGPCore/interaction/properties/property_group_table.h"
#include "custom_tools_fixture.h"
#include "platform/services/string_list_table.h"
#include "support/step_animation_clock.h"

namespace vgp::testing {
namespace {

class ScriptModelTest : public CustomToolsTest {
 protected:
  void SetUp() override {
    CustomToolsTest::SetUp();
    // The tool "Mid": points P and Q, the segment PQ (hidden when asked) and its midpoint.
  }
  void TearDown() override {
    StopScriptPlayback(false, false, false);
    SetCurrentScript(nullptr, nullptr);
    CustomToolsTest::TearDown();
  }
  Sketch* DefineMid(bool hiddenSegment = false) {
    GObj* p = Point(10, 10);
    GObj* q = Point(110, 10);
    GObj* s = Segment(p, q);
    if (hiddenSegment) SetObjectHidden(s, kObjectHiddenByUser, false);
    GObj* m = Build(kMidpointRow, {s});
    if (hiddenSegment)
      Select({p, q, m});
    else
      Select({p, q, s, m});
    host_.dialogAnswers.push_back(true);
    host_.dialogTexts.push_back(u"Mid");
    Sketch* tool = nullptr;
    EXPECT_EQ(DefineToolSketch(&tool), 0);
    Selection_Clear();
    return Keep(tool);
  }
  static std::vector<int32_t> Kinds() {
    std::vector<int32_t> out;
    for (int32_t line = 1; line <= Script().lineCount; ++line) out.push_back(DescribeScriptLine(line).kind);
    return out;
  }
  static void MakeAssumed(Sketch* tool, int32_t given) {
    SetAssumedGivenMark(tool->toolDefinition.genusPairs[given].object, true);
    SortToolGivens(tool->toolDefinition.genusPairs, tool->toolDefinition.pairCount);
    IndexToolObjects(tool);
    RefreshScriptSteps(nullptr, false);
  }
};

TEST_F(ScriptModelTest, LinesHaveOneHeadingPerGroupOfGivens) {
  Sketch* tool = DefineMid();
  ASSERT_EQ(CurrentScript(), tool);
  EXPECT_EQ(Script().headerLines, 5);
  EXPECT_EQ(Script().lineCount, 7);
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{kLineRequiredHeading, kLineGiven, kLineGiven, kLineEmpty, kLineStepsHeading,
                                           kLineStep, kLineStep}));
  EXPECT_EQ(DescribeScriptLine(1).text, GetListString(13, 153));
  EXPECT_EQ(DescribeScriptLine(7).object, tool->toolDefinition.givens[3]);
  EXPECT_EQ(LineOfScriptObject(tool->toolDefinition.givens[2]), 6);

  MakeAssumed(tool, 1);
  EXPECT_EQ(Script().headerLines, 7);
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{kLineAssumedHeading, kLineGiven, kLineEmpty, kLineRequiredHeading,
                                           kLineGiven, kLineEmpty, kLineStepsHeading, kLineStep, kLineStep}));
  bool mayReorder = false;
  EXPECT_EQ(QueryScriptLineStep(2, &mayReorder), 0);
  EXPECT_TRUE(mayReorder);
  EXPECT_EQ(QueryScriptLineStep(1, &mayReorder), -1);
  EXPECT_FALSE(mayReorder);
}

// In the script every given is a free object; the label page's use-label
// box is what marks a given to be found by its label where the tool is used,
// so it is offered for givens (and only for them among free objects).
TEST_F(ScriptModelTest, TheLabelPageMarksAGivenToBeFoundByItsLabel) {
  Sketch* tool = DefineMid();
  ASSERT_EQ(CurrentScript(), tool);
  GObj* given = tool->toolDefinition.genusPairs[0].object;
  ASSERT_NE(given, nullptr);
  ASSERT_FALSE(IsAssumedGivenObject(given));
  CurrentSketchScope inScript(tool);
  ASSERT_TRUE(InToolScriptMode());
  const PropertyGroupRecord& row = PropertyGroupTable[kPropLabel];
  PropertyField fields[5];
  row.defaults(fields);
  ASSERT_EQ(row.handler(kPropGather, given, fields), 0);
  EXPECT_EQ(given->constraint, 0);
  EXPECT_EQ(fields[3].state, kPropFieldEnabled);
  EXPECT_EQ(fields[4].value.integer, 97) << "captioned as the given's automatic match";
  fields[3].value.integer = 1;
  ASSERT_EQ(row.handler(kPropApply, given, fields), 0);
  EXPECT_TRUE(IsAssumedGivenObject(given));
  EXPECT_EQ(Kinds().front(), kLineAssumedHeading) << "the script lists it among the assumed givens";
}

TEST_F(ScriptModelTest, TheSelectionIsMatchedAgainstTheGivensAndThePromptFollows) {
  DefineMid();
  GObj* a = Point(0, 0);
  GObj* b = Point(10, 0);
  GObj* c = Point(20, 0);
  GObj* s = Segment(a, b);
  struct Case {
    std::vector<GObj*> selection;
    int32_t expected;
    int prompt;  // 0: can apply
  };
  const Case cases[] = {
      {{}, 0, 166}, {{a}, 1, 168}, {{a, b}, 2, 0}, {{a, b, c}, -1, 167}, {{s}, -1, 167},
  };
  for (const Case& c : cases) {
    Selection_Clear();
    for (GObj* o : c.selection) Selection_Add(o);
    RefreshGivenMatch();
    EXPECT_EQ(Script().currentGiven, c.expected) << c.selection.size();
    bool canApply = false;
    const std::u16string prompt = GetScriptStatusText(&canApply);
    EXPECT_EQ(canApply, c.prompt == 0) << c.selection.size();
    EXPECT_EQ(prompt.empty(), c.prompt == 0) << c.selection.size();
  }
}

TEST_F(ScriptModelTest, AGivenDraggedOntoAnotherMovesOnePlaceOrChangesGroup) {
  Sketch* tool = DefineMid();
  GObj* first = tool->toolDefinition.genusPairs[0].object;
  GObj* second = tool->toolDefinition.genusPairs[1].object;
  int32_t lines = 0;
  ASSERT_TRUE(ReorderScriptGivens(second, first, &lines));
  EXPECT_EQ(tool->toolDefinition.genusPairs[0].object, second);
  EXPECT_EQ(tool->toolDefinition.genusPairs[1].object, first);
  EXPECT_EQ(second->givenIndex, 0);
  EXPECT_EQ(tool->toolDefinition.givens[0], second);
  EXPECT_EQ(lines, 7);

  // One assumed given: the required one dragged onto it joins its group.
  MakeAssumed(tool, 0);
  GObj* assumed = tool->toolDefinition.genusPairs[0].object;
  GObj* required = tool->toolDefinition.genusPairs[1].object;
  EXPECT_EQ(Script().lineCount, 9);
  ASSERT_TRUE(ReorderScriptGivens(required, assumed, &lines));
  EXPECT_EQ(lines, 7);
  EXPECT_TRUE(IsAssumedGivenObject(required));
  EXPECT_EQ(tool->toolDefinition.genusPairs[1].object, required);
  EXPECT_FALSE(ReorderScriptGivens(required, required, &lines));
  EXPECT_FALSE(ReorderScriptGivens(required, tool->toolDefinition.givens[3], &lines));
}

TEST_F(ScriptModelTest, PlayingStepByStepBuildsOneStepAtATime) {
  DefineMid();
  GObj* a = Point(0, 0);
  GObj* b = Point(40, 20);
  Select({a, b});
  const size_t before = ObjectCount(sketch_);
  // The first press maps the givens and builds the first step at once.
  StepScriptPlayback(false);
  ASSERT_TRUE(IsScriptPlaying());
  EXPECT_EQ(ObjectCount(sketch_), before + 1);
  EXPECT_EQ(sketch_->lastObject->constraint, kSegmentRow);
  EXPECT_NE(sketch_->lastObject->nextSelected, kNoLink);
  EXPECT_EQ(DescribeScriptLine(7).state, 1);  // the midpoint's line is next
  StepScriptPlayback(false);
  EXPECT_EQ(ObjectCount(sketch_), before + 2);
  EXPECT_POINT_AT(sketch_->lastObject, 20, 10);
  // The last step ends playback, with the results selected, once the idle
  // work has run for 300 ms more in the event loop's passes.
  EXPECT_TRUE(IsScriptPlaying());
  EXPECT_EQ(RunStepAnimationsOut(platform_), kPlaybackTailMs);
  EXPECT_FALSE(IsScriptPlaying());
  EXPECT_EQ(Script().state, kScriptMatching);
  EXPECT_EQ(Selection_Count(), 2u);
  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_EQ(ObjectCount(sketch_), before + 1);
}

TEST_F(ScriptModelTest, PlayingAllHidesTheHiddenStepsInOneUndoRecordOfTheirOwn) {
  DefineMid(true);
  GObj* a = Point(0, 0);
  GObj* b = Point(40, 20);
  Select({a, b});
  const size_t before = ObjectCount(sketch_);
  StepScriptPlayback(true);
  FinishStepAnimations();
  EXPECT_FALSE(IsScriptPlaying());
  ASSERT_EQ(ObjectCount(sketch_), before + 2);
  GObj* segment = b->nextInOrder;
  EXPECT_EQ(segment->constraint, kSegmentRow);
  EXPECT_NE(segment->visibility, kObjectShown);
  EXPECT_EQ(sketch_->lastObject->visibility, kObjectShown);
  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_EQ(segment->visibility, kObjectShown);
  EXPECT_EQ(ObjectCount(sketch_), before + 2);
}

TEST_F(ScriptModelTest, DeletingDuringPlaybackAsksAndStopsOnYes) {
  DefineMid();
  Select({Point(0, 0), Point(40, 20)});
  StepScriptPlayback(false);
  ASSERT_TRUE(IsScriptPlaying());
  host_.messageAnswers.push_back(false);
  EXPECT_FALSE(ConfirmStopPlaybackForDelete());
  EXPECT_TRUE(IsScriptPlaying());
  host_.messageAnswers.push_back(true);
  EXPECT_TRUE(ConfirmStopPlaybackForDelete());
  EXPECT_FALSE(IsScriptPlaying());
  EXPECT_TRUE(ConfirmStopPlaybackForDelete());  // nothing to ask when not playing
}

TEST_F(ScriptModelTest, AnObjectChangeMovesThePlayPosition) {
  DefineMid();
  Select({Point(0, 0), Point(40, 20)});
  StepScriptPlayback(false);
  ASSERT_TRUE(IsScriptPlaying());
  GObj* segment = sketch_->lastObject;
  EXPECT_EQ(Script().playPosition, 3);
  EXPECT_EQ(OnPlaybackObjectChange(2, segment), 0);  // its step is played again next
  EXPECT_EQ(Script().playPosition, 2);
  EXPECT_EQ(OnPlaybackObjectChange(3, segment), 0);
  EXPECT_EQ(Script().playPosition, 3);
  EXPECT_EQ(OnPlaybackObjectChange(1, segment), 0);
  EXPECT_FALSE(IsScriptPlaying());
  EXPECT_EQ(OnPlaybackObjectChange(0, segment), 1);
}

// The mark upkeep asks the playback before an object of its steps loses its
// script mark, with the upkeep's own event.
TEST_F(ScriptModelTest, TheMarkUpkeepTellsThePlaybackOfChangedSteps) {
  DefineMid();
  Select({Point(0, 0), Point(40, 20)});
  StepScriptPlayback(false);
  ASSERT_TRUE(IsScriptPlaying());
  GObj* segment = sketch_->lastObject;
  ASSERT_TRUE(HasFlagMark(segment, kFlagMarkScriptStep));
  Marks_ObjectStateChanged(segment, 2);
  EXPECT_EQ(Script().playPosition, 2) << "its step is played again next";
  EXPECT_TRUE(HasFlagMark(segment, kFlagMarkScriptStep));
  // A destroyed step object leaves the play mapping and its mark goes.
  Marks_ObjectStateChanged(segment, 0);
  EXPECT_FALSE(HasFlagMark(segment, kFlagMarkScriptStep));
  for (int32_t i = Script().playPosition; i < Script().play.slotCount; ++i) {
    EXPECT_NE(Script().play.mapping[i].object, segment) << i;
  }
  EXPECT_TRUE(IsScriptPlaying());
  // A deleted one stops the playback.
  GObj* point = sketch_->firstObject;
  SetFlagMark(point, kFlagMarkScriptStep);
  Marks_ObjectStateChanged(point, 1);
  EXPECT_FALSE(IsScriptPlaying());
}

}  // namespace
}  // namespace vgp::testing
