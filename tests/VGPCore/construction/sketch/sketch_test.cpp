// Sketches: creation, the current sketch, activation, destruction, titles, the idle delay and out-of-memory paths.

#include "VGPCore/construction/sketch/sketch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/heap_failure.h"
#include "VGPCore/construction/recording_sketch_services.h"
#include "support/recording_host.h"

namespace vgp {
namespace {

using testing::RecordingSketchServices;

// Turns a number into a list item that can be compared by value. The result is no real address and
// must not be dereferenced.
ListItem Item(uintptr_t n) { return reinterpret_cast<ListItem>(n); }

std::vector<std::string> Groups1To16() {
  std::vector<std::string> calls;
  for (int group = 1; group <= 16; ++group) calls.push_back("MarkCommandGroupDirty " + std::to_string(group));
  return calls;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Three sketches named A, B and C exist when a test begins, none of them current or in front.
// TearDown destroys whichever are left, clears the current and front sketch and compares the live
// block count with the one taken before anything was created, so a core block that a test or a
// sketch leaves behind fails that test.
class SketchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    live_ = CoreLiveBlocks();
    SetObjectSizeSource(&testing::TestObjectSize);
    savedPreferences_ = GlobalPreferences();
    a_ = Create("A", &documentA_);
    b_ = Create("B", &documentB_);
    c_ = Create("C", &documentC_);
  }
  void TearDown() override {
    // A test that used Destroy has left a null member here, so Sketch_Destroy is also called with
    // null.
    for (Sketch* sketch : {a_, b_, c_}) Sketch_Destroy(sketch);
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    // Activating with nothing current empties the front sketch but sets the in-front flag; this
    // second null call clears the flag so the next test starts without it.
    SetCurrentSketch(nullptr);
    EXPECT_EQ(PointerListArena_Current(), nullptr);
    SetObjectSizeSource(nullptr);
    GlobalPreferences() = savedPreferences_;
    EXPECT_EQ(CoreLiveBlocks(), live_);
  }

  Sketch* Create(const char* name, int* document) {
    // The int only lends its address as a distinct document identity; it is not a real
    // CoreDocument.
    Sketch* sketch = Sketch_Create(reinterpret_cast<CoreDocument*>(document));
    EXPECT_NE(sketch, nullptr);
    services_.names[sketch] = name;
    return sketch;
  }
  // Takes the member by reference and nulls it, so TearDown does not destroy the same sketch
  // twice.
  void Destroy(Sketch*& sketch) {
    Sketch_Destroy(sketch);
    sketch = nullptr;
  }
  // Appends an object with one parent to the current sketch's construction
  // order, the way creation links it.
  GObj* AddObject(GObj* parent) {
    Sketch* sketch = CurrentSketch();
    GObj prototype{};
    GObj* object = CreateObjectRecord(1, prototype);
    EXPECT_NE(object, nullptr);
    if (parent) {
      // The link is made in both directions, which gives destruction a list to free on the child
      // as well as on the parent.
      EXPECT_TRUE(PointerList_Append(&object->parents, parent));
      EXPECT_TRUE(PointerList_Append(&parent->children, object));
    }
    // The old tail has to be read before lastObject moves to the new object further down.
    object->previousInOrder = sketch->lastObject;
    object->nextInOrder = nullptr;
    if (sketch->lastObject) {
      sketch->lastObject->nextInOrder = object;
    } else {
      sketch->firstObject = object;
    }
    sketch->lastObject = object;
    return object;
  }

