// The pointer-list arena: first-fit allocation, merging, growth, trimming, list operations and failures, by a model.

#include "VGPCore/base/pointer_list_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/heap_failure.h"

namespace vgp {
namespace {

// Checks the arena's allocator and list operations against a block that the free functions treat
// as current, so no call passes it along. The ArenaTest fixture installs a fresh block for each
// test, validates it afterwards and puts the previous one back. Lists are named by handles, which
// are offsets into the block with 0 for the empty list; calls that may allocate or free take the
// handle's address and rewrite it. Sizes are checked in words, a list of n items taking n + 1.
// Items are integers cast to pointers and not dereferenced here, so contents read back as plain
// numbers.
ListItem Item(uintptr_t n) { return reinterpret_cast<ListItem>(n); }

// Copies the items out as numbers, so the result outlives a growth or move of the block, which the
// pointer from PointerList_Items does not. Handle 0 yields an empty vector.
std::vector<uintptr_t> Contents(ListHandle handle) {
  size_t count = 0;
  ListItem* items = PointerList_Items(handle, &count);
  std::vector<uintptr_t> out;
  for (size_t i = 0; i < count; ++i) out.push_back(reinterpret_cast<uintptr_t>(items[i]));
  return out;
}

// Appends one by one from handle 0, so the capacity follows the growth rule: two items leave a
// capacity of 2, three a capacity of 4. No items leave the handle 0. EXPECT is used because ASSERT
// needs a function returning void.
ListHandle MakeList(std::initializer_list<uintptr_t> items) {
  ListHandle handle = 0;
  for (uintptr_t item : items) EXPECT_TRUE(PointerList_Append(&handle, Item(item)));
  return handle;
}

class ArenaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PointerListArena_Create(&block_));
    previous_ = PointerListArena_Swap(block_);
  }
  // The order matters: validation and PointerListArena_Free both act on the current block, so the
  // previous one may be swapped back only after them.
  void TearDown() override {
    ExpectValid();
    PointerListArena_Free();
    PointerListArena_Swap(previous_);
  }
  void ExpectValid() {
    std::string problem;
    EXPECT_TRUE(PointerListArena_Validate(&problem)) << problem;
  }
  // Moves the current block to a fresh allocation, as a reallocation may.
  void RelocateBlock() {
    const size_t bytes = PointerListArena_SizeBytes();
    // The copy comes from CoreAlloc because the arena takes it over as its block and releases it
    // later like one of its own. A plain byte copy works only as long as nothing in the block
    // refers to it by address.
    void* copy = CoreAlloc(bytes);
    ASSERT_NE(copy, nullptr);
    std::memcpy(copy, PointerListArena_Current(), bytes);
    PointerListArena* old = PointerListArena_Swap(static_cast<PointerListArena*>(copy));
    // Overwritten before it is freed, so that code still holding a pointer into the old block
    // reads wrong values instead of the right items by luck.
    std::memset(static_cast<void*>(old), 0xCD, bytes);
    CoreFree(old);
  }

  // Good only for the swap in SetUp. Growth or RelocateBlock can replace the block, so later code
  // asks for the current one instead of using this pointer.
  PointerListArena* block_ = nullptr;
  PointerListArena* previous_ = nullptr;
};

// The statistics leave out the word at the head of a chunk, just as a list's capacity leaves out
// its own first word.
TEST_F(ArenaTest, NewBlockHoldsOneFreeChunkOf1023Words) {
  EXPECT_EQ(PointerListArena_SizeBytes(), kArenaInitialBytes);
  const ArenaFreeStats stats = PointerListArena_FreeStats();
  EXPECT_EQ(stats.chunks, 1u);
  EXPECT_EQ(stats.largestWords, 1023u);
}

