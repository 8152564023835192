// The pointer-list arena on mapped pages: when it moves there, how it grows and is freed, and that lists,
// handles and sizes are those of the heap block under any sequence of operations.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/base/page_mapping.h"
#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/heap_failure.h"
#include "platform/services/system_page_mapping.h"

namespace vgp {
namespace {

ListItem Item(uintptr_t n) { return reinterpret_cast<ListItem>(n); }

// A mapping on the heap that records every call; its ranges are filled with a
// pattern beyond what the caller asked to keep, so that a caller relying on
// bytes it never wrote would read the pattern. `refuse` makes map and remap fail.
struct RecordedCall {
  char kind;  // 'm'ap, 'r'emap, 'u'nmap
  void* range;
  size_t oldBytes;
  size_t bytes;
};
std::vector<RecordedCall> g_calls;
bool g_refuse = false;
constexpr size_t kGranule = 64 * 1024;

void* RecordingMap(size_t bytes) {
  if (g_refuse) return nullptr;
  void* range = std::aligned_alloc(kGranule, bytes);
  std::memset(range, 0, bytes);
  g_calls.push_back({'m', range, 0, bytes});
  return range;
}
void* RecordingRemap(void* range, size_t oldBytes, size_t newBytes) {
  if (g_refuse) return nullptr;
  void* moved = std::aligned_alloc(kGranule, newBytes);
  std::memcpy(moved, range, oldBytes);
  std::memset(static_cast<char*>(moved) + oldBytes, 0, newBytes - oldBytes);
  std::memset(range, 0xCD, oldBytes);
  std::free(range);
  g_calls.push_back({'r', moved, oldBytes, newBytes});
  return moved;
}
void RecordingUnmap(void* range, size_t bytes) {
  g_calls.push_back({'u', range, 0, bytes});
  std::free(range);
}
const PageMapping kRecordingMapping{kGranule, &RecordingMap, &RecordingRemap, &RecordingUnmap};

class ArenaMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    g_refuse = false;
    liveBefore_ = CoreLiveBlocks();
    ASSERT_TRUE(PointerListArena_Create(&block_));
    previous_ = PointerListArena_Swap(block_);
  }
  void TearDown() override {
    ExpectValid();
    PointerListArena_Free();
    PointerListArena_Swap(previous_);
    InstallPageMapping(nullptr);
    EXPECT_EQ(CoreLiveBlocks(), liveBefore_);
  }
  void ExpectValid() {
    std::string problem;
    EXPECT_TRUE(PointerListArena_Validate(&problem)) << problem;
  }
  // Appends to one list until the block is at least the size; the items are
  // their own indexes.
  void GrowListTo(ListHandle* list, size_t blockBytes) {
    while (PointerListArena_SizeBytes() < blockBytes) {
      ASSERT_TRUE(PointerList_Append(list, Item(PointerList_Count(*list) + 1)));
    }
  }
  void ExpectCountingList(ListHandle list) {
    size_t count = 0;
    ListItem* items = PointerList_Items(list, &count);
    for (size_t i = 0; i < count; ++i) ASSERT_EQ(items[i], Item(i + 1)) << i;
  }

  PointerListArena* block_ = nullptr;
  PointerListArena* previous_ = nullptr;
  int64_t liveBefore_ = 0;
};

