// The core heap's reserves: spent by failing requests, remade by refills.

#include "VGPCore/base/core_allocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "VGPCore/construction/heap_failure.h"

namespace vgp {
namespace {

// Checks how the core heap falls back on two reserve blocks when a request is refused, and how
// refills bring them back. A refusal hook stands in for a full heap: it sees the size of a request
// and answers true to refuse it. The hook and the reserves are global, so the fixture clears both
// around each test, and blocks passed to Keep are freed at the end.
class CoreAllocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetHeapRefusalHook(nullptr);
    FreeMemoryReserves();
  }
  void TearDown() override {
    // The hook goes first because it may hold pointers to this fixture or to locals of a test body
    // that has already ended.
    SetHeapRefusalHook(nullptr);
    FreeMemoryReserves();
    for (void* block : blocks_) CoreFree(block);
  }
  void* Keep(void* block) {
    if (block) blocks_.push_back(block);
    return block;
  }

  // A heap that is full except for what the given-up reserves returned to it.
  void InstallFullHeap() {
    // Captures this, so used_ must outlive the hook; TearDown removes it in time.
    SetHeapRefusalHook([this](size_t bytes) {
      const size_t returned =
          (LargeReservePresent() ? 0 : kLargeReserveBytes) + (SmallReservePresent() ? 0 : kSmallReserveBytes);
      // The budget grows as reserves disappear: with both present it is 0 and any request of at
      // least one byte is refused; once the large one is given up, requests fit until their
      // running total passes kLargeReserveBytes.
      if (used_ + bytes > returned) return true;
      used_ += bytes;
      return false;
    });
  }

  size_t used_ = 0;
  std::vector<void*> blocks_;
};

TEST_F(CoreAllocatorTest, FailingRequestsGiveUpTheLargeReserveThenTheSmallOne) {
  // The reserves are made before the hook is installed, which keeps their own bytes out of used_.
  AllocateMemoryReserves();
  ASSERT_TRUE(LargeReservePresent());
  ASSERT_TRUE(SmallReservePresent());
  InstallFullHeap();

  EXPECT_NE(Keep(CoreAlloc(40000)), nullptr);
  EXPECT_FALSE(LargeReservePresent());
  EXPECT_TRUE(SmallReservePresent());

  // The running total is now 50000, more than the large reserve gave back, so the small one has to
  // go too. Another 5000 exceeds both together, and the request fails.
  EXPECT_NE(Keep(CoreAlloc(10000)), nullptr);
  EXPECT_FALSE(SmallReservePresent());

  EXPECT_EQ(CoreAlloc(5000), nullptr);
}

TEST_F(CoreAllocatorTest, OneRequestMayUseBothReserves) {
  AllocateMemoryReserves();
  InstallFullHeap();
  // 45000 bytes do not fit in what the large reserve returns, so the same request is tried again
  // after the small one is given up.
  EXPECT_NE(Keep(CoreAlloc(45000)), nullptr);
  EXPECT_FALSE(LargeReservePresent());
  EXPECT_FALSE(SmallReservePresent());
}

TEST_F(CoreAllocatorTest, NoReservesFlagFailsAtOnceAndKeepsTheReserves) {
  AllocateMemoryReserves();
  InstallFullHeap();
  EXPECT_EQ(CoreAlloc(100, kAllocNoReserves), nullptr);
  EXPECT_TRUE(LargeReservePresent());
  EXPECT_TRUE(SmallReservePresent());
}

TEST_F(CoreAllocatorTest, ReallocUsesReservesOnlyWhenAllowedAndKeepsTheOldBlockOnFailure) {
  void* block = Keep(CoreAlloc(16));
  ASSERT_NE(block, nullptr);
  // Fifteen characters and the terminator fill the 16 bytes exactly.
  std::memcpy(block, "fifteen chars..", 16);
  AllocateMemoryReserves();
  InstallFullHeap();

  void* place = block;
  // With false as the first argument the reserves may not be touched; the failed call leaves both
  // the pointer and the contents alone.
  EXPECT_FALSE(CoreRealloc(false, 20000, &place));
  EXPECT_EQ(place, block);
  EXPECT_TRUE(LargeReservePresent());
  EXPECT_EQ(std::memcmp(block, "fifteen chars..", 16), 0);

  EXPECT_TRUE(CoreRealloc(true, 20000, &place));
  EXPECT_FALSE(LargeReservePresent());
  EXPECT_EQ(std::memcmp(place, "fifteen chars..", 16), 0);
  // The block may have moved, so the kept address is replaced; otherwise TearDown would free the
  // old one.
  blocks_[0] = place;
}