// A capacity is recorded only when it changes. Item 3 finds the list full at 2 and takes it to 4;
// item 33 takes it from 32 to 64, which then lasts to item 40.
TEST_F(ArenaTest, AppendingFortyItemsDoublesTheCapacityFromTwo) {
  ListHandle list = 0;
  std::vector<size_t> capacities;
  for (uintptr_t i = 1; i <= 40; ++i) {
    ASSERT_TRUE(PointerList_Append(&list, Item(i)));
    const size_t capacity = PointerList_Info(list, nullptr);
    if (capacities.empty() || capacities.back() != capacity) capacities.push_back(capacity);
  }
  EXPECT_EQ(capacities, (std::vector<size_t>{2, 4, 8, 16, 32, 64}));
  std::vector<uintptr_t> expected;
  for (uintptr_t i = 1; i <= 40; ++i) expected.push_back(i);
  EXPECT_EQ(Contents(list), expected);
  PointerList_Free(&list);
}

// The cases sit around the points where the rule changes: 30 doubles to 60, 31 gains 32 to make
// 63, as 1000 does to make 1032, and 1024 gains half of itself.
TEST_F(ArenaTest, FullListsGrowByTheirRule) {
  struct Case {
    size_t capacity;
    size_t grown;
  };
  for (Case c : {Case{2, 4}, Case{30, 60}, Case{31, 63}, Case{64, 96}, Case{1000, 1032}, Case{1024, 1536}}) {
    EXPECT_EQ(PointerList_GrownCapacity(c.capacity), c.grown) << c.capacity;
  }
  // These two lie on either side of the change from doubling to adding 32. Each list starts full,
  // so a single append must grow it, and the new item lands at the index equal to the old
  // capacity.
  for (size_t capacity : {30u, 31u}) {
    ListHandle list = 0;
    ASSERT_TRUE(PointerList_AllocCounted(capacity, &list, capacity));
    ASSERT_EQ(PointerList_Info(list, nullptr), capacity);
    ASSERT_TRUE(PointerList_Append(&list, Item(7)));
    EXPECT_EQ(PointerList_Info(list, nullptr), PointerList_GrownCapacity(capacity));
    EXPECT_EQ(PointerList_At(list, capacity), Item(7));
    PointerList_Free(&list);
  }
}

// Each list takes 5 words. Freeing a and b leaves 4 + 1 + 4 = 9 usable words, because b's head
// word is absorbed by the merge. The tail after c has 1008, so the total is 1017. Freeing c joins
// both sides into one chunk again.
TEST_F(ArenaTest, FreeingTwoAdjacentListsLeavesOneMergedChunk) {
  ListHandle a = 0, b = 0, c = 0;
  ASSERT_TRUE(PointerList_Alloc(4, &a, false));
  ASSERT_TRUE(PointerList_Alloc(4, &b, false));
  ASSERT_TRUE(PointerList_Alloc(4, &c, false));
  EXPECT_EQ(b, a + 5 * kArenaWordBytes);
  PointerList_Free(&a);
  EXPECT_EQ(a, 0u);
  EXPECT_EQ(PointerListArena_FreeStats().chunks, 2u);
  PointerList_Free(&b);
  ArenaFreeStats stats = PointerListArena_FreeStats();
  EXPECT_EQ(stats.chunks, 2u);  // a+b merged, and the tail after c
  EXPECT_EQ(stats.totalWords, 1023u - 5u - 1u);
  PointerList_Free(&c);
  stats = PointerListArena_FreeStats();
  EXPECT_EQ(stats.chunks, 1u);
  EXPECT_EQ(stats.largestWords, 1023u);
}

