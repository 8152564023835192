// The script view's prompt right after a tool is made or used: the selection
// the tool was made from, or the objects it made, answer none of its givens,
// so the prompt asks for the first given instead of saying the selection does
// not match; once the user selects again, the match is told as before.

#include <gtest/gtest.h>

#include <string>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/script_playback.h"
#include "VGPCore/interaction/custom_tools/tool_apply.h"
#include "VGPCore/interaction/custom_tools/tool_definition.h"
#include "custom_tools_fixture.h"
#include "platform/services/string_list_table.h"
#include "support/step_animation_clock.h"

namespace vgp::testing {
namespace {

constexpr int kScriptList = 13;
constexpr int kFirstGivenPrompt = 166;
constexpr int kMismatchPrompt = 167;

class ScriptMatchAfterToolTest : public CustomToolsDocumentTest {
 protected:
  void TearDown() override {
    StopScriptPlayback(false, false, false);
    SetCurrentScript(nullptr, nullptr);
    CustomToolsDocumentTest::TearDown();
  }
  // Which of the two prompts the status line shows (the templates' fixed
  // words tell them apart).
  static bool Prompts(int item) {
    bool canApply = false;
    const std::u16string text = GetScriptStatusText(&canApply);
    const std::u16string pattern = GetListString(kScriptList, item);
    const std::u16string opening = pattern.substr(0, pattern.find(u'^'));
    return !opening.empty() && text.starts_with(opening);
  }
};

TEST_F(ScriptMatchAfterToolTest, TheSelectionAToolLeavesIsNoMismatchButANewOneIsMatched) {
  MakeMidpointTool();
  ASSERT_NE(CurrentScript(), nullptr);
  ASSERT_GT(Selection_Count(), 0u) << "the objects the tool was made from stay selected";
  EXPECT_FALSE(Prompts(kMismatchPrompt)) << "right after the tool was made";
  EXPECT_TRUE(Prompts(kFirstGivenPrompt));

  // Played onto two points: the midpoint and the segment it made are selected.
  Select({Point(200, 200), Point(300, 260)});
  RefreshGivenMatch();  // as the script view does when the selection changes
  bool canApply = false;
  GetScriptStatusText(&canApply);
  EXPECT_TRUE(canApply);
  StepScriptPlayback(true);
  FinishStepAnimations();
  ASSERT_FALSE(IsScriptPlaying());
  ASSERT_GT(Selection_Count(), 0u);
  EXPECT_FALSE(Prompts(kMismatchPrompt)) << "right after the tool was played";
  EXPECT_TRUE(Prompts(kFirstGivenPrompt));

  // Applied to the selection from the menu: the same.
  Select({Point(20, 300), Point(90, 330)});
  ASSERT_EQ(Tool_Apply(CurrentScript()), 0);
  ASSERT_GT(Selection_Count(), 0u);
  RefreshGivenMatch();
  EXPECT_FALSE(Prompts(kMismatchPrompt)) << "right after the tool was applied";

  // A selection the user makes that does not fit is told as a mismatch.
  GObj* a = Point(400, 100);
  Select({Segment(a, Point(450, 120))});
  RefreshGivenMatch();
  EXPECT_TRUE(Prompts(kMismatchPrompt));
}

}  // namespace
}  // namespace vgp::testing
