// The flow of a script onto pages with sizes given by a fake: margins, the
// heading on every page, the comment on page 1 only, rules as gaps, lines
// that end a page, and a line taller than any page printed alone.

#include "VGPCore/interaction/printing/script_page_flow.h"

#include <gtest/gtest.h>

#include <map>

namespace vgp {
namespace {

// 72 dots per inch, so that a point is a dot.
constexpr int32_t kDpi = 72;

class FakeMeasure final : public ScriptPageMeasure {
 public:
  int32_t HeadingHeight(int32_t page) override {
    headingPages.push_back(page);
    if (!heading) return 0;
    return page == 1 ? 12 : 10;
  }
  int32_t CommentHeight() override { return comment; }
  bool LineExtent(int32_t line, int32_t& ascent, int32_t& descent) override {
    ++measured;
    if (rules.count(line)) return false;
    const auto tall = heights.find(line);
    ascent = tall != heights.end() ? tall->second : 10;
    descent = 4;
    return true;
  }
  bool heading = true;
  int32_t comment = 0;
  std::map<int32_t, bool> rules;
  std::map<int32_t, int32_t> heights;  // ascent of unusual lines
  std::vector<int32_t> headingPages;
  int32_t measured = 0;
};

// 72 + heading + 12 at the top, 72 at the bottom; a line takes 10 + 4 + 3.
ScriptPageGeometry Page(int32_t height) { return {kDpi, height}; }

TEST(ScriptPageFlowTest, LinesStartBelowTheHeadingAndEndThePageAtTheBottomMargin) {
  FakeMeasure measure;
  // Lines from 72 + 12 + 12 = 96; room to 300 - 72 = 228: (228 - 96) / 17 = 7 lines.
  const ScriptPagePlan plan = PlanScriptPage(1, 1, 20, Page(300), measure);
  EXPECT_EQ(plan.headingTop, 72);
  EXPECT_EQ(plan.headingHeight, 12);
  EXPECT_EQ(plan.commentHeight, 0);
  ASSERT_EQ(plan.lines.size(), 7u);
  EXPECT_EQ(plan.lines[0].top, 96);
  EXPECT_EQ(plan.lines[0].baseline, 106);
  EXPECT_EQ(plan.lines[6].top, 96 + 6 * 17);
  EXPECT_EQ(plan.nextLine, 8);
  EXPECT_TRUE(plan.more);
  for (const ScriptLinePlacement& line : plan.lines) EXPECT_FALSE(line.clipped);
}

TEST(ScriptPageFlowTest, TheCommentFollowsTheHeadingOnPage1OnlyAfterAGapAndLaterHeadingsAreSmaller) {
  FakeMeasure measure;
  measure.comment = 30;
  const ScriptPagePlan first = PlanScriptPage(1, 1, 20, Page(300), measure);
  EXPECT_EQ(first.commentTop, 72 + 12 + 10);
  EXPECT_EQ(first.commentHeight, 30);
  EXPECT_EQ(first.lines.front().top, 72 + 12 + 10 + 30 + 12);
  const ScriptPagePlan second = PlanScriptPage(2, first.nextLine, 20, Page(300), measure);
  EXPECT_EQ(second.headingHeight, 10);
  EXPECT_EQ(second.commentHeight, 0);
  EXPECT_EQ(second.lines.front().top, 72 + 10 + 12);
  EXPECT_EQ(second.lines.front().line, first.nextLine);
}

TEST(ScriptPageFlowTest, AnEmptyHeadingAndCommentTakeNoRoomAndNoGap) {
  FakeMeasure measure;
  measure.heading = false;
  const ScriptPagePlan plan = PlanScriptPage(1, 1, 3, Page(300), measure);
  EXPECT_EQ(plan.headingHeight, 0);
  EXPECT_EQ(plan.commentHeight, 0);
  EXPECT_EQ(plan.lines.front().top, 72 + 12);
  // Everything fits: the job ends after page 1.
  EXPECT_FALSE(plan.more);
  EXPECT_EQ(plan.nextLine, 4);
}

TEST(ScriptPageFlowTest, ARuleLeavesASixPointGapAndNoLine) {
  FakeMeasure measure;
  measure.rules[2] = true;
  const ScriptPagePlan plan = PlanScriptPage(1, 1, 3, Page(300), measure);
  ASSERT_EQ(plan.lines.size(), 2u);
  EXPECT_EQ(plan.lines[0].line, 1);
  EXPECT_EQ(plan.lines[1].line, 3);
  EXPECT_EQ(plan.lines[1].top, plan.lines[0].top + 17 + 6);
}

TEST(ScriptPageFlowTest, ALineTallerThanAnyPageGoesAloneClippedAndTheJobEnds) {
  FakeMeasure measure;
  measure.heights[3] = 500;  // far taller than the 156 dots between the margins
  const std::vector<int32_t> starts = PaginateScript(5, Page(300), measure);
  // Page 1 ends before line 3, line 3 has page 2 to itself, lines 4 and 5 follow.
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[1], 3);
  EXPECT_EQ(starts[2], 4);
  const ScriptPagePlan alone = PlanScriptPage(2, 3, 5, Page(300), measure);
  ASSERT_EQ(alone.lines.size(), 1u);
  EXPECT_TRUE(alone.lines[0].clipped);
  EXPECT_EQ(alone.nextLine, 4);

  // A page with no room for any line at all still moves one line a page.
  FakeMeasure cramped;
  EXPECT_EQ(PaginateScript(4, Page(160), cramped).size(), 4u);
}

TEST(ScriptPageFlowTest, ALineKeptOffPage1ByALongCommentMovesOnUnclipped) {
  FakeMeasure measure;
  measure.comment = 100;
  measure.heights[1] = 100;  // fits on a later page (94 + 107 <= 228), not below the comment
  const ScriptPagePlan first = PlanScriptPage(1, 1, 2, Page(300), measure);
  EXPECT_TRUE(first.lines.empty());
  EXPECT_EQ(first.nextLine, 1);
  EXPECT_TRUE(first.more);
  const ScriptPagePlan second = PlanScriptPage(2, 1, 2, Page(300), measure);
  ASSERT_FALSE(second.lines.empty());
  EXPECT_FALSE(second.lines[0].clipped);
}

TEST(ScriptPageFlowTest, PaginationCoversEveryLineOnceInOrder) {
  FakeMeasure measure;
  measure.comment = 40;
  measure.rules[10] = measure.rules[11] = true;
  const int32_t lines = 60;
  const std::vector<int32_t> starts = PaginateScript(lines, Page(400), measure);
  ASSERT_GE(starts.size(), 2u);
  EXPECT_EQ(starts.front(), 1);
  int32_t seen = 0;
  for (size_t i = 0; i < starts.size(); ++i) {
    const ScriptPagePlan plan = PlanScriptPage(static_cast<int32_t>(i) + 1, starts[i], lines, Page(400), measure);
    if (i + 1 < starts.size()) {
      EXPECT_EQ(plan.nextLine, starts[i + 1]);
    }
    for (const ScriptLinePlacement& placed : plan.lines) {
      EXPECT_GT(placed.line, seen);
      seen = placed.line;
      EXPECT_LE(placed.top + 10 + 4 + 3, 400 - 72);
    }
  }
  EXPECT_EQ(seen, lines);
}

}  // namespace
}  // namespace vgp
