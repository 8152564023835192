// What the script model tells the script view and what the view reads of it:
// a script shown with its lines and comment, refills after a move of a given,
// the line kept in sight during playback; each line's type, styled text and
// progress mark; the prompt or the step buttons; the sketch object of a
// pressed line; the looks the context menu offers and changes.

#include "VGPCore/interaction/custom_tools/script_view_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/script_playback.h"
#include "VGPCore/interaction/custom_tools/script_state.h"
#include "VGPCore/interaction/custom_tools/script_view_services.h"
#include "VGPCore/interaction/custom_tools/tool_definition.h"
#include "VGPCore/interaction/custom_tools/tool_sketch_builder.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "custom_tools_fixture.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

class RecordingScriptView final : public ScriptViewServices {
 public:
  bool Exists() override { return true; }
  void SetTitle(const std::u16string& title) override { this->title = title; }
  std::u16string CommentText() override { return comment; }
  void ShowScript(int32_t lineCount, const std::u16string& text) override {
    shown.push_back(lineCount);
    comment = text;
  }
  void FillStepList(int32_t lineCount) override { fills.push_back(lineCount); }
  void UpdateStepControls() override { ++updates; }
  void ScrollStepIntoView(int32_t line) override { scrolls.push_back(line); }

  std::u16string title;
  std::u16string comment;
  std::vector<int32_t> shown;
  std::vector<int32_t> fills;
  std::vector<int32_t> scrolls;
  int updates = 0;
};

class ScriptViewModelTest : public CustomToolsTest {
 protected:
  void SetUp() override {
    CustomToolsTest::SetUp();
    InstallScriptViewServices(&view_);
  }
  void TearDown() override {
    StopScriptPlayback(false, false, false);
    SetCurrentScript(nullptr, nullptr);
    InstallScriptViewServices(nullptr);
    CustomToolsTest::TearDown();
  }
  // The tool "Mid": points P and Q, the segment PQ and its midpoint.
  Sketch* DefineMid() {
    GObj* p = Point(10, 10);
    GObj* q = Point(110, 10);
    GObj* s = Segment(p, q);
    GObj* m = Build(kMidpointRow, {s});
    Select({p, q, s, m});
    host_.dialogAnswers.push_back(true);
    host_.dialogTexts.push_back(u"Mid");
    Sketch* tool = nullptr;
    EXPECT_EQ(DefineToolSketch(&tool), 0);
    Selection_Clear();
    return Keep(tool);
  }
  static std::string TextOf(int32_t line) {
    ScriptLineDisplay display = GetScriptLineDisplay(line, true);
    if (!display.tree) return {};
    std::string text = PrintMfsPlainText(display.tree, kMfsPrintPlain);
    FreeMfsNode(display.tree);
    return text;
  }

  RecordingScriptView view_;
};

TEST_F(ScriptViewModelTest, AScriptMadeCurrentShowsItsLinesCommentAndTitle) {
  Sketch* tool = DefineMid();
  view_.shown.clear();
  SetCurrentScript(nullptr, nullptr);
  EXPECT_EQ(view_.shown, std::vector<int32_t>{0});
  EXPECT_EQ(view_.title, GetListString(13, 162));
  SetCurrentScript(nullptr, tool);
  EXPECT_EQ(view_.shown, (std::vector<int32_t>{0, 7}));
  // A tool of the tool folder (no document) shows the folder's default text.
  EXPECT_EQ(view_.comment, GetListString(13, 161));
  EXPECT_NE(view_.title.find(u"Mid"), std::u16string::npos);
  // What the user typed goes with the tool when another script is shown.
  view_.comment = u"两点的中点";
  SetCurrentScript(nullptr, nullptr);
  ASSERT_NE(tool->toolDefinition.comment, nullptr);
  EXPECT_EQ(std::u16string(tool->toolDefinition.comment), u"两点的中点");
}

