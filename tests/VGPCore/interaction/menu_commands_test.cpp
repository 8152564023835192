// Binding menu items, keeping their states current, and running commands
// through the table: the gates in front of every command, and the commands
// that the core had only as functions (undo and redo, split and merge, quit).

#include <algorithm>
#include <string>

#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/quit_request.h"
#include "VGPCore/construction/sketch/step_animations.h"
#include "VGPCore/interaction/command_execution.h"
#include "VGPCore/interaction/command_predicates.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/escape_key.h"
#include "VGPCore/kinds/marks/mark_defaults.h"
#include "VGPCore/kinds/marks/tick_mark_operations.h"
#include "heap_failure_for_interaction.h"
#include "interaction_fixture.h"

namespace vgp::testing {
namespace {

// Only the address of this integer matters: each MenuItemRef built in these tests points at it as
// its menu.
int g_menu = 0;
// Holds the arguments in the order the handlers ran, so one comparison shows which commands got
// through, how often and in what order. A refused command leaves no entry.
std::vector<int32_t> g_ran;
void Recorded(int32_t argument) { g_ran.push_back(argument); }
std::vector<int32_t> g_helpTopics;
void RecordHelp(int32_t topic) { g_helpTopics.push_back(topic); }

class MenuCommandsTest : public InteractionTest {
 protected:
  // The two vectors live at namespace scope and outlast a test, so they are emptied here. The
  // eight reserved bindings are the budget of each test; one that binds more has to reserve more
  // first.
  void SetUp() override {
    InteractionTest::SetUp();
    g_ran.clear();
    g_helpTopics.clear();
    ASSERT_TRUE(ReserveMenuItemBindings(8));
  }
  // The check does not end the test: a failed bind returns -1, which the cast turns into 65535, so
  // later failures on that slot follow from this one.
  static uint16_t Bind(int32_t row) {
    const int32_t slot = BindMenuItem(MenuItemRef{kBoundMenuItem, &g_menu, 0}, row);
    EXPECT_GE(slot, 0);
    return static_cast<uint16_t>(slot);
  }
  // One run evaluates one group and returns nonzero while others wait, so the loop ends with no
  // group dirty.
  static void RunStateTask() {
    while (RunCommandStateTask()) {
    }
  }
  // Counts the recorded host calls that begin with the name; rfind with position 0 is a
  // starts-with test. The count covers the whole test so far, so callers compare it with an
  // earlier value.
  size_t Applied() const {
    return static_cast<size_t>(std::count_if(host_.calls.begin(), host_.calls.end(), [](const std::string& c) {
      return c.rfind("ApplyMenuItemState", 0) == 0;
    }));
  }
};

TEST_F(MenuCommandsTest, ASecondBindingOfARowIsFoundOnceTheFirstGoes) {
  const uint16_t first = Bind(32);
  const uint16_t second = Bind(32);
  // Starts at a value no binding here can have, so a lookup that succeeds without writing the slot
  // is noticed.
  uint16_t slot = 99;
  ASSERT_TRUE(LookupBoundMenuItem(32, slot));
  EXPECT_EQ(slot, first);
  UnbindMenuItem(first);
  ASSERT_TRUE(LookupBoundMenuItem(32, slot));
  EXPECT_EQ(slot, second);
  UnbindMenuItem(second);
  EXPECT_FALSE(LookupBoundMenuItem(32, slot));
  // Freed bindings are reused before the array grows.
  EXPECT_EQ(Bind(5), second);
}

TEST_F(MenuCommandsTest, BindingsRunOutUnlessMoreAreReserved) {
  // Rows 0 to 7 fill slots 0 to 7, so the ninth bind returns -1. After two more are reserved, the
  // same bind gets slot 8.
  for (int i = 0; i < 8; ++i) Bind(i);
  EXPECT_EQ(BindMenuItem(MenuItemRef{kBoundMenuItem, &g_menu, 0}, 9), -1);
  ASSERT_TRUE(ReserveMenuItemBindings(2));
  EXPECT_EQ(BindMenuItem(MenuItemRef{kBoundMenuItem, &g_menu, 0}, 9), 8);
  // One reserved binding is still unused here, so the -1 comes from the row, which lies one past
  // the last valid one.
  EXPECT_EQ(BindMenuItem(MenuItemRef{kBoundMenuItem, &g_menu, 0}, kCommandRowCount), -1);
}

TEST_F(MenuCommandsTest, TheStateTaskEvaluatesOneGroupPerRunAndAppliesOnlyChanges) {
  const uint16_t midpoint = Bind(1);            // group 1
  const uint16_t undo = Bind(kUndoCommandRow);  // group 6
  // Brings both items up to date first, so that whatever the host records later stems from the
  // selection alone.
  RunStateTask();
  EXPECT_EQ(DirtyCommandGroups(), 0u);
  EXPECT_EQ(BoundItem(midpoint)->display, 4);
  EXPECT_EQ(BoundItem(midpoint)->enabled, 0u);
  EXPECT_EQ(BoundItem(undo)->display, 68);
  // Selecting marks the selection groups; one run evaluates group 1 only.
  GObj* a = Point(0, 0);
  GObj* b = Point(10, 0);
  Select({Segment(a, b)});
  // Bit n of the mask stands for group n, so 2u is group 1.
  ASSERT_NE(DirtyCommandGroups() & 2u, 0u);
  const size_t applied = Applied();
  // The two arguments may be evaluated in either order. Masking off group 1 gives the same
  // expected value before and after the run: 1 if other groups still wait, 0 if none do.
  EXPECT_EQ(RunCommandStateTask(), (DirtyCommandGroups() & ~2u) != 0 ? 1 : 0);
  EXPECT_EQ(BoundItem(midpoint)->enabled, 1u);
  // One more call, for the midpoint item; the undo item belongs to group 6, which this run did not
  // reach.
  EXPECT_EQ(Applied(), applied + 1);
  // Nothing changed: evaluating again calls nothing in the menus.
  MarkCommandGroupDirty(1);
  RunStateTask();
  EXPECT_EQ(Applied(), applied + 1);
}

TEST_F(MenuCommandsTest, AStaleMenuItemNeverRunsADisabledCommand) {
  // Recorded keeps the argument and not the handler's index, so the 10 expected at the end is the
  // argument the item passed.
  SetCommandExecuteHandler(10, &Recorded);  // Locus
  SetCommandExecuteHandler(0, &Recorded);   // construct
  const uint16_t midpoint = Bind(1);
  GObj* a = Point(0, 0);
  GObj* b = Point(10, 0);
  GObj* ab = Segment(a, b);
  Select({ab});
  RunStateTask();
  ASSERT_EQ(BoundItem(midpoint)->enabled, 1u);
  // The selection changes; the menu still shows the old state.
  Select({a});
  // No state task ran after the selection changed, so the binding still says enabled. Execution
  // has to judge the command afresh, and it answers with a beep and no handler call.
  EXPECT_FALSE(ExecuteMenuItem(midpoint));
  EXPECT_TRUE(g_ran.empty());
  EXPECT_EQ(platform_.beeps.size(), 1u);
  // The state task is skipped here as well: the same fresh judgement lets the command run as soon
  // as the segment is selected again.
  Select({ab});
  EXPECT_TRUE(ExecuteMenuItem(midpoint));
  EXPECT_EQ(g_ran, std::vector<int32_t>{10});
}

TEST_F(MenuCommandsTest, ABusyPointerOrATouchRefusesCommandsThatCannotWait) {
  SetCommandExecuteHandler(21, &Recorded);  // Delete
  SetCommandExecuteHandler(32, &Recorded);  // Erase Traces runs while busy
  // Rows and handler indices are separate numberings: row 32 runs handler 21, while handler 32
  // belongs to row 71.
  const uint16_t remove = Bind(32);
  const uint16_t erase = Bind(71);
  Select({Point(1, 1)});
  sketch_->traceArea = Rect16{0, 0, 5, 5};
  Pointer().state = kPointerDraggingObjects;
  // The same drag refuses one command and lets the other through, so the refusal depends on the
  // command's row and not on the pointer alone.
  EXPECT_FALSE(ExecuteMenuItem(remove));
  EXPECT_TRUE(ExecuteMenuItem(erase));
  Pointer().state = kPointerIdle;
  // The pointer is idle again, so the contacts alone cause this refusal.
  SetTouchContactsDown(2);
  EXPECT_FALSE(ExecuteMenuItem(remove));
  SetTouchContactsDown(0);
  // An armed tracker is ended and the command runs.
  ArmToolTracker([](void*, uint32_t*, uint32_t, int32_t, int64_t*, int32_t*) { return 1; }, nullptr, 0, 0);
  EXPECT_TRUE(ExecuteMenuItem(remove));
  EXPECT_EQ(Pointer().state, kPointerIdle);
  // One zero comes from erasing during the drag and one from the last delete; the two refused
  // deletes added nothing.
  EXPECT_EQ(g_ran, (std::vector<int32_t>{0, 0}));
}

TEST_F(MenuCommandsTest, CommandsAreRefusedWhenTheMemoryReserveCannotBeMade) {
  SetCommandExecuteHandler(21, &Recorded);
  SetCommandExecuteHandler(kQuitExecute, &Recorded);
  const uint16_t remove = Bind(32);
  const uint16_t quit = Bind(kQuitCommandRow);
  Select({Point(1, 1)});
  {
    // Binding and selecting are done before the allocations stop, so a failure inside the block
    // can only come from executing. The refusal lasts until the closing brace.
    RefuseEveryAllocation refuse;
    EXPECT_FALSE(ExecuteMenuItem(remove));
    // Quit runs without the reserve.
    EXPECT_TRUE(ExecuteMenuItem(quit));
  }
  // Quit receives its own row as argument, so this single entry also shows that the refused delete
  // never reached its handler.
  EXPECT_EQ(g_ran, std::vector<int32_t>{kQuitCommandRow});
  // With allocation possible again the same item runs, so the earlier refusal left nothing behind
  // that blocks it.
  EXPECT_TRUE(ExecuteMenuItem(remove));
}

// With both reserves spent by a shortage, quitting (which asks to save the
// work) still runs, and once the heap has room again every command runs as
// before: nothing else makes the reserves again.
TEST_F(MenuCommandsTest, AfterAShortageThatSpentBothReservesCommandsComeBackWithTheHeapsRoom) {
  SetCommandExecuteHandler(21, &Recorded);
  SetCommandExecuteHandler(kQuitExecute, &Recorded);
  const uint16_t remove = Bind(32);
  const uint16_t quit = Bind(kQuitCommandRow);
  Select({Point(1, 1)});
  // The hook refuses every size and stays in force until it is set back to null. The allocation
  // below then has to fall back on the reserves and still fails, which leaves them spent.
  SetHeapRefusalHook([](size_t) { return true; });
  ASSERT_EQ(CoreAlloc(64), nullptr);
  ASSERT_FALSE(SmallReservePresent());
  EXPECT_FALSE(ExecuteMenuItem(remove));
  EXPECT_TRUE(ExecuteMenuItem(quit));
  SetHeapRefusalHook(nullptr);
  // Nothing between removing the hook and this call rebuilds the reserves, so executing the
  // command must do it; the two checks that follow confirm both are back.
  EXPECT_TRUE(ExecuteMenuItem(remove));
  EXPECT_TRUE(SmallReservePresent());
  EXPECT_TRUE(LargeReservePresent());
  // Two entries, quit first: the delete tried during the shortage is not made up for later.
  EXPECT_EQ(g_ran.size(), 2u);
  EXPECT_EQ(g_ran.front(), kQuitCommandRow);
}

TEST_F(MenuCommandsTest, ATextEditEndsBeforeACommandUnlessTheRowKeepsIt) {
  // Static, because the lambda below captures nothing and can still reach it. It keeps its
  // contents between runs in one process, hence the clear.
  static std::vector<bool> ends;
  ends.clear();
  // Stands in for the real end of an edit: it notes whether the text was committed and clears the
  // activity bit, so the edit counts as over.
  SetTextEditEndRoutine([](Sketch*, bool commit) {
    ends.push_back(commit);
    ClearActivity(activity::kTextEdit);
  });
  // The lambda is called on the spot and passes its finished struct on. Only the paste source is
  // filled in; its true result, with display 245, gives the paste row a state to run with.
  InstallCommandStateSources([] {
    CommandStateSources s;
    s.pasteState = [](int16_t& display, int32_t& argument) {
      display = 245;
      argument = 0;
      return true;
    };
    return s;
  }());
  SetCommandExecuteHandler(55, &Recorded);
  SetCommandExecuteHandler(21, &Recorded);
  const uint16_t paste = Bind(113);
  const uint16_t remove = Bind(32);
  Select({Point(1, 1)});
  SetActivity(activity::kTextEdit);
  // Paste has to come first: delete ends the edit, and after that an empty list would prove
  // nothing about paste.
  EXPECT_TRUE(ExecuteMenuItem(paste));
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(ExecuteMenuItem(remove));
  // Exactly one end, and with commit true, so the typed text is kept and not dropped.
  EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(MenuCommandsTest, ArrowheadItemsSetTheStyleOfTheSelectedTickMarks) {
  constexpr int32_t kFilledRow = 143;
  constexpr int32_t kBackwardsRow = 145;
  ResetMarkDefaults();
  // The items need a document.
  int documentToken = 0;
  // Any non-null pointer will do as the document. It points at a local integer, so it must never
  // be followed and has to be cleared before the test returns.
  sketch_->document = reinterpret_cast<CoreDocument*>(&documentToken);
  // Leaving the sketch and entering it again makes it current with the document already in place.
  SetCurrentSketch(nullptr);
  SetCurrentSketch(sketch_);
  ActivateCurrentSketch();
  GObj* segment = Segment(Point(0, 0), Point(100, 0));
  const uint16_t filled = Bind(kFilledRow);
  const uint16_t backwards = Bind(kBackwardsRow);
  Select({segment});
  RunStateTask();
  // The selection holds only the segment, which has no mark yet, so there is nothing to restyle.
  EXPECT_EQ(BoundItem(filled)->enabled, 0u);
  GObj* mark = TickMark_Create(segment, {50, 0}, 0);
  ASSERT_NE(mark, nullptr);
  // The selection is not touched after the mark is made; the new mark on the selected segment is
  // enough to enable the item.
  RunStateTask();
  ASSERT_EQ(BoundItem(filled)->enabled, 1u);
  EXPECT_TRUE(ExecuteMenuItem(filled));
  // Without Shift the command writes twice: to the mark on the segment and to the defaults that
  // later marks start from.
  EXPECT_EQ(TickMarkOf(mark)->parameters.style, kTickMarkFilledArrow);
  EXPECT_EQ(TickMarkDefaults().style, kTickMarkFilledArrow);
  // With Shift the marks change but new marks keep the direction they had.
  StoreCommandShiftState(true);
  EXPECT_TRUE(ExecuteMenuItem(backwards));
  // The mark now has direction 0 while the default stays at 1, so with Shift only the first of the
  // two writes happens.
  EXPECT_EQ(TickMarkOf(mark)->parameters.direction, 0);
  EXPECT_EQ(TickMarkDefaults().direction, 1);
  ResetMarkDefaults();
  sketch_->document = nullptr;
}

TEST_F(MenuCommandsTest, RowsWithoutAnItemAndTheHelpIndex) {
  SetHelpTopicRoutine(&RecordHelp);
  EXPECT_FALSE(ExecuteCommandRow(32));  // not bound
  // This row has no binding either, yet it runs: help is reached through its action code, 27, and
  // passes topic 1. Code 28 maps to no row and gives -1.
  EXPECT_TRUE(ExecuteCommandRow(MapActionCodeToRow(27)));
  EXPECT_EQ(g_helpTopics, std::vector<int32_t>{1});
  EXPECT_EQ(MapActionCodeToRow(28), -1);
  SetHelpTopicRoutine(nullptr);
}

TEST_F(MenuCommandsTest, MarksOfTheContextMenus) {
  const uint16_t calculate = Bind(45);  // marks from the argument: blank area
  const uint16_t remove = Bind(32);     // object menu
  Select({Point(1, 1)});
  RunStateTask();
  // The first flag asks about the menu of the blank area, the second about the menu of an object.
  EXPECT_TRUE(TestMenuItemMarks(calculate, true, false));
  EXPECT_FALSE(TestMenuItemMarks(calculate, false, true));
  EXPECT_TRUE(TestMenuItemMarks(remove, false, true));
  EXPECT_FALSE(TestMenuItemMarks(remove, true, false));
  Select({});
  RunStateTask();
  EXPECT_FALSE(TestMenuItemMarks(remove, false, true));  // disabled items never belong
}

TEST_F(MenuCommandsTest, UndoAndRedoRunThroughTheTableWithTheirTexts) {
  const uint16_t undo = Bind(kUndoCommandRow);
  const uint16_t redo = Bind(kRedoCommandRow);
  const uint16_t merge = Bind(kSplitMergeCommandRow);
  GObj* a = Point(0, 0);
  GObj* b = Point(30, 40);
  GObj* c = Point(80, 0);
  // The segment hangs on a and c, so a starts with one child and b with none. The counts below
  // follow this child as it moves between a and b.
  Segment(a, c);
  Select({a, b});
  RunStateTask();
  EXPECT_EQ(BoundItem(merge)->display, 77);  // merge the points
  EXPECT_EQ(BoundItem(merge)->executeIndex, 16);
  EXPECT_EQ(BoundItem(undo)->enabled, 0u);
  ASSERT_TRUE(ExecuteCommandRow(kSplitMergeCommandRow));
  // The merge is made when the point's glide ends, as the next input ends it.
  FinishStepAnimations();
  // The segment now hangs on b: merging moved the child over from a.
  EXPECT_EQ(PointerList_Count(b->children), 1u);
  RunStateTask();
  EXPECT_EQ(BoundItem(undo)->display, 69);
  EXPECT_EQ(BoundItem(undo)->mode, kDisplayUndoRedo);
  EXPECT_EQ(BoundItem(undo)->enabled, 1u);
  ASSERT_TRUE(ExecuteCommandRow(kUndoCommandRow));
  // Undo hands the segment back, so b has no child and a has one again.
  EXPECT_EQ(PointerList_Count(b->children), 0u);
  EXPECT_EQ(PointerList_Count(a->children), 1u);
  RunStateTask();
  EXPECT_EQ(BoundItem(redo)->enabled, 1u);
  // Shift turns redo into redo-all.
  SetShiftState(true);
  RunStateTask();
  EXPECT_EQ(BoundItem(redo)->display, 198);
  EXPECT_EQ(BoundItem(redo)->argument, 0x201);
  // Shift is released before executing, so the plain redo is tested and not redo-all.
  SetShiftState(false);
  ASSERT_TRUE(ExecuteCommandRow(kRedoCommandRow));
  EXPECT_EQ(PointerList_Count(b->children), 1u);
}

// The locus item stands enabled until the deferred test, run on a later idle
// pass, writes the item's final state.
TEST_F(MenuCommandsTest, TheLocusItemTakesItsStateFromTheDeferredTest) {
  static int classified = 0;
  classified = 0;
  SetLocusClassifier([](int32_t row, LocusTestResult& result) {
    ++classified;
    // The locus row gets display 57 and other rows 279, so a result written to the wrong item
    // would show. The final 1 comes back as the item's argument.
    result = LocusTestResult{row == kLocusCommandRow ? int16_t{57} : int16_t{279}, true, 10, 1};
    return true;
  });
  const uint16_t locus = Bind(kLocusCommandRow);
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* glider = OnPath(Segment(a, b), 0.5);
  Select({glider, Point(50, 50)});
  // Returns 1 because work is still waiting. Until the classifier has run, the item shows the
  // interim display 54 and is enabled.
  EXPECT_EQ(RunCommandStateTask(), 1);  // group 1 first; the test waits its turn
  EXPECT_EQ(BoundItem(locus)->display, 54);
  EXPECT_EQ(BoundItem(locus)->enabled, 1u);
  EXPECT_EQ(classified, 0);
  // Runs idle tasks until none is due, which covers the deferred test as well as the remaining
  // groups.
  while (IdleTask_RunDue()) {
  }
  EXPECT_EQ(classified, 1);
  EXPECT_EQ(BoundItem(locus)->display, 57);
  EXPECT_EQ(BoundItem(locus)->mode, 0);
  EXPECT_EQ(BoundItem(locus)->argument, 1);
  // The same selection again: the slot is noted, the test does not run again.
  MarkCommandGroupDirty(1);
  while (IdleTask_RunDue()) {
  }
  // Still one call, although group 1 was evaluated again: the known result is used for an
  // unchanged selection.
  EXPECT_EQ(classified, 1);
  SetLocusClassifier(nullptr);
}

TEST_F(MenuCommandsTest, ShiftMarksTheItemsWhoseTextFollowsIt) {
  RunStateTask();
  SetShiftState(true);
  // The mask must match exactly, 8 + 32 + 64 + 128 + 4096 = 4328, so a group that is marked
  // without need fails the test too.
  EXPECT_EQ(DirtyCommandGroups(), (1u << 3) | (1u << 5) | (1u << 6) | (1u << 7) | (1u << 12));
  RunStateTask();
  // Reporting the state Shift already has marks nothing; only a change does.
  SetShiftState(true);
  EXPECT_EQ(DirtyCommandGroups(), 0u);
  SetShiftState(false);
  EXPECT_NE(DirtyCommandGroups(), 0u);
}

TEST_F(MenuCommandsTest, TheMotionControllerItemFollowsTheBarAtOnce) {
  const uint16_t bar = Bind(kMotionControllerCommandRow);
  RunStateTask();
  EXPECT_EQ(BoundItem(bar)->display, 203);  // show
  ASSERT_TRUE(ExecuteMenuItem(bar));
  EXPECT_TRUE(host_.motionBarVisible);
  EXPECT_EQ(BoundItem(bar)->display, 204);  // hide, without waiting for an idle pass
  // No state task ran since the first click, so the item switches on the bar's present state and
  // hides it again.
  ASSERT_TRUE(ExecuteMenuItem(bar));
  EXPECT_FALSE(host_.motionBarVisible);
}

TEST_F(MenuCommandsTest, QuitRaisesTheQuitRequest) {
  // The request outlives a test, so it is reset before and after; otherwise an earlier or later
  // test could see a quit it never asked for.
  ResetQuitRequest();
  Bind(kQuitCommandRow);
  ASSERT_TRUE(ExecuteCommandRow(kQuitCommandRow));
  int32_t writePreferences = 0;
  int32_t mode = 0;
  EXPECT_EQ(GetQuitRequest(&writePreferences, &mode), 1);
  EXPECT_EQ(writePreferences, 1);
  ResetQuitRequest();
}

TEST_F(MenuCommandsTest, RecomputePassesStillInlineTheObjectRoutines) {
  // The services in use are of the interaction type, and they must still count as plain: that
  // pairing is what this test guards.
  ASSERT_NE(dynamic_cast<InteractionSketchServices*>(&SketchServicesInUse()), nullptr);
  EXPECT_TRUE(IsPlainSketchServices(SketchServicesInUse()));
}

TEST_F(MenuCommandsTest, TheSketchHooksReachTheCommandGroups) {
  RunStateTask();
  EXPECT_EQ(DirtyCommandGroups(), 0u);
  ActivateCurrentSketch();
  // 0x1FFFE has bits 1 to 16 set and bit 0 clear, so activating a sketch makes every one of these
  // groups due for evaluation.
  EXPECT_EQ(DirtyCommandGroups(), 0x1FFFEu);  // groups 1 to 16
  RunStateTask();
  Select({Point(2, 2)});
  EXPECT_NE(DirtyCommandGroups() & 2u, 0u);
  EXPECT_TRUE(IdleTask_ListHead() != nullptr);
}

}  // namespace
}  // namespace vgp::testing
