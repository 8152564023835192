// The selection: link order, command-group marks, last selected per category, removal, clearing and collecting chains.

#include "VGPCore/construction/sketch/selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/heap_failure.h"
#include "VGPCore/construction/recording_sketch_services.h"
#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {
namespace {

// The tests run the selection functions on a real sketch with four object records, then check the
// links, counter, dirty rectangle and recorded service calls left behind. The selection is a
// singly linked list threaded through nextSelected, newest object at selectionHead; a null link
// ends the list, while kNoLink marks an object that is not in it. The fixture makes its sketch
// current and in front, then empties the dirty rectangle and the call log, so what a test reads
// there comes from its own calls.
constexpr Rect16 kEmpty{0x7fff, 0x7fff, -0x8000, -0x8000};

class SelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetObjectSizeSource(&testing::TestObjectSize);
    services_.categoryOfKind = {{1, 11}, {2, 5}, {3, 5}};
    sketch_ = Sketch_Create(nullptr);
    ASSERT_NE(sketch_, nullptr);
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
    // The first two edges lie above the last two, so this rectangle is empty and a union with real
    // bounds gives just those bounds. A new sketch starts with a huge dirty area that would hide
    // what a test adds.
    sketch_->dirtyRect = kEmpty;
    for (int i = 0; i < 4; ++i) {
      // a_, b_ and c_ share kind 1 (category 11) and d_ is kind 2 (category 5), which lets the
      // per-category slots be told apart.
      objects_[i] = CreateObjectRecord(i == 3 ? 2 : 1, GObj{});
      ASSERT_NE(objects_[i], nullptr);
      objects_[i]->defined = 1;
      // Object i spans 10i to 10i + 5, so a_ covers 0 to 5 and c_ 20 to 25; the gaps let a union's
      // edges show which objects went into it.
      objects_[i]->bounds = {static_cast<int16_t>(10 * i), 0, static_cast<int16_t>(10 * i + 5), 5};
    }
    a_ = objects_[0];
    b_ = objects_[1];
    c_ = objects_[2];
    d_ = objects_[3];
    services_.calls.clear();
  }
  void TearDown() override {
    // The fixture does not link these records into the sketch's construction order, so it releases
    // them itself.
    for (GObj* object : objects_) ReleaseObjectRecord(object);
    Sketch_Destroy(sketch_);
    SetObjectSizeSource(nullptr);
  }
  std::vector<std::string> GroupMarks() const {
    std::vector<std::string> marks;
    for (const std::string& call : services_.calls) {
      // The call name has 21 characters, so position 22 also skips the space:
      // "MarkCommandGroupDirty 14" leaves "14".
      if (call.rfind("MarkCommandGroupDirty", 0) == 0) marks.push_back(call.substr(22));
    }
    return marks;
  }
  std::vector<GObj*> Collected(ListHandle list) {
    size_t count = 0;
    ListItem* items = PointerList_Items(list, &count);
    std::vector<GObj*> out;
    for (size_t i = 0; i < count; ++i) out.push_back(static_cast<GObj*>(items[i]));
    return out;
  }

  testing::ScopedRecordingSketchServices services_;
  Sketch* sketch_ = nullptr;
  GObj* objects_[4] = {};
  GObj *a_ = nullptr, *b_ = nullptr, *c_ = nullptr, *d_ = nullptr;
};

TEST_F(SelectionTest, SelectingAThenBThenCLinksNewestFirstAndCollectsOldestFirst) {
  Selection_Add(a_);
  Selection_Add(b_);
  Selection_Add(c_);
  EXPECT_EQ(sketch_->selectionHead, c_);
  EXPECT_EQ(c_->nextSelected, b_);
  EXPECT_EQ(b_->nextSelected, a_);
  EXPECT_EQ(a_->nextSelected, nullptr);
  EXPECT_EQ(d_->nextSelected, kNoLink);
  EXPECT_EQ(sketch_->selectionCounter, 3);
  EXPECT_EQ(Selection_Count(), 3u);
  // The union of a_ (0 to 5), b_ (10 to 15) and c_ (20 to 25); d_ would have pushed the edge to
  // 35.
  EXPECT_EQ(sketch_->dirtyRect, (Rect16{0, 0, 25, 5}));

  ListHandle list = 0;
  ASSERT_TRUE(Selection_CollectSelection(&list, 0));
  EXPECT_EQ(Collected(list), (std::vector<GObj*>{a_, b_, c_}));
  PointerList_Free(&list);
}

