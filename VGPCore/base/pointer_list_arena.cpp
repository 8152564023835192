// The per-sketch list arena: lists named by offset, first-fit free chunks and growth of the block.

#include "VGPCore/base/pointer_list_arena.h"

#include <cstring>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/base/page_mapping.h"

namespace vgp {

namespace {

// Header word indexes. The count of lists with slack lets an allocation that
// must grow skip the walk over every chunk when there is nothing to trim, as in
// a long chain of objects with one parent and one child each.
constexpr size_t kHeadWord = 0;
constexpr size_t kSizeWord = 1;
constexpr size_t kSlackWord = 2;
constexpr size_t kMappingWord = 3;
constexpr uint64_t kFirstChunk = kArenaHeaderWords * kArenaWordBytes;
// A list with this many spare items or more is cut back by TrimSlack.
constexpr uint64_t kTrimmableSlack = 7;
constexpr uint64_t kSlackKept = 4;
// Lists grow by doubling up to this capacity, then by 32 items up to the
// next one, then by half their capacity so that long lists are not copied
// over and over.
constexpr size_t kDoublingLimit = 30;
constexpr size_t kLinearLimit = 1024;

using arena_detail::g_current;

uint64_t* Words() { return reinterpret_cast<uint64_t*>(g_current); }
uint64_t* At(uint64_t byteOffset) {
  return reinterpret_cast<uint64_t*>(reinterpret_cast<std::byte*>(g_current) + byteOffset);
}

// The items of a list; they are only ever accessed as ListItem words.
ListItem* ItemsOf(uint64_t handle) { return reinterpret_cast<ListItem*>(At(handle) + 1); }

uint64_t& FreeHead() { return Words()[kHeadWord]; }
uint64_t& BlockBytes() { return Words()[kSizeWord]; }
uint64_t& SlackLists() { return Words()[kSlackWord]; }

// The mapping whose pages hold the block, or null for a heap block. Kept in
// the block so that it is freed by the mapping that made it.
const PageMapping* MappingOf(const PointerListArena* block) {
  return reinterpret_cast<const PageMapping*>(reinterpret_cast<const uint64_t*>(block)[kMappingWord]);
}
void SetMapping(const PageMapping* mapping) { Words()[kMappingWord] = reinterpret_cast<uintptr_t>(mapping); }

// List header word: capacity in the low half, count in the high half.
uint64_t ListCapacity(uint64_t handle) { return *At(handle) & 0xFFFFFFFFu; }
uint64_t ListCount(uint64_t handle) { return *At(handle) >> 32; }
bool HasSlack(uint64_t capacity, uint64_t count) { return capacity - count >= kTrimmableSlack; }

// Every header write of a live list passes here so that the count of lists
// worth trimming stays exact.
void WriteListHeader(uint64_t handle, uint64_t capacity, uint64_t count, bool wasList) {
  if (wasList && HasSlack(ListCapacity(handle), ListCount(handle))) --SlackLists();
  *At(handle) = (count << 32) | capacity;
  if (HasSlack(capacity, count)) ++SlackLists();
}

void ForgetListHeader(uint64_t handle) {
  if (HasSlack(ListCapacity(handle), ListCount(handle))) --SlackLists();
}

// Free chunk words: [0] next free chunk, [1] size in words.
uint64_t& NextFree(uint64_t chunk) { return At(chunk)[0]; }
uint64_t& FreeSize(uint64_t chunk) { return At(chunk)[1]; }
uint64_t SpanEnd(uint64_t chunk, uint64_t sizeWords) { return chunk + (sizeWords + 1) * kArenaWordBytes; }

void LinkAfter(uint64_t previous, uint64_t chunk) {
  if (previous == 0) {
    FreeHead() = chunk;
  } else {
    NextFree(previous) = chunk;
  }
}

// Makes the span at offset a free chunk, in address order, merged with the
// free chunks before and after it when they touch.
void InsertFreeChunk(uint64_t offset, uint64_t sizeWords) {
  uint64_t previous = 0;
  uint64_t following = FreeHead();
  while (following != 0 && following < offset) {
    previous = following;
    following = NextFree(following);
  }
  uint64_t next = following;
  if (following != 0 && SpanEnd(offset, sizeWords) == following) {
    sizeWords += FreeSize(following) + 1;
    next = NextFree(following);
  }
  if (previous != 0 && SpanEnd(previous, FreeSize(previous)) == offset) {
    FreeSize(previous) += sizeWords + 1;
    NextFree(previous) = next;
    return;
  }
  NextFree(offset) = next;
  FreeSize(offset) = sizeWords;
  LinkAfter(previous, offset);
}

struct Fit {
  uint64_t previous = 0;
  uint64_t chunk = 0;
};

Fit FindFirstFit(uint64_t capacity) {
  Fit fit;
  for (uint64_t chunk = FreeHead(); chunk != 0; chunk = NextFree(chunk)) {
    if (FreeSize(chunk) >= capacity) {
      fit.chunk = chunk;
      return fit;
    }
    fit.previous = chunk;
  }
  return fit;
}

// Turns a free chunk into a list of at least the capacity, splitting off the
// rest when it can hold a chunk of its own.
uint64_t TakeChunk(const Fit& fit, uint64_t capacity) {
  const uint64_t chunk = fit.chunk;
  const uint64_t size = FreeSize(chunk);
  const uint64_t next = NextFree(chunk);
  uint64_t listCapacity = size;
  if (size >= capacity + 3) {
    const uint64_t rest = SpanEnd(chunk, capacity);
    NextFree(rest) = next;
    FreeSize(rest) = size - capacity - 1;
    LinkAfter(fit.previous, rest);
    listCapacity = capacity;
  } else {
    LinkAfter(fit.previous, next);
  }
  WriteListHeader(chunk, listCapacity, 0, false);
  return chunk;
}

// Words added by one growth step: 2,048, or a quarter of the block once the
// block is large, so that a sketch of a million objects does not reallocate
// its block thousands of times.
uint64_t GrowthStepWords() {
  const uint64_t quarter = BlockBytes() / kArenaWordBytes / 4 / kArenaGrowthWords * kArenaGrowthWords;
  return quarter > kArenaGrowthWords ? quarter : kArenaGrowthWords;
}

// Resizes the block to newBytes: on the heap while it is small, where most
// sketches' blocks stay; once it reaches kArenaMappedFromBytes and a page
// mapping is installed, moved onto mapped pages (its last copy), which then
// grow by remapping and are never copied again. A mapped block's requests
// are admitted and refused as heap requests of their size would be.
bool ResizeBlock(uint64_t newBytes) {
  void* block = g_current;
  const uint64_t oldBytes = BlockBytes();
  if (const PageMapping* mapping = MappingOf(g_current)) {
    const size_t oldRange = MappedBytes(*mapping, oldBytes);
    const size_t newRange = MappedBytes(*mapping, newBytes);
    if (newRange == oldRange) return true;
    if (!CoreAdmitRecord(newBytes)) return false;
    CoreRetireRecord();
    void* moved = mapping->remap(block, oldRange, newRange);
    if (!moved) return false;
    g_current = static_cast<PointerListArena*>(moved);
    return true;
  }
  const PageMapping* mapping = InstalledPageMapping();
  if (mapping && newBytes >= kArenaMappedFromBytes) {
    if (!CoreAdmitRecord(newBytes)) return false;
    void* range = mapping->map(MappedBytes(*mapping, newBytes));
    if (!range) {
      CoreRetireRecord();
      return false;
    }
    std::memcpy(range, block, oldBytes);
    CoreFree(block);
    g_current = static_cast<PointerListArena*>(range);
    SetMapping(mapping);
    return true;
  }
  if (!CoreRealloc(true, newBytes, &block)) return false;
  g_current = static_cast<PointerListArena*>(block);
  return true;
}

void FreeBlock(PointerListArena* block) {
  if (!block) return;
  if (const PageMapping* mapping = MappingOf(block)) {
    const uint64_t bytes = reinterpret_cast<const uint64_t*>(block)[kSizeWord];
    mapping->unmap(block, MappedBytes(*mapping, bytes));
    CoreRetireRecord();
    return;
  }
  CoreFree(block);
}

// Adds the words at the end of the block as one free chunk, merged into the
// last free chunk when that one ends where the new space begins.
bool AddWords(uint64_t addedWords) {
  const uint64_t oldBytes = BlockBytes();
  if (!ResizeBlock(oldBytes + addedWords * kArenaWordBytes)) return false;
  BlockBytes() = oldBytes + addedWords * kArenaWordBytes;
  InsertFreeChunk(oldBytes, addedWords - 1);
  return true;
}

// Grows until a free chunk of the capacity exists: the block that growing one
// step at a time would give, in one reallocation.
bool GrowFor(uint64_t capacity) {
  uint64_t last = 0;
  for (uint64_t chunk = FreeHead(); chunk != 0; chunk = NextFree(chunk)) last = chunk;
  uint64_t needed = capacity + 1;
  if (last != 0 && SpanEnd(last, FreeSize(last)) == BlockBytes()) needed = capacity - FreeSize(last);
  const uint64_t step = GrowthStepWords();
  const uint64_t steps = (needed + step - 1) / step;
  return AddWords((steps == 0 ? 1 : steps) * step);
}

void CopyItems(uint64_t to, uint64_t from, uint64_t count) {
  if (count) std::memcpy(At(to) + 1, At(from) + 1, count * kArenaWordBytes);
}

}  // namespace

// --- the block --------------------------------------------------------------

bool PointerListArena_Create(PointerListArena** out) {
  *out = static_cast<PointerListArena*>(CoreAlloc(kArenaInitialBytes, kAllocNoReserves));
  if (!*out) return false;
  uint64_t* words = reinterpret_cast<uint64_t*>(*out);
  words[kHeadWord] = kFirstChunk;
  words[kSizeWord] = kArenaInitialBytes;
  words[kSlackWord] = 0;
  words[kMappingWord] = 0;
  words[kArenaHeaderWords] = 0;                                // next free chunk: none
  words[kArenaHeaderWords + 1] = kArenaInitialChunkWords - 1;  // size in words
  return true;
}

void PointerListArena_Free() {
  FreeBlock(g_current);
  g_current = nullptr;
}

PointerListArena* PointerListArena_Swap(PointerListArena* block) {
  PointerListArena* previous = g_current;
  g_current = block;
  return previous;
}

PointerListArena* PointerListArena_Current() { return g_current; }

bool PointerListArena_IsMapped(const PointerListArena* block) { return block && MappingOf(block) != nullptr; }

size_t PointerListArena_SizeBytes() { return g_current ? BlockBytes() : 0; }

void PointerListArena_TrimSlack() {
  if (!g_current || SlackLists() == 0) return;
  uint64_t previousFree = 0;
  uint64_t nextFree = FreeHead();
  uint64_t offset = kFirstChunk;
  const uint64_t end = BlockBytes();
  while (offset < end) {
    if (offset == nextFree) {
      previousFree = offset;
      nextFree = NextFree(offset);
      offset = SpanEnd(offset, FreeSize(offset));
      continue;
    }
    const uint64_t capacity = ListCapacity(offset);
    const uint64_t count = ListCount(offset);
    const uint64_t listEnd = SpanEnd(offset, capacity);
    if (!HasSlack(capacity, count)) {
      offset = listEnd;
      continue;
    }
    const uint64_t kept = count + kSlackKept;
    WriteListHeader(offset, kept, count, true);
    const uint64_t tail = SpanEnd(offset, kept);
    uint64_t tailSize = capacity - kept - 1;
    uint64_t after = nextFree;
    if (nextFree == listEnd) {
      tailSize += FreeSize(nextFree) + 1;
      after = NextFree(nextFree);
    }
    NextFree(tail) = after;
    FreeSize(tail) = tailSize;
    LinkAfter(previousFree, tail);
    // The tail is handled as the next free chunk of the walk.
    nextFree = tail;
    offset = tail;
  }
}

bool PointerListArena_Validate(std::string* problem) {
  auto fail = [&](const std::string& text) {
    if (problem) *problem = text;
    return false;
  };
  if (!g_current) return fail("no current block");
  const uint64_t end = BlockBytes();
  if (end < kFirstChunk || end % kArenaWordBytes != 0) return fail("bad block size");
  uint64_t nextFree = FreeHead();
  uint64_t offset = kFirstChunk;
  uint64_t slack = 0;
  bool previousWasFree = false;
  while (offset < end) {
    if (offset == nextFree) {
      if (previousWasFree) return fail("adjacent free chunks at " + std::to_string(offset));
      const uint64_t size = FreeSize(offset);
      if (size < 2) return fail("free chunk too small at " + std::to_string(offset));
      const uint64_t following = NextFree(offset);
      if (following != 0 && following <= offset) return fail("free list out of order at " + std::to_string(offset));
      nextFree = following;
      offset = SpanEnd(offset, size);
      previousWasFree = true;
      continue;
    }
    if (nextFree != 0 && nextFree < offset) return fail("free chunk inside a list at " + std::to_string(nextFree));
    const uint64_t capacity = ListCapacity(offset);
    const uint64_t count = ListCount(offset);
    if (capacity < 2) return fail("list capacity below 2 at " + std::to_string(offset));
    if (count > capacity) return fail("count above capacity at " + std::to_string(offset));
    if (HasSlack(capacity, count)) ++slack;
    offset = SpanEnd(offset, capacity);
    previousWasFree = false;
  }
  if (offset != end) return fail("chunks overrun the block");
  if (nextFree != 0) return fail("free list reaches past the chunks");
  if (slack != SlackLists())
    return fail("slack count is " + std::to_string(SlackLists()) + ", lists with slack " + std::to_string(slack));
  return true;
}

ArenaFreeStats PointerListArena_FreeStats() {
  ArenaFreeStats stats;
  if (!g_current) return stats;
  for (uint64_t chunk = FreeHead(); chunk != 0; chunk = NextFree(chunk)) {
    ++stats.chunks;
    stats.totalWords += FreeSize(chunk);
    if (FreeSize(chunk) > stats.largestWords) stats.largestWords = FreeSize(chunk);
  }
  return stats;
}

// --- lists ------------------------------------------------------------------

size_t PointerList_GrownCapacity(size_t capacity) {
  if (capacity <= kDoublingLimit) return capacity + capacity;
  if (capacity < kLinearLimit) return capacity + 32;
  return capacity + capacity / 2;
}

bool PointerList_Alloc(size_t capacity, ListHandle* out, bool mayTrim) {
  *out = 0;
  if (!g_current || capacity > kMaxListCapacity) return false;
  if (capacity < 2) capacity = 2;
  bool trimmed = false;
  for (;;) {
    const Fit fit = FindFirstFit(capacity);
    if (fit.chunk != 0) {
      *out = TakeChunk(fit, capacity);
      return true;
    }
    if (mayTrim && !trimmed) {
      trimmed = true;
      PointerListArena_TrimSlack();
      continue;
    }
    if (!GrowFor(capacity)) return false;
  }
}

bool PointerList_AllocCounted(size_t capacity, ListHandle* out, size_t count) {
  if (capacity < count) capacity = count;
  if (!PointerList_Alloc(capacity, out, true)) return false;
  WriteListHeader(*out, ListCapacity(*out), count, true);
  return true;
}

void PointerList_Free(ListHandle* handle) {
  if (*handle == 0) return;
  const uint64_t capacity = ListCapacity(*handle);
  ForgetListHeader(*handle);
  InsertFreeChunk(*handle, capacity);
  *handle = 0;
}

bool PointerList_Append(ListHandle* handle, ListItem item) {
  if (*handle == 0 && !PointerList_Alloc(2, handle, true)) return false;
  uint64_t capacity = ListCapacity(*handle);
  uint64_t count = ListCount(*handle);
  if (count == capacity) {
    const size_t grown = PointerList_GrownCapacity(capacity);
    if (grown > kMaxListCapacity) return false;
    ListHandle larger = 0;
    if (!PointerList_Alloc(grown, &larger, true)) return false;
    CopyItems(larger, *handle, count);
    WriteListHeader(larger, ListCapacity(larger), count, true);
    PointerList_Free(handle);
    *handle = larger;
    capacity = ListCapacity(larger);
  }
  ItemsOf(*handle)[count] = item;
  WriteListHeader(*handle, capacity, count + 1, true);
  return true;
}

bool PointerList_Remove(ListHandle handle, ListItem item, bool keepOrder) {
  if (handle == 0) return false;
  const uint64_t capacity = ListCapacity(handle);
  const uint64_t count = ListCount(handle);
  ListItem* items = ItemsOf(handle);
  for (uint64_t i = 0; i < count; ++i) {
    if (items[i] != item) continue;
    if (keepOrder) {
      std::memmove(items + i, items + i + 1, (count - i - 1) * kArenaWordBytes);
    } else {
      items[i] = items[count - 1];
    }
    WriteListHeader(handle, capacity, count - 1, true);
    return true;
  }
  return false;
}

size_t PointerList_Info(ListHandle handle, size_t* count) {
  if (count) *count = PointerList_Count(handle);
  return handle == 0 ? 0 : ListCapacity(handle);
}

void* PointerList_Data(ListHandle handle) { return handle == 0 ? nullptr : At(handle) + 1; }

ListItem PointerList_At(ListHandle handle, size_t index) {
  if (index >= PointerList_Count(handle)) return nullptr;
  return ItemsOf(handle)[index];
}

bool PointerList_SetCount(size_t count, ListHandle handle) {
  if (handle == 0) return count == 0;
  const uint64_t capacity = ListCapacity(handle);
  if (count > capacity) return false;
  WriteListHeader(handle, capacity, count, true);
  return true;
}

int64_t PointerList_IndexOf(ListHandle handle, ListItem item) {
  size_t count = 0;
  ListItem* items = PointerList_Items(handle, &count);
  for (size_t i = 0; i < count; ++i) {
    if (items[i] == item) return static_cast<int64_t>(i);
  }
  return -1;
}

void PointerList_Shrink(ListHandle* handle, size_t n) {
  if (*handle == 0) return;
  const uint64_t count = ListCount(*handle);
  if (n >= count) {
    PointerList_Free(handle);
    return;
  }
  WriteListHeader(*handle, ListCapacity(*handle), count - n, true);
}

bool PointerList_Equal(ListHandle a, ListHandle b, bool eitherDirection, bool* reversed) {
  if (reversed) *reversed = false;
  size_t countA = 0;
  size_t countB = 0;
  ListItem* itemsA = PointerList_Items(a, &countA);
  ListItem* itemsB = PointerList_Items(b, &countB);
  if (countA != countB) return false;
  size_t i = 0;
  while (i < countA && itemsA[i] == itemsB[i]) ++i;
  if (i == countA) return true;
  if (!eitherDirection) return false;
  for (size_t k = 0; k < countA; ++k) {
    if (itemsA[k] != itemsB[countA - 1 - k]) return false;
  }
  if (reversed) *reversed = true;
  return true;
}

bool PointerList_Clone(ListHandle handle, ListHandle* out) {
  *out = 0;
  const size_t count = PointerList_Count(handle);
  if (count == 0) return true;
  if (!PointerList_AllocCounted(count, out, count)) return false;
  CopyItems(*out, handle, count);
  return true;
}

size_t PointerList_CountDistinctNeighbours(ListHandle handle) {
  size_t count = 0;
  ListItem* items = PointerList_Items(handle, &count);
  if (count == 0) return 0;
  size_t distinct = 0;
  for (size_t i = 0; i < count; ++i) {
    if (items[i] != items[i == 0 ? count - 1 : i - 1]) ++distinct;
  }
  return distinct == 0 ? 1 : distinct;
}

}  // namespace vgp
