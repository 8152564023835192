#pragma once
// The toolbox: a nested description of the tools the toolbox window shows,
// with one current entry per group. The window draws its buttons from it and
// chooses entries through it; the keyboard moves through it. A position is
// (group, entry): group 0 with the 1-based position of a top-level entry, or
// the top-level position of a group with the 1-based position of an entry in
// it. Positions count usable entries only.

#include <cstdint>
#include <vector>

namespace vgp {

enum ToolboxEntryType : uint16_t { kToolboxTool = 1, kToolboxGroup = 2, kToolboxCustomToolSlot = 3 };

struct ToolboxEntry {
  uint16_t type = 0;
  // A tool: its ToolId; a group: the number of its entries, which follow it
  // in line; a custom-tool slot: the slot.
  uint16_t value = 0;
  // Written by validation: a tool's usable ToolId (0 unusable); a group's
  // number of usable entries.
  uint16_t state = 0;
  uint16_t current = 0;  // a group's current entry, 1-based
};
static_assert(sizeof(ToolboxEntry) == 8);

// Entry 0 is the header {format 0, the array index of the default entry,
// current group, current entry}; entry 1 the root group.
struct ToolboxDescription {
  std::vector<ToolboxEntry> entries;
};

inline constexpr uint16_t kNoToolboxPosition = 0xFFFF;
inline constexpr int32_t kToolboxMinGroupEntries = 2;
inline constexpr int32_t kToolboxMaxGroupEntries = 100;

// Error codes of installing.
inline constexpr int32_t kErrBadToolbox = 39;
inline constexpr int32_t kErrNoToolLeft = 300;
inline constexpr int32_t kErrUnknownToolsDropped = 301;

// A new copy of the built-in description (20 entries); null when memory is short.
ToolboxDescription* CreateDefaultToolbox();
// Validates and installs the description (owned from then on) and hands the
// previous one back; null uninstalls. 0, 301 (installed without the unknown
// tools), or 39 or 300 with nothing installed (the description stays the
// caller's).
int32_t InstallToolbox(ToolboxDescription** previous, ToolboxDescription* description);
const ToolboxDescription* InstalledToolbox();

// Chooses a position; entry kNoToolboxPosition leaves no entry current and
// makes the move arrow the current tool. When the tool cannot be chosen,
// fallBackToNone leaves no entry current, otherwise the default tool is chosen.
void SelectToolboxEntry(uint16_t group, uint16_t entry, bool fallBackToNone);
void SelectToolboxEntryInFront(uint16_t group, uint16_t entry);
void SelectDefaultTool();
void GetCurrentToolboxEntry(uint16_t& group, uint16_t& entry);
// Usable entries of top-level entry n: 1 for a tool, the group's usable entries for a group.
int32_t CountToolboxGroupEntries(int32_t n);
// The tool at a position (entry 0: the top-level entry itself); custom-tool
// slots answer tool 16. Answers whether it is the current entry.
bool GetToolboxEntry(int32_t& tool, int32_t topLevel, int32_t entryInGroup, bool& isGroup);
// Where a usable tool sits, searching nested groups.
bool FindToolboxTool(int32_t tool, uint16_t group, uint16_t& outGroup, uint16_t& outEntry);
bool FindToolboxToolTop(int32_t tool, uint16_t& outGroup, uint16_t& outEntry);
// When the custom-tools entry is current, chooses the default tool instead.
void LeaveCustomToolsEntry();

// Uninstalls and frees the description (tests, shutdown).
void FreeToolbox();

}  // namespace vgp
