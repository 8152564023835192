#pragma once
// The small operations on a document's tool table that the script view, the
// document options and the menus use: names, use counts, the entry's
// reserved word and change flags, and exchanging entries.

#include <cstdint>
#include <string>

namespace vgp {

struct CoreDocument;
struct Sketch;
struct ToolTable;

CoreDocument* GetToolTableOwner(const ToolTable* table);
void ClearToolTableOwner(ToolTable* table);
// 0 for no table.
int32_t GetToolTableCount(const ToolTable* table);
// The tool's title, or the texts for a tool without title and an entry
// without sketch.
std::u16string GetToolName(const ToolTable* table, int32_t n);
// Retitles the entry's sketch; false when it cannot.
bool RenameTool(ToolTable* table, int32_t n, std::u16string_view text);
// 0 with the sketch, its use count raised; 204 for an entry without sketch.
int32_t AcquireToolEntry(ToolTable* table, int32_t n, Sketch** out);
void ReleaseToolEntry(ToolTable* table, int32_t n);
int32_t GetToolEntryWord(const ToolTable* table, int32_t n);
void SetToolEntryWord(ToolTable* table, int32_t n, int32_t word);
void SetToolEntryFlags(ToolTable* table, int32_t n, uint32_t flags);
void ClearToolEntryFlags(ToolTable* table, int32_t n, uint32_t flags);
bool TestToolEntryFlags(const ToolTable* table, int32_t n, uint32_t flags);
// Exchanges two entries; the current tool stays the same tool.
void SwapToolEntries(ToolTable* table, int32_t a, int32_t b);

}  // namespace vgp
