#pragma once
// A growable array of fixed-size elements kept in equal blocks whose length is
// a power of two. An element never moves once it exists, so pointers to it stay
// valid while the array grows; a block is allocated only when an index in it is
// first used, so sparse use is cheap.

#include <cstddef>
#include <cstdint>

namespace vgp {

struct PagedArray {
  int32_t elementSize = 0;    // bytes per element, even
  int32_t indexMask = 0;      // elements per block - 1
  int32_t indexShift = 0;     // log2 of the elements per block
  int32_t blockCapacity = 0;  // slots of the block table
  void** blocks = nullptr;    // null for blocks not yet allocated
  uint16_t allocFlags = 0;    // CoreAlloc flags of the blocks and the table
  int32_t highestIndex = -1;  // highest index reached; -1 when none
};

// Elements per block are raised to at least 8 and to a power of two; the
// element size to an even number; an expected count of 0 means 100. Null when
// memory is short or the sizes are out of range (zero or negative, or a block
// of more than 2 GB).
PagedArray* PagedArray_Create(int32_t elementsPerBlock, int32_t elementSize, int32_t expectedCount,
                              uint16_t allocFlags);
// True when the element exists, creating its block when needed (the block and the
// byte offset of the element in it through the out places); else false with the
// block null.
bool PagedArray_At(PagedArray* array, int32_t index, size_t* byteOffset, void** block);
// The element's address, or null.
void* PagedArray_Element(int32_t index, PagedArray* array);
int32_t PagedArray_HighestIndex(const PagedArray* array);
// Frees the blocks, the table and the record; null is allowed.
void PagedArray_Free(PagedArray* array);

}  // namespace vgp
