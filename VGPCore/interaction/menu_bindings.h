#pragma once
// Menu items bound to command rows. The shell binds every core menu item it
// builds; from then on an idle task (priority 20) keeps the items' texts,
// marks and enabled states current, one update group per idle pass, and the
// shell runs a chosen item through its binding.

#include <cstdint>

namespace vgp {

enum MenuItemBindingType : uint32_t { kBoundMenuItem = 0, kBoundControl = 1 };

struct MenuItemBinding {
  uint32_t type = kBoundMenuItem;
  void* menu = nullptr;
  uint32_t itemId = 0;
  int32_t argument = 0;      // cached from the last evaluation
  uint32_t row = 149;        // 149 while the binding is free
  uint16_t nextInGroup = 0;  // 1-based; also the free-list link
  uint16_t executeIndex = 0;
  int16_t mode = -1;  // -1 until the first evaluation, so that it always writes the text
  int16_t display = 0;
  uint32_t enabled = 0;
};

struct MenuItemRef {
  uint32_t type = kBoundMenuItem;
  void* menu = nullptr;
  uint32_t itemId = 0;
};

inline constexpr int32_t kCommandStateTaskPriority = 20;

// Makes room for n bindings; false (nothing changed) when memory is short.
bool ReserveMenuItemBindings(int32_t n);
// Binds an item to a row from the reserved room; answers the slot, or -1
// when no room was reserved or the row is not in the table.
int32_t BindMenuItem(const MenuItemRef& item, int32_t row);
void UnbindMenuItem(uint16_t slot);
void FreeMenuItemBindings();

bool FindBoundMenuItem(int32_t row, uint16_t& slot);
bool LookupBoundMenuItem(int32_t row, uint16_t& slot);
// The binding at a slot; null for a slot that is not bound.
const MenuItemBinding* BoundItem(uint16_t slot);

void MarkCommandGroupDirty(int32_t group);
void MarkCommandGroupsDirty(uint32_t mask);
uint32_t DirtyCommandGroups();
void SetShiftState(bool held);
// Runs the state task to completion at once when groups are dirty.
void FlushCommandStates();
// Makes the front sketch current (the previous one goes to the place) and
// gathers the conditions that the group's rows read.
void RefreshConditionsForGroup(int32_t group, struct Sketch** previous);
void EvaluateMenuItem(uint16_t slot);
// Re-evaluates the binding for the front sketch; answers its enabled flag.
bool ReevaluateBoundItem(uint16_t slot);
// Writes a state found later (the deferred locus test) with mode 0.
void SetBoundItemState(uint16_t slot, bool enabled, int16_t display, int16_t executeIndex, int32_t argument);
// Whether the bound item belongs in the context menu being built.
bool TestMenuItemMarks(uint16_t slot, bool wantBlankArea, bool wantObject);

// The state task's one run: evaluates the lowest dirty group; non-zero while
// other groups remain dirty.
int32_t RunCommandStateTask();

}  // namespace vgp
