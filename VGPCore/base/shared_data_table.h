#pragma once
// A reference-counted store of large immutable blocks (pictures), de-duplicated
// by hash and equality, so that a picture pasted ten times is held once.
// Handles are 1-based slot numbers; 0 means none.

#include <cstdint>

namespace vgp {

using SharedDataEqual = int (*)(const void* stored, const void* candidate);
using SharedDataHash = uint32_t (*)(const void* block);
// Releases a block and everything it owns.
using SharedDataFree = void (*)(void* block);

struct SharedDataEntry {
  void* block = nullptr;
  uint32_t hash = 0;
  int64_t refCount = 0;  // 0 = free slot
  int32_t unique = 0;    // never shared with an equal block
};

struct SharedDataTable {
  SharedDataEqual equal = nullptr;
  SharedDataHash hash = nullptr;
  SharedDataFree free = nullptr;
  int32_t growthStep = 8;
  int32_t slotCount = 8;
  SharedDataEntry* slots = nullptr;
};

SharedDataTable* SharedDataTable_Create(SharedDataEqual equal, SharedDataHash hash, SharedDataFree free);
// Stores a block and answers its handle. Unless unique, an equal block already
// stored (and not unique) is shared instead: its count rises and the new block
// is freed. The table owns the block once it answers a handle; when no slot can
// be had it answers 0 and the block stays the caller's, who may keep or free it.
int32_t SharedDataTable_Intern(SharedDataTable* table, void* block, bool unique);
void SharedDataTable_AddRef(SharedDataTable* table, int32_t handle);
// Null for 0, a handle out of range or a free slot.
void* SharedDataTable_Get(const SharedDataTable* table, int32_t handle);
int64_t SharedDataTable_RefCount(const SharedDataTable* table, int32_t handle);
// Lowers the count and frees the block at 0; bad handles are ignored.
void SharedDataTable_Release(SharedDataTable* table, int32_t handle);
// Frees every live block, the slots and the table; null is allowed.
void SharedDataTable_Destroy(SharedDataTable* table);

}  // namespace vgp