TEST_F(SelectionTest, EachChangeMarksTheSelectionCommandGroupsWhileInFront) {
  Selection_Add(a_);
  Selection_RemoveObject(a_);
  Selection_Add(a_);
  Selection_Clear();
  const std::vector<std::string> once = {"1", "5", "7", "8", "14"};
  std::vector<std::string> expected;
  // Add, remove, add and clear each mark the same five groups, so 20 marks are expected.
  for (int i = 0; i < 4; ++i) expected.insert(expected.end(), once.begin(), once.end());
  EXPECT_EQ(GroupMarks(), expected);

  // A sketch that is not in front touches no command state.
  Sketch* other = Sketch_Create(nullptr);
  ASSERT_NE(other, nullptr);
  SetCurrentSketch(other);
  services_.calls.clear();
  GObj* object = CreateObjectRecord(1, GObj{});
  ASSERT_NE(object, nullptr);
  Selection_Add(object);
  Selection_Clear();
  EXPECT_TRUE(GroupMarks().empty());
  EXPECT_EQ(other->selectionCounter, 2);
  ReleaseObjectRecord(object);
  Sketch_Destroy(other);
  // Destroying the current sketch leaves none current, so the fixture's sketch is put back.
  SetCurrentSketch(sketch_);
}

TEST_F(SelectionTest, AddingASelectedObjectChangesNothing) {
  Selection_Add(a_);
  services_.calls.clear();
  sketch_->dirtyRect = kEmpty;
  Selection_Add(a_);
  EXPECT_EQ(sketch_->selectionCounter, 1);
  EXPECT_EQ(sketch_->selectionHead, a_);
  EXPECT_EQ(a_->nextSelected, nullptr);
  EXPECT_TRUE(services_.calls.empty());
  EXPECT_EQ(sketch_->dirtyRect, kEmpty);
}

TEST_F(SelectionTest, LastSelectedIsKeptPerCategory) {
  Selection_Add(a_);  // kind 1, category 11
  Selection_Add(d_);  // kind 2, category 5
  Selection_Add(b_);
  EXPECT_EQ(sketch_->lastSelected[11], b_);
  EXPECT_EQ(sketch_->lastSelected[5], d_);
  // Removing keeps the slot; clearing empties every slot.
  Selection_RemoveObject(b_);
  // The slot still names b_ although it has left the selection, so a filled slot does not prove
  // that its object is selected.
  EXPECT_EQ(sketch_->lastSelected[11], b_);
  Selection_Clear();
  for (GObj* slot : sketch_->lastSelected) EXPECT_EQ(slot, nullptr);
}

TEST_F(SelectionTest, RemovingTheHeadMakesTheNextObjectTheHead) {
  Selection_Add(a_);
  Selection_Add(b_);
  Selection_Add(c_);
  sketch_->dirtyRect = kEmpty;
  Selection_Remove(c_, nullptr);
  EXPECT_EQ(sketch_->selectionHead, b_);
  EXPECT_EQ(c_->nextSelected, kNoLink);
  EXPECT_EQ(sketch_->selectionCounter, 4);
  EXPECT_EQ(sketch_->dirtyRect, c_->bounds);
}

TEST_F(SelectionTest, RemovingFromTheMiddleRelinksThePredecessor) {
  Selection_Add(a_);
  Selection_Add(b_);
  Selection_Add(c_);
  Selection_RemoveObject(b_);
  EXPECT_EQ(c_->nextSelected, a_);
  EXPECT_EQ(b_->nextSelected, kNoLink);
  Selection_RemoveObject(a_);
  // a_ was the oldest, so c_ now ends the list and takes a null link rather than kNoLink.
  EXPECT_EQ(c_->nextSelected, nullptr);
  const int32_t counter = sketch_->selectionCounter;
  Selection_RemoveObject(d_);  // not selected
  EXPECT_EQ(sketch_->selectionCounter, counter);
  EXPECT_EQ(Selection_Count(), 1u);
}

