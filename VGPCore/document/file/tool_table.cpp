// The custom-tool table of a document and the program-wide current tool.

#include "VGPCore/document/file/tool_table.h"

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/document_services.h"
#include "VGPCore/document/streams/error_messages.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Keeps a growable array of tool sketches for a document, and one program-wide mark, a table and
// an index, for the current tool. Moving the mark lowers the use count of the entry it leaves and
// raises that of the entry it reaches. Because the mark holds an index, removal has to clear or
// shift it before the entries close up; ToolTable_Remove does this, while RemoveToolTableEntry
// leaves the mark alone. ToolTable_SelectTool also arms the tool through the document services,
// whereas ToolTable_MakeCurrent only moves the mark.
constexpr int32_t kErrToolWithoutSketch = 204;
constexpr int kToolNameList = 3;
constexpr int kUntitledToolItem = 1;
constexpr int kInvalidToolItem = 2;

struct CurrentTool {
  ToolTable* table = nullptr;
  int32_t index = -1;
};
// A null table means that no tool is current; the index has a meaning only beside a table.
CurrentTool g_currentTool;

void DestroyToolSketch(Sketch* sketch) {
  if (!sketch) return;
  // The services get the sketch pointer while it is still valid, so this has to precede the
  // destruction.
  DocumentServicesInUse().ReleaseScript(sketch);
  Sketch_Destroy(sketch);
}

bool IsCurrent(const ToolTable* table, int32_t index) {
  return g_currentTool.table == table && g_currentTool.index == index;
}

}  // namespace

// --- primitives ----------------------------------------------------------------------

ToolTable* ToolTable_Create(int32_t capacity, CoreDocument* owner) {
  if (capacity <= 0) capacity = kToolTableGrowth;
  ToolTable* table = CoreNew<ToolTable>(kAllocNoReserves);
  if (!table) return nullptr;
  table->entries = static_cast<ToolTableEntry*>(
      CoreAlloc(sizeof(ToolTableEntry) * static_cast<size_t>(capacity), kAllocNoReserves | kAllocZero));
  if (!table->entries) {
    // Without its entries the table is of no use, so it is given back and the caller sees one kind
    // of failure, null.
    CoreDelete(table);
    return nullptr;
  }
  table->capacity = capacity;
  table->owner = owner;
  return table;
}

void FreeToolTable(ToolTable* table) {
  if (!table) return;
  // The mark is cleared first, or GetCurrentTool would go on handing out a freed table. The use
  // count needs no lowering, since its entry goes too.
  if (g_currentTool.table == table) g_currentTool = CurrentTool{};
  for (int32_t i = 0; i < table->count; ++i) DestroyToolSketch(table->entries[i].toolSketch);
  CoreFree(table->entries);
  CoreDelete(table);
}

bool AppendToolTableEntry(ToolTable* table, const ToolTableEntry* entryTemplate) {
  if (table->count >= table->capacity) {
    void* block = table->entries;
    const int32_t wanted = table->capacity + kToolTableGrowth;
    // The table's fields change only after the block has grown, so on failure count and capacity
    // still describe the old entries.
    if (!CoreRealloc(true, sizeof(ToolTableEntry) * static_cast<size_t>(wanted), &block)) return false;
    table->entries = static_cast<ToolTableEntry*>(block);
    // Slots past the old capacity start as empty entries: growing from 5 to 10 sets slots 5 to 9.
    for (int32_t i = table->capacity; i < wanted; ++i) table->entries[i] = ToolTableEntry{};
    table->capacity = wanted;
  }
  ToolTableEntry entry;
  if (entryTemplate) {
    // The use count is not taken from the template: a new entry is not current, so it starts at 0.
    entry.toolSketch = entryTemplate->toolSketch;
    entry.changeFlags = entryTemplate->changeFlags;
  }
  table->entries[table->count++] = entry;
  return true;
}

void RemoveToolTableEntry(ToolTable* table, int32_t n) {
  if (n < 0 || n >= table->count) return;
  DestroyToolSketch(table->entries[n].toolSketch);
  for (int32_t i = n; i + 1 < table->count; ++i) table->entries[i] = table->entries[i + 1];
  --table->count;
  // The last slot still holds a copy of the entry moved down from it. Emptying it leaves a single
  // owner for that sketch.
  table->entries[table->count] = ToolTableEntry{};
}