TEST_F(ArenaMappingTest, MovesOntoMappedPagesOnceLargeThenGrowsByRemappingAndIsUnmappedWhole) {
  InstallPageMapping(&kRecordingMapping);
  ListHandle list = 0;
  ListHandle small = 0;
  ASSERT_TRUE(PointerList_Append(&small, Item(77)));
  size_t lastHeapSize = 0;
  while (PointerListArena_SizeBytes() < 6 * kArenaMappedFromBytes) {
    ASSERT_TRUE(PointerList_Append(&list, Item(PointerList_Count(list) + 1)));
    const bool mapped = PointerListArena_IsMapped(PointerListArena_Current());
    // Below the size the block stays on the heap, and nothing is mapped.
    if (!mapped) {
      ASSERT_LT(PointerListArena_SizeBytes(), kArenaMappedFromBytes);
      ASSERT_TRUE(g_calls.empty());
      lastHeapSize = PointerListArena_SizeBytes();
    }
  }
  ASSERT_TRUE(PointerListArena_IsMapped(PointerListArena_Current()));
  ASSERT_GE(g_calls.size(), 3u);
  // One map, of the first size at or past the threshold, then only remaps,
  // each from the range before it to the one the block's size rounds up to.
  EXPECT_EQ(g_calls[0].kind, 'm');
  EXPECT_GE(g_calls[0].bytes, kArenaMappedFromBytes);
  EXPECT_GT(g_calls[0].bytes, lastHeapSize);
  size_t range = g_calls[0].bytes;
  for (size_t k = 1; k < g_calls.size(); ++k) {
    ASSERT_EQ(g_calls[k].kind, 'r') << k;
    EXPECT_EQ(g_calls[k].oldBytes, range) << k;
    EXPECT_GT(g_calls[k].bytes, range) << k;
    EXPECT_EQ(g_calls[k].bytes % kGranule, 0u);
    range = g_calls[k].bytes;
  }
  EXPECT_EQ(g_calls.back().range, static_cast<void*>(PointerListArena_Current()));
  EXPECT_EQ(range, MappedBytes(kRecordingMapping, PointerListArena_SizeBytes()));
  ExpectCountingList(list);
  EXPECT_EQ(PointerList_At(small, 0), Item(77));
  ExpectValid();

  void* mappedBlock = PointerListArena_Current();
  PointerList_Free(&list);
  PointerList_Free(&small);
  PointerListArena_Free();
  ASSERT_EQ(g_calls.back().kind, 'u');
  EXPECT_EQ(g_calls.back().range, mappedBlock);
  EXPECT_EQ(g_calls.back().bytes, range);
  // TearDown frees the current block; give it a fresh one.
  ASSERT_TRUE(PointerListArena_Create(&block_));
  PointerListArena_Swap(block_);
}

TEST_F(ArenaMappingTest, WithoutAnInstalledMappingTheBlockStaysOnTheHeap) {
  ListHandle list = 0;
  GrowListTo(&list, 3 * kArenaMappedFromBytes);
  EXPECT_FALSE(PointerListArena_IsMapped(PointerListArena_Current()));
  EXPECT_TRUE(g_calls.empty());
  ExpectCountingList(list);
  PointerList_Free(&list);
}

TEST_F(ArenaMappingTest, AMappedBlockKeepsItsMappingAfterTheMappingIsRemoved) {
  InstallPageMapping(&kRecordingMapping);
  ListHandle list = 0;
  GrowListTo(&list, 2 * kArenaMappedFromBytes);
  ASSERT_TRUE(PointerListArena_IsMapped(PointerListArena_Current()));
  InstallPageMapping(nullptr);
  const size_t callsBefore = g_calls.size();
  GrowListTo(&list, 4 * kArenaMappedFromBytes);
  ASSERT_GT(g_calls.size(), callsBefore);
  for (size_t k = callsBefore; k < g_calls.size(); ++k) EXPECT_EQ(g_calls[k].kind, 'r');
  ExpectCountingList(list);
  PointerList_Free(&list);
  PointerListArena_Free();
  EXPECT_EQ(g_calls.back().kind, 'u');
  ASSERT_TRUE(PointerListArena_Create(&block_));
  PointerListArena_Swap(block_);
}