TEST_F(CoreAllocatorTest, RefillRecreatesTheSpentReservesSmallFirst) {
  AllocateMemoryReserves();
  InstallFullHeap();
  Keep(CoreAlloc(40000));
  ASSERT_FALSE(LargeReservePresent());
  SetHeapRefusalHook(nullptr);
  // False is the good answer here: the large reserve is back and an action may start.
  EXPECT_FALSE(RefillMemoryReserve());
  EXPECT_TRUE(LargeReservePresent());
  EXPECT_FALSE(RefillMemoryReserve());

  // Both spent: once the heap has room again, both come back, the small one
  // asked for first.
  FreeMemoryReserves();
  std::vector<size_t> requests;
  SetHeapRefusalHook([&](size_t bytes) {
    requests.push_back(bytes);
    return false;
  });
  EXPECT_FALSE(RefillMemoryReserve());
  EXPECT_EQ(requests, (std::vector<size_t>{kSmallReserveBytes, kLargeReserveBytes}));
  EXPECT_TRUE(SmallReservePresent());
  EXPECT_TRUE(LargeReservePresent());
}

// What a refill cannot have stays missing, and the answer says whether an
// action may start: only with the large reserve in place.
TEST_F(CoreAllocatorTest, RefillThatCannotAllocateAnswersNonZero) {
  AllocateMemoryReserves();
  InstallFullHeap();
  Keep(CoreAlloc(40000));
  // The heap still has 40000 bytes in use, so another block of the large reserve's size goes over
  // the budget and is refused.
  EXPECT_TRUE(RefillMemoryReserve());
  EXPECT_TRUE(SmallReservePresent());

  // The small one alone can be had again: the large one still cannot.
  Keep(CoreAlloc(10000));
  ASSERT_FALSE(SmallReservePresent());
  SetHeapRefusalHook([](size_t bytes) { return bytes > kSmallReserveBytes; });
  EXPECT_TRUE(RefillMemoryReserve());
  EXPECT_TRUE(SmallReservePresent());
  EXPECT_FALSE(LargeReservePresent());

  FreeMemoryReserves();
  SetHeapRefusalHook([](size_t) { return true; });
  EXPECT_TRUE(RefillMemoryReserve());
  EXPECT_FALSE(SmallReservePresent());
  EXPECT_FALSE(LargeReservePresent());
}

TEST_F(CoreAllocatorTest, ZeroFlagClearsTheBlockAndLiveBlocksAreCounted) {
  // Only differences from this baseline are compared, so blocks that were already live do not
  // matter.
  const int64_t before = CoreLiveBlocks();
  auto* bytes = static_cast<unsigned char*>(CoreAlloc(256, kAllocZero | kAllocTagA | kAllocTagB | kAllocTagC));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(CoreLiveBlocks(), before + 1);
  void* grown = nullptr;
  ASSERT_TRUE(CoreRealloc(false, 64, &grown));  // a null block is a fresh allocation
  EXPECT_EQ(CoreLiveBlocks(), before + 2);
  CoreFree(bytes);
  CoreFree(grown);
  CoreFree(nullptr);
  EXPECT_EQ(CoreLiveBlocks(), before);
}

TEST_F(CoreAllocatorTest, AllocationSweepReachesEveryRequest) {
  // The body makes two requests, hence two failures. When the second is refused, the first block
  // is still freed, so no run leaks.
  const int failures = testing::SweepHeapFailures([](int64_t) {
    void* a = CoreAlloc(10);
    void* b = a ? CoreAlloc(20) : nullptr;
    CoreFree(b);
    CoreFree(a);
  });
  EXPECT_EQ(failures, 2);
}

}  // namespace
}  // namespace vgp
