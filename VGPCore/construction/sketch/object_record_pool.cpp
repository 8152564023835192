// Object records carved out of large blocks, with free slots kept by size.

#include "VGPCore/construction/sketch/object_record_pool.h"

#include <cstdint>
#include <cstring>
#include <mutex>

#include "VGPCore/base/core_allocator.h"
#include "platform/services/large_page_advice.h"

#if defined(__SANITIZE_ADDRESS__)
#define VGP_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VGP_POOL_ASAN 1
#endif
#endif

#if defined(VGP_POOL_ASAN)
#include <sanitizer/asan_interface.h>
#define VGP_POISON(address, size) ASAN_POISON_MEMORY_REGION((address), (size))
#define VGP_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION((address), (size))
#else
#define VGP_POISON(address, size) ((void)(address), (void)(size))
#define VGP_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace vgp {

namespace {

// A block is aligned to its size, so that a record finds its block by its
// address. Blocks this large come from the system's page mapping, which maps
// only the pages records reach (the whole block at once where the machine
// takes the advice to back it with a large page) and unmaps the whole block
// when it is freed.
constexpr size_t kBlockBytes = kPoolBlockBytes;
constexpr size_t kSlotAlignment = 8;
static_assert(kLargestPooledRecord <= kBlockBytes / 16);
constexpr size_t kSizeClasses = kLargestPooledRecord / kSlotAlignment + 1;

// The start of a block: the records carved from it that are not yet freed,
// and where the next record is carved.
struct PoolBlock {
  uint32_t live;
  uint32_t top;
};
constexpr size_t kFirstSlot = 16;
static_assert(sizeof(PoolBlock) <= kFirstSlot);

// A freed slot, on its size's list until it is given out again or its block
// goes back to the heap.
struct FreeSlot {
  FreeSlot* previous;
  FreeSlot* next;
  size_t size;
};

struct Pool {
  std::mutex lock;
  PoolBlock* current = nullptr;  // the block new records are carved from
  FreeSlot* free[kSizeClasses] = {};
  size_t blocks = 0;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

PoolBlock* BlockOf(void* record) {
  return reinterpret_cast<PoolBlock*>(reinterpret_cast<uintptr_t>(record) & ~(uintptr_t{kBlockBytes} - 1));
}

// Free slots are poisoned; the pool reads and writes their links only
// between these two calls.
FreeSlot* Open(void* slot) {
  VGP_UNPOISON(slot, sizeof(FreeSlot));
  return static_cast<FreeSlot*>(slot);
}
void Close(FreeSlot* slot) { VGP_POISON(slot, sizeof(FreeSlot)); }

void Unlink(Pool& pool, FreeSlot* slot) {
  if (slot->previous) {
    Open(slot->previous)->next = slot->next;
    Close(slot->previous);
  } else {
    pool.free[slot->size / kSlotAlignment] = slot->next;
  }
  if (slot->next) {
    Open(slot->next)->previous = slot->previous;
    Close(slot->next);
  }
}

void Push(Pool& pool, void* memory, size_t size) {
  FreeSlot*& head = pool.free[size / kSlotAlignment];
  FreeSlot* slot = Open(memory);
  *slot = FreeSlot{nullptr, head, size};
  if (head) {
    Open(head)->previous = slot;
    Close(head);
  }
  head = slot;
  VGP_POISON(memory, size);
}

void* TakeFreeSlot(Pool& pool, size_t size) {
#if defined(VGP_POOL_ASAN)
  (void)pool;
  (void)size;
  return nullptr;
#else
  FreeSlot* slot = pool.free[size / kSlotAlignment];
  if (!slot) return nullptr;
  Unlink(pool, slot);
  return slot;
#endif
}

void* Carve(Pool& pool, size_t size) {
  if (!pool.current || pool.current->top + size > kBlockBytes) {
    void* memory = CoreAllocPoolBlock(kBlockBytes, kBlockBytes);
    if (!memory) return nullptr;
    // Records are carved from the block's start to its end, each written
    // whole at once: the block is filled densely and soon.
    AdviseLargePages(memory, kBlockBytes);
    auto* block = static_cast<PoolBlock*>(memory);
    *block = PoolBlock{0, kFirstSlot};
    VGP_POISON(static_cast<char*>(memory) + kFirstSlot, kBlockBytes - kFirstSlot);
    pool.current = block;
    ++pool.blocks;
  }
  void* slot = reinterpret_cast<char*>(pool.current) + pool.current->top;
  pool.current->top += static_cast<uint32_t>(size);
  return slot;
}

// Every record of the block is freed: its slots leave their lists and the
// block goes back to the heap, unless new records are carved from it. Every slot up to the block's top is then a
// free slot, except the one of freeingSize bytes being freed now.
void ReturnBlock(Pool& pool, PoolBlock* block, const void* freeing, size_t freeingSize) {
  char* base = reinterpret_cast<char*>(block);
  for (size_t at = kFirstSlot; at < block->top;) {
    char* memory = base + at;
    if (memory == freeing) {
      at += freeingSize;
      continue;
    }
    FreeSlot* slot = Open(memory);
    Unlink(pool, slot);
    at += slot->size;
  }
  // The block new records come from is kept, emptied, so that making and
  // freeing one record in turn does not ask the heap for a block each time.
  if (pool.current == block) {
    block->top = kFirstSlot;
    VGP_POISON(base + kFirstSlot, kBlockBytes - kFirstSlot);
    return;
  }
  VGP_UNPOISON(base, kBlockBytes);
  CoreFreePoolBlock(block);
  --pool.blocks;
}

}  // namespace

void* PoolAllocRecord(size_t size) {
  size = (size + kSlotAlignment - 1) & ~(kSlotAlignment - 1);
  if (size > kLargestPooledRecord) return CoreAlloc(size, kAllocZero);
  if (size < sizeof(FreeSlot)) size = sizeof(FreeSlot);
  if (!CoreAdmitRecord(size)) return nullptr;
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> hold(pool.lock);
  void* slot = TakeFreeSlot(pool, size);
  if (!slot) slot = Carve(pool, size);
  if (!slot) {
    CoreRetireRecord();
    return nullptr;
  }
  ++BlockOf(slot)->live;
  VGP_UNPOISON(slot, size);
  std::memset(slot, 0, size);
  return slot;
}

void PoolFreeRecord(void* record, size_t size) {
  if (!record) return;
  size = (size + kSlotAlignment - 1) & ~(kSlotAlignment - 1);
  if (size > kLargestPooledRecord) {
    CoreFree(record);
    return;
  }
  if (size < sizeof(FreeSlot)) size = sizeof(FreeSlot);
  Pool& pool = ThePool();
  {
    std::lock_guard<std::mutex> hold(pool.lock);
    PoolBlock* block = BlockOf(record);
    if (--block->live == 0) {
      ReturnBlock(pool, block, record, size);
    } else {
      Push(pool, record, size);
    }
  }
  CoreRetireRecord();
}

size_t PoolBlockCount() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> hold(pool.lock);
  return pool.blocks;
}

}  // namespace vgp