// The rest of a split must hold its own head word and at least 2 items, so a chunk is split only
// when it has 3 words more than the request. For 3 out of 10, the rest is 10 - 3 - 1 = 6 words.
TEST_F(ArenaTest, AllocationIsFirstFitAndSplitsOnlyWhenTheRestCanStandAlone) {
  ListHandle a = 0, b = 0, c = 0, d = 0;
  ASSERT_TRUE(PointerList_Alloc(10, &a, false));
  ASSERT_TRUE(PointerList_Alloc(10, &b, false));
  ASSERT_TRUE(PointerList_Alloc(4, &c, false));
  ASSERT_TRUE(PointerList_Alloc(2, &d, false));
  // PointerList_Free sets the handle to 0, so the place of a is saved first for the comparison
  // further down.
  const ListHandle aHandle = a;
  PointerList_Free(&a);
  PointerList_Free(&c);

  // A request of 12 does not fit a (10) or c (4): it goes to the tail.
  ListHandle big = 0;
  ASSERT_TRUE(PointerList_Alloc(12, &big, false));
  EXPECT_GT(big, d);
  // A request of 3 fits a first: split into a list of 3 and a free chunk of 6.
  ListHandle small = 0;
  ASSERT_TRUE(PointerList_Alloc(3, &small, false));
  EXPECT_EQ(small, aHandle);
  EXPECT_EQ(PointerList_Info(small, nullptr), 3u);
  // A request of 4 now fits the rest of a (6 words): too small to split (6 < 4 + 3).
  ListHandle whole = 0;
  ASSERT_TRUE(PointerList_Alloc(4, &whole, false));
  EXPECT_EQ(whole, small + 4 * kArenaWordBytes);
  EXPECT_EQ(PointerList_Info(whole, nullptr), 6u);
  // A request of 2 fits c's old chunk of 4 whole.
  ListHandle two = 0;
  ASSERT_TRUE(PointerList_Alloc(2, &two, false));
  EXPECT_EQ(PointerList_Info(two, nullptr), 4u);
  // A capacity below 2 is raised to 2.
  ListHandle tiny = 0;
  ASSERT_TRUE(PointerList_Alloc(0, &tiny, false));
  EXPECT_EQ(PointerList_Info(tiny, nullptr), 2u);
  for (ListHandle* h : {&b, &d, &big, &small, &whole, &two, &tiny}) PointerList_Free(h);
}

// 400 lists of 9 words each need 3600 words, far more than the first block holds, so it grows
// several times over while kept and the earlier fillers are in use.
TEST_F(ArenaTest, HandlesStayValidWhenTheBlockGrowsAndMoves) {
  ListHandle kept = MakeList({11, 22, 33});
  std::vector<ListHandle> filler(400);
  for (size_t i = 0; i < filler.size(); ++i) {
    ASSERT_TRUE(PointerList_Alloc(8, &filler[i], false));
    ASSERT_TRUE(PointerList_SetCount(1, filler[i]));
    // The item pointer is fetched anew for each write, since the next allocation may move the
    // block and leave an older pointer dangling.
    PointerList_Items(filler[i], nullptr)[0] = Item(1000 + i);
  }
  EXPECT_GT(PointerListArena_SizeBytes(), kArenaInitialBytes);
  RelocateBlock();
  EXPECT_EQ(Contents(kept), (std::vector<uintptr_t>{11, 22, 33}));
  for (size_t i = 0; i < filler.size(); ++i) ASSERT_EQ(PointerList_At(filler[i], 0), Item(1000 + i));
  ExpectValid();
  for (ListHandle& h : filler) PointerList_Free(&h);
  PointerList_Free(&kept);
}

// The new step lies directly behind the old tail. Without merging, the 22 words left there would
// stay a separate chunk, and the next list could not start in them.
TEST_F(ArenaTest, GrowthAddsOneStepMergedIntoTheTailChunk) {
  ListHandle fill = 0;
  ASSERT_TRUE(PointerList_Alloc(1000, &fill, false));  // leaves a tail of 22 words
  // A list the tail cannot hold: one step is enough once it is merged in.
  ListHandle next = 0;
  ASSERT_TRUE(PointerList_Alloc(100, &next, false));
  EXPECT_EQ(PointerListArena_SizeBytes(), kArenaInitialBytes + kArenaGrowthBytes);
  ArenaFreeStats stats = PointerListArena_FreeStats();
  EXPECT_EQ(stats.chunks, 1u);
  // The 100 items and their head word take 101 words from the merged chunk.
  EXPECT_EQ(stats.largestWords, 22u + kArenaGrowthWords - 101u);
  EXPECT_EQ(next, fill + 1001u * kArenaWordBytes);
  PointerList_Free(&next);
  // A request larger than one step grows as often as needed, at once.
  ListHandle large = 0;
  // The block already has the step added for next, so this request accounts for two more. Freeing
  // next first returns that step to the tail, where it counts towards the 5000.
  ASSERT_TRUE(PointerList_Alloc(5000, &large, false));
  EXPECT_EQ(PointerListArena_SizeBytes(), kArenaInitialBytes + 3 * kArenaGrowthBytes);
  PointerList_Free(&large);
  PointerList_Free(&fill);
}

