// Items appended across chunk boundaries keep their numbers and values, and
// a cleared store fills its kept chunks again without making new ones.

#include "platform/drawing/chunked_store.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vgp {
namespace {

struct Item {
  uint32_t number;
  float value;
};

TEST(ChunkedStoreTest, ItemsKeepTheirNumbersAcrossChunksAndClearingKeepsTheChunks) {
  ChunkedStore<Item, 256> store;
  static_assert(decltype(store)::kPerChunk == 32);
  EXPECT_TRUE(store.Empty());
  const auto fill = [&store](uint32_t count, float offset) {
    for (uint32_t i = 0; i < count; ++i) store.Append({i, static_cast<float>(i) + offset});
  };
  fill(100, 0.5f);
  ASSERT_EQ(store.Size(), 100u);
  EXPECT_EQ(store.ChunkCount(), 4u);
  for (const uint32_t i : {0u, 31u, 32u, 63u, 64u, 99u}) {
    EXPECT_EQ(store[i].number, i);
    EXPECT_EQ(store[i].value, static_cast<float>(i) + 0.5f);
  }
  // The first item's address stays put while the store grows.
  const Item* first = &store[0];
  fill(30, 0.5f);
  EXPECT_EQ(&store[0], first);

  store.Clear();
  EXPECT_TRUE(store.Empty());
  fill(64, 2.0f);
  EXPECT_EQ(store.Size(), 64u);
  EXPECT_EQ(store.ChunkCount(), 5u);
  EXPECT_EQ(store[63].number, 63u);
  EXPECT_EQ(store[63].value, 65.0f);
}

}  // namespace
}  // namespace vgp
