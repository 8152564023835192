// The record pool: records made in a row lie side by side, a freed slot is
// used again, blocks go back once their records are freed, each record counts
// and can be refused as a block of its own, every block is advised whole to be
// backed by large pages, and sketches built and torn down in turn (their
// deleted objects held by undo) give their memory back.

#include "VGPCore/construction/sketch/object_record_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/construction_fixture.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/heap_failure.h"
#include "platform/services/large_page_advice.h"

#if defined(__SANITIZE_ADDRESS__)
#define VGP_POOL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VGP_POOL_TEST_ASAN 1
#endif
#endif

namespace vgp {
namespace {

struct Made {
  uint8_t* memory;
  size_t size;
};

bool AllZero(const uint8_t* bytes, size_t n) {
  return std::all_of(bytes, bytes + n, [](uint8_t b) { return b == 0; });
}

TEST(ObjectRecordPoolTest, RecordsMadeInARowLieSideBySideAndStartZeroed) {
  const int64_t live = CoreLiveBlocks();
  std::vector<Made> made;
  for (size_t size : {264u, 312u, 264u, 300u, 264u}) {
    auto* memory = static_cast<uint8_t*>(PoolAllocRecord(size));
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % 8, 0u);
    EXPECT_TRUE(AllZero(memory, size));
    std::memset(memory, 0xA5, size);
    made.push_back({memory, size});
  }
  EXPECT_EQ(CoreLiveBlocks(), live + 5);
  for (size_t i = 1; i < made.size(); ++i) {
    const size_t rounded = (made[i - 1].size + 7) / 8 * 8;
    EXPECT_EQ(made[i].memory, made[i - 1].memory + rounded) << i;
  }
  for (const Made& m : made) PoolFreeRecord(m.memory, m.size);
  EXPECT_EQ(CoreLiveBlocks(), live);
}

TEST(ObjectRecordPoolTest, AFreedSlotIsUsedAgainForARecordOfItsSizeAndComesBackZeroed) {
  auto* keep = static_cast<uint8_t*>(PoolAllocRecord(304));
  auto* freed = static_cast<uint8_t*>(PoolAllocRecord(304));
  ASSERT_NE(keep, nullptr);
  ASSERT_NE(freed, nullptr);
  std::memset(freed, 0x5A, 304);
  PoolFreeRecord(freed, 304);
  auto* other = static_cast<uint8_t*>(PoolAllocRecord(352));  // another size does not take it
  auto* again = static_cast<uint8_t*>(PoolAllocRecord(304));
  ASSERT_NE(other, nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(other, freed);
#if !defined(VGP_POOL_TEST_ASAN)
  EXPECT_EQ(again, freed);
#endif
  EXPECT_TRUE(AllZero(again, 304));
  PoolFreeRecord(again, 304);
  PoolFreeRecord(other, 352);
  PoolFreeRecord(keep, 304);
}

TEST(ObjectRecordPoolTest, BlocksGoBackOnceTheirRecordsAreFreedInAnyOrder) {
  const int64_t live = CoreLiveBlocks();
  const size_t blocksBefore = PoolBlockCount();
  std::mt19937 random(82);
  std::vector<Made> made;
  for (int round = 0; round < 3; ++round) {
    // About six blocks' worth of records, whatever a block's size.
    for (size_t i = 0; i < 20000 * (kPoolBlockBytes >> 20); ++i) {
      const size_t size = 248 + 8 * std::uniform_int_distribution<size_t>(0, 12)(random);
      auto* memory = static_cast<uint8_t*>(PoolAllocRecord(size));
      ASSERT_NE(memory, nullptr);
      std::memset(memory, round + 1, size);
      made.push_back({memory, size});
    }
    EXPECT_GT(PoolBlockCount(), blocksBefore + 4);
    // Free all but a tenth, at random, and check the others kept their bytes.
    std::shuffle(made.begin(), made.end(), random);
    const size_t kept = made.size() / 10;
    for (size_t i = kept; i < made.size(); ++i) PoolFreeRecord(made[i].memory, made[i].size);
    made.resize(kept);
    for (const Made& m : made) EXPECT_EQ(std::count(m.memory, m.memory + m.size, m.memory[0]), m.size);
  }
  for (const Made& m : made) PoolFreeRecord(m.memory, m.size);
  EXPECT_LE(PoolBlockCount(), blocksBefore + 1);
  EXPECT_EQ(CoreLiveBlocks(), live);
}

struct AdvisedBlock {
  void* block;
  size_t bytes;
};
std::vector<AdvisedBlock> g_advised;

// Each block is filled from end to end soon after it is taken, so the
// machine is told so of the whole block, once, when the pool takes it; the
// records carved from it all lie inside what was advised.
TEST(ObjectRecordPoolTest, EachNewBlockIsAdvisedWholeForLargePagesOnce) {
  g_advised.clear();
  InstallLargePageAdvice([](void* block, size_t bytes) { g_advised.push_back({block, bytes}); });
  const size_t blocksBefore = PoolBlockCount();
  std::vector<Made> made;
  size_t madeBeforeAdvice = 0;
  // Sizes no other test frees, so that no record is served from a slot
  // freed earlier in an older block.
  for (size_t i = 0; i < 3 * kPoolBlockBytes / 2000; ++i) {
    const size_t size = 2000 + 8 * (i % 7);
    auto* memory = static_cast<uint8_t*>(PoolAllocRecord(size));
    ASSERT_NE(memory, nullptr);
    made.push_back({memory, size});
    if (g_advised.empty()) madeBeforeAdvice = made.size();
  }
  InstallLargePageAdvice(nullptr);
  ASSERT_GE(g_advised.size(), 2u);
  EXPECT_EQ(g_advised.size(), PoolBlockCount() - blocksBefore);
  for (const auto& advised : g_advised) {
    EXPECT_EQ(advised.bytes, kPoolBlockBytes);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(advised.block) % kPoolBlockBytes, 0u);
    EXPECT_EQ(std::count_if(g_advised.begin(), g_advised.end(),
                            [&advised](const auto& other) { return other.block == advised.block; }),
              1);
  }
  // From the record that made the pool take its first new block on, every
  // record lies in an advised block.
  for (size_t i = madeBeforeAdvice; i < made.size(); ++i) {
    const uint8_t* start = made[i].memory;
    const bool inside = std::any_of(g_advised.begin(), g_advised.end(), [&](const auto& a) {
      const auto* block = static_cast<const uint8_t*>(a.block);
      return start >= block && start + made[i].size <= block + a.bytes;
    });
    EXPECT_TRUE(inside) << i;
  }
  for (const Made& m : made) PoolFreeRecord(m.memory, m.size);
}

TEST(ObjectRecordPoolTest, LargeRecordsComeFromTheHeap) {
  const int64_t live = CoreLiveBlocks();
  const size_t blocks = PoolBlockCount();
  auto* memory = static_cast<uint8_t*>(PoolAllocRecord(kLargestPooledRecord + 8));
  ASSERT_NE(memory, nullptr);
  EXPECT_TRUE(AllZero(memory, kLargestPooledRecord + 8));
  EXPECT_EQ(PoolBlockCount(), blocks);
  EXPECT_EQ(CoreLiveBlocks(), live + 1);
  PoolFreeRecord(memory, kLargestPooledRecord + 8);
  EXPECT_EQ(CoreLiveBlocks(), live);
}

TEST(ObjectRecordPoolTest, EachRecordIsOneRequestThatTheHeapMayRefuse) {
  auto* first = PoolAllocRecord(264);  // the block exists before the refusals start
  ASSERT_NE(first, nullptr);
  const int failures = testing::SweepHeapFailures([&](int64_t) {
    void* a = PoolAllocRecord(264);
    void* b = PoolAllocRecord(312);
    PoolFreeRecord(a, 264);
    PoolFreeRecord(b, 312);
  });
  EXPECT_EQ(failures, 2);
  PoolFreeRecord(first, 264);
}

// Objects deleted with undo stay whole while new objects are made and
// deleted around them, and come back as they were; sketches built and
// destroyed in turn give their blocks back.
using RecordPoolSketchTest = testing::ConstructionTest;

TEST_F(RecordPoolSketchTest, SketchesBuiltAndDestroyedInTurnGiveTheirRecordsBack) {
  const size_t blocksBefore = PoolBlockCount();
  for (int document = 0; document < 8; ++document) {
    Sketch* sketch = Sketch_Create(nullptr);
    ASSERT_NE(sketch, nullptr);
    SetCurrentSketch(sketch);
    ActivateCurrentSketch();
    std::vector<GObj*> points;
    // Two blocks' worth of points or more, whatever a block's size.
    const int count = static_cast<int>(9000 * (kPoolBlockBytes >> 20));
    for (int i = 0; i < count; ++i) points.push_back(FreePoint(i, document - i, false));
    GObj* victim = points[document];
    victim->workLink = nullptr;
    ASSERT_EQ(DeleteObjects(victim), 0);  // held by the undo step
    for (int i = 0; i < 200; ++i) {
      GObj* extra = FreePoint(-i, i);
      ASSERT_NE(extra, nullptr);
      extra->workLink = nullptr;
      ASSERT_EQ(DeleteObjects(extra), 0);
      ASSERT_EQ(UndoOrRedo(true), 0);  // the deletion
      ASSERT_EQ(UndoOrRedo(true), 0);  // the creation
    }
    ASSERT_EQ(UndoOrRedo(true), 0);  // the first deletion
    EXPECT_EQ(X(victim), document);
    EXPECT_EQ(Y(victim), 0);
    EXPECT_EQ(victim->nextInOrder, points[document + 1]);
    EXPECT_GT(PoolBlockCount(), blocksBefore + 1);
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
    Sketch_Destroy(sketch);
    EXPECT_LE(PoolBlockCount(), blocksBefore + 1) << document;
  }
}

}  // namespace
}  // namespace vgp