// A refused request, by the heap's refusal or by the mapping itself, leaves
// the block, its size and its lists as they were, on the heap or mapped.
TEST_F(ArenaMappingTest, RefusedGrowthLeavesTheBlockAsItWas) {
  InstallPageMapping(&kRecordingMapping);
  ListHandle list = 0;
  GrowListTo(&list, 64 * 1024);
  ASSERT_FALSE(PointerListArena_IsMapped(PointerListArena_Current()));
  for (const bool mapped : {false, true}) {
    SCOPED_TRACE(mapped ? "mapped" : "on the heap");
    if (mapped) {
      GrowListTo(&list, 2 * kArenaMappedFromBytes);
      ASSERT_TRUE(PointerListArena_IsMapped(PointerListArena_Current()));
    }
    const size_t sizeBefore = PointerListArena_SizeBytes();
    const ListHandle handleBefore = list;
    const int64_t liveBefore = CoreLiveBlocks();
    const size_t callsBefore = g_calls.size();
    // A list that cannot fit without the block growing past the threshold.
    const size_t big = (mapped ? sizeBefore : kArenaMappedFromBytes) / kArenaWordBytes;
    {
      testing::ScopedHeapFailure failure(0);
      FreeMemoryReserves();
      ListHandle fresh = 9;
      EXPECT_FALSE(PointerList_Alloc(big, &fresh, true));
      EXPECT_EQ(fresh, 0u);
    }
    EXPECT_EQ(g_calls.size(), callsBefore);
    g_refuse = true;
    ListHandle fresh = 9;
    EXPECT_FALSE(PointerList_Alloc(big, &fresh, true));
    EXPECT_EQ(fresh, 0u);
    g_refuse = false;
    EXPECT_EQ(PointerListArena_SizeBytes(), sizeBefore);
    EXPECT_EQ(list, handleBefore);
    EXPECT_EQ(CoreLiveBlocks(), liveBefore);
    EXPECT_EQ(PointerListArena_IsMapped(PointerListArena_Current()), mapped);
    ExpectCountingList(list);
    ExpectValid();
  }
  PointerList_Free(&list);
}

// The same operations give the same handles, counts, items and block sizes
// on the heap, on the system's mapped pages and on the recording mapping.
std::vector<uint64_t> RunOperations(const PageMapping* mapping, bool* endedMapped) {
  InstallPageMapping(mapping);
  PointerListArena* block = nullptr;
  EXPECT_TRUE(PointerListArena_Create(&block));
  PointerListArena* previous = PointerListArena_Swap(block);
  std::vector<uint64_t> trace;
  std::mt19937 random(99);
  std::vector<ListHandle> lists(48, 0);
  for (int step = 0; step < 60000; ++step) {
    const size_t i = random() % lists.size();
    const int op = static_cast<int>(random() % 12);
    if (op < 7) {
      const size_t n = random() % 40 + 1;
      for (size_t k = 0; k < n; ++k) EXPECT_TRUE(PointerList_Append(&lists[i], Item(step * 64 + k + 1)));
    } else if (op == 7) {
      PointerList_Shrink(&lists[i], random() % 30);
    } else if (op == 8) {
      const size_t j = random() % lists.size();
      if (j != i) {
        PointerList_Free(&lists[j]);
        EXPECT_TRUE(PointerList_Clone(lists[i], &lists[j]));
      }
    } else if (op == 9 && random() % 64 == 0) {
      PointerList_Free(&lists[i]);
    } else if (op == 10 && step % 97 == 0) {
      PointerListArena_TrimSlack();
    }
    trace.push_back(lists[i]);
    trace.push_back(PointerListArena_SizeBytes());
  }
  for (ListHandle list : lists) {
    size_t count = 0;
    ListItem* items = PointerList_Items(list, &count);
    trace.push_back(count);
    for (size_t k = 0; k < count; ++k) trace.push_back(reinterpret_cast<uintptr_t>(items[k]));
  }
  std::string problem;
  EXPECT_TRUE(PointerListArena_Validate(&problem)) << problem;
  *endedMapped = PointerListArena_IsMapped(PointerListArena_Current());
  PointerListArena_Free();
  PointerListArena_Swap(previous);
  InstallPageMapping(nullptr);
  return trace;
}

TEST(ArenaMappingEquivalenceTest, ListsHandlesAndSizesAreThoseOfTheHeapBlock) {
  const int64_t live = CoreLiveBlocks();
  bool heapMapped = true;
  const std::vector<uint64_t> onHeap = RunOperations(nullptr, &heapMapped);
  EXPECT_FALSE(heapMapped);
  for (const PageMapping* mapping : {SystemPageMapping(), &kRecordingMapping}) {
    g_calls.clear();
    bool mapped = false;
    const std::vector<uint64_t> trace = RunOperations(mapping, &mapped);
    // The block must have gone onto the mapping for the comparison to mean anything.
    EXPECT_TRUE(mapped);
    ASSERT_EQ(trace.size(), onHeap.size());
    for (size_t k = 0; k < trace.size(); ++k) ASSERT_EQ(trace[k], onHeap[k]) << "at " << k;
  }
  EXPECT_EQ(CoreLiveBlocks(), live);
}

}  // namespace
}  // namespace vgp
