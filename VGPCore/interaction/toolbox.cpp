// The toolbox description: validation, installation and choosing entries.

#include "VGPCore/interaction/toolbox.h"

#include <new>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/current_tool.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

// Keeps the toolbox as one flat array: entry 0 is the header, entry 1 the top group, and each
// group is followed directly by its entries. InstallToolbox validates the array and fills in the
// state fields: a usable tool's id, or a group's number of usable direct entries, with 0 meaning
// unusable. Callers name entries by 1-based positions that count usable entries only, with group 0
// for the top level. SelectToolboxEntry turns a position into a tool and records the choice in the
// header. The other selecting functions find a position and go through it.
constexpr ToolboxEntry Tool(uint16_t id) { return {kToolboxTool, id, 0, 0}; }
// The count covers direct entries only, a nested group being one of them.
constexpr ToolboxEntry Group(uint16_t count) { return {kToolboxGroup, count, 0, 0}; }

// The arrows, point, compass, the straight tools, the polygon tools, text,
// marker, information and the custom tools; the default is the move arrow.
const ToolboxEntry kBuiltIn[] = {
    {0, 3, 0, 0},  // header: format 0, default entry 3
    Group(9),
    Group(3),
    Tool(kMoveArrowTool),
    Tool(kRotateArrowTool),
    Tool(kDilateArrowTool),
    Tool(kPointTool),
    Tool(kCompassTool),
    Group(3),
    Tool(kSegmentTool),
    Tool(kRayTool),
    Tool(kLineTool),
    Group(3),
    Tool(kPolygonTool),
    Tool(kPolygonWithEdgesTool),
    Tool(kPolygonEdgesTool),
    Tool(kTextTool),
    Tool(kMarkerTool),
    Tool(kInformationTool),
    Tool(kCustomToolsTool),
};
// Twenty entries of 8 bytes: adding an entry or changing the entry's size stops the build here
// until the number is updated.
static_assert(sizeof(kBuiltIn) == 160);

ToolboxDescription* g_toolbox = nullptr;

// The marker is tested by itself, so it is accepted whether or not its id falls inside the range.
bool IsUsableToolId(uint16_t id) { return (id >= kMoveArrowTool && id <= kCustomToolsTool) || id == kMarkerTool; }

// Validates the group at index; on success index is past its last entry.
int32_t ValidateToolboxGroup(std::vector<ToolboxEntry>& entries, size_t& index, bool& dropped) {
  if (index >= entries.size()) return kErrBadToolbox;
  // References into the array stay good through the recursion, because validation rewrites entries
  // in place and never grows the vector.
  ToolboxEntry& group = entries[index];
  if (group.type != kToolboxGroup || group.value < kToolboxMinGroupEntries || group.value > kToolboxMaxGroupEntries) {
    return kErrBadToolbox;
  }
  // Whatever the description held here is overwritten: the group remembers its first usable entry
  // and counts from zero.
  group.current = 1;
  group.state = 0;
  const uint16_t count = group.value;
  ++index;
  for (uint16_t n = 0; n < count; ++n) {
    if (index >= entries.size()) return kErrBadToolbox;
    ToolboxEntry& entry = entries[index];
    switch (entry.type) {
      case kToolboxTool:
        // An unknown tool stays in the array with state 0, so the indexes of later entries, and
        // the header's default entry, keep their meaning.
        entry.state = IsUsableToolId(entry.value) ? entry.value : 0;
        if (entry.state) {
          ++group.state;
        } else {
          dropped = true;
        }
        ++index;
        break;
      case kToolboxGroup: {
        // The recursion moves index past the nested group, so its own place is kept to read its
        // count afterwards. A nested group left with nothing usable is not counted.
        const size_t at = index;
        if (const int32_t error = ValidateToolboxGroup(entries, index, dropped)) return error;
        if (entries[at].state > 0) ++group.state;
        break;
      }
      case kToolboxCustomToolSlot:
        entry.state = 0;
        dropped = true;
        ++index;
        break;
      default:
        return kErrBadToolbox;
    }
  }
  return 0;
}

