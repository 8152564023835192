// The menu-item bindings, the update groups and the command-state task.

#include "VGPCore/interaction/menu_bindings.h"

#include <array>
#include <new>
#include <vector>

#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/command_conditions.h"
#include "VGPCore/interaction/command_predicates.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/state_rules.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

// Row cache entries: 0 no binding known, 1 not yet looked up, n + 2 slot n.
constexpr int32_t kNoBindingKnown = 0;
constexpr int32_t kNotLookedUp = 1;
constexpr int32_t kTextEditGroup = 14;
// The groups that SetShiftState marks for evaluation when the Shift key changes.
constexpr uint32_t kShiftGroups = (1u << 3) | (1u << 5) | (1u << 6) | (1u << 7) | (1u << 12);

// The bindings form one pool of slots, each on a single list: the free list or the list of its
// row's update group. Both run through nextInGroup and hold slot + 1, so 0 ends a list and a head
// of 3 means slot 2.
struct CommandSystem {
  std::vector<MenuItemBinding> bindings;
  uint16_t freeHead = 0;
  std::array<uint16_t, kCommandUpdateGroupCount> groupHeads = {};
  // Bit g is set while the items of group g wait to be evaluated.
  uint32_t dirty = 0;
  IdleTask task;
  std::array<int32_t, kCommandRowCount> rowCache = {};
  bool shift = false;
};

CommandSystem g_commands;

// A free slot keeps the default row, which lies outside the table, so the row alone tells free
// from bound.
bool InUse(uint16_t slot) {
  return slot < g_commands.bindings.size() && g_commands.bindings[slot].row < static_cast<uint32_t>(kCommandRowCount);
}

int32_t RunTask(IdleTask*, int32_t) { return RunCommandStateTask(); }

bool GroupReadsSelection(int32_t group) { return group == 1 || group == 7 || group == 8; }

// Walks the links by address, so the head and a later entry are taken out in the same way. The
// binding's row must still be set, because it names the list to search.
void Unlink(uint16_t slot) {
  MenuItemBinding& binding = g_commands.bindings[slot];
  const int32_t group = CommandRowAt(static_cast<int32_t>(binding.row))->updateGroup;
  uint16_t* link = &g_commands.groupHeads[static_cast<size_t>(group)];
  while (*link != 0) {
    if (*link == slot + 1) {
      *link = binding.nextInGroup;
      return;
    }
    link = &g_commands.bindings[*link - 1].nextInGroup;
  }
}

void Apply(uint16_t slot, bool textChanged) {
  const MenuItemBinding& b = g_commands.bindings[slot];
  Host().ApplyMenuItemState(slot, static_cast<int>(b.enabled), b.display, b.mode, static_cast<int>(b.type),
                            textChanged);
}

}  // namespace