// A fixed step would make a big block move again and again as lists are added, so the growth is
// proportional. The bounds leave room for rounding to whole steps, which the remainder check then
// demands exactly.
TEST_F(ArenaTest, LargeBlocksGrowByAQuarterOfTheirSize) {
  ListHandle large = 0;
  ASSERT_TRUE(PointerList_Alloc(100000, &large, false));
  const size_t before = PointerListArena_SizeBytes();
  // One word more than the largest free chunk holds makes the block grow once.
  ListHandle more = 0;
  ASSERT_TRUE(PointerList_Alloc(PointerListArena_FreeStats().largestWords + 1, &more, false));
  const size_t added = PointerListArena_SizeBytes() - before;
  EXPECT_GE(added, before / 4 - kArenaGrowthBytes);
  EXPECT_LT(added, before / 4 + 2 * kArenaGrowthBytes);
  EXPECT_EQ(added % kArenaGrowthBytes, 0u);
  ExpectValid();
  PointerList_Free(&more);
  PointerList_Free(&large);
}

// Without order, the last item fills the gap: removing 2 from 1, 2, 3, 4 gives 1, 4, 3. With
// order, the later items move down. Only the first match goes, so 5, 6, 5 keeps its second 5. A
// missing item or handle 0 returns false.
TEST_F(ArenaTest, RemoveMovesTheLastItemIntoTheGapUnlessOrderIsKept) {
  ListHandle list = MakeList({1, 2, 3, 4});
  EXPECT_TRUE(PointerList_Remove(list, Item(2), false));
  EXPECT_EQ(Contents(list), (std::vector<uintptr_t>{1, 4, 3}));
  EXPECT_TRUE(PointerList_Remove(list, Item(1), true));
  EXPECT_EQ(Contents(list), (std::vector<uintptr_t>{4, 3}));
  EXPECT_FALSE(PointerList_Remove(list, Item(9), true));
  EXPECT_FALSE(PointerList_Remove(0, Item(9), true));
  ListHandle twice = MakeList({5, 6, 5});
  EXPECT_TRUE(PointerList_Remove(twice, Item(5), true));
  EXPECT_EQ(Contents(twice), (std::vector<uintptr_t>{6, 5}));
  PointerList_Free(&list);
  PointerList_Free(&twice);
}

TEST_F(ArenaTest, ReadersAnswerSafelyOutOfRangeAndForTheEmptyList) {
  ListHandle list = MakeList({7, 8});
  EXPECT_EQ(PointerList_At(list, 1), Item(8));
  EXPECT_EQ(PointerList_At(list, 2), nullptr);
  EXPECT_EQ(PointerList_IndexOf(list, Item(8)), 1);
  EXPECT_EQ(PointerList_IndexOf(list, Item(9)), -1);
  EXPECT_EQ(PointerList_Count(0), 0u);
  EXPECT_EQ(PointerList_At(0, 0), nullptr);
  // Set to a value that cannot be the answer, so the check shows that the count is written even
  // when there are no items.
  size_t count = 99;
  EXPECT_EQ(PointerList_Items(0, &count), nullptr);
  EXPECT_EQ(count, 0u);
  EXPECT_FALSE(PointerList_SetCount(3, list));  // capacity is 2
  EXPECT_EQ(PointerList_Count(list), 2u);
  EXPECT_TRUE(PointerList_SetCount(1, list));
  EXPECT_EQ(Contents(list), (std::vector<uintptr_t>{7}));
  // Freeing or shrinking the empty list must simply return; there is no result to compare.
  ListHandle none = 0;
  PointerList_Free(&none);
  PointerList_Shrink(&none, 1);
  PointerList_Free(&list);
}

