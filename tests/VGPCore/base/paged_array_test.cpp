// Paged arrays: block sizes, allocating only touched blocks, growth at stable addresses, truncation, out-of-memory.

#include "VGPCore/base/paged_array.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/heap_failure.h"

namespace vgp {
namespace {

// Exercises an array that splits an index into a block number and a slot, keeps the block pointers
// in a table and allocates a block when one of its elements is first touched. The tests read the
// table and its capacity directly, beside the returned addresses, to see what was allocated.
// Growth enlarges the table and leaves the blocks where they are, so element pointers stay valid
// until PagedArray_Free.
int AllocatedBlocks(const PagedArray* array) {
  int count = 0;
  for (int32_t i = 0; i < array->blockCapacity; ++i) count += array->blocks[i] != nullptr;
  return count;
}

TEST(PagedArrayTest, BlockLengthsAreAtLeastEightAndPowersOfTwo) {
  struct Case {
    int32_t perBlock, elementSize, expected;
    int32_t mask, shift, size, capacity;
  };
  // Odd element sizes go up to the next even one. The row {0, 3, 1000} gets blocks of 8, size 4
  // and 250 table slots, twice the 125 blocks that 1000 elements fill.
  const Case cases[] = {
      {5, 4, 0, 7, 3, 4, 25},    {9, 4, 0, 15, 4, 4, 12},    {8, 7, 0, 7, 3, 8, 25},     {1, 1, 10, 7, 3, 2, 2},
      {16, 12, 4, 15, 4, 12, 1}, {0, 3, 1000, 7, 3, 4, 250}, {100, 8, 50, 127, 7, 8, 1},
  };
  for (const Case& c : cases) {
    PagedArray* array = PagedArray_Create(c.perBlock, c.elementSize, c.expected, 0);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->indexMask, c.mask) << c.perBlock;
    EXPECT_EQ(array->indexShift, c.shift) << c.perBlock;
    EXPECT_EQ(array->elementSize, c.size) << c.elementSize;
    EXPECT_EQ(array->blockCapacity, c.capacity) << c.expected;
    EXPECT_EQ(PagedArray_HighestIndex(array), -1);
    EXPECT_EQ(AllocatedBlocks(array), 0);
    PagedArray_Free(array);
  }
}

TEST(PagedArrayTest, RefusesSizesOutOfRange) {
  EXPECT_EQ(PagedArray_Create(8, 0, 0, 0), nullptr);
  EXPECT_EQ(PagedArray_Create(8, -4, 0, 0), nullptr);
  // One block would take 2^30 * 2^20 = 2^50 bytes, far past a 32-bit size.
  EXPECT_EQ(PagedArray_Create(1 << 30, 1 << 20, 0, 0), nullptr);
  EXPECT_EQ(PagedArray_Create(8, 4, -1, 0), nullptr);
}

TEST(PagedArrayTest, TouchingAFarIndexAllocatesOnlyItsBlock) {
  PagedArray* array = PagedArray_Create(8, 4, 0, 0);
  ASSERT_NE(array, nullptr);
  size_t offset = 0;
  void* block = nullptr;
  // 1000 / 8 = 125 with remainder 0, so this is the first slot of block 125 and the table needs at
  // least 126 slots.
  ASSERT_TRUE(PagedArray_At(array, 1000, &offset, &block));
  EXPECT_EQ(offset, (1000 % 8) * 4u);
  EXPECT_NE(block, nullptr);
  EXPECT_EQ(AllocatedBlocks(array), 1);
  EXPECT_GE(array->blockCapacity, 1000 / 8 + 1);
  EXPECT_EQ(array->blocks[1000 / 8], block);
  EXPECT_EQ(PagedArray_HighestIndex(array), 1000);
  ASSERT_TRUE(PagedArray_At(array, 3, &offset, &block));
  EXPECT_EQ(PagedArray_HighestIndex(array), 1000);
  EXPECT_FALSE(PagedArray_At(array, -1, &offset, &block));
  EXPECT_EQ(block, nullptr);
  PagedArray_Free(array);
}

TEST(PagedArrayTest, TableGrowsByAQuarterOrToTheBlockNeeded) {
  PagedArray* array = PagedArray_Create(8, 4, 160, 0);  // 40 slots
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(array->blockCapacity, 40);
  // Block 40 is one past the table, and a quarter more gives 40 + 10 = 50 slots. Block 100 lies
  // beyond 50 + 12 = 62, so the next step goes straight to 101.
  ASSERT_NE(PagedArray_Element(40 * 8, array), nullptr);
  EXPECT_EQ(array->blockCapacity, 50);
  ASSERT_NE(PagedArray_Element(100 * 8, array), nullptr);
  EXPECT_EQ(array->blockCapacity, 101);
  PagedArray_Free(array);
}

TEST(PagedArrayTest, ElementsKeepTheirAddressesAndValuesWhileTheArrayGrows) {
  PagedArray* array = PagedArray_Create(16, sizeof(int64_t), 4, 0);
  ASSERT_NE(array, nullptr);
  std::vector<int64_t*> addresses;
  for (int32_t i = 0; i < 5000; ++i) {
    auto* element = static_cast<int64_t*>(PagedArray_Element(i, array));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(*element, 0);  // new blocks are zeroed
    *element = i * 3;
    addresses.push_back(element);
  }
  for (int32_t i = 0; i < 5000; ++i) {
    ASSERT_EQ(PagedArray_Element(i, array), addresses[static_cast<size_t>(i)]);
    ASSERT_EQ(*addresses[static_cast<size_t>(i)], i * 3);
  }
  PagedArray_Free(array);
  PagedArray_Free(nullptr);
}

TEST(PagedArrayTest, OutOfMemoryLeavesNothingBehindAndTheArrayUsable) {
  const int64_t live = CoreLiveBlocks();
  const int failures = testing::SweepHeapFailures([&](int64_t) {
    PagedArray* array = PagedArray_Create(8, 4, 8, 0);
    if (!array) {
      EXPECT_EQ(CoreLiveBlocks(), live);
      return;
    }
    const int32_t before = PagedArray_HighestIndex(array);
    void* element = PagedArray_Element(500, array);
    if (!element) {
      // A touch that failed must not count as one: the highest index stays at -1.
      EXPECT_EQ(PagedArray_HighestIndex(array), before);
    }
    PagedArray_Free(array);
    EXPECT_EQ(CoreLiveBlocks(), live);
  });
  // Index 500 lies in block 62, past the small table made for 8 elements, so the table must grow.
  // The first two failures strike in PagedArray_Create, the last two in PagedArray_Element.
  EXPECT_EQ(failures, 4);  // record, table, table growth, block
}

}  // namespace
}  // namespace vgp
