#pragma once
// Items appended into chunks of fixed size that never move.
//
// The shapes a pass holds back can run to millions in a large sketch. A
// vector that doubles copies all of them again at each growth and asks for
// fresh pages twice; chunks are filled once, where they were first made, and
// kept for the next pass when the store is cleared.

#include <bit>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace vgp {

template <typename T, size_t kChunkBytes = size_t{64} * 1024>
class ChunkedStore {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  // A power of two, so that finding an item is a shift and a mask.
  static constexpr size_t kPerChunk = std::bit_floor(kChunkBytes / sizeof(T) > 0 ? kChunkBytes / sizeof(T) : 1);

  bool Empty() const { return size_ == 0; }
  size_t Size() const { return size_; }

  void Append(const T& item) {
    const size_t chunk = size_ / kPerChunk;
    if (chunk == chunks_.size()) chunks_.push_back(std::make_unique_for_overwrite<T[]>(kPerChunk));
    chunks_[chunk][size_ % kPerChunk] = item;
    ++size_;
  }

  const T& operator[](size_t index) const { return chunks_[index / kPerChunk][index % kPerChunk]; }

  // Forgets the items; the chunks stay for the next items.
  void Clear() { size_ = 0; }

  // How many chunks are kept (used or not).
  size_t ChunkCount() const { return chunks_.size(); }

 private:
  std::vector<std::unique_ptr<T[]>> chunks_;
  size_t size_ = 0;
};

}  // namespace vgp