// Items are dropped from the end. Asking for 5 when 1 is left takes what there is, and the handle
// becomes 0 instead of naming a list without items.
TEST_F(ArenaTest, ShrinkFreesTheListWhenTheCountReachesZero) {
  ListHandle list = MakeList({1, 2, 3});
  PointerList_Shrink(&list, 2);
  EXPECT_EQ(Contents(list), (std::vector<uintptr_t>{1}));
  PointerList_Shrink(&list, 5);
  EXPECT_EQ(list, 0u);
  EXPECT_EQ(PointerListArena_FreeStats().chunks, 1u);
}

// The reversed order counts as equal only when the third argument allows it. The list 4, 5, 4
// reads the same both ways and is reported as not reversed, so the forward comparison takes
// precedence.
TEST_F(ArenaTest, EqualComparesInOrderOrReversed) {
  struct Case {
    std::initializer_list<uintptr_t> a, b;
    bool either;
    bool answer;
    bool reversed;
  };
  const Case cases[] = {
      {{1, 2, 3}, {3, 2, 1}, true, 1, true},
      {{1, 2, 3}, {3, 2, 1}, false, 0, false},
      {{1, 2, 3}, {1, 2, 3}, true, 1, false},
      {{1, 2, 3}, {1, 2}, true, 0, false},
      {{1, 2, 3}, {2, 1, 3}, true, 0, false},
      {{4, 5, 4}, {4, 5, 4}, true, 1, false},
      {{}, {}, false, 1, false},
  };
  for (const Case& c : cases) {
    ListHandle a = MakeList(c.a);
    ListHandle b = MakeList(c.b);
    // Starts as the opposite of the expected answer, so the check fails if the function leaves it
    // unwritten, also when the lists differ.
    bool reversed = !c.reversed;
    EXPECT_EQ(PointerList_Equal(a, b, c.either, &reversed), c.answer);
    EXPECT_EQ(reversed, c.reversed);
    PointerList_Free(&a);
    PointerList_Free(&b);
  }
}

TEST_F(ArenaTest, CloneCopiesCountAndItems) {
  // A nonzero start value shows that cloning the empty list really writes 0 to the target.
  ListHandle empty = 7;
  EXPECT_TRUE(PointerList_Clone(0, &empty));
  EXPECT_EQ(empty, 0u);
  ListHandle source = MakeList({1, 2, 3});
  ListHandle copy = 0;
  ASSERT_TRUE(PointerList_Clone(source, &copy));
  EXPECT_NE(copy, source);
  EXPECT_EQ(Contents(copy), Contents(source));
  // Writing to the copy and reading the source proves that the two have separate storage.
  PointerList_Items(copy, nullptr)[0] = Item(9);
  EXPECT_EQ(PointerList_At(source, 0), Item(1));
  PointerList_Free(&source);
  PointerList_Free(&copy);
}

// Counts the places where an item differs from the next, with the last followed by the first. In
// 1, 2, 1 the two ends are equal neighbours, which leaves 2. A list of equal items has no such
// place but still counts as 1; only an empty list gives 0.
TEST_F(ArenaTest, CountDistinctNeighboursIsCyclic) {
  struct Case {
    std::initializer_list<uintptr_t> items;
    size_t expected;
  };
  for (const Case& c :
       {Case{{}, 0}, Case{{1}, 1}, Case{{1, 1, 1}, 1}, Case{{1, 2}, 2}, Case{{1, 2, 1}, 2}, Case{{1, 1, 2, 2, 3}, 3}}) {
    ListHandle list = MakeList(c.items);
    EXPECT_EQ(PointerList_CountDistinctNeighbours(list), c.expected);
    PointerList_Free(&list);
  }
}

