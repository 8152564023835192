#pragma once
// The core's heap allocator and its two emergency memory reserves.
//
// Every core record comes from CoreAlloc, a thin layer over the C heap that
// keeps two emergency reserves. When the heap refuses a request, a reserve is
// given back and the request retried, so that an operation already under way
// can finish and report the shortage in order instead of stopping half-done.
// The reserves are re-created before each user action. Even with both gone
// the program goes on: actions are refused until the heap can give them
// back, while saving and quitting, which need no reserve, keep the work.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <utility>

namespace vgp {

// Allocation flags. The category tags are accepted and ignored.
enum CoreAllocFlags : uint32_t {
  kAllocTagA = 0x2,
  kAllocZero = 0x4,
  kAllocTagB = 0x8,
  kAllocTagC = 0x20,
  kAllocNoReserves = 0x80,
};

inline constexpr size_t kSmallReserveBytes = 10240;
inline constexpr size_t kLargeReserveBytes = 40960;

// The core's out-of-memory result code.
inline constexpr int32_t kErrOutOfMemory = 100;

// A block or null. Null comes back only once both reserves are gone, or at
// once with kAllocNoReserves.
void* CoreAlloc(size_t size, uint32_t flags = 0);
// True with *block moved to the new size; false with the old block still valid.
bool CoreRealloc(bool allowReserves, size_t newSize, void** block);
void CoreFree(void* block);

// Allocates both reserves (small first). A reserve that cannot be had is
// simply missing.
void AllocateMemoryReserves();
// Frees both reserves, large first; answers 1.
int FreeMemoryReserves();
// Re-creates the missing reserves, the small one first, so that a shortage
// that has passed leaves the full margin again; true when the large reserve
// is still missing afterwards.
bool RefillMemoryReserve();

bool SmallReservePresent();
bool LargeReservePresent();

// Pools that carve many small records out of one large block: each record is
// admitted, counted and refused as a heap block of its own would be, while
// the blocks themselves are neither counted nor offered to the refusal hook.
// CoreAdmitRecord gives up the reserves as CoreAlloc does; false when the
// record cannot be had. CoreRetireRecord undoes one admission.
bool CoreAdmitRecord(size_t size);
void CoreRetireRecord();
// A pool block of size bytes aligned to alignment (a power of two that
// divides size); null once the heap and the reserves are exhausted.
void* CoreAllocPoolBlock(size_t size, size_t alignment);
void CoreFreePoolBlock(void* block);

// Core blocks currently allocated and not yet freed, pool records included
// (the reserves and the pools' blocks are not counted). Tests compare it before and after an operation that failed, to
// see that nothing it built was left behind.
int64_t CoreLiveBlocks();

// Test seam: when set, the hook is asked before every heap request the
// allocator makes (reserves included) and a true answer refuses it, as an
// exhausted heap would. Null removes the hook.
using HeapRefusalHook = std::function<bool(size_t bytes)>;
void SetHeapRefusalHook(HeapRefusalHook hook);

// A record constructed in a CoreAlloc block; null when memory is short.
template <class T>
T* CoreNew(uint32_t flags = 0) {
  void* memory = CoreAlloc(sizeof(T), flags);
  return memory ? new (memory) T{} : nullptr;
}

template <class T>
void CoreDelete(T* record) {
  if (!record) return;
  record->~T();
  CoreFree(record);
}

}  // namespace vgp