  testing::ScopedRecordingSketchServices services_;
  testing::ScopedRecordingHost host_;
  int documentA_ = 0, documentB_ = 0, documentC_ = 0;
  Sketch* a_ = nullptr;
  Sketch* b_ = nullptr;
  Sketch* c_ = nullptr;
  int64_t live_ = 0;
  PreferencesRecord savedPreferences_;
};

TEST_F(SketchTest, ANewSketchIsEmptyWithTheWholePlaneDirty) {
  Sketch* s = a_;
  EXPECT_EQ(s->firstObject, nullptr);
  EXPECT_EQ(s->lastObject, nullptr);
  EXPECT_EQ(s->selectionHead, nullptr);
  EXPECT_EQ(s->objectCount, 0);
  EXPECT_EQ(s->selectionCounter, 0);
  EXPECT_EQ(s->structureCounter, 0);
  EXPECT_EQ(s->hiddenCount, 0);
  EXPECT_EQ(s->undoHead, nullptr);
  EXPECT_EQ(s->title, nullptr);
  for (int i = 0; i < kCategoryCount; ++i) {
    EXPECT_EQ(s->categoryLists[i], nullptr);
    EXPECT_EQ(s->lastSelected[i], nullptr);
  }
  EXPECT_EQ(s->dirtyRect, (Rect16{-32640, -32640, 32639, 32639}));
  // Unlike the dirty area, these two rectangles are inverted and therefore empty.
  EXPECT_EQ(s->traceArea, (Rect16{0x7fff, 0x7fff, -0x8000, -0x8000}));
  EXPECT_EQ(s->drawingRegion, (Rect16{0x7fff, 0x7fff, -0x8000, -0x8000}));
  EXPECT_EQ(s->lastPastePosition, (SketchPoint{0x7fff, 0x7fff}));
  EXPECT_EQ(s->printSetup.scalePercent, 100.0);
  EXPECT_EQ(s->printSetup.fitToPage, 0);
  EXPECT_EQ(s->printSetup.extentOption, 1);
  // The ticker points back at its sketch, so code that is handed only a ticker can reach the
  // sketch.
  EXPECT_EQ(s->ticker.owner, s);
  EXPECT_EQ(s->ticker.task.active, 0);
  EXPECT_EQ(s->document, reinterpret_cast<CoreDocument*>(&documentA_));
  // This is pi / 2, a right angle in radians.
  EXPECT_EQ(s->parameterDefaults.angles[0], 1.5707963267948966);
  EXPECT_EQ(s->parameterDefaults.angles[1], 1.5707963267948966);
  EXPECT_EQ(s->parameterDefaults.scalars[0], 1.0);
  EXPECT_EQ(s->parameterDefaults.scalars[1], 2.0);
  // A sketch that is not current keeps its list arena parked on itself; becoming current moves the
  // arena to the global slot and nulls this field.
  EXPECT_NE(s->parkedArena, nullptr);
  // One entry for each of the three sketches that SetUp creates.
  EXPECT_EQ(services_.calls,
            (std::vector<std::string>{"InitAutoLabelSequences", "InitAutoLabelSequences", "InitAutoLabelSequences"}));
  // The arena is a fresh block.
  SetCurrentSketch(s);
  EXPECT_EQ(PointerListArena_SizeBytes(), kArenaInitialBytes);
  EXPECT_EQ(PointerListArena_FreeStats().largestWords, 1023u);
}

TEST_F(SketchTest, ANewSketchCopiesTheGlobalPreferencesAndUnitLength) {
  struct Case {
    int32_t unit;
    double pixelsPerUnit;
    double expected;
  };
  // Units 1 and 2 take their default distance from the table, 37.795 and 96. Unit 0 ignores its
  // entry of 1.0 and gives 100, and so does 7, which is not a known unit.
  for (const Case& c : {Case{0, 1.0, 100.0}, Case{1, 37.795, 37.795}, Case{2, 96.0, 96.0}, Case{7, 96.0, 100.0}}) {
    GlobalPreferences().sketch.distanceUnit = c.unit;
    GlobalPreferences().sketch.colorScheme[7] = 0xFFFFFF;
    // Unit 7 has no entry of its own, so its 96 goes to entry 2; the expected 100 then shows that
    // the sketch did not fall back on that entry.
    GlobalPreferences().pixelsPerUnit[c.unit > 2 ? 2 : c.unit] = c.pixelsPerUnit;
    Sketch* sketch = Sketch_Create(nullptr);
    ASSERT_NE(sketch, nullptr);
    EXPECT_EQ(sketch->parameterDefaults.distances[0], c.expected) << c.unit;
    EXPECT_EQ(sketch->parameterDefaults.distances[1], c.expected) << c.unit;
    EXPECT_EQ(sketch->preferences.distanceUnit, c.unit);
    EXPECT_EQ(sketch->preferences.colorScheme[7], 0xFFFFFFu);
    Sketch_Destroy(sketch);
  }
}

TEST_F(SketchTest, CreationFailsCleanlyAndNeverTouchesTheReserves) {
  const int64_t before = CoreLiveBlocks();
  // With both reserves filled, creation could use them to get past a failed allocation. It must
  // answer null instead and leave them in place.
  AllocateMemoryReserves();
  // With 0 the first allocation already fails; with 1 the first succeeds and a later one fails, so
  // a partly built sketch has to be undone.
  for (int64_t failFrom : {0, 1}) {
    testing::ScopedHeapFailure failure(failFrom);
    EXPECT_EQ(Sketch_Create(nullptr), nullptr);
    EXPECT_TRUE(LargeReservePresent());
    EXPECT_TRUE(SmallReservePresent());
    // The count was taken before the reserves were filled and still matches, so the reserves are
    // not part of it.
    EXPECT_EQ(CoreLiveBlocks(), before);
  }
  FreeMemoryReserves();
}

TEST_F(SketchTest, SetCurrentSketchSwitchesDocumentFlagAndArena) {
  // Starts as a_ so that the null expected below can only come from the call writing it.
  Sketch* previous = a_;
  SetCurrentSketch(a_, &previous);
  EXPECT_EQ(previous, nullptr);
  EXPECT_EQ(CurrentSketch(), a_);
  EXPECT_EQ(CurrentDocument(), reinterpret_cast<CoreDocument*>(&documentA_));
  EXPECT_FALSE(CurrentIsFront());
  // The arena has exactly one holder: it left the sketch when it became the current one.
  EXPECT_EQ(a_->parkedArena, nullptr);
  PointerListArena* arenaA = PointerListArena_Current();
  ASSERT_NE(arenaA, nullptr);

  ActivateCurrentSketch();
  EXPECT_TRUE(CurrentIsFront());
  SetCurrentSketch(b_, &previous);
  EXPECT_EQ(previous, a_);
  // The flag tells whether the current sketch is the front one. A is still in front, so it goes
  // false for B and true again once A is current.
  EXPECT_FALSE(CurrentIsFront());
  EXPECT_EQ(a_->parkedArena, arenaA);
  SetCurrentSketch(a_);
  EXPECT_TRUE(CurrentIsFront());

  // The current sketch again: nothing changes.
  SetCurrentSketch(a_, &previous);
  EXPECT_EQ(previous, a_);
  EXPECT_TRUE(CurrentIsFront());
  EXPECT_EQ(PointerListArena_Current(), arenaA);

  // Null: no document, no arena, not in front; null again clears the flag.
  SetCurrentSketch(nullptr);
  EXPECT_EQ(CurrentDocument(), nullptr);
  EXPECT_EQ(PointerListArena_Current(), nullptr);
  EXPECT_FALSE(CurrentIsFront());
  ActivateCurrentSketch();  // nothing in front; the flag is set all the same
  EXPECT_TRUE(CurrentIsFront());
  SetCurrentSketch(nullptr);
  EXPECT_FALSE(CurrentIsFront());
}

TEST_F(SketchTest, SwitchingAwayAndBackKeepsListsWhileTheArenaGrewAndMoved) {
  SetCurrentSketch(a_);
  ListHandle listA = 0;
  // List A holds 1 to 5, so index i holds i + 1; the big list further down starts at 0, so there
  // index and value agree.
  for (uintptr_t i = 1; i <= 5; ++i) ASSERT_TRUE(PointerList_Append(&listA, Item(i)));
  SetCurrentSketch(b_);
  ListHandle listB = 0;
  for (uintptr_t i = 101; i <= 103; ++i) ASSERT_TRUE(PointerList_Append(&listB, Item(i)));
  PointerListArena* arenaB = PointerListArena_Current();

  SetCurrentSketch(a_);
  PointerListArena* before = PointerListArena_Current();
  // Grow A's arena well past its first block, and move it.
  ListHandle big = 0;
  for (uintptr_t i = 0; i < 20000; ++i) ASSERT_TRUE(PointerList_Append(&big, Item(i)));
  const size_t bytes = PointerListArena_SizeBytes();
  // Growth may or may not have moved the block, so copying it to a new address forces the move.
  // Handles must survive this, which means they cannot depend on the arena's address.
  void* moved = CoreAlloc(bytes);
  ASSERT_NE(moved, nullptr);
  std::memcpy(moved, PointerListArena_Current(), bytes);
  // The swap hands back the old block, which the test now has to free.
  PointerListArena* old = PointerListArena_Swap(static_cast<PointerListArena*>(moved));
  // Overwriting the old block before freeing it makes a read through a stale pointer give garbage
  // instead of the right values.
  std::memset(static_cast<void*>(old), 0xAB, bytes);
  CoreFree(old);
  EXPECT_NE(PointerListArena_Current(), before);

  // A handle is looked up in the current arena, so listB can only be read while B is current.
  SetCurrentSketch(b_);
  EXPECT_EQ(PointerListArena_Current(), arenaB);
  EXPECT_EQ(PointerList_Count(listB), 3u);
  EXPECT_EQ(PointerList_At(listB, 2), Item(103));
  // Switching parks whatever block is current at that moment, here the moved one, not the block A
  // was first given.
  EXPECT_EQ(a_->parkedArena, moved);

  SetCurrentSketch(a_);
  EXPECT_EQ(PointerListArena_Current(), moved);
  ASSERT_EQ(PointerList_Count(listA), 5u);
  for (uintptr_t i = 0; i < 5; ++i) EXPECT_EQ(PointerList_At(listA, i), Item(i + 1));
  EXPECT_EQ(PointerList_Count(big), 20000u);
  EXPECT_EQ(PointerList_At(big, 19999), Item(19999));
  std::string problem;
  EXPECT_TRUE(PointerListArena_Validate(&problem)) << problem;
  EXPECT_EQ(b_->parkedArena, arenaB);
}

TEST_F(SketchTest, ActivationRunsItsStepsInOrder) {
  SetCurrentSketch(a_);
  ActivateCurrentSketch();
  // B becomes current while A stays in front, so activating B has a previous front sketch to
  // leave.
  SetCurrentSketch(b_);
  // The ticker is made to look scheduled with an old period and a far due time; activation must
  // reset these to 33 and 0 so that it runs at the next pass.
  b_->ticker.task.active = 1;
  b_->ticker.task.period = 99;
  b_->ticker.task.due = 12345;
  services_.promptPending = true;
  services_.promptText = u"选择一个点";
  services_.calls.clear();

  ActivateCurrentSketch();

  // Tool tracking ends "in A": the old front sketch is made current for that step, although B is
  // current before and after activation. The command groups are marked only after the other
  // activities have stopped.
  const std::vector<std::string> expected =
      Concat({"RaiseStatusPromptGeneration", "TakePendingStatusPrompt", "EndToolTracking 0 in A",
              "RefreshMotionControllerFlags", "StopActivitiesExcept 6"},
             Concat(Groups1To16(), {"RemoveSelectionAnalysisTask"}));
  EXPECT_EQ(services_.calls, expected);
  EXPECT_EQ(host_.statusTexts, (std::vector<std::u16string>{u"选择一个点"}));
  EXPECT_EQ(FrontSketch(), b_);
  EXPECT_EQ(FrontDocument(), reinterpret_cast<CoreDocument*>(&documentB_));
  EXPECT_EQ(CurrentSketch(), b_);
  EXPECT_TRUE(CurrentIsFront());
  EXPECT_EQ(b_->ticker.task.period, 33);
  EXPECT_EQ(b_->ticker.task.due, 0);
  // A's arena is parked again after A was briefly current for the tracking step.
  EXPECT_EQ(a_->parkedArena != nullptr, true);
}

TEST_F(SketchTest, ActivatingTheFrontSketchAgainEndsNoTrackingAndShowsNoPrompt) {
  SetCurrentSketch(a_);
  ActivateCurrentSketch();
  services_.calls.clear();
  ActivateCurrentSketch();
  // The pending prompt is still asked for, but there is none, so no status text appears.
  // EndToolTracking is missing because no other sketch leaves the front.
  EXPECT_EQ(services_.calls, Concat({"RaiseStatusPromptGeneration", "TakePendingStatusPrompt",
                                     "RefreshMotionControllerFlags", "StopActivitiesExcept 6"},
                                    Concat(Groups1To16(), {"RemoveSelectionAnalysisTask"})));
  EXPECT_TRUE(host_.statusTexts.empty());
}

// Who is current and in front before and after destroying one sketch.
struct DestroyCase {
  const char* what;
  int front;      // 0 none, 1 A, 2 B, 3 C
  int current;    // on entry
  int destroyed;  // the sketch destroyed
  int frontAfter;
  int currentAfter;
  bool isFrontAfter;
};

TEST_F(SketchTest, DestroyingASketchLeavesTheOthersCurrentAndInFrontAsBefore) {
  // In the second row V is in front while B is current, and V is destroyed. Afterwards nothing is
  // in front, B is still current and the in-front flag is false, because no other sketch moves up
  // to the front.
  const DestroyCase cases[] = {
      {"front and current", 1, 1, 1, 0, 0, false},
      {"front while another is current", 1, 2, 1, 0, 2, false},
      {"background while the front is current", 2, 2, 1, 2, 2, true},
      {"current but not in front", 3, 1, 1, 3, 0, false},
      {"neither current nor in front", 3, 2, 1, 3, 2, false},
      {"with nothing current", 2, 0, 1, 2, 0, false},
  };
  for (const DestroyCase& c : cases) {
    SCOPED_TRACE(c.what);
    Sketch* victim = Sketch_Create(nullptr);
    ASSERT_NE(victim, nullptr);
    services_.names[victim] = "V";
    // The positions match the numbers in DestroyCase, with the victim standing in A's place so
    // that the fixture's own a_ survives each round.
    Sketch* pick[] = {nullptr, victim, b_, c_};
    SetCurrentSketch(pick[c.front]);
    ActivateCurrentSketch();
    SetCurrentSketch(pick[c.current]);
    services_.calls.clear();
    Sketch* survivor = pick[c.currentAfter];
    // Read before the destruction, because the survivor's arena must be the very same block
    // afterwards. It sits in the global slot if the survivor is current and on the sketch
    // otherwise.
    PointerListArena* survivorArena = !survivor                     ? nullptr
                                      : survivor == CurrentSketch() ? PointerListArena_Current()
                                                                    : survivor->parkedArena;

    Sketch_Destroy(victim);
    pick[1] = nullptr;

    EXPECT_EQ(FrontSketch(), pick[c.frontAfter]);
    EXPECT_EQ(CurrentSketch(), pick[c.currentAfter]);
    EXPECT_EQ(CurrentIsFront(), c.isFrontAfter);
    EXPECT_EQ(PointerListArena_Current(), survivorArena);
    // The victim's interaction stopped while it was current; it was never made
    // current again once its objects were gone.
    ASSERT_FALSE(services_.calls.empty());
    // The "in V" part shows that V was made current for its own shutdown, even in the rounds where
    // another sketch or none was current.
    EXPECT_EQ(services_.calls[0], "ShutdownSketchInteraction V in V");
    for (const std::string& call : services_.calls) EXPECT_EQ(call.find("EndToolTracking"), std::string::npos);
    // Activation runs again only if the victim was in front, since only then does the front sketch
    // change.
    const bool activated = c.front == 1;
    EXPECT_EQ(services_.CallsFrom("RaiseStatusPromptGeneration").empty(), !activated);
    if (pick[c.currentAfter]) {
      // An append proves that the surviving arena is usable and not just the expected pointer.
      ListHandle probe = 0;
      EXPECT_TRUE(PointerList_Append(&probe, Item(1)));
      PointerList_Free(&probe);
    }
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    SetCurrentSketch(nullptr);
  }
}

// Observer callback that logs each subject and event into the vector passed as its data, so that
// vector must outlive the observer list.
void CountEvent(void* subject, void* data, int32_t event) {
  static_cast<std::vector<std::pair<void*, int32_t>>*>(data)->push_back({subject, event});
}

TEST_F(SketchTest, DestroyingASketchFreesObjectsLastFirstAndEverythingItOwns) {
  SetCurrentSketch(a_);
  GObj* p = AddObject(nullptr);
  GObj* q = AddObject(p);
  GObj* r = AddObject(q);
  std::vector<std::pair<void*, int32_t>> heard;
  ASSERT_NE(ObserverList_Add(&a_->observers, &heard, &CountEvent), nullptr);
  ASSERT_EQ(Sketch_SetTitle(u"工具", a_), 0);
  // These blocks belong to the sketch once stored here. They are left unfilled because the test
  // only checks that destruction frees them.
  a_->toolDefinition.givens = static_cast<GObj**>(CoreAlloc(16));
  a_->toolDefinition.genusPairs = static_cast<GenusPair*>(CoreAlloc(32));
  a_->toolDefinition.comment = static_cast<char16_t*>(CoreAlloc(8));
  SetCurrentSketch(b_);
  services_.calls.clear();

  // Destroy nulls a_, so the address is kept to compare with the observed subject. It is not
  // dereferenced afterwards.
  Sketch* sketch = a_;
  Destroy(a_);

  // p is the parent of q and q of r, so freeing last to first removes a child before its parent.
  EXPECT_EQ(services_.destroyed, (std::vector<GObj*>{r, q, p}));
  EXPECT_EQ(services_.calls[0], "ShutdownSketchInteraction A in A");
  EXPECT_EQ(services_.calls[1], "ClearUndoHistory A");
  // Observers hear two events: the destruction with the sketch as subject, then the closing of the
  // list with a null subject.
  EXPECT_EQ(heard, (std::vector<std::pair<void*, int32_t>>{{sketch, kObserverDestroyed}, {nullptr, kObserverClosed}}));
  EXPECT_EQ(CurrentSketch(), b_);
  // TearDown checks that no block is left: records, lists, title, tool blocks, arena.
}

TEST_F(SketchTest, SetTitleCopiesReplacesAndClears) {
  const char16_t title[] = u"脚本 1";
  ASSERT_EQ(Sketch_SetTitle(title, a_), 0);
  ASSERT_NE(a_->title, nullptr);
  EXPECT_NE(a_->title, title);
  EXPECT_EQ(std::u16string(a_->title), u"脚本 1");
  ASSERT_EQ(Sketch_SetTitle(u"", a_), 0);
  EXPECT_EQ(std::u16string(a_->title), u"");
  ASSERT_EQ(Sketch_SetTitle(nullptr, a_), 0);
  EXPECT_EQ(a_->title, nullptr);
  // Each of the three calls refreshes the script view, the one that clears the title included.
  EXPECT_EQ(
      services_.CallsFrom("UpdateScriptViewTitle"),
      (std::vector<std::string>{"UpdateScriptViewTitle A", "UpdateScriptViewTitle A", "UpdateScriptViewTitle A"}));
}

TEST_F(SketchTest, SetTitleWithoutMemoryAnswers100AndLeavesNoTitle) {
  ASSERT_EQ(Sketch_SetTitle(u"old", a_), 0);
  services_.calls.clear();
  {
    testing::ScopedHeapFailure failure(0);
    FreeMemoryReserves();
    EXPECT_EQ(Sketch_SetTitle(u"new", a_), kErrOutOfMemory);
  }
  // The old title is not kept when the copy fails: the sketch ends up with none, and the view is
  // still told.
  EXPECT_EQ(a_->title, nullptr);
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"UpdateScriptViewTitle A"}));
}