// roomy has 10 spare items and falls from 20 to 10 + 4 = 14. Its 6 cut words form a chunk with 5
// usable ones, so the request for 5 fits exactly, right behind the 15 words roomy keeps.
TEST_F(ArenaTest, TrimSlackCutsListsWithSevenSpareItemsToCountPlusFour) {
  ListHandle roomy = 0, tight = 0, after = 0;
  ASSERT_TRUE(PointerList_AllocCounted(20, &roomy, 10));
  ASSERT_TRUE(PointerList_AllocCounted(16, &tight, 10));  // 6 spare: kept
  ASSERT_TRUE(PointerList_AllocCounted(2, &after, 2));
  PointerListArena_TrimSlack();
  EXPECT_EQ(PointerList_Info(roomy, nullptr), 14u);
  EXPECT_EQ(PointerList_Info(tight, nullptr), 16u);
  ExpectValid();
  // The cut tail (6 words) is reused first-fit.
  ListHandle reuse = 0;
  ASSERT_TRUE(PointerList_Alloc(5, &reuse, false));
  EXPECT_EQ(reuse, roomy + 15 * kArenaWordBytes);
  for (ListHandle* h : {&roomy, &tight, &after, &reuse}) PointerList_Free(h);
}

// roomy keeps 5 items and gives up 25 words, which must join the 11 words freed with gap. The list
// after them separates this chunk from the tail, so 2 chunks are expected; 3 would mean that the
// merge was missed.
TEST_F(ArenaTest, TrimmedTailMergesWithTheFreeChunkBehindIt) {
  ListHandle roomy = 0, gap = 0, after = 0;
  ASSERT_TRUE(PointerList_AllocCounted(30, &roomy, 1));
  ASSERT_TRUE(PointerList_Alloc(10, &gap, false));
  ASSERT_TRUE(PointerList_Alloc(2, &after, false));
  PointerList_Free(&gap);
  PointerListArena_TrimSlack();
  EXPECT_EQ(PointerList_Info(roomy, nullptr), 5u);
  ExpectValid();
  const ArenaFreeStats stats = PointerListArena_FreeStats();
  EXPECT_EQ(stats.chunks, 2u);
  PointerList_Free(&roomy);
  PointerList_Free(&after);
}

TEST_F(ArenaTest, AllocationTrimsBeforeItGrows) {
  // Fill the block with one list holding much slack, then ask for more.
  ListHandle roomy = 0;
  ASSERT_TRUE(PointerList_AllocCounted(1000, &roomy, 100));
  ListHandle fits = 0;
  // The tail has only 22 words, so this request must come out of roomy's slack. Cut to 104 items,
  // roomy leaves 918 usable words behind it.
  ASSERT_TRUE(PointerList_Alloc(500, &fits, true));
  EXPECT_EQ(PointerListArena_SizeBytes(), kArenaInitialBytes);
  EXPECT_EQ(PointerList_Info(roomy, nullptr), 104u);
  ListHandle grows = 0;
  // The first request leaves 918 - 501 = 417 words, too few for another 500. With false as the
  // last argument, the block is expected to grow.
  ASSERT_TRUE(PointerList_Alloc(500, &grows, false));
  EXPECT_GT(PointerListArena_SizeBytes(), kArenaInitialBytes);
  for (ListHandle* h : {&roomy, &fits, &grows}) PointerList_Free(h);
}

// Free-chunk sizes and list counts are full words: lists past the 16-bit range
// (65,535 words, about 256 KB in a 32-bit block) keep their sizes.
TEST_F(ArenaTest, ListsPastOneMegabyteKeepTheirSizes) {
  constexpr uintptr_t kItems = 200000;  // 1.6 MB of items
  ListHandle big = 0;
  for (uintptr_t i = 0; i < kItems; ++i) ASSERT_TRUE(PointerList_Append(&big, Item(i + 1)));
  ASSERT_EQ(PointerList_Count(big), kItems);
  EXPECT_GT(PointerListArena_SizeBytes(), size_t{1} << 20);
  // A stride of 997 samples the whole length without checking every item.
  for (uintptr_t i = 0; i < kItems; i += 997) ASSERT_EQ(PointerList_At(big, i), Item(i + 1));
  ExpectValid();

  ListHandle marker = MakeList({42});
  const ListHandle bigHandle = big;
  const size_t bigCapacity = PointerList_Info(big, nullptr);
  PointerList_Free(&big);
  ExpectValid();
  const size_t sizeBefore = PointerListArena_SizeBytes();
  // Growing big also freed its smaller predecessors, and these may merge with it, so the chunk can
  // be larger than the list was but not smaller.
  EXPECT_GE(PointerListArena_FreeStats().largestWords, bigCapacity);

  // 70,000 items: more than a 16-bit size could describe, less than the freed chunk.
  ListHandle reuse = 0;
  ASSERT_TRUE(PointerList_Alloc(70000, &reuse, false));
  // First fit cannot pass over the freed chunk, which starts at big's old place or before it if
  // free space in front was merged in.
  EXPECT_LE(reuse, bigHandle);
  EXPECT_EQ(PointerListArena_SizeBytes(), sizeBefore);
  ASSERT_TRUE(PointerList_SetCount(70000, reuse));
  ListItem* items = PointerList_Items(reuse, nullptr);
  for (uintptr_t i = 0; i < 70000; ++i) items[i] = Item(i);
  EXPECT_EQ(Contents(marker), (std::vector<uintptr_t>{42}));
  ExpectValid();
  PointerList_Free(&reuse);
  PointerList_Free(&marker);
}