// A tool read back from a file shows its lines as the tool it was saved
// from, the steps numbered, before it is ever applied or played.
TEST_F(ScriptViewModelTest, AToolReadBackNumbersItsStepsBeforeItIsPlayed) {
  Sketch* tool = DefineMid();
  SetCurrentScript(nullptr, tool);
  std::vector<std::string> saved;
  for (int32_t n = 1; n <= Script().lineCount; ++n) saved.push_back(TextOf(n));
  ASSERT_EQ(saved.size(), 7u);
  SetCurrentScript(nullptr, nullptr);
  Sketch* read = SaveAndReload(tool);
  ASSERT_NE(read, nullptr);
  SetCurrentScript(nullptr, read);
  ASSERT_EQ(Script().lineCount, 7);
  for (int32_t n = 1; n <= 7; ++n) EXPECT_EQ(TextOf(n), saved[n - 1]) << "line " << n;
  EXPECT_EQ(TextOf(6).rfind("1. ", 0), 0u) << TextOf(6);
}

TEST_F(ScriptViewModelTest, EachLineHasItsTypeTextAndProgressMark) {
  Sketch* tool = DefineMid();
  SetCurrentScript(nullptr, tool);
  struct Expected {
    int32_t type;
    bool tree;
  };
  const Expected lines[] = {
      {kScriptLineText, true}, {kScriptLineText, true}, {kScriptLineText, true}, {kScriptLineSolidRule, false},
      {kScriptLineText, true}, {kScriptLineText, true}, {kScriptLineText, true},
  };
  for (int32_t n = 1; n <= 7; ++n) {
    ScriptLineDisplay display = GetScriptLineDisplay(n, true);
    EXPECT_EQ(display.lineType, lines[n - 1].type) << n;
    EXPECT_EQ(display.tree != nullptr, lines[n - 1].tree) << n;
    FreeMfsNode(display.tree);
  }
  EXPECT_EQ(TextOf(1), "前提条件：");
  // Givens and steps are numbered, the steps again from 1.
  EXPECT_EQ(TextOf(2).rfind("1. ", 0), 0u) << TextOf(2);
  EXPECT_EQ(TextOf(3).rfind("2. ", 0), 0u) << TextOf(3);
  // A given reads as the point the user supplies, labelled in given order.
  EXPECT_EQ(TextOf(2), "1. 点 A");
  EXPECT_EQ(TextOf(3), "2. 点 B");
  EXPECT_EQ(TextOf(6).rfind("1. ", 0), 0u) << TextOf(6);
  EXPECT_EQ(TextOf(7).rfind("2. ", 0), 0u) << TextOf(7);
  // A second group of givens brings a dotted rule between the groups.
  SetAssumedGivenMark(tool->toolDefinition.genusPairs[0].object, true);
  RefreshScriptSteps(nullptr, false);
  EXPECT_EQ(GetScriptLineDisplay(3, false).lineType, kScriptLineDottedRule);
  EXPECT_EQ(GetScriptLineDisplay(6, false).lineType, kScriptLineSolidRule);
  EXPECT_EQ(view_.fills.back(), 9);
  // Nothing past the last line.
  EXPECT_EQ(GetScriptLineDisplay(10, true).tree, nullptr);
}