// The index just past the entry at index (past a group's nested entries).
size_t Skip(const std::vector<ToolboxEntry>& entries, size_t index) {
  // In the built-in array, skipping from the group at index 2 passes its three tools and gives 6.
  if (entries[index].type != kToolboxGroup) return index + 1;
  const uint16_t count = entries[index].value;
  size_t next = index + 1;
  for (uint16_t n = 0; n < count && next < entries.size(); ++n) next = Skip(entries, next);
  return next;
}

bool Usable(const ToolboxEntry& entry) { return entry.state != 0; }

// The array index of the usable entry at a 1-based position among the
// usable direct entries of the group at groupIndex; 0 when there is none.
size_t EntryAt(const std::vector<ToolboxEntry>& entries, size_t groupIndex, uint16_t position) {
  // Index 0 is the header and never a choosable entry, which lets 0 mean "none".
  if (position == 0) return 0;
  size_t index = groupIndex + 1;
  uint16_t seen = 0;
  for (uint16_t n = 0; n < entries[groupIndex].value && index < entries.size(); ++n) {
    // Unusable entries take no position: if the second of three tools is unusable, position 2
    // names the third.
    if (Usable(entries[index]) && ++seen == position) return index;
    index = Skip(entries, index);
  }
  return 0;
}

// The array index at a position; 0 when it names nothing usable.
size_t IndexOf(uint16_t group, uint16_t entry) {
  // In the built-in toolbox (0, 1) is the arrow group at index 2, and (1, 2) is the rotate arrow
  // at index 4.
  if (!g_toolbox) return 0;
  const std::vector<ToolboxEntry>& entries = g_toolbox->entries;
  if (group == 0) return EntryAt(entries, 1, entry);
  const size_t groupIndex = EntryAt(entries, 1, group);
  if (groupIndex == 0 || entries[groupIndex].type != kToolboxGroup) return 0;
  return EntryAt(entries, groupIndex, entry);
}

struct Position {
  size_t index;
  uint16_t group;
  uint16_t entry;
};

// Every usable top-level entry and every usable tool of a usable top-level
// group, in array order.
std::vector<Position> UsablePositions() {
  std::vector<Position> out;
  if (!g_toolbox) return out;
  const std::vector<ToolboxEntry>& entries = g_toolbox->entries;
  // Starts past the header and the top group.
  size_t index = 2;
  uint16_t top = 0;
  for (uint16_t n = 0; n < entries[1].value && index < entries.size(); ++n) {
    const ToolboxEntry& entry = entries[index];
    if (Usable(entry)) {
      ++top;
      out.push_back({index, 0, top});
      if (entry.type == kToolboxGroup) {
        size_t inner = index + 1;
        uint16_t seen = 0;
        for (uint16_t k = 0; k < entry.value && inner < entries.size(); ++k) {
          // A usable group nested deeper is not listed but still uses up a position, so the
          // numbers agree with those EntryAt gives.
          if (Usable(entries[inner]) && entries[inner].type == kToolboxTool)
            out.push_back({inner, top, ++seen});
          else if (Usable(entries[inner]))
            ++seen;
          inner = Skip(entries, inner);
        }
      }
    }
    index = Skip(entries, index);
  }
  return out;
}

}  // namespace

ToolboxDescription* CreateDefaultToolbox() {
  auto* description = new (std::nothrow) ToolboxDescription;
  if (!description) return nullptr;
  description->entries.assign(std::begin(kBuiltIn), std::end(kBuiltIn));
  return description;
}

const ToolboxDescription* InstalledToolbox() { return g_toolbox; }

