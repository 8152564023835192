// Walking the toolbox's entries from the keyboard.

#include "VGPCore/interaction/keyboard/toolbox_cycling.h"

#include "VGPCore/interaction/toolbox.h"

namespace vgp {

namespace {

// 1-based positions wrap round; from no position, forward starts at the
// first and backward at the last.
int32_t Step(int32_t position, int32_t count, bool next) {
  if (position < 1 || position > count) return next ? 1 : count;
  // With count 5, position 4 gives 4 % 5 + 1 = 5 and position 5 gives 5 % 5 + 1 = 1.
  if (next) return position % count + 1;
  return position == 1 ? count : position - 1;
}

// Counts up to the first group without entries; a group after such a gap would not be reached.
int32_t TopLevelCount() {
  int32_t n = 0;
  while (CountToolboxGroupEntries(n + 1) > 0) ++n;
  return n;
}

bool IsCurrentTopLevel(int32_t top) {
  uint16_t group = 0;
  uint16_t entry = 0;
  GetCurrentToolboxEntry(group, entry);
  // In group 0 the entry is itself the top-level position; otherwise the group number is.
  return group == 0 ? entry == top : group == top;
}

}  // namespace

void CycleToolboxTool(bool withinGroup, bool next) {
  uint16_t group = 0;
  uint16_t entry = 0;
  GetCurrentToolboxEntry(group, entry);
  if (withinGroup) {
    if (group == 0 || group == kNoToolboxPosition) return;
    const int32_t count = CountToolboxGroupEntries(group);
    if (count < 1) return;
    SelectToolboxEntry(group, static_cast<uint16_t>(Step(entry, count, next)), false);
    return;
  }
  const int32_t tops = TopLevelCount();
  // 0 lies outside Step's range, so the walk starts at either end.
  int32_t top = group == kNoToolboxPosition ? 0 : (group == 0 ? entry : group);
  // One try per top-level entry at most, so the loop ends even when none can be chosen. Reading
  // the current entry back shows whether the choice took.
  for (int32_t tries = 0; tries < tops; ++tries) {
    top = Step(top, tops, next);
    SelectToolboxEntry(0, static_cast<uint16_t>(top), false);
    if (IsCurrentTopLevel(top)) return;
  }
}

}  // namespace vgp
