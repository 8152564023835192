// The memory reserve gate: an action goes only once the large reserve is in place or can be made again.

#include "VGPCore/construction/sketch/memory_reserve_gate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "support/recording_host.h"

namespace vgp {
namespace {

const std::string kOutOfMemoryMessage = "ShowErrorMessage cancel [内存] [没有足够的内存完成此操作。] help 0";

class MemoryReserveGateTest : public ::testing::Test {
 protected:
  void SetUp() override { AllocateMemoryReserves(); }
  void TearDown() override {
    SetHeapRefusalHook(nullptr);
    AllocateMemoryReserves();
  }

  // Spends the large reserve the way a failed request does: the heap refuses
  // once, the allocator gives the large reserve back and retries.
  static void SpendLargeReserve() {
    bool refused = false;
    SetHeapRefusalHook([&refused](size_t) { return !refused ? (refused = true) : false; });
    void* block = CoreAlloc(64);
    SetHeapRefusalHook(nullptr);
    ASSERT_NE(block, nullptr);
    CoreFree(block);
    ASSERT_FALSE(LargeReservePresent());
    ASSERT_TRUE(SmallReservePresent());
  }

  testing::ScopedRecordingHost host_;
};

TEST_F(MemoryReserveGateTest, AReserveInPlaceLetsTheActionGo) {
  EXPECT_EQ(EnsureMemoryReserve(), 0);
  EXPECT_EQ(host_.calls, std::vector<std::string>{});
}

TEST_F(MemoryReserveGateTest, ASpentLargeReserveIsMadeAgain) {
  SpendLargeReserve();
  EXPECT_EQ(EnsureMemoryReserve(), 0);
  EXPECT_TRUE(LargeReservePresent());
  EXPECT_EQ(host_.calls, std::vector<std::string>{});
}

TEST_F(MemoryReserveGateTest, AReserveThatCannotBeMadeRefusesTheActionWithTheOutOfMemoryMessage) {
  SpendLargeReserve();
  int requests = 0;
  SetHeapRefusalHook([&requests](size_t) { return ++requests > 0; });
  EXPECT_EQ(EnsureMemoryReserve(), 1);
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(host_.calls, std::vector<std::string>{kOutOfMemoryMessage});
  // The message keeps idle work running.
  EXPECT_EQ(host_.idleSuspendedDuringMessages, std::vector<int32_t>{0});
}

// With both reserves spent the gate asks for both again: refused while the
// heap has no room, and once it has, the action goes with both in place.
TEST_F(MemoryReserveGateTest, BothReservesSpentAreMadeAgainOnceTheHeapHasRoom) {
  FreeMemoryReserves();
  SetHeapRefusalHook([](size_t) { return true; });
  EXPECT_EQ(EnsureMemoryReserve(), 1);
  EXPECT_FALSE(SmallReservePresent());
  EXPECT_EQ(host_.calls, std::vector<std::string>{kOutOfMemoryMessage});
  SetHeapRefusalHook(nullptr);
  EXPECT_EQ(EnsureMemoryReserve(), 0);
  EXPECT_TRUE(SmallReservePresent());
  EXPECT_TRUE(LargeReservePresent());
  EXPECT_EQ(host_.calls, std::vector<std::string>{kOutOfMemoryMessage});
}

}  // namespace
}  // namespace vgp
