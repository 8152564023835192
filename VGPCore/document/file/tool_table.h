#pragma once
// A document's custom tools: each entry holds the tool's sketch and its
// bookkeeping. One tool of one table at a time is the current tool, the one
// the construction-tool machine applies; the pair (table, index) names it
// program-wide.

#include <cstdint>
#include <string>
#include <string_view>

namespace vgp {

struct CoreDocument;
struct Sketch;

inline constexpr int32_t kToolTableGrowth = 5;
// Change flags of an entry, cleared when the tool is written.
inline constexpr uint32_t kToolAdded = 0x1;
inline constexpr uint32_t kToolChanged = 0x4;
// A tool's name is its title, cut to this many units.
inline constexpr int32_t kToolNameLimit = 254;

struct ToolTableEntry {
  Sketch* toolSketch = nullptr;  // owned
  int32_t reserved = 0;
  int32_t useCount = 0;  // above 0 while current or being written
  uint32_t changeFlags = 0;
};

struct ToolTable {
  int32_t count = 0;
  int32_t capacity = 0;
  CoreDocument* owner = nullptr;
  ToolTableEntry* entries = nullptr;  // owned
};

// --- primitives ----------------------------------------------------------------------
// A table with room for the capacity (5 when 0), or null when memory is short.
ToolTable* ToolTable_Create(int32_t capacity, CoreDocument* owner);
// Destroys every tool sketch (the script view lets go of one it shows) and the
// table.
void FreeToolTable(ToolTable* table);
// Appends an entry with the template's sketch and change flags (empty without
// one); false when the table cannot grow.
bool AppendToolTableEntry(ToolTable* table, const ToolTableEntry* entryTemplate);
// Destroys entry n's sketch and closes up the entries.
void RemoveToolTableEntry(ToolTable* table, int32_t n);

// --- the table -----------------------------------------------------------------------
// Appends the sketch as a new tool; false when the table cannot grow.
bool ToolTable_Add(ToolTable* table, Sketch* toolSketch);
// The entry's name: its sketch's title, or the texts for a tool without title
// and an entry without sketch.
std::u16string ToolTable_EntryName(const ToolTable* table, int32_t index);
// The last entry whose name equals the name exactly, -1 when none.
int32_t ToolTable_FindByName(const ToolTable* table, std::u16string_view name);
bool ToolTable_IsNameFree(const ToolTable* table, std::u16string_view name);
// Makes the entry the current tool; false (with error 204 shown for an entry
// without sketch) when it cannot be armed.
bool ToolTable_SelectTool(ToolTable* table, int32_t index);
// Makes the entry the current tool without arming it (a tool just defined):
// the current tool, if any, is released and the entry's use count raised.
void ToolTable_MakeCurrent(ToolTable* table, int32_t index);
// Removes the entry; true when it was the current tool (which is then none).
bool ToolTable_Remove(ToolTable* table, int32_t index);
// When the current tool belongs to the table, lets it go; true when it did.
bool ReleaseCurrentTool(ToolTable* table);
// False when no custom tool is current.
bool GetCurrentTool(ToolTable** table, int32_t* index);
// True when an entry carries the added or changed flag.
bool ToolTable_HasUnsavedChanges(const ToolTable* table);

}  // namespace vgp
