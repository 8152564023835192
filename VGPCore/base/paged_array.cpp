// The paged array: blocks allocated on first use, so elements never move as the array grows.

#include "VGPCore/base/paged_array.h"


#include "VGPCore/base/core_allocator.h"

namespace vgp {

namespace {

// Spreads elements over equally sized, separately allocated blocks, found through a table of block
// pointers. An index splits into a block number (high bits) and a place in the block (low bits).
// PagedArray_At does the lookup, growing the table and allocating the block when needed, and
// PagedArray_Element turns its answer into an address. Growth replaces only the table, so element
// addresses hold until PagedArray_Free.
constexpr int32_t kMinimumElementsPerBlock = 8;
constexpr int32_t kDefaultExpectedCount = 100;
constexpr int64_t kMaxBlockBytes = int64_t{1} << 31;

size_t BlockBytes(const PagedArray* array) {
  return static_cast<size_t>(array->indexMask + 1) * static_cast<size_t>(array->elementSize);
}

}  // namespace

PagedArray* PagedArray_Create(int32_t elementsPerBlock, int32_t elementSize, int32_t expectedCount,
                              uint16_t allocFlags) {
  // The limit of 2^30 keeps the doubling of perBlock below within int32.
  if (elementSize <= 0 || elementsPerBlock > (1 << 30) || expectedCount < 0) return nullptr;
  int64_t size = elementSize + (elementSize & 1);
  int32_t perBlock = kMinimumElementsPerBlock;
  int32_t shift = 3;
  // A request for 20 gives perBlock 32 and shift 5.
  while (perBlock < elementsPerBlock) {
    perBlock <<= 1;
    ++shift;
  }
  // With at least 8 elements per block, this also holds size to 2^28, so it fits the int32 field.
  if (size * perBlock > kMaxBlockBytes) return nullptr;

  auto* array = static_cast<PagedArray*>(CoreAlloc(sizeof(PagedArray), allocFlags & ~kAllocZero));
  if (!array) return nullptr;
  new (array) PagedArray{};
  array->elementSize = static_cast<int32_t>(size);
  array->indexMask = perBlock - 1;
  array->indexShift = shift;
  array->allocFlags = allocFlags;
  const int64_t expected = expectedCount == 0 ? kDefaultExpectedCount : expectedCount;
  // Room for twice the expected elements: 100 in blocks of 8 gives 25 slots.
  const int64_t capacity = 2 * expected / perBlock;
  array->blockCapacity = static_cast<int32_t>(capacity < 1 ? 1 : capacity);
  array->blocks = static_cast<void**>(
      CoreAlloc(sizeof(void*) * static_cast<size_t>(array->blockCapacity), allocFlags | kAllocZero));
  if (!array->blocks) {
    CoreFree(array);
    return nullptr;
  }
  array->highestIndex = -1;
  return array;
}

bool PagedArray_At(PagedArray* array, int32_t index, size_t* byteOffset, void** block) {
  if (block) *block = nullptr;
  if (index < 0) return false;
  // With 32 elements per block, index 70 is element 6 of block 2.
  const int32_t blockNumber = index >> array->indexShift;
  if (byteOffset) *byteOffset = static_cast<size_t>(index & array->indexMask) * static_cast<size_t>(array->elementSize);
  if (blockNumber >= array->blockCapacity) {
    int64_t capacity = int64_t{array->blockCapacity} + array->blockCapacity / 4;
    // A quarter of fewer than 4 slots is 0, and a sparse index may lie far beyond; either way the
    // table must reach blockNumber.
    if (capacity < int64_t{blockNumber} + 1) capacity = int64_t{blockNumber} + 1;
    void* table = array->blocks;
    if (!CoreRealloc(true, sizeof(void*) * static_cast<size_t>(capacity), &table)) return false;
    array->blocks = static_cast<void**>(table);
    // A null slot marks a block not yet allocated, so the added slots must be cleared before the
    // test below.
    for (int64_t i = array->blockCapacity; i < capacity; ++i) array->blocks[i] = nullptr;
    array->blockCapacity = static_cast<int32_t>(capacity);
  }
  void*& slot = array->blocks[blockNumber];
  if (!slot) {
    slot = CoreAlloc(BlockBytes(array), array->allocFlags | kAllocZero);
    if (!slot) return false;
  }
  // Raised only once the block exists, so a failed call leaves it unchanged.
  if (index > array->highestIndex) array->highestIndex = index;
  if (block) *block = slot;
  return true;
}

void* PagedArray_Element(int32_t index, PagedArray* array) {
  size_t offset = 0;
  void* block = nullptr;
  if (!PagedArray_At(array, index, &offset, &block)) return nullptr;
  return static_cast<std::byte*>(block) + offset;
}

int32_t PagedArray_HighestIndex(const PagedArray* array) { return array->highestIndex; }

void PagedArray_Free(PagedArray* array) {
  if (!array) return;
  // Blocks go before the table, which holds their addresses.
  for (int32_t i = 0; i < array->blockCapacity; ++i) CoreFree(array->blocks[i]);
  CoreFree(array->blocks);
  CoreFree(array);
}

}  // namespace vgp
