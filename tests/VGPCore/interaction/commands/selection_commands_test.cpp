// Commands on the selected objects: hide and show with their blink, delete,
// selecting parents and children, marks, traces, styles, layers.

#include "VGPCore/interaction/commands/selection_commands.h"

#include <algorithm>
#include <numeric>
#include <ostream>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/mark_feedback_runner.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/commands/command_fixture.h"
#include "VGPCore/interaction/commands/object_flash.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/coordinates/coordinate_system_creation.h"
#include "platform/drawing/fade_level.h"
#include "support/step_animation_clock.h"

namespace vgp::testing {
namespace {

class SelectionCommandTest : public CommandTest {
 protected:
  // A triangle of segments on three free points, with the midpoint of one side.
  void Triangle() {
    a_ = Point(0, 0);
    b_ = Point(100, 0);
    c_ = Point(0, 100);
    ab_ = Segment(a_, b_);
    bc_ = Segment(b_, c_);
    ca_ = Segment(c_, a_);
    m_ = Build(kMidpointRow, {ab_});
  }
  // The blink's steps run by the idle passes; the time they took.
  int64_t RunBlink() { return RunStepAnimationsOut(platform_); }
  GObj* a_ = nullptr;
  GObj* b_ = nullptr;
  GObj* c_ = nullptr;
  GObj* ab_ = nullptr;
  GObj* bc_ = nullptr;
  GObj* ca_ = nullptr;
  GObj* m_ = nullptr;
};

TEST_F(SelectionCommandTest, HideBlinksTheObjectsThenHidesThemAsOneStep) {
  Triangle();
  Select({ab_, m_});
  const SketchPicture before = Picture();
  const UndoRecord* const lastStep = sketch_->undoHead;
  Execute(11, 0);
  // The command returns with the blink begun: the objects are still shown,
  // fading, and no step is recorded yet.
  EXPECT_TRUE(FlashRunning());
  EXPECT_TRUE(HasDrawFlag(ab_, kDrawFlagFading));
  EXPECT_EQ(ab_->visibility, kObjectShown);
  EXPECT_EQ(sketch_->undoHead, lastStep);
  EXPECT_TRUE(Picture().selection.empty());
  // The blink of mode 0 takes twenty 25-ms steps and leaves no flag behind.
  EXPECT_EQ(RunBlink(), 500);
  EXPECT_EQ(ab_->visibility, kObjectHiddenByUser);
  EXPECT_EQ(m_->visibility, kObjectHiddenByUser);
  EXPECT_EQ(sketch_->hiddenCount, 2);
  EXPECT_FALSE(HasDrawFlag(ab_, kDrawFlagFading));
  EXPECT_EQ(GetFadeLevel(), 0);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Picture().objects, before.objects);
  EXPECT_EQ(sketch_->hiddenCount, 0);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(ab_->visibility, kObjectHiddenByUser);
}

TEST_F(SelectionCommandTest, ShowAllHiddenShowsInConstructionOrderAndSelectsThem) {
  Triangle();
  Select({ca_, a_});
  Execute(11, 0);
  RunBlink();
  const SketchPicture hidden = Picture();
  Execute(12, 0);
  // Shown and selected at once; the blink only shows them coming back.
  EXPECT_EQ(a_->visibility, kObjectShown);
  EXPECT_EQ(ca_->visibility, kObjectShown);
  EXPECT_EQ(Picture().selection, (std::vector<GObj*>{a_, ca_}));
  // Mode 3 blinks back in from level 20: twenty steps again.
  EXPECT_EQ(RunBlink(), 500);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Picture().objects, hidden.objects);
}

struct FlashCase {
  int32_t mode;
  bool fast;
  int64_t ms;
  std::vector<int32_t> levels;
};

// Named by its fields: printed as bytes, the padding would be read unset.
void PrintTo(const FlashCase& c, std::ostream* out) {
  *out << "mode " << c.mode << (c.fast ? " fast" : " slow") << " over " << c.ms << " ms";
}

class FlashTest : public SelectionCommandTest, public ::testing::WithParamInterface<FlashCase> {};

std::vector<int32_t> Levels(int32_t from, int32_t to) {
  std::vector<int32_t> out;
  for (int32_t level = from;; level += from < to ? 1 : -1) {
    out.push_back(level);
    if (level == to) return out;
  }
}