TEST_F(SketchTest, CurrentPreferencesAreTheSketchCopyOrTheGlobalOnesForTools) {
  EXPECT_EQ(GetCurrentPreferences(), nullptr);
  SetCurrentSketch(a_);
  EXPECT_EQ(GetCurrentPreferences(), &a_->preferences);
  // A nonzero given count marks the sketch as a tool, which switches it from its own copy to the
  // global preferences.
  a_->toolDefinition.givenCount = 2;
  EXPECT_EQ(GetCurrentPreferences(), &GlobalPreferences().sketch);
  // Set back to 0 before teardown because no array of givens stands behind the count.
  a_->toolDefinition.givenCount = 0;
}

TEST_F(SketchTest, IdleDelayGrowsWhileTicksRunLateAndShrinksOtherwise) {
  ASSERT_EQ(IdleDelay(), 0);
  bool late = false;
  services_.idlePass = [&] {
    // The flag is raised from inside the pass, as a late tick would do, because a pass clears it
    // on entry.
    if (late) SetLateTickFlag();
    return 1;
  };
  std::vector<int32_t> delays;
  late = true;
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(RunIdleTasksAdaptive(), 1);
    delays.push_back(IdleDelay());
  }
  // A late pass adds 30 until the delay reaches 270 on the ninth, and the last two passes leave it
  // there.
  EXPECT_EQ(delays, (std::vector<int32_t>{30, 60, 90, 120, 150, 180, 210, 240, 270, 270, 270}));
  // A flag left from before the pass does not count: the pass clears it first.
  late = false;
  SetLateTickFlag();
  delays.clear();
  for (int i = 0; i < 20; ++i) {
    RunIdleTasksAdaptive();
    delays.push_back(IdleDelay());
  }
  // A pass without a late tick takes off 15, so 270 becomes 255 and reaches 0 after 18 passes,
  // which is index 17. It then stays at 0.
  EXPECT_EQ(delays.front(), 255);
  EXPECT_EQ(delays[17], 0);
  EXPECT_EQ(delays.back(), 0);
  EXPECT_FALSE(LateTickFlag());
}

