// The core's heap with its two emergency reserves, spent and re-made so that an action can finish.

#include "VGPCore/base/core_allocator.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace vgp {

namespace {

// Wraps the C heap with two spare blocks that are given back when a request fails, after which the
// request is tried again. Allocation, reallocation, record admission and pool blocks all draw on
// the same pair through GiveUpReserve, so a shortage met by one leaves less margin for the others
// until RefillMemoryReserve runs. The live count moves only on success, which keeps it balanced
// across failed operations.
void* g_smallReserve = nullptr;
void* g_largeReserve = nullptr;
std::atomic<int64_t> g_liveBlocks{0};
HeapRefusalHook g_refusalHook;

bool HeapRefuses(size_t bytes) { return g_refusalHook && g_refusalHook(bytes); }

void* HeapAlloc(size_t bytes) {
  if (HeapRefuses(bytes)) return nullptr;
  // malloc(0) may return null, which callers would take for a shortage, so an empty request asks
  // for one byte.
  return std::malloc(bytes == 0 ? 1 : bytes);
}

void* HeapRealloc(void* block, size_t bytes) {
  if (HeapRefuses(bytes)) return nullptr;
  // A size of 0 could make realloc free the block and return null, yet CoreRealloc promises that
  // the old block survives a failure.
  return std::realloc(block, bytes == 0 ? 1 : bytes);
}

// Gives back the large reserve, or the small one once the large is gone;
// false when neither is left.
bool GiveUpReserve() {
  if (g_largeReserve) {
    std::free(g_largeReserve);
    g_largeReserve = nullptr;
    return true;
  }
  if (g_smallReserve) {
    std::free(g_smallReserve);
    g_smallReserve = nullptr;
    return true;
  }
  return false;
}

}  // namespace

void* CoreAlloc(size_t size, uint32_t flags) {
  void* block = HeapAlloc(size);
  // At most two retries follow, the first after freeing 40960 bytes and the second after freeing
  // 10240 more.
  if (!block && !(flags & kAllocNoReserves)) {
    while (!block && GiveUpReserve()) block = HeapAlloc(size);
  }
  if (!block) return nullptr;
  if (flags & kAllocZero) std::memset(block, 0, size);
  g_liveBlocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}

bool CoreRealloc(bool allowReserves, size_t newSize, void** block) {
  void* moved = HeapRealloc(*block, newSize);
  if (!moved && allowReserves) {
    while (!moved && GiveUpReserve()) moved = HeapRealloc(*block, newSize);
  }
  if (!moved) return false;
  // With a null *block, realloc acts as malloc and a new block is born; resizing leaves the count
  // alone. The test must precede the assignment below.
  if (!*block) g_liveBlocks.fetch_add(1, std::memory_order_relaxed);
  *block = moved;
  return true;
}

void CoreFree(void* block) {
  if (!block) return;
  g_liveBlocks.fetch_sub(1, std::memory_order_relaxed);
  std::free(block);
}

bool CoreAdmitRecord(size_t size) {
  // No memory is taken here: only the hook can refuse. Each true answer must be paired with one
  // CoreRetireRecord.
  while (HeapRefuses(size)) {
    if (!GiveUpReserve()) return false;
  }
  g_liveBlocks.fetch_add(1, std::memory_order_relaxed);
  return true;
}

void CoreRetireRecord() { g_liveBlocks.fetch_sub(1, std::memory_order_relaxed); }

void* CoreAllocPoolBlock(size_t size, size_t alignment) {
  void* block = std::aligned_alloc(alignment, size);
  while (!block && GiveUpReserve()) block = std::aligned_alloc(alignment, size);
  return block;
}

// Pool blocks were never counted, so releasing them through CoreFree would push the live count too
// low.
void CoreFreePoolBlock(void* block) { std::free(block); }

void AllocateMemoryReserves() {
  if (!g_smallReserve) g_smallReserve = HeapAlloc(kSmallReserveBytes);
  // Unlike in RefillMemoryReserve, the large reserve is tried even when the small one could not be
  // had.
  if (!g_largeReserve) g_largeReserve = HeapAlloc(kLargeReserveBytes);
}

int FreeMemoryReserves() {
  std::free(g_largeReserve);
  g_largeReserve = nullptr;
  std::free(g_smallReserve);
  g_smallReserve = nullptr;
  return 1;
}

bool RefillMemoryReserve() {
  // The small reserve comes first: it is the last margin, and without the
  // large one no action starts anyway.
  if (!g_smallReserve) g_smallReserve = HeapAlloc(kSmallReserveBytes);
  if (!g_largeReserve && g_smallReserve) g_largeReserve = HeapAlloc(kLargeReserveBytes);
  return g_largeReserve == nullptr;
}

bool SmallReservePresent() { return g_smallReserve != nullptr; }
bool LargeReservePresent() { return g_largeReserve != nullptr; }

int64_t CoreLiveBlocks() { return g_liveBlocks.load(std::memory_order_relaxed); }

void SetHeapRefusalHook(HeapRefusalHook hook) { g_refusalHook = std::move(hook); }

}  // namespace vgp