// On a display that keeps up, each mode steps through its levels on time,
// one level a step, each flushed in its own idle pass, and never sleeps.
TEST_P(FlashTest, EachModeStepsItsLevelsOnTheClock) {
  const FlashCase c = GetParam();
  GObj* p = Point(5, 5);
  p->workLink = nullptr;
  FlashObjects(c.mode, p, c.fast);
  std::vector<int32_t> levels;
  size_t flushes = 0;
  const int64_t ms = RunStepAnimationsOut(platform_, [&] {
    const size_t now = std::count(host_.calls.begin(), host_.calls.end(), "FlushDirtyRegion reset");
    if (now != flushes && GetFadeLevel() != 0) levels.push_back(GetFadeLevel());
    flushes = now;
  });
  EXPECT_EQ(ms, c.ms) << "mode " << c.mode;
  EXPECT_EQ(levels, c.levels);
  EXPECT_FALSE(HasDrawFlag(p, kDrawFlagFading));
  EXPECT_EQ(GetFadeLevel(), 0);
  EXPECT_TRUE(platform_.sleeps.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FlashTest,
    ::testing::Values(FlashCase{0, false, 500, Levels(1, 20)}, FlashCase{4, false, 1000, Levels(1, 20)},
                      FlashCase{1, false, 275, Levels(10, 20)}, FlashCase{2, false, 250, Levels(10, 1)},
                      FlashCase{3, false, 500, Levels(20, 1)}, FlashCase{0, true, 240, Levels(1, 20)},
                      FlashCase{9, false, 500, Levels(1, 20)}));

TEST_F(SelectionCommandTest, ALateDisplaySkipsLevelsInsteadOfTakingLonger) {
  GObj* p = Point(5, 5);
  p->workLink = nullptr;
  // Every repaint takes 40 ms: each 25-ms step is late, so the step grows.
  struct SlowFlush : RecordingHost {
    RecordingPlatform* platform = nullptr;
    int flushes = 0;
    void FlushDirtyRegion(bool) override {
      ++flushes;
      platform->AdvanceMilliseconds(40);
    }
  } slow;
  slow.platform = &platform_;
  InstallHostBridge(&slow);
  FlashObjects(kFlashFadeOut, p, false);
  std::vector<int32_t> levels;
  int seen = 0;
  RunStepAnimationsOut(platform_, [&] {
    if (slow.flushes != seen && GetFadeLevel() != 0) levels.push_back(GetFadeLevel());
    seen = slow.flushes;
  });
  InstallHostBridge(&host_);
  // Levels 1, 3, 6, 10, 15 (and the final repaint): five steps, not twenty.
  EXPECT_EQ(levels, (std::vector<int32_t>{1, 3, 6, 10, 15}));
  EXPECT_EQ(slow.flushes, 6);
  EXPECT_TRUE(platform_.sleeps.empty());
}

// Input that arrives during a blink ends it first: the hide is done, as one
// step, before the input acts; a second blink ends the first the same way.
TEST_F(SelectionCommandTest, ABlinkEndedEarlyLeavesWhatItsLastStepWouldHaveLeft) {
  Triangle();
  Select({ab_});
  Execute(11, 0);
  IdleTask_RunDue();
  platform_.AdvanceMilliseconds(25);
  IdleTask_RunDue();
  EXPECT_EQ(GetFadeLevel(), 2);
  FinishStepAnimations();
  EXPECT_FALSE(FlashRunning());
  EXPECT_EQ(ab_->visibility, kObjectHiddenByUser);
  EXPECT_FALSE(HasDrawFlag(ab_, kDrawFlagFading));
  EXPECT_EQ(GetFadeLevel(), 0);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(ab_->visibility, kObjectShown);

  Select({bc_});
  Execute(11, 0);
  Select({ca_});
  Execute(11, 0);
  EXPECT_EQ(bc_->visibility, kObjectHiddenByUser) << "the first blink ended when the second began";
  EXPECT_EQ(ca_->visibility, kObjectShown);
  RunBlink();
  EXPECT_EQ(ca_->visibility, kObjectHiddenByUser);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(ca_->visibility, kObjectShown);
  EXPECT_EQ(bc_->visibility, kObjectHiddenByUser) << "two steps, undone one at a time";
}

// Undo All undoes the first step at once and each next one 50 ms after the
// one before, in the idle passes; input stops it where it stands.
TEST_F(SelectionCommandTest, UndoAllStepsInTheIdlePassesAndInputStopsIt) {
  Triangle();
  for (GObj* o : {a_, b_, c_}) {
    Select({o});
    Execute(11, 0);
    RunBlink();
  }
  ASSERT_EQ(UndoRedoRepeatedly(kUndoCommandAllSteps), 0);
  EXPECT_EQ(c_->visibility, kObjectShown);
  EXPECT_EQ(b_->visibility, kObjectHiddenByUser);
  EXPECT_TRUE(StepAnimationsRunning());
  IdleTask_RunDue();
  EXPECT_EQ(b_->visibility, kObjectHiddenByUser) << "not before its 50 ms";
  platform_.AdvanceMilliseconds(50);
  IdleTask_RunDue();
  EXPECT_EQ(b_->visibility, kObjectShown);
  FinishStepAnimations();
  EXPECT_FALSE(StepAnimationsRunning());
  EXPECT_EQ(a_->visibility, kObjectHiddenByUser) << "stopped where it stood";

  ASSERT_EQ(UndoRedoRepeatedly(kUndoCommandAllSteps | kUndoCommandRedo), 0);
  EXPECT_EQ(b_->visibility, kObjectHiddenByUser);
  EXPECT_EQ(c_->visibility, kObjectShown);
  RunStepAnimationsOut(platform_);
  EXPECT_EQ(c_->visibility, kObjectHiddenByUser);
}

TEST_F(SelectionCommandTest, DeleteTakesTheDependentsAlongAsOneStep) {
  Triangle();
  Select({ab_});
  const SketchPicture before = Picture();
  Execute(21, 0);
  EXPECT_EQ(ObjectCount(), before.objects.size() - 2) << "the segment and its midpoint";
  EXPECT_FALSE(IsLinked(m_));
  ExpectUndoAndRedo(before, Picture());
  EXPECT_FALSE(IsLinked(ab_));
}

TEST_F(SelectionCommandTest, DeleteAsksAPlayingScriptFirstAndNoKeepsEverything) {
  Triangle();
  Select({ab_});
  SetDeleteConfirmation([] { return false; });
  const SketchPicture before = Picture();
  Execute(21, 0);
  SetDeleteConfirmation(nullptr);
  EXPECT_EQ(Picture(), before);
}

TEST_F(SelectionCommandTest, SelectParentsOrChildrenReplacesEachObjectByItsRelatives) {
  Triangle();
  Select({ab_});
  Execute(24, 0);
  EXPECT_EQ(Picture().selection, (std::vector<GObj*>{a_, b_}));
  Select({ab_});
  Execute(24, 1);
  EXPECT_EQ(Picture().selection, (std::vector<GObj*>{m_}));
  // A free point has no parents and stays selected.
  Select({c_});
  Execute(24, 0);
  EXPECT_EQ(Picture().selection, (std::vector<GObj*>{c_}));
}

TEST_F(SelectionCommandTest, SelectAllAddsShownObjectsOfTheGenusToTheSelection) {
  Triangle();
  Select({ab_});
  Execute(23, kPointGenus);
  EXPECT_EQ(Picture().selection, (std::vector<GObj*>{ab_, a_, b_, c_, m_}));
}

// Labels shown together take their letters in the order the objects were
// made, whatever the order they were selected in: the point tool leaves the
// point it made last selected, and Select All adds the others after it.
TEST_F(SelectionCommandTest, ShowingLabelsTogetherNamesTheObjectsInTheOrderTheyWereMade) {
  GObj* first = Point(0, 0);
  GObj* second = Point(100, 0);
  GObj* third = Point(0, 100);
  Select({second});
  Execute(23, kPointGenus);
  Execute(35, 1);
  EXPECT_EQ(LabelTextOf(first), u"A");
  EXPECT_EQ(LabelTextOf(second), u"B");
  EXPECT_EQ(LabelTextOf(third), u"C");
  // Picked the other way round, new ones are still named as made.
  GObj* fourth = Point(50, 50);
  GObj* fifth = Point(80, 50);
  Select({fifth, fourth});
  Execute(35, 1);
  EXPECT_EQ(LabelTextOf(fourth), u"D");
  EXPECT_EQ(LabelTextOf(fifth), u"E");
}

TEST_F(SelectionCommandTest, TraceTurnsAllOnUnlessAllAreTracedThenAllOff) {
  Triangle();
  a_->traced = 1;
  Select({a_, b_});
  Execute(19, 0);
  EXPECT_EQ(a_->traced, 1);
  EXPECT_EQ(b_->traced, 1);
  Execute(19, 0);
  EXPECT_EQ(a_->traced, 0);
  EXPECT_EQ(b_->traced, 0);
}

struct StyleCase {
  const char* name;
  int32_t argument;
  int field;
  int defaultSlot;
  bool pointTakesIt;
  bool segmentTakesIt;
};

class StyleCommandTest : public SelectionCommandTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(StyleCommandTest, OnlyKindsThatUseTheFieldTakeTheEntry) {
  const StyleCase& c = GetParam();
  Triangle();
  const int32_t pointBefore = a_->style[c.field];
  const int32_t segmentBefore = ab_->style[c.field];
  GlobalPreferences().currentStyles[c.defaultSlot] = 77;
  Select({a_, ab_});
  Execute(39, c.argument);
  EXPECT_EQ(a_->style[c.field], c.pointTakesIt ? 3 : pointBefore) << c.name;
  EXPECT_EQ(ab_->style[c.field], c.segmentTakesIt ? 3 : segmentBefore) << c.name;
  EXPECT_EQ(GlobalPreferences().currentStyles[c.defaultSlot], 3) << c.name;
  // The Shift variant leaves the default of new objects alone.
  GlobalPreferences().currentStyles[c.defaultSlot] = 77;
  Execute(39, c.argument | 0x100);
  EXPECT_EQ(GlobalPreferences().currentStyles[c.defaultSlot], 77) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Families, StyleCommandTest,
                         ::testing::Values(StyleCase{"point size", 0x03, 2, 2, true, false},
                                           StyleCase{"dash", 0x83, 1, 0, false, true},
                                           StyleCase{"width", 0xC3, 0, 1, false, true}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST_F(SelectionCommandTest, MarkingOffersTheSelectionToTheSlotsInOrder) {
  Triangle();
  Select({a_, b_});
  Execute(5, kMarkVectorStart);
  EXPECT_EQ(Marks_Get(false, kMarkVectorStart), a_);
  EXPECT_EQ(Marks_Get(false, kMarkVectorEnd), b_);
  EXPECT_TRUE(Picture().selection.empty());
  // A single mark takes the first object it accepts and ends the walk.
  Select({ab_, c_, b_});
  Execute(5, kMarkCentre);
  EXPECT_EQ(Marks_Get(false, kMarkCentre), c_);
  EXPECT_EQ(Picture().selection, (std::vector<GObj*>{ab_, b_}));
}

// One showing of a mark's feedback: the objects and the slot's group.
struct Shown {
  std::vector<GObj*> objects;
  int32_t group;
  bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  out << "group " << s.group << ":";
  for (const GObj* o : s.objects) out << " " << o;
  return out;
}

// Marking a group slot by slot must not flash the group while it is half
// replaced: only the mark that completes a group shows it, with the objects
// just marked.
TEST_F(SelectionCommandTest, OnlyTheMarkThatCompletesAGroupShowsItsFeedback) {
  static std::vector<Shown>* s_shown = nullptr;
  std::vector<Shown> shown;
  s_shown = &shown;
  SetMarkFeedbackRunner([](GObj* const* objects, size_t count, int32_t group) {
    s_shown->push_back({std::vector<GObj*>(objects, objects + count), group});
  });
  Triangle();
  Select({a_, b_});
  Execute(5, kMarkVectorStart);
  EXPECT_EQ(shown, (std::vector<Shown>{{{a_, b_}, kMarkVectorEnd}}));
  // A second vector over the first: its start alone must not show with the old end.
  shown.clear();
  Select({c_, a_});
  Execute(5, kMarkVectorStart);
  EXPECT_EQ(shown, (std::vector<Shown>{{{c_, a_}, kMarkVectorEnd}}));
  // Three points of an angle, from its two sides.
  shown.clear();
  Select({ab_, ca_});
  Execute(5, 10);
  EXPECT_EQ(shown, (std::vector<Shown>{{{b_, a_, c_}, 8}}));
  SetMarkFeedbackRunner(nullptr);
  s_shown = nullptr;
}

TEST_F(SelectionCommandTest, TwoSidesOfAnAngleMarkItsThreePoints) {
  Triangle();
  Select({ab_, ca_});
  Execute(5, 10);
  EXPECT_EQ(Marks_Get(false, 6), b_);
  EXPECT_EQ(Marks_Get(false, kMarkAngleVertex), a_);
  EXPECT_EQ(Marks_Get(false, 8), c_);
  // Two sides that share no end are refused with a beep.
  GObj* d = Point(300, 300);
  GObj* e = Point(400, 300);
  Select({ab_, Segment(d, e)});
  const size_t beeps = platform_.beeps.size();
  Execute(5, 10);
  EXPECT_EQ(platform_.beeps.size(), beeps + 1);
  EXPECT_EQ(Picture().selection.size(), 2u);
}

// Marking the coordinate system of a selected object: the selection goes, the
// system is marked, and on the front sketch the menu groups that read the
// marked system (grid 11, selection 1, visibility 12) are evaluated again
// (the mark itself raises them).
TEST_F(SelectionCommandTest, MarkingACoordinateSystemRefreshesTheGridItems) {
  GObj* system = CreateCoordinateSystem(0, kGridSquare, 0, 0, false, false, nullptr, nullptr);
  ASSERT_NE(system, nullptr);
  ActivateCurrentSketch();
  ASSERT_EQ(FrontSketch(), sketch_);
  sketch_->marks[kMarkCoordinateSystem] = MarkEntry{};
  while (DirtyCommandGroups() != 0) RunCommandStateTask();
  Select({system});
  while (DirtyCommandGroups() != 0) RunCommandStateTask();
  Execute(5, kMarkCoordinateSystem);
  EXPECT_EQ(sketch_->marks[kMarkCoordinateSystem].object, system);
  EXPECT_TRUE(Picture().selection.empty());
  const uint32_t groups = (1u << 11) | (1u << 1) | (1u << 12);
  EXPECT_EQ(DirtyCommandGroups() & groups, groups);
}

// Sides that meet only by where they lie: the points standing at the three
// places are taken, and a place where no shown point stands gets a new point
// on its side, as one undo step.
TEST_F(SelectionCommandTest, SidesThatMeetByPlaceFindOrMakeTheirThreePoints) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* c = Point(0, 0);  // a second point on a's place
  GObj* d = Point(0, 100);
  GObj* ab = Segment(a, b);
  GObj* cd = Segment(c, d);
  SetObjectHidden(d, kObjectHiddenByUser, false);
  ClearUndoHistory(sketch_);
  const size_t objects = Picture().objects.size();
  Select({ab, cd});
  Execute(5, 10);
  EXPECT_EQ(Marks_Get(false, 6), b);
  EXPECT_EQ(Marks_Get(false, kMarkAngleVertex), a) << "the first point standing at the vertex";
  GObj* made = Marks_Get(false, 8);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, d) << "a hidden point is not taken";
  EXPECT_EQ(made->constraint, kPointOnPathRow);
  EXPECT_EQ(PointerList_At(made->parents, 0), cd);
  EXPECT_NEAR(PointPosition(made).x, 0, 1e-9);
  EXPECT_NEAR(PointPosition(made).y, 100, 1e-9);
  EXPECT_EQ(Picture().objects.size(), objects + 1);
  // One step takes the made point away again.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Picture().objects.size(), objects);
  EXPECT_EQ(UndoOrRedo(true), kNothingToUndo);
  // With every place taken by a shown point nothing is made.
  ASSERT_EQ(UndoOrRedo(false), 0);
  SetObjectHidden(d, kObjectShown, false);
  ClearUndoHistory(sketch_);
  const size_t now = Picture().objects.size();
  Select({ab, cd});
  Execute(5, 10);
  EXPECT_EQ(Picture().objects.size(), now);
  EXPECT_EQ(UndoOrRedo(true), kNothingToUndo);
  // Sides apart from each other are refused with a beep.
  GObj* far = Segment(Point(300, 300), Point(400, 300));
  Select({ab, far});
  const size_t beeps = platform_.beeps.size();
  Execute(5, 10);
  EXPECT_EQ(platform_.beeps.size(), beeps + 1);
}

TEST_F(SelectionCommandTest, LabelWithNothingSelectedAsksBeforeTheLabelsStartAgain) {
  sketch_->labelSequences[0].letterIndex = 5;
  Selection_Clear();
  host_.messageAnswers.push_back(false);
  Execute(65, 0);
  EXPECT_EQ(sketch_->labelSequences[0].letterIndex, 5);
  host_.messageAnswers.push_back(true);
  Execute(65, 0);
  EXPECT_EQ(sketch_->labelSequences[0].letterIndex, 0);
  // Several objects open the dialog that labels them.
  Triangle();
  Select({a_, b_});
  host_.calls.clear();
  Execute(65, 0);
  const std::string dialog = "RunDialogOfKind " + std::to_string(kDialogLabelMultiple) + " ";
  bool opened = false;
  for (const std::string& call : host_.calls) opened = opened || call.rfind(dialog, 0) == 0;
  EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace vgp::testing
