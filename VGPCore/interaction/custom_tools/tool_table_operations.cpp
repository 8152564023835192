// The tool table's small operations.

#include "VGPCore/interaction/custom_tools/tool_table_operations.h"

#include <string>
#include <utility>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/custom_tools/tool_application.h"

namespace vgp {

namespace {

// Reads and changes entries of a tool table, each named by its place n. EntryAt turns a missing
// table or a place outside 0 to count - 1 into null, and its callers answer that with a neutral
// value or by doing nothing. AcquireToolEntry and ReleaseToolEntry work as a pair on the use
// count, while SwapToolEntries exchanges whole entries and lets the current tool follow.
ToolTableEntry* EntryAt(const ToolTable* table, int32_t n) {
  return table && n >= 0 && n < table->count ? &table->entries[n] : nullptr;
}

}  // namespace

CoreDocument* GetToolTableOwner(const ToolTable* table) { return table ? table->owner : nullptr; }
void ClearToolTableOwner(ToolTable* table) {
  if (table) table->owner = nullptr;
}
int32_t GetToolTableCount(const ToolTable* table) { return table ? table->count : 0; }

std::u16string GetToolName(const ToolTable* table, int32_t n) { return ToolTable_EntryName(table, n); }

bool RenameTool(ToolTable* table, int32_t n, std::u16string_view text) {
  ToolTableEntry* entry = EntryAt(table, n);
  if (!entry || !entry->toolSketch) return false;
  // A view need not end in a zero, and the title is passed on as a bare pointer, so it is copied
  // first.
  const std::u16string title(text);
  return Sketch_SetTitle(title.c_str(), entry->toolSketch) == kResultOk;
}

int32_t AcquireToolEntry(ToolTable* table, int32_t n, Sketch** out) {
  if (out) *out = nullptr;
  ToolTableEntry* entry = EntryAt(table, n);
  if (!entry || !entry->toolSketch) return kToolEntryWithoutSketch;
  ++entry->useCount;
  if (out) *out = entry->toolSketch;
  return kResultOk;
}

void ReleaseToolEntry(ToolTable* table, int32_t n) {
  // The count stops at 0, so a surplus release changes nothing.
  if (ToolTableEntry* entry = EntryAt(table, n); entry && entry->useCount > 0) --entry->useCount;
}

int32_t GetToolEntryWord(const ToolTable* table, int32_t n) {
  const ToolTableEntry* entry = EntryAt(table, n);
  return entry ? entry->reserved : 0;
}
void SetToolEntryWord(ToolTable* table, int32_t n, int32_t word) {
  if (ToolTableEntry* entry = EntryAt(table, n)) entry->reserved = word;
}
void SetToolEntryFlags(ToolTable* table, int32_t n, uint32_t flags) {
  // Adds to the bits already set: 1 followed by 4 leaves 5.
  if (ToolTableEntry* entry = EntryAt(table, n)) entry->changeFlags |= flags;
}
void ClearToolEntryFlags(ToolTable* table, int32_t n, uint32_t flags) {
  if (ToolTableEntry* entry = EntryAt(table, n)) entry->changeFlags &= ~flags;
}
bool TestToolEntryFlags(const ToolTable* table, int32_t n, uint32_t flags) {
  const ToolTableEntry* entry = EntryAt(table, n);
  // One shared bit is enough; flags of 0 always give false.
  return entry && (entry->changeFlags & flags) != 0;
}

void SwapToolEntries(ToolTable* table, int32_t a, int32_t b) {
  ToolTableEntry* first = EntryAt(table, a);
  ToolTableEntry* second = EntryAt(table, b);
  if (!first || !second || a == b) return;
  ToolTable* currentTable = nullptr;
  int32_t current = -1;
  const bool follows =
      GetCurrentTool(&currentTable, &current) && currentTable == table && (current == a || current == b);
  // The current tool is named by its place: it is let go before the exchange
  // and taken again at its new place, so that its use count moves with it.
  if (follows) ReleaseCurrentTool(table);
  // Exchanges every field, use counts and change flags included.
  std::swap(*first, *second);
  // Exchanging 2 and 5 while 2 is current makes 5 current, and the reverse.
  if (follows) ToolTable_MakeCurrent(table, current == a ? b : a);
}

}  // namespace vgp
