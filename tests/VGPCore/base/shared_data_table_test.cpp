// The shared data table: equal blocks share one slot, colliding hashes, slot reuse and growth, and failed interning.

#include "VGPCore/base/shared_data_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/heap_failure.h"

namespace vgp {
namespace {

// Blocks are strings; the hash is their length, as the picture table hashes
// pictures by width + height, so that unequal blocks collide.
std::vector<std::string> g_freed;

// Compares the texts, not the addresses, so two separately allocated strings can count as equal.
int EqualText(const void* a, const void* b) {
  return *static_cast<const std::string*>(a) == *static_cast<const std::string*>(b);
}
uint32_t HashText(const void* block) { return static_cast<uint32_t>(static_cast<const std::string*>(block)->size()); }
// Records the text before deleting it, so tests can tell which blocks were freed and how often.
void FreeText(void* block) {
  auto* text = static_cast<std::string*>(block);
  g_freed.push_back(*text);
  delete text;
}

class SharedDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_freed.clear();
    table_ = SharedDataTable_Create(&EqualText, &HashText, &FreeText);
    ASSERT_NE(table_, nullptr);
  }
  void TearDown() override { SharedDataTable_Destroy(table_); }
  // The new string passes to the table unless the result is 0, when it still belongs to the
  // caller. No pointer is kept here, so tests that expect a refusal call SharedDataTable_Intern
  // themselves.
  int32_t Intern(const char* text, bool unique = false) {
    return SharedDataTable_Intern(table_, new std::string(text), unique);
  }
  SharedDataTable* table_ = nullptr;
};

// Two references need two releases. The first brings the count from 2 to 1 and frees nothing; the
// second frees the stored block and empties the slot. The other entry in g_freed is the duplicate.
TEST_F(SharedDataTest, EqualBlocksShareOneSlotAndTheSecondCopyIsFreed) {
  const int32_t first = Intern("picture");
  EXPECT_EQ(first, 1);
  const int32_t second = Intern("picture");
  EXPECT_EQ(second, first);
  EXPECT_EQ(SharedDataTable_RefCount(table_, first), 2);
  EXPECT_EQ(g_freed, (std::vector<std::string>{"picture"}));
  SharedDataTable_Release(table_, first);
  EXPECT_EQ(g_freed.size(), 1u);
  EXPECT_EQ(*static_cast<std::string*>(SharedDataTable_Get(table_, first)), "picture");
  SharedDataTable_Release(table_, first);
  EXPECT_EQ(g_freed.size(), 2u);
  EXPECT_EQ(SharedDataTable_Get(table_, first), nullptr);
}

TEST_F(SharedDataTest, SameHashButUnequalBlocksAndUniqueBlocksGetTheirOwnSlots) {
  const int32_t a = Intern("abc");
  const int32_t b = Intern("xyz");  // same length, same hash
  EXPECT_NE(a, b);
  const int32_t unique = Intern("abc", true);
  EXPECT_NE(unique, a);
  EXPECT_EQ(Intern("abc"), a);  // a unique slot is never shared
  EXPECT_EQ(SharedDataTable_RefCount(table_, unique), 1);
  EXPECT_EQ(SharedDataTable_RefCount(table_, a), 2);
}

// Without reuse, the fourth block would get handle 4 instead of b's.
TEST_F(SharedDataTest, FreedSlotsAreReusedFirst) {
  const int32_t a = Intern("a");
  const int32_t b = Intern("bb");
  Intern("ccc");
  SharedDataTable_Release(table_, b);
  EXPECT_EQ(Intern("dddd"), b);
  EXPECT_EQ(a, 1);
}

TEST_F(SharedDataTest, BadHandlesAreIgnored) {
  const int32_t a = Intern("a");
  // The table starts with 8 slots, so 9 is the first handle past them.
  for (int32_t bad : {0, -1, 9, 1000}) {
    EXPECT_EQ(SharedDataTable_Get(table_, bad), nullptr);
    SharedDataTable_AddRef(table_, bad);
    SharedDataTable_Release(table_, bad);
  }
  SharedDataTable_Release(table_, a);
  // The second release meets a free slot and must neither free the block again nor take the count
  // below 0.
  SharedDataTable_Release(table_, a);  // now a free slot
  SharedDataTable_AddRef(table_, a);
  EXPECT_EQ(SharedDataTable_RefCount(table_, a), 0);
  EXPECT_EQ(g_freed.size(), 1u);
}