// A script names each of its objects once, whether the names of the givens
// and steps came from the sketch they were defined in or were made for the
// script: no step of a tool of several givens and steps takes a given's name.
TEST_F(ScriptViewModelTest, EveryObjectOfAScriptHasANameOfItsOwn) {
  struct Case {
    bool givensNamed;  // the givens showed their names in the sketch
    bool stepsNamed;   // and the steps theirs
  };
  int offset = 0;
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    offset += 7;
    GObj* p = Point(10 + offset, 10);
    GObj* q = Point(110 + offset, 10);
    GObj* r = Point(60 + offset, 90);
    GObj* pq = Segment(p, q);
    GObj* m = Build(kMidpointRow, {pq});
    GObj* qr = Segment(q, r);
    GObj* n = Build(kMidpointRow, {qr});
    GObj* circle = Circle(m, n);
    if (c.givensNamed) {
      for (GObj* o : {p, q, r}) ShowObjectLabel(o, true, nullptr, false);
    }
    if (c.stepsNamed) {
      for (GObj* o : {m, n, circle}) ShowObjectLabel(o, true, nullptr, false);
    }
    Select({p, q, r, pq, m, qr, n, circle});
    host_.dialogAnswers.push_back(true);
    host_.dialogTexts.push_back(u"Mids");
    Sketch* tool = nullptr;
    ASSERT_EQ(DefineToolSketch(&tool), 0);
    Keep(tool);
    Selection_Clear();
    SetCurrentScript(nullptr, tool);
    const std::string label = std::string(c.givensNamed ? "named" : "unnamed") + " givens, " +
                              (c.stepsNamed ? "named" : "unnamed") + " steps";
    // Givens keep the names the user saw; others are named in given order.
    const char* fresh[] = {"A", "B", "C"};
    GObj* givens[] = {p, q, r};
    for (int i = 0; i < 3; ++i) {
      const std::string name = c.givensNamed ? Utf8(LabelTextOf(givens[i]->label)) : fresh[i];
      EXPECT_EQ(TextOf(2 + i), std::to_string(i + 1) + ". 点 " + name) << label;
    }
    std::vector<std::string> lines;
    for (int32_t line = 1; line <= Script().lineCount; ++line) lines.push_back(TextOf(line));
    std::vector<std::u16string> names;
    for (GObj* o = tool->firstObject; o; o = o->nextInOrder) {
      const std::u16string name(LabelTextOf(o->label));
      if (name.empty() || name[0] == u'#') continue;
      EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << label << ": " << Utf8(name);
      names.push_back(name);
    }
    // The midpoints are named in the script, so the check above saw them.
    EXPECT_GE(names.size(), 5u) << label;
  }
}

TEST_F(ScriptViewModelTest, ThePromptGivesWayToTheStepButtonsOnceEveryGivenIsMatched) {
  Sketch* tool = DefineMid();
  SetCurrentScript(nullptr, tool);
  RefreshGivenMatch();  // nothing selected now
  std::u16string prompt;
  EXPECT_EQ(GetScriptPrompt(prompt), 0);
  EXPECT_FALSE(prompt.empty());
  EXPECT_EQ(GetScriptLineDisplay(2, false).progressMark, kProgressNext);
  Select({Point(0, 0), Point(40, 20)});
  RefreshGivenMatch();
  EXPECT_NE(GetScriptPrompt(prompt), 0);
  EXPECT_TRUE(prompt.empty());
  EXPECT_EQ(GetScriptLineDisplay(2, false).progressMark, kProgressDone);
  EXPECT_EQ(GetScriptLineDisplay(3, false).progressMark, kProgressDone);
}

TEST_F(ScriptViewModelTest, PlaybackKeepsTheNextStepInSightAndAPressedLineHighlightsItsObject) {
  Sketch* tool = DefineMid();
  SetCurrentScript(nullptr, tool);
  GObj* a = Point(0, 0);
  GObj* b = Point(40, 20);
  Select({a, b});
  // The first press plays the first step, the segment.
  StepScriptPlayback(false);
  ASSERT_TRUE(IsScriptPlaying());
  EXPECT_EQ(view_.scrolls.back(), 7);  // the midpoint's line comes next
  EXPECT_EQ(GetScriptLineDisplay(7, false).progressMark, kProgressNext);
  EXPECT_EQ(GetScriptLineDisplay(6, false).progressMark, kProgressDone);
  EXPECT_EQ(GetScriptLineDisplay(2, false).progressMark, kProgressDone);  // matched givens
  // A given's line highlights the object it was matched with; a step not yet
  // played has none.
  GObj* firstGiven = tool->toolDefinition.genusPairs[0].object;
  EXPECT_TRUE(HighlightScriptObject(firstGiven));
  const bool aLit = HasDrawFlag(a, kDrawFlagHighlighted);
  const bool bLit = HasDrawFlag(b, kDrawFlagHighlighted);
  EXPECT_NE(aLit, bLit);
  EXPECT_FALSE(HighlightScriptObject(tool->toolDefinition.givens[3]));
  EXPECT_FALSE(HasDrawFlag(a, kDrawFlagHighlighted) || HasDrawFlag(b, kDrawFlagHighlighted));
  EXPECT_TRUE(HighlightScriptObject(firstGiven));
  // Stopping takes the highlight away and scrolls back to the first line.
  StopScriptPlayback(false, false, false);
  EXPECT_FALSE(HasDrawFlag(a, kDrawFlagHighlighted) || HasDrawFlag(b, kDrawFlagHighlighted));
  EXPECT_EQ(view_.scrolls.back(), 1);
  // Outside playback nothing is highlighted.
  EXPECT_FALSE(HighlightScriptObject(firstGiven));
}