// Values are i * 100 + k with k below 50, so no two lists share one, and a list that overlaps
// another shows up as a wrong item.
TEST_F(ArenaTest, ManyListsTotallingOverOneMegabyteSurviveFreeAndReuse) {
  std::vector<ListHandle> lists(3000);
  for (size_t i = 0; i < lists.size(); ++i) {
    for (uintptr_t k = 0; k < 50; ++k) ASSERT_TRUE(PointerList_Append(&lists[i], Item(i * 100 + k)));
  }
  EXPECT_GT(PointerListArena_SizeBytes(), size_t{1} << 20);
  // Freeing every other list leaves gaps between live neighbours, so the refill has to work among
  // many separate chunks. The freed handles are 0 again and can be appended to at once.
  for (size_t i = 0; i < lists.size(); i += 2) PointerList_Free(&lists[i]);
  ExpectValid();
  for (size_t i = 0; i < lists.size(); i += 2) {
    for (uintptr_t k = 0; k < 20; ++k) ASSERT_TRUE(PointerList_Append(&lists[i], Item(i * 100 + k)));
  }
  ExpectValid();
  for (size_t i = 0; i < lists.size(); ++i) {
    const size_t count = i % 2 == 0 ? 20 : 50;
    ASSERT_EQ(PointerList_Count(lists[i]), count);
    for (uintptr_t k = 0; k < count; ++k) ASSERT_EQ(PointerList_At(lists[i], k), Item(i * 100 + k));
  }
  for (ListHandle& h : lists) PointerList_Free(&h);
  EXPECT_EQ(PointerListArena_FreeStats().chunks, 1u);
}

// Random appends, removals, shrinks, clones and frees checked against a plain
// model, with the block relocated now and then.
TEST_F(ArenaTest, RandomOperationsMatchAModel) {
  // A fixed seed repeats the same sequence on every run, so a failure can be reproduced.
  std::mt19937 random(1234);
  std::vector<ListHandle> lists(64, 0);
  std::vector<std::vector<uintptr_t>> model(64);
  for (int step = 0; step < 40000; ++step) {
    const size_t i = random() % lists.size();
    const int op = static_cast<int>(random() % 10);
    if (op < 5) {
      // Only 50 different values, so lists often hold duplicates and removal has to pick the same
      // one as the model.
      const uintptr_t item = random() % 50 + 1;
      ASSERT_TRUE(PointerList_Append(&lists[i], Item(item)));
      model[i].push_back(item);
    } else if (op < 7 && !model[i].empty()) {
      const uintptr_t item = model[i][random() % model[i].size()];
      const bool keepOrder = random() % 2 == 0;
      ASSERT_TRUE(PointerList_Remove(lists[i], Item(item), keepOrder));
      // std::find gives the first match, the one PointerList_Remove takes. The two branches below
      // mirror its two ways of closing the gap.
      auto at = std::find(model[i].begin(), model[i].end(), item);
      if (keepOrder) {
        model[i].erase(at);
      } else {
        *at = model[i].back();
        model[i].pop_back();
      }
    } else if (op == 7) {
      const size_t n = random() % 4;
      // n may be 0 or exceed the count. PointerList_Remove takes the handle by value and cannot
      // clear it, so a list emptied that way still has storage; shrinking it, even by 0, must free
      // it and reset the handle.
      PointerList_Shrink(&lists[i], n);
      model[i].resize(model[i].size() > n ? model[i].size() - n : 0);
      if (model[i].empty()) {
        ASSERT_EQ(lists[i], 0u);
      }
    } else if (op == 8) {
      const size_t j = random() % lists.size();
      if (j == i) continue;
      // Clone overwrites the target handle without regard to its old value, so the old list is
      // freed first or its words would stay taken.
      PointerList_Free(&lists[j]);
      ASSERT_TRUE(PointerList_Clone(lists[i], &lists[j]));
      model[j] = model[i];
    } else if (random() % 8 == 0) {
      PointerList_Free(&lists[i]);
      model[i].clear();
    }
    if (step % 5000 == 0) {
      PointerListArena_TrimSlack();
      RelocateBlock();
      ExpectValid();
    }
  }
  for (size_t i = 0; i < lists.size(); ++i) EXPECT_EQ(Contents(lists[i]), model[i]) << i;
  for (ListHandle& h : lists) PointerList_Free(&h);
}