TEST_F(SelectionTest, ClearingRaisesTheCounterOnceAndOnlyWhenSomethingWasSelected) {
  Selection_Clear();
  EXPECT_EQ(sketch_->selectionCounter, 0);
  EXPECT_TRUE(services_.calls.empty());
  Selection_Add(a_);
  Selection_Add(c_);
  sketch_->dirtyRect = kEmpty;
  Selection_Clear();
  // Two additions give 2, and clearing both objects adds one, not two.
  EXPECT_EQ(sketch_->selectionCounter, 3);
  EXPECT_EQ(sketch_->selectionHead, nullptr);
  EXPECT_EQ(a_->nextSelected, kNoLink);
  EXPECT_EQ(c_->nextSelected, kNoLink);
  EXPECT_EQ(sketch_->dirtyRect, (Rect16{0, 0, 25, 5}));
}

TEST_F(SelectionTest, HiddenOrUndefinedObjectsAddNoDirtyArea) {
  a_->visibility = kObjectHiddenByUser;
  b_->defined = 0;
  Selection_Add(a_);
  Selection_Add(b_);
  EXPECT_EQ(sketch_->dirtyRect, kEmpty);
  EXPECT_EQ(sketch_->selectionCounter, 2);
}

TEST_F(SelectionTest, CollectLeavesRoomAndCollectsChainsLastFirst) {
  // Stale values in both outputs show that the call overwrites them even when it has nothing to
  // collect.
  ListHandle list = 7;
  size_t count = 9;
  ASSERT_TRUE(Selection_Collect(0, &count, true, nullptr, &list));
  EXPECT_EQ(list, 0u);
  EXPECT_EQ(count, 0u);
  ASSERT_TRUE(Selection_CollectSelection(&list, 3));
  // Asking for room for 3 yields a real but empty list, unlike the zero handle above.
  EXPECT_EQ(PointerList_Count(list), 0u);
  EXPECT_GE(PointerList_Info(list, nullptr), 3u);
  PointerList_Free(&list);

  Selection_Add(a_);
  Selection_Add(b_);
  ASSERT_TRUE(Selection_CollectSelection(&list, 5));
  EXPECT_EQ(Collected(list), (std::vector<GObj*>{a_, b_}));
  // Two collected objects plus the five requested places.
  EXPECT_GE(PointerList_Info(list, nullptr), 7u);
  PointerList_Free(&list);

  c_->workLink = d_;
  d_->workLink = a_;
  a_->workLink = nullptr;
  ASSERT_TRUE(Selection_Collect(0, nullptr, false, c_, &list));
  // The chain runs c_, d_, a_ and is stored from its tail. The same reversal turns the
  // newest-first selection into an oldest-first list.
  EXPECT_EQ(Collected(list), (std::vector<GObj*>{a_, d_, c_}));
  PointerList_Free(&list);
}

TEST_F(SelectionTest, TheSelectionChainsNewestFirst) {
  GObj* last = nullptr;
  EXPECT_EQ(SelectionToChain(&last), nullptr);
  EXPECT_EQ(last, nullptr);
  Selection_Add(a_);
  Selection_Add(b_);
  Selection_Add(c_);
  EXPECT_EQ(SelectionToChain(&last), c_);
  EXPECT_EQ(last, a_);
  EXPECT_EQ(c_->workLink, b_);
  EXPECT_EQ(b_->workLink, a_);
  EXPECT_EQ(a_->workLink, nullptr);
}

TEST_F(SelectionTest, CollectWithoutMemoryAnswersZeroWithNoList) {
  Selection_Add(a_);
  // Fill the arena's first block with a full list (nothing to trim) so that
  // the new list needs the block to grow.
  ListHandle filler = 0;
  ASSERT_TRUE(PointerList_AllocCounted(1020, &filler, 1020));
  ListHandle list = 5;
  {
    testing::ScopedHeapFailure failure(0);
    // A reserve still held could be given up to let the block grow, so none may remain.
    FreeMemoryReserves();
    EXPECT_FALSE(Selection_CollectSelection(&list, 10));
  }
  EXPECT_EQ(list, 0u);
  PointerList_Free(&filler);
}

}  // namespace
}  // namespace vgp
