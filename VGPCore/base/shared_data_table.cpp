// The reference-counted, de-duplicated store of pictures and other large immutable blocks.

#include "VGPCore/base/shared_data_table.h"

#include "VGPCore/base/core_allocator.h"

namespace vgp {

namespace {

// Keeps blocks in a growing array of slots, where a reference count of 0 marks a slot as free and
// a handle is the slot index plus one. Interning looks for an equal shareable block first, then
// for a free slot, and grows the array only when both searches fail. Lookups, added references and
// releases go through one handle check, so a bad handle has no effect. A handle must not be used
// after its last release, because the slot may by then hold another block.
constexpr int32_t kInitialSlots = 8;

SharedDataEntry* LiveEntry(const SharedDataTable* table, int32_t handle) {
  if (!table || handle < 1 || handle > table->slotCount) return nullptr;
  SharedDataEntry* entry = &table->slots[handle - 1];
  return entry->refCount > 0 ? entry : nullptr;
}

// The step doubles once the table exceeds ten steps: with step 8, 80 slots grow to 88, then the
// step becomes 16 and 88 grow to 104. Growing may move the array, so entry pointers taken earlier
// are stale, while handles stay valid.
bool GrowSlots(SharedDataTable* table) {
  if (int64_t{table->growthStep} * 10 < table->slotCount) table->growthStep *= 2;
  const int64_t count = int64_t{table->slotCount} + table->growthStep;
  if (count > INT32_MAX) return false;
  void* slots = table->slots;
  if (!CoreRealloc(true, sizeof(SharedDataEntry) * static_cast<size_t>(count), &slots)) return false;
  table->slots = static_cast<SharedDataEntry*>(slots);
  for (int64_t i = table->slotCount; i < count; ++i) new (&table->slots[i]) SharedDataEntry{};
  table->slotCount = static_cast<int32_t>(count);
  return true;
}

}  // namespace

SharedDataTable* SharedDataTable_Create(SharedDataEqual equal, SharedDataHash hash, SharedDataFree free) {
  auto* table = CoreNew<SharedDataTable>();
  if (!table) return nullptr;
  table->slots = static_cast<SharedDataEntry*>(CoreAlloc(sizeof(SharedDataEntry) * kInitialSlots, kAllocZero));
  if (!table->slots) {
    CoreDelete(table);
    return nullptr;
  }
  table->equal = equal;
  table->hash = hash;
  table->free = free;
  table->growthStep = kInitialSlots;
  table->slotCount = kInitialSlots;
  return table;
}

int32_t SharedDataTable_Intern(SharedDataTable* table, void* block, bool unique) {
  const uint32_t hash = table->hash(block);
  if (!unique) {
    for (int32_t i = 0; i < table->slotCount; ++i) {
      SharedDataEntry& entry = table->slots[i];
      // The cheap hash comparison comes first, so the equality callback runs only for blocks whose
      // hashes match.
      if (entry.refCount > 0 && !entry.unique && entry.hash == hash && table->equal(entry.block, block)) {
        ++entry.refCount;
        table->free(block);
        return i + 1;
      }
    }
  }
  int32_t slot = -1;
  for (int32_t i = 0; i < table->slotCount && slot < 0; ++i) {
    if (table->slots[i].refCount == 0) slot = i;
  }
  if (slot < 0) {
    // The old slot count is the index of the first slot that growth adds, so it is read before
    // growing.
    slot = table->slotCount;
    if (!GrowSlots(table)) return 0;
  }
  table->slots[slot] = SharedDataEntry{block, hash, 1, unique ? 1 : 0};
  return slot + 1;
}

void SharedDataTable_AddRef(SharedDataTable* table, int32_t handle) {
  if (SharedDataEntry* entry = LiveEntry(table, handle)) ++entry->refCount;
}

void* SharedDataTable_Get(const SharedDataTable* table, int32_t handle) {
  const SharedDataEntry* entry = LiveEntry(table, handle);
  return entry ? entry->block : nullptr;
}

int64_t SharedDataTable_RefCount(const SharedDataTable* table, int32_t handle) {
  const SharedDataEntry* entry = LiveEntry(table, handle);
  return entry ? entry->refCount : 0;
}

void SharedDataTable_Release(SharedDataTable* table, int32_t handle) {
  SharedDataEntry* entry = LiveEntry(table, handle);
  if (!entry || --entry->refCount > 0) return;
  // The block pointer is saved because the slot is cleared, and so reusable, before the callback
  // runs.
  void* block = entry->block;
  *entry = SharedDataEntry{};
  table->free(block);
}

void SharedDataTable_Destroy(SharedDataTable* table) {
  if (!table) return;
  for (int32_t i = 0; i < table->slotCount; ++i) {
    // Each live block is freed once, however many references remain.
    if (table->slots[i].refCount > 0) table->free(table->slots[i].block);
  }
  CoreFree(table->slots);
  CoreDelete(table);
}

}  // namespace vgp