// Playback holds the program in its own loop: its refresh runs the due idle
// work as the idle handler does, so a tick that ran late there slows the
// background sketches down by 30 ms.
TEST_F(ScriptViewModelTest, APlaybackRefreshAdaptsTheIdleDelayToLateTicks) {
  Sketch* tool = DefineMid();
  SetCurrentScript(nullptr, tool);
  Select({Point(0, 0), Point(40, 20)});
  IdleTask late{};
  IdleTask_AddTimed(
      &late,
      [](IdleTask*, int32_t) {
        SetLateTickFlag();
        return int32_t{1};
      },
      0, 0);
  const int32_t before = IdleDelay();
  StepScriptPlayback(false);  // the givens are matched and the segment played
  IdleTask_Remove(&late);
  ASSERT_TRUE(IsScriptPlaying());
  EXPECT_EQ(IdleDelay(), before < 250 ? before + 30 : before);
  StopScriptPlayback(false, false, false);
  while (IdleDelay() > before) RunIdleTasksAdaptive();
}

TEST_F(ScriptViewModelTest, MovingAGivenRefillsTheList) {
  Sketch* tool = DefineMid();
  SetCurrentScript(nullptr, tool);
  view_.fills.clear();
  GObj* first = tool->toolDefinition.genusPairs[0].object;
  GObj* second = tool->toolDefinition.genusPairs[1].object;
  int32_t lines = 0;
  ASSERT_TRUE(MoveScriptGiven(second, first, &lines));
  EXPECT_EQ(lines, 7);
  EXPECT_EQ(view_.fills, std::vector<int32_t>{7});
  EXPECT_EQ(tool->toolDefinition.genusPairs[0].object, second);
  EXPECT_FALSE(MoveScriptGiven(second, second, &lines));
}

TEST_F(ScriptViewModelTest, OnlyStepsOfferLooksAndALookChangesOnlyWhenItDiffers) {
  Sketch* tool = DefineMid();
  SetCurrentScript(nullptr, tool);
  GObj* given = tool->toolDefinition.genusPairs[0].object;
  GObj* segment = tool->toolDefinition.givens[2];
  GObj* midpoint = tool->toolDefinition.givens[3];
  EXPECT_EQ(ScriptObjectStyleBits(given), 0u);
  const uint32_t segmentBits = ScriptObjectStyleBits(segment);
  EXPECT_NE(segmentBits & 0x08, 0u);  // line weight
  EXPECT_NE(segmentBits & 0x04, 0u);  // dash style
  EXPECT_NE(segmentBits & 0x02, 0u);  // colour
  EXPECT_EQ(segmentBits & 0x10, 0u);
  EXPECT_NE(ScriptObjectStyleBits(midpoint) & 0x10, 0u);  // point style
  const int32_t dash = ScriptObjectLook(segment, kLookDashStyle);
  EXPECT_FALSE(SetScriptObjectLook(segment, kLookDashStyle, dash));
  EXPECT_TRUE(SetScriptObjectLook(segment, kLookDashStyle, dash == 1 ? 0 : 1));
  EXPECT_EQ(segment->style[1], dash == 1 ? 0 : 1);
  EXPECT_TRUE(SetScriptObjectLook(midpoint, kLookPointStyle, 3));
  EXPECT_EQ(midpoint->style[2], 3);
  EXPECT_FALSE(SetScriptObjectColour(segment, segment->color));
  EXPECT_TRUE(SetScriptObjectColour(segment, 0x123456));
  const int32_t traced = segment->traced;
  ToggleScriptObjectTrace(segment);
  EXPECT_NE(segment->traced, traced);
  EXPECT_FALSE(ScriptObjectTitle(segment).empty());
}

}  // namespace
}  // namespace vgp::testing