bool ReserveMenuItemBindings(int32_t n) {
  if (n < 0) return false;
  int32_t free = 0;
  for (uint16_t at = g_commands.freeHead; at != 0; at = g_commands.bindings[at - 1].nextInGroup) ++free;
  if (free >= n) return true;
  // Only the shortfall is added: with 3 slots free and n = 5, the pool grows by 2.
  const size_t missing = static_cast<size_t>(n - free);
  const size_t first = g_commands.bindings.size();
  // Links hold slot + 1 in 16 bits, so 0xFFFF slots is the most they can reach.
  if (first + missing > 0xFFFF) return false;
  // An empty pool is starting up, perhaps after FreeMenuItemBindings, which leaves the cache at
  // kNoBindingKnown; lookups have to search again from here.
  if (first == 0) {
    g_commands.groupHeads.fill(0);
    g_commands.rowCache.fill(kNotLookedUp);
  }
  try {
    g_commands.bindings.resize(first + missing);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The new bindings go ahead of the old free list.
  for (size_t i = first; i < first + missing; ++i) {
    // Growing from 4 to 6 slots, slot 4 gets link 6 (slot 5), slot 5 gets the old free head, and
    // the new head is 5.
    g_commands.bindings[i].nextInGroup = i + 1 < first + missing ? static_cast<uint16_t>(i + 2) : g_commands.freeHead;
  }
  g_commands.freeHead = static_cast<uint16_t>(first + 1);
  return true;
}

int32_t BindMenuItem(const MenuItemRef& item, int32_t row) {
  const CommandRecord* record = CommandRowAt(row);
  if (!record || g_commands.freeHead == 0) return -1;
  const uint16_t slot = static_cast<uint16_t>(g_commands.freeHead - 1);
  MenuItemBinding& binding = g_commands.bindings[slot];
  // The free list moves on before the binding is reset, since the reset clears the link.
  g_commands.freeHead = binding.nextInGroup;
  binding = MenuItemBinding{};
  binding.type = item.type;
  binding.menu = item.menu;
  binding.itemId = item.itemId;
  binding.row = static_cast<uint32_t>(row);
  uint16_t& head = g_commands.groupHeads[record->updateGroup];
  // New items go in at the head, so a search of the group meets the latest binding of a row first.
  binding.nextInGroup = head;
  head = static_cast<uint16_t>(slot + 1);
  int32_t& cached = g_commands.rowCache[static_cast<size_t>(row)];
  // Values below 2 name no slot. A slot already cached stays, so the row's earlier binding goes on
  // answering LookupBoundMenuItem.
  if (cached < 2) cached = slot + 2;
  MarkCommandGroupDirty(record->updateGroup);
  return slot;
}

void UnbindMenuItem(uint16_t slot) {
  if (!InUse(slot)) return;
  // This has to come before the reset below, which wipes the row and the link that the unlinking
  // reads.
  Unlink(slot);
  MenuItemBinding& binding = g_commands.bindings[slot];
  int32_t& cached = g_commands.rowCache[binding.row];
  // Another item may be bound to the same row, so the next lookup searches again instead of
  // answering that there is none.
  if (cached == slot + 2) cached = kNotLookedUp;
  binding = MenuItemBinding{};
  binding.nextInGroup = g_commands.freeHead;
  g_commands.freeHead = static_cast<uint16_t>(slot + 1);
}

void FreeMenuItemBindings() {
  if (g_commands.task.active) IdleTask_Remove(&g_commands.task);
  g_commands.bindings = std::vector<MenuItemBinding>();
  g_commands.freeHead = 0;
  g_commands.groupHeads.fill(0);
  g_commands.rowCache.fill(kNoBindingKnown);
  // The dirty bits go together with the task: a bit left set would not count as fresh later, and
  // marking it would not add the task again.
  g_commands.dirty = 0;
  ResetLocusTest();
}

bool FindBoundMenuItem(int32_t row, uint16_t& slot) {
  const CommandRecord* record = CommandRowAt(row);
  if (!record || g_commands.bindings.empty()) return false;
  for (uint16_t at = g_commands.groupHeads[record->updateGroup]; at != 0;
       at = g_commands.bindings[at - 1].nextInGroup) {
    if (g_commands.bindings[at - 1].row == static_cast<uint32_t>(row)) {
      slot = static_cast<uint16_t>(at - 1);
      return true;
    }
  }
  return false;
}

// Answers from the cache and searches the group list only on the first request for a row. A miss
// is cached as well, and BindMenuItem overwrites it.
bool LookupBoundMenuItem(int32_t row, uint16_t& slot) {
  if (row < 0 || row >= kCommandRowCount || g_commands.bindings.empty()) return false;
  int32_t& cached = g_commands.rowCache[static_cast<size_t>(row)];
  if (cached == kNotLookedUp) cached = FindBoundMenuItem(row, slot) ? slot + 2 : kNoBindingKnown;
  if (cached == kNoBindingKnown) return false;
  slot = static_cast<uint16_t>(cached - 2);
  return true;
}

const MenuItemBinding* BoundItem(uint16_t slot) { return InUse(slot) ? &g_commands.bindings[slot] : nullptr; }

void MarkCommandGroupsDirty(uint32_t mask) {
  // Bits beyond the last group are dropped, because RunCommandStateTask uses the bit number as an
  // index into groupHeads.
  mask &= (1u << kCommandUpdateGroupCount) - 1;
  const uint32_t fresh = mask & ~g_commands.dirty;
  g_commands.dirty |= mask;
  if (fresh && !g_commands.task.active) IdleTask_Add(&g_commands.task, &RunTask, kCommandStateTaskPriority);
}

void MarkCommandGroupDirty(int32_t group) {
  if (group >= 0 && group < kCommandUpdateGroupCount) MarkCommandGroupsDirty(1u << group);
}

uint32_t DirtyCommandGroups() { return g_commands.dirty; }

void SetShiftState(bool held) {
  // A repeated report of the same state marks nothing, so the groups are evaluated only on a real
  // change.
  if (held == g_commands.shift) return;
  g_commands.shift = held;
  StoreCommandShiftState(held);
  MarkCommandGroupsDirty(kShiftGroups);
}

void FlushCommandStates() {
  if (g_commands.dirty && g_commands.task.active) IdleTask_RunNow(&g_commands.task);
}

void RefreshConditionsForGroup(int32_t group, Sketch** previous) {
  // The switch comes first and happens for every group, so the caller must put the previous sketch
  // back even when no conditions are gathered.
  SetCurrentSketch(FrontSketch(), previous);
  if (GroupReadsSelection(group)) {
    UpdateCommandConditions();
  } else if (group == kTextEditGroup) {
    Sketch* front = FrontSketch();
    // While the front sketch is editing text, the conditions stay as they were last gathered; with
    // no front sketch they are gathered.
    if (!front || !front->textEditing) UpdateCommandConditions();
  }
}

void EvaluateMenuItem(uint16_t slot) {
  if (!InUse(slot)) return;
  MenuItemBinding& b = g_commands.bindings[slot];
  CommandState state;
  const uint32_t enabled = EvaluateCommandRow(static_cast<int32_t>(b.row), slot, state) != 0 ? 1 : 0;
  // Display numbers settle the question only when the old and new modes are both 0; any other mode
  // counts as changed text. The initial mode of -1 therefore forces the first write.
  const bool textChanged = state.mode != 0 || b.mode != 0 || state.display != b.display;
  const bool enabledChanged = enabled != b.enabled;
  b.display = state.display;
  b.enabled = enabled;
  b.mode = state.mode;
  b.executeIndex = static_cast<uint16_t>(state.executeIndex);
  b.argument = state.argument;
  // Apply reads the binding, so it runs after the new state is stored. A change in executeIndex or
  // argument alone is kept without calling the host.
  if (textChanged || enabledChanged) Apply(slot, textChanged);
}

bool ReevaluateBoundItem(uint16_t slot) {
  if (!InUse(slot)) return false;
  Sketch* previous = nullptr;
  RefreshConditionsForGroup(CommandRowAt(static_cast<int32_t>(g_commands.bindings[slot].row))->updateGroup, &previous);
  EvaluateMenuItem(slot);
  SetCurrentSketch(previous);
  return g_commands.bindings[slot].enabled != 0;
}

void SetBoundItemState(uint16_t slot, bool enabled, int16_t display, int16_t executeIndex, int32_t argument) {
  if (!InUse(slot)) return;
  MenuItemBinding& b = g_commands.bindings[slot];
  // The stored mode becomes 0, so an item last evaluated with another mode is written again even
  // if its display number is equal.
  const bool differs = b.display != display || b.enabled != (enabled ? 1u : 0u) || b.mode != 0;
  const bool textChanged = b.display != display || b.mode != 0;
  b.display = display;
  b.enabled = enabled ? 1 : 0;
  b.mode = 0;
  b.executeIndex = static_cast<uint16_t>(executeIndex);
  b.argument = argument;
  if (differs) Apply(slot, textChanged);
}

bool TestMenuItemMarks(uint16_t slot, bool wantBlankArea, bool wantObject) {
  if (!InUse(slot)) return false;
  const MenuItemBinding& b = g_commands.bindings[slot];
  if (b.enabled == 0) return false;
  const uint8_t flags = CommandRowAt(static_cast<int32_t>(b.row))->flags;
  bool blank = (flags & command_flag::kBlankAreaMenu) != 0;
  bool object = (flags & command_flag::kObjectMenu) != 0;
  // With this flag the cached argument replaces both marks from the row, rather than adding to
  // them.
  if (flags & command_flag::kMarksFromArgument) {
    const auto argument = static_cast<uint32_t>(b.argument);
    blank = (argument & kBlankAreaMarkBit) != 0;
    object = (argument & kObjectMarkBit) != 0;
  }
  return (blank && wantBlankArea) || (object && wantObject);
}

// Takes the lowest set bit: with groups 2 and 4 dirty it evaluates group 2, leaves group 4 and
// answers 1.
int32_t RunCommandStateTask() {
  if (g_commands.dirty == 0) return 0;
  int32_t group = 0;
  while (!(g_commands.dirty & (1u << group))) ++group;
  // Cleared before the evaluation, so a mark made while the items are evaluated stays for a later
  // run.
  g_commands.dirty &= ~(1u << group);
  const uint16_t head = g_commands.bindings.empty() ? 0 : g_commands.groupHeads[static_cast<size_t>(group)];
  if (head != 0) {
    Sketch* previous = nullptr;
    RefreshConditionsForGroup(group, &previous);
    // The link is read after the item's evaluation, so an evaluation must not unbind its item: the
    // walk would go on into the free list.
    for (uint16_t at = head; at != 0; at = g_commands.bindings[at - 1].nextInGroup) EvaluateMenuItem(at - 1);
    SetCurrentSketch(previous);
  }
  return g_commands.dirty != 0 ? 1 : 0;
}

}  // namespace vgp