// --- the table -----------------------------------------------------------------------

bool ToolTable_Add(ToolTable* table, Sketch* toolSketch) {
  ToolTableEntry entry;
  entry.toolSketch = toolSketch;
  // When this fails the sketch has not been stored, so it still belongs to the caller.
  return AppendToolTableEntry(table, &entry);
}

std::u16string ToolTable_EntryName(const ToolTable* table, int32_t index) {
  // The index is not checked here; it must be below the table's count.
  const Sketch* sketch = table->entries[index].toolSketch;
  if (!sketch) return GetListString(kToolNameList, kInvalidToolItem);
  if (!sketch->title) return GetListString(kToolNameList, kUntitledToolItem);
  std::u16string name(sketch->title);
  // Titles are cut before any comparison too, so ToolTable_FindByName matches no title against a
  // name of more than 254 units.
  if (name.size() > static_cast<size_t>(kToolNameLimit)) name.resize(kToolNameLimit);
  return name;
}

int32_t ToolTable_FindByName(const ToolTable* table, std::u16string_view name) {
  if (!table) return -1;
  for (int32_t i = table->count - 1; i >= 0; --i) {
    if (ToolTable_EntryName(table, i) == name) return i;
  }
  return -1;
}

bool ToolTable_IsNameFree(const ToolTable* table, std::u16string_view name) {
  // A null table has every name free, because the search then returns -1.
  return ToolTable_FindByName(table, name) < 0;
}

bool ToolTable_SelectTool(ToolTable* table, int32_t index) {
  if (index < 0 || index >= table->count) return false;
  // The old tool is let go before the new one is tried, so a failure further down leaves no tool
  // current.
  if (g_currentTool.table) {
    g_currentTool.table->entries[g_currentTool.index].useCount -= 1;
    g_currentTool = CurrentTool{};
  }
  ToolTableEntry& entry = table->entries[index];
  if (!entry.toolSketch) {
    Error_Show(kErrToolWithoutSketch, false);
    return false;
  }
  // The entry counts as in use while it is being armed. A refusal takes the count back, and the
  // mark is set only after success.
  entry.useCount += 1;
  DocumentServices& services = DocumentServicesInUse();
  if (!services.ArmCustomTool(entry.toolSketch)) {
    entry.useCount -= 1;
    return false;
  }
  g_currentTool = CurrentTool{table, index};
  services.ShowScript(entry.toolSketch);
  return true;
}

void ToolTable_MakeCurrent(ToolTable* table, int32_t index) {
  if (!table || index < 0 || index >= table->count) return;
  // Lowering before raising keeps the count right when the entry is already the current one.
  if (g_currentTool.table) g_currentTool.table->entries[g_currentTool.index].useCount -= 1;
  table->entries[index].useCount += 1;
  g_currentTool = CurrentTool{table, index};
}

bool ToolTable_Remove(ToolTable* table, int32_t index) {
  if (index < 0 || index >= table->count) return false;
  // Kept for the return value, because the mark is cleared before the entry goes.
  const bool wasCurrent = IsCurrent(table, index);
  if (wasCurrent) {
    table->entries[index].useCount -= 1;
    g_currentTool = CurrentTool{};
  } else if (g_currentTool.table == table && index < g_currentTool.index) {
    // Entries after the removed one move down by one: with tool 3 current, removing entry 1 puts
    // that tool at index 2.
    g_currentTool.index -= 1;
  }
  RemoveToolTableEntry(table, index);
  return wasCurrent;
}

bool ReleaseCurrentTool(ToolTable* table) {
  // The null test matters when no tool is current: a null table would otherwise equal the empty
  // mark and be dereferenced.
  if (!table || g_currentTool.table != table) return false;
  table->entries[g_currentTool.index].useCount -= 1;
  g_currentTool = CurrentTool{};
  return true;
}

bool GetCurrentTool(ToolTable** table, int32_t* index) {
  if (!g_currentTool.table) return false;
  // Either output pointer may be null, and neither output is written when no tool is current.
  if (table) *table = g_currentTool.table;
  if (index) *index = g_currentTool.index;
  return true;
}

bool ToolTable_HasUnsavedChanges(const ToolTable* table) {
  for (int32_t i = 0; i < table->count; ++i) {
    if (table->entries[i].changeFlags & (kToolAdded | kToolChanged)) return true;
  }
  return false;
}

}  // namespace vgp