// Every allocation of building a small sketch is made to fail in turn: each
// failure is reported (null, 0 or 100), and once the sketch is destroyed no
// block of it remains.
TEST_F(SketchTest, EveryOutOfMemoryPathOfBuildingASketchLeavesNothingBehind) {
  const int64_t before = CoreLiveBlocks();
  int completed = 0;
  const int failures = testing::SweepHeapFailures([&](int64_t) {
    Sketch* sketch = Sketch_Create(nullptr);
    if (!sketch) {
      EXPECT_EQ(CoreLiveBlocks(), before);
      return;
    }
    SetCurrentSketch(sketch);
    const int32_t titleResult = Sketch_SetTitle(u"定义", sketch);
    EXPECT_TRUE(titleResult == 0 || titleResult == kErrOutOfMemory);
    // The title is null exactly when the call reported the failure, so a caller can rely on the
    // result alone.
    EXPECT_EQ(sketch->title == nullptr, titleResult == kErrOutOfMemory);
    GObj* parent = nullptr;
    for (int i = 0; i < 4; ++i) {
      GObj* object = CreateObjectRecord(1, GObj{});
      if (!object) break;
      if (parent && !PointerList_Append(&object->parents, parent)) {
        // The object is not in the construction order yet, so destroying the sketch would not free
        // it and it has to be released here.
        ReleaseObjectRecord(object);
        break;
      }
      // From here on the sketch owns the object, and Sketch_Destroy frees it even if a later step
      // fails.
      object->previousInOrder = sketch->lastObject;
      object->nextInOrder = nullptr;
      if (sketch->lastObject) {
        sketch->lastObject->nextInOrder = object;
      } else {
        sketch->firstObject = object;
      }
      sketch->lastObject = object;
      int dummy = 0;
      // The result is ignored because a failure only means that this observer is missing. The
      // callback does not use its data, so it does not matter that dummy goes out of scope.
      ObserverList_Add(ObjectObservers(object), &dummy, [](void*, void*, int32_t) {});
      parent = object;
    }
    // Counts runs with a title and at least one linked object, not necessarily all four.
    if (titleResult == 0 && parent) ++completed;
    // The sketch is parked first, so its lists are freed through an arena that has to be made
    // current again.
    SetCurrentSketch(nullptr);
    Sketch_Destroy(sketch);
    EXPECT_EQ(CoreLiveBlocks(), before);
  });
  EXPECT_GE(failures, 8);
  EXPECT_GE(completed, 1);
}

}  // namespace
}  // namespace vgp
