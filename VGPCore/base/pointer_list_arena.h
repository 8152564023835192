#pragma once
// The per-sketch arena of variable-length lists, named by their byte offsets.
//
// Every variable-length list of a sketch (an object's parents, children and
// parameter block, edit lists, the lists of the undo and tool code) lives in
// one growable block per sketch. A list is named by its byte offset inside the
// block, so the block may move when it grows without invalidating any stored
// handle; 0 is the empty list. The block of the current sketch is reached
// through one global, swapped when another sketch becomes current.
//
// The block is a run of 8-byte words: a header, then chunks that tile the rest.
// A chunk is a list (a header word {capacity, count} and capacity item words)
// or a free chunk ({next free chunk, size in words}, covering size + 1 words,
// the span of a list of capacity = size). Free chunks are kept in one list in
// address order, merged with their neighbours at once, and taken first-fit.
// Sizes and counts are full-width words: a sketch's lists may grow to any size
// the heap allows without a size wrapping round.
//
// Items are pointer-sized words. Pointer lists hold pointers; a parameter block
// keeps its own data in the item area (PointerList_Data), sized in words.
//
// Any call that may allocate (Alloc, Append, Clone) may move the
// block: item addresses taken before it are stale afterwards, handles are not.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vgp {

using ListHandle = uint64_t;
using ListItem = void*;

// The block itself; reached only through the functions below.
struct PointerListArena;

inline constexpr size_t kArenaWordBytes = 8;
// Header words: free-list head, block size in bytes, number of lists with
// slack worth trimming, the page mapping that holds the block (none: the heap).
inline constexpr size_t kArenaHeaderWords = 4;
// A new block holds one free chunk of 1,023 words; growth adds 2,048 words,
// or a quarter of the block once that is more.
inline constexpr size_t kArenaInitialChunkWords = 1024;
inline constexpr size_t kArenaGrowthWords = 2048;
inline constexpr size_t kArenaInitialBytes = (kArenaHeaderWords + kArenaInitialChunkWords) * kArenaWordBytes;
inline constexpr size_t kArenaGrowthBytes = kArenaGrowthWords * kArenaWordBytes;
// A block that grows to this size moves onto mapped pages when a page mapping
// is installed (page_mapping.h), and grows from then on without being copied.
inline constexpr size_t kArenaMappedFromBytes = size_t{1} << 20;
// Capacity and count share one header word; a whole free chunk taken as a list
// may be up to two words larger than asked, which must still fit.
inline constexpr size_t kMaxListCapacity = 0xFFFFFFFCu;

// Words needed to hold a parameter block of the given byte size.
constexpr size_t ListWordsForBytes(size_t bytes) { return (bytes + kArenaWordBytes - 1) / kArenaWordBytes; }

// --- the block --------------------------------------------------------------
// Allocates and initialises a new block (never from the memory reserves);
// True, or false when memory is short.
bool PointerListArena_Create(PointerListArena** out);
// Whether the block lies on mapped pages rather than the heap.
bool PointerListArena_IsMapped(const PointerListArena* block);
// Frees the current block and clears the global.
void PointerListArena_Free();
// Makes a block current (null for none) and answers the previous one.
PointerListArena* PointerListArena_Swap(PointerListArena* block);
PointerListArena* PointerListArena_Current();
// Cuts every list with 7 or more spare items to its count + 4.
void PointerListArena_TrimSlack();
size_t PointerListArena_SizeBytes();

// Walks the current block and checks that its chunks tile it, that the free
// list is in address order and fully merged and that the slack count is right;
// false with a description of the first fault found.
bool PointerListArena_Validate(std::string* problem);
struct ArenaFreeStats {
  size_t chunks = 0;
  size_t largestWords = 0;
  size_t totalWords = 0;
};
ArenaFreeStats PointerListArena_FreeStats();

// The current block, held here so that reading a list (PointerList_Items,
// PointerList_Count) inlines: passes over the construction order read every
// object's parents. Written only by the block functions above.
namespace arena_detail {
inline PointerListArena* g_current = nullptr;
// A list's header word: the count in the high half, the capacity in the low.
inline uint64_t ListHeaderWord(ListHandle handle) {
  return *reinterpret_cast<const uint64_t*>(reinterpret_cast<const std::byte*>(g_current) + handle);
}
}  // namespace arena_detail

// --- lists ------------------------------------------------------------------
// True with a new empty list of at least the capacity (at least 2), else false with
// the handle 0. With mayTrim the arena reclaims slack once before it grows.
bool PointerList_Alloc(size_t capacity, ListHandle* out, bool mayTrim);
// PointerList_Alloc (trimming allowed) that also sets the count.
bool PointerList_AllocCounted(size_t capacity, ListHandle* out, size_t count);
// Returns the list to the free chunks and clears the handle; 0 is ignored.
void PointerList_Free(ListHandle* handle);
// True on success (the handle may change); false leaves the list as it was.
bool PointerList_Append(ListHandle* handle, ListItem item);
// A new list of the items in their order: true with handle 0 for no items;
// false with handle 0 when memory runs out.
template <typename T>
bool PointerList_FromItems(const std::vector<T*>& items, ListHandle* out) {
  *out = 0;
  if (items.empty()) return true;
  if (!PointerList_Alloc(items.size(), out, false)) return false;
  for (T* item : items) {
    if (!PointerList_Append(out, item)) {
      PointerList_Free(out);
      return false;
    }
  }
  return true;
}
// Removes the first occurrence of the item: with keepOrder the following items
// move down, otherwise the last item moves into the gap. True when found.
bool PointerList_Remove(ListHandle handle, ListItem item, bool keepOrder);

inline size_t PointerList_Count(ListHandle handle) {
  return handle == 0 ? 0 : static_cast<size_t>(arena_detail::ListHeaderWord(handle) >> 32);
}
// The capacity, and the count through the out place (may be null).
size_t PointerList_Info(ListHandle handle, size_t* count);
// The address of the first item (null for the empty list) and the count.
inline ListItem* PointerList_Items(ListHandle handle, size_t* count) {
  if (count) *count = PointerList_Count(handle);
  if (handle == 0) return nullptr;
  return reinterpret_cast<ListItem*>(reinterpret_cast<std::byte*>(arena_detail::g_current) + handle + kArenaWordBytes);
}
// The item area as raw words, for parameter blocks.
void* PointerList_Data(ListHandle handle);
// The item, or null when the index is out of range.
ListItem PointerList_At(ListHandle handle, size_t index);
// True, or false (nothing changed) when the count exceeds the capacity.
bool PointerList_SetCount(size_t count, ListHandle handle);
// The index of the first occurrence, or -1.
int64_t PointerList_IndexOf(ListHandle handle, ListItem item);
// Lowers the count by n, freeing the list when the count reaches 0.
void PointerList_Shrink(ListHandle* handle, size_t n);
// True when both lists hold the same items in order; with eitherDirection also
// when b holds a's items in reverse order, which sets *reversed.
bool PointerList_Equal(ListHandle a, ListHandle b, bool eitherDirection, bool* reversed);
// A new list with the same count and items; an empty source gives the 0 handle
// and success. False when memory is short.
bool PointerList_Clone(ListHandle handle, ListHandle* out);
// Items that differ from their cyclic predecessor; at least 1 when not empty.
size_t PointerList_CountDistinctNeighbours(ListHandle handle);

// The capacity a full list of the given capacity grows to.
size_t PointerList_GrownCapacity(size_t capacity);

}  // namespace vgp