// The step starts at 8. At 80 slots, 8 x 10 is not yet below the count, so 88 follows; at 88 it
// is, and the step becomes 16. At 168 it becomes 32, giving 200.
TEST_F(SharedDataTest, SlotsGrowBySteppedAmounts) {
  std::vector<int32_t> counts;
  for (int i = 0; i < 200; ++i) {
    const int32_t handle = Intern(std::to_string(i).c_str());
    ASSERT_EQ(handle, i + 1);
    if (counts.empty() || counts.back() != table_->slotCount) counts.push_back(table_->slotCount);
  }
  // The step doubles once step x 10 falls below the slot count.
  EXPECT_EQ(counts, (std::vector<int32_t>{8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 104, 120, 136, 152, 168, 200}));
}

TEST_F(SharedDataTest, DestroyFreesEveryLiveBlock) {
  Intern("a");
  Intern("b");
  const int32_t c = Intern("c");
  SharedDataTable_AddRef(table_, c);
  SharedDataTable_Destroy(table_);
  // TearDown destroys table_ as well, so it is cleared to keep the table from being destroyed
  // twice.
  table_ = nullptr;
  // The extra reference on c does not matter: its block is freed once, like the others.
  EXPECT_EQ(g_freed.size(), 3u);
}

// The first two failures hit creation, which must return null and leave nothing allocated. The
// third hits the ninth block, since eight fill the first slots and only then must the table grow.
TEST(SharedDataFailureTest, AFailedInternLeavesTheBlockWithTheCallerAndKeepsTheTable) {
  const int64_t live = CoreLiveBlocks();
  int refused = 0;
  const int failures = testing::SweepHeapFailures([&](int64_t) {
    g_freed.clear();
    SharedDataTable* table = SharedDataTable_Create(&EqualText, &HashText, &FreeText);
    if (!table) {
      EXPECT_EQ(CoreLiveBlocks(), live);
      return;
    }
    std::vector<int32_t> handles;
    for (int i = 0; i < 8; ++i) handles.push_back(SharedDataTable_Intern(table, new std::string(1, 'a' + i), false));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(handles[static_cast<size_t>(i)], i + 1);
    auto* ninth = new std::string("i");
    const int32_t handle = SharedDataTable_Intern(table, ninth, false);
    if (handle == 0) {
      ++refused;
      // Still the caller's: untouched, not freed, not stored.
      EXPECT_TRUE(g_freed.empty());
      EXPECT_EQ(*ninth, "i");
      EXPECT_EQ(table->slotCount, 8);
      for (int32_t h = 1; h <= 8; ++h) EXPECT_NE(SharedDataTable_Get(table, h), ninth);
      delete ninth;
    } else {
      EXPECT_EQ(handle, 9);
      EXPECT_EQ(SharedDataTable_Get(table, handle), ninth);
    }
    SharedDataTable_Destroy(table);
    // A refused ninth block was deleted by the test directly, not through FreeText, so it is
    // missing from the count.
    EXPECT_EQ(g_freed.size(), handle == 0 ? 8u : 9u);
    EXPECT_EQ(CoreLiveBlocks(), live);
  });
  EXPECT_EQ(failures, 3);  // table, slots, growth
  EXPECT_EQ(refused, 1);
}

TEST_F(SharedDataTest, AnEqualBlockIsFreedEvenWhenTheTableCouldNotGrow) {
  // Sharing needs no slot, so a full table that cannot grow still takes an
  // equal block (and frees it as on any share).
  for (int i = 0; i < 8; ++i) Intern(std::string(1, 'a' + i).c_str());
  testing::ScopedHeapFailure failure(0);
  FreeMemoryReserves();
  // The third string interned was "c", so sharing returns handle 3 and frees only the new copy.
  EXPECT_EQ(Intern("c"), 3);
  EXPECT_EQ(g_freed, (std::vector<std::string>{"c"}));
  auto* other = new std::string("z");
  EXPECT_EQ(SharedDataTable_Intern(table_, other, false), 0);
  EXPECT_EQ(g_freed.size(), 1u);
  delete other;
}

}  // namespace
}  // namespace vgp