// On an error the installed toolbox stays as it was, though the rejected description may already
// be partly rewritten. A null description uninstalls. The former toolbox is handed back through
// previous and not deleted here. kErrUnknownToolsDropped is returned although the new toolbox is
// installed.
int32_t InstallToolbox(ToolboxDescription** previous, ToolboxDescription* description) {
  if (!description) {
    if (previous) *previous = g_toolbox;
    g_toolbox = nullptr;
    return 0;
  }
  std::vector<ToolboxEntry>& entries = description->entries;
  if (entries.size() < 2 || entries[0].type != 0) return kErrBadToolbox;
  bool dropped = false;
  size_t index = 1;
  if (const int32_t error = ValidateToolboxGroup(entries, index, dropped)) return error;
  if (entries[1].state == 0) return kErrNoToolLeft;
  if (previous) *previous = g_toolbox;
  // The move arrow is requested while the former toolbox is still in place, so the change does not
  // start from a tool chosen there.
  SelectTool(kMoveArrowTool);
  g_toolbox = description;
  // Clearing the position keeps SelectDefaultTool from comparing against a position of the former
  // toolbox.
  entries[0].state = kNoToolboxPosition;
  entries[0].current = kNoToolboxPosition;
  SelectDefaultTool();
  return dropped ? kErrUnknownToolsDropped : 0;
}

void GetCurrentToolboxEntry(uint16_t& group, uint16_t& entry) {
  // Once installed, the header's state and current hold the chosen group and entry.
  group = g_toolbox ? g_toolbox->entries[0].state : kNoToolboxPosition;
  entry = g_toolbox ? g_toolbox->entries[0].current : kNoToolboxPosition;
}

void SelectToolboxEntry(uint16_t group, uint16_t entry, bool fallBackToNone) {
  if (!g_toolbox) return;
  std::vector<ToolboxEntry>& entries = g_toolbox->entries;
  uint16_t currentGroup = 0;
  uint16_t currentEntry = 0;
  GetCurrentToolboxEntry(currentGroup, currentEntry);
  // No position means the move arrow with no toolbox entry marked as chosen.
  if (entry == kNoToolboxPosition) {
    if (currentEntry == kNoToolboxPosition && CurrentTool() == kMoveArrowTool) return;
    entries[0].state = kNoToolboxPosition;
    entries[0].current = kNoToolboxPosition;
    SelectTool(kMoveArrowTool);
    Host().RefreshToolbox();
    return;
  }
  size_t index = IndexOf(group, entry);
  if (index == 0) return;
  // Choosing a group means choosing the tool it remembers: (0, 1) on a freshly installed built-in
  // toolbox becomes (1, 1), the move arrow. If the remembered entry is not a tool, nothing
  // happens.
  if (entries[index].type == kToolboxGroup) {
    group = entry;
    entry = entries[index].current;
    index = IndexOf(group, entry);
    if (index == 0 || entries[index].type != kToolboxTool) return;
  }
  const int32_t tool = entries[index].state;
  if (group == currentGroup && entry == currentEntry && CurrentTool() == tool) return;
  if (!SelectTool(tool)) {
    // SelectDefaultTool passes true, so a default tool that cannot be selected ends at no position
    // instead of calling SelectDefaultTool again.
    if (fallBackToNone) {
      SelectToolboxEntry(0, kNoToolboxPosition, true);
    } else {
      SelectDefaultTool();
    }
    return;
  }
  // Recorded only after the tool was accepted. The group also remembers the entry, which is what a
  // later choice of the group alone brings back.
  entries[0].state = group;
  entries[0].current = entry;
  if (group != 0) {
    const size_t groupIndex = IndexOf(0, group);
    entries[groupIndex].current = entry;
  }
  entries[1].current = group;
  Host().RefreshToolbox();
}

void SelectToolboxEntryInFront(uint16_t group, uint16_t entry) {
  Sketch* previous = nullptr;
  // The choice is made with the front sketch as the current one, and the former current sketch is
  // put back afterwards.
  SetCurrentSketch(FrontSketch(), &previous);
  SelectToolboxEntry(group, entry, false);
  SetCurrentSketch(previous);
}