// The full list leaves 22 free words, too few for the append, the new list or the clone. Each must
// therefore grow the block, which is refused.
TEST_F(ArenaTest, FailuresLeaveListsAsTheyWere) {
  ListHandle full = 0;
  ASSERT_TRUE(PointerList_AllocCounted(1000, &full, 1000));
  for (size_t i = 0; i < 1000; ++i) PointerList_Items(full, nullptr)[i] = Item(i);
  const ListHandle before = full;
  const size_t sizeBefore = PointerListArena_SizeBytes();
  {
    testing::ScopedHeapFailure failure(0);
    // The reserves are given up too, so that the allocator cannot meet the request from them.
    FreeMemoryReserves();
    EXPECT_FALSE(PointerList_Append(&full, Item(5)));
    // Starts nonzero to show that a failed allocation resets the handle to 0. A failed append, by
    // contrast, must leave the list's handle alone.
    ListHandle fresh = 9;
    EXPECT_FALSE(PointerList_Alloc(4000, &fresh, true));
    EXPECT_EQ(fresh, 0u);
    ListHandle clone = 9;
    EXPECT_FALSE(PointerList_Clone(full, &clone));
    EXPECT_EQ(clone, 0u);
  }
  EXPECT_EQ(full, before);
  EXPECT_EQ(PointerListArena_SizeBytes(), sizeBefore);
  EXPECT_EQ(PointerList_Count(full), 1000u);
  for (size_t i = 0; i < 1000; ++i) ASSERT_EQ(PointerList_At(full, i), Item(i));
  PointerList_Free(&full);
}

// With no current block, allocation returns false and clears the handle, and an append starting
// from that 0 fails as well. The previous block is put back for later tests.
TEST(ArenaWithoutBlockTest, AllocationFailsCleanly) {
  PointerListArena* previous = PointerListArena_Swap(nullptr);
  ListHandle handle = 5;
  EXPECT_FALSE(PointerList_Alloc(2, &handle, true));
  EXPECT_EQ(handle, 0u);
  EXPECT_FALSE(PointerList_Append(&handle, Item(1)));
  PointerListArena_Swap(previous);
}

TEST(ArenaCreateTest, CreationNeverUsesTheReservesAndLeavesNothingOnFailure) {
  AllocateMemoryReserves();
  // Taken after the reserves are allocated and compared before they are freed, so they weigh
  // equally on both sides.
  const int64_t live = CoreLiveBlocks();
  {
    testing::ScopedHeapFailure failure(0);
    PointerListArena* block = nullptr;
    EXPECT_FALSE(PointerListArena_Create(&block));
    EXPECT_EQ(block, nullptr);
    EXPECT_TRUE(LargeReservePresent());
  }
  EXPECT_EQ(CoreLiveBlocks(), live);
  FreeMemoryReserves();
}

}  // namespace
}  // namespace vgp