void SelectDefaultTool() {
  if (!g_toolbox) return;
  const size_t target = g_toolbox->entries[0].value;
  const Position* first = nullptr;
  const std::vector<Position> positions = UsablePositions();
  for (const Position& p : positions) {
    // Positions come in array order, so once past the target it cannot follow. An exact match
    // wins; otherwise the first usable tool before the target is taken, and failing that no
    // position.
    if (p.index > target) break;
    if (p.index == target) {
      SelectToolboxEntry(p.group, p.entry, true);
      return;
    }
    if (!first && g_toolbox->entries[p.index].type == kToolboxTool) first = &p;
  }
  if (first) {
    SelectToolboxEntry(first->group, first->entry, true);
    return;
  }
  SelectToolboxEntry(0, kNoToolboxPosition, true);
}

int32_t CountToolboxGroupEntries(int32_t n) {
  if (!g_toolbox || n < 1 || n > 0xFFFF) return 0;
  const size_t index = IndexOf(0, static_cast<uint16_t>(n));
  if (index == 0) return 0;
  const ToolboxEntry& entry = g_toolbox->entries[index];
  // For a group the state is its number of usable direct entries; a single tool counts as one.
  return entry.type == kToolboxGroup ? entry.state : 1;
}

// The result tells whether the entry is the current one. False also covers an entry that does not
// exist, in which case tool stays kNoTool. For a group, tool receives its count of usable entries,
// so isGroup has to be looked at first.
bool GetToolboxEntry(int32_t& tool, int32_t topLevel, int32_t entryInGroup, bool& isGroup) {
  tool = kNoTool;
  isGroup = false;
  if (!g_toolbox || topLevel < 1 || topLevel > 0xFFFF || entryInGroup < 0 || entryInGroup > 0xFFFF) return false;
  const auto top = static_cast<uint16_t>(topLevel);
  const auto inner = static_cast<uint16_t>(entryInGroup);
  const size_t index = inner == 0 ? IndexOf(0, top) : IndexOf(top, inner);
  if (index == 0) return false;
  const ToolboxEntry& entry = g_toolbox->entries[index];
  isGroup = entry.type == kToolboxGroup;
  tool = entry.type == kToolboxCustomToolSlot ? static_cast<int32_t>(kAppliedCustomTool)
                                              : static_cast<int32_t>(entry.state);
  uint16_t group = 0;
  uint16_t current = 0;
  GetCurrentToolboxEntry(group, current);
  // A group counts as current while the chosen tool lies inside it.
  if (inner == 0) return isGroup ? group == top : (group == 0 && current == top);
  return group == top && current == inner;
}

bool FindToolboxTool(int32_t tool, uint16_t group, uint16_t& outGroup, uint16_t& outEntry) {
  // Without a toolbox the list is empty, so g_toolbox is not touched. The outputs are written only
  // when the tool is found, and group 0 searches both levels.
  for (const Position& p : UsablePositions()) {
    if ((group == 0 || p.group == group) && g_toolbox->entries[p.index].type == kToolboxTool &&
        g_toolbox->entries[p.index].state == tool) {
      outGroup = p.group;
      outEntry = p.entry;
      return true;
    }
  }
  return false;
}

bool FindToolboxToolTop(int32_t tool, uint16_t& outGroup, uint16_t& outEntry) {
  return FindToolboxTool(tool, 0, outGroup, outEntry);
}

void LeaveCustomToolsEntry() {
  uint16_t group = 0;
  uint16_t entry = 0;
  GetCurrentToolboxEntry(group, entry);
  const size_t index = IndexOf(group, entry);
  // A nonzero index also shows that a toolbox is installed, which the access after it relies on.
  if (index != 0 && g_toolbox->entries[index].state == kCustomToolsTool) SelectDefaultTool();
}

void FreeToolbox() {
  delete g_toolbox;
  // Cleared so that later calls see no toolbox rather than a deleted one.
  g_toolbox = nullptr;
}

}  // namespace vgp
