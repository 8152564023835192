// Reading the compiled menus and accelerator tables.

#include "platform/services/menu_resources.h"

#include <algorithm>

#include "platform/services/compiled_resources.h"

namespace vgp {

namespace {

// Turns the flat compiled tables into menu trees and accelerator lists. LoadMenuResource finds the
// run of entries that belongs to one menu, and BuildLevel nests that run by the depth stored in
// each entry. Texts are views into the shared string pool, not copies.
std::u16string_view TextOf(const resources::CompiledMenuEntry& e) {
  return std::u16string_view(resources::kStringPool + e.offset, e.length);
}

// Builds the entries at `depth` starting at index i, leaving i after the last of them.
std::vector<MenuResourceEntry> BuildLevel(size_t& i, size_t end, uint8_t depth) {
  std::vector<MenuResourceEntry> level;
  while (i < end && resources::kMenuEntries[i].depth == depth) {
    const auto& c = resources::kMenuEntries[i++];
    MenuResourceEntry entry;
    entry.kind = static_cast<MenuEntryKind>(c.kind);
    entry.command = c.command;
    entry.text = TextOf(c);
    entry.written = c.written != 0;
    // i is shared with the recursive call, so this level goes on after the pop-up's last entry.
    // Depths 0, 1, 1, 0 with a pop-up first give two entries at the top, the first holding two.
    if (entry.kind == MenuEntryKind::kPopup) entry.entries = BuildLevel(i, end, static_cast<uint8_t>(depth + 1));
    level.push_back(std::move(entry));
  }
  return level;
}

}  // namespace

std::optional<MenuResource> LoadMenuResource(uint16_t id) {
  const auto* begin = resources::kMenuEntries;
  const auto* end = begin + resources::kMenuEntryCount;
  // Both binary searches need the table sorted by ascending menu id; out of order, a menu could be
  // missed or cut short.
  const auto* first = std::lower_bound(
      begin, end, id, [](const resources::CompiledMenuEntry& e, uint16_t key) { return e.menu < key; });
  const auto* last = std::upper_bound(first, end, id,
                                      [](uint16_t key, const resources::CompiledMenuEntry& e) { return key < e.menu; });
  if (first == last) return std::nullopt;
  MenuResource menu;
  menu.id = id;
  size_t i = static_cast<size_t>(first - begin);
  // The end index matters: the next menu's entries may also start at depth 0, and depth alone
  // would not stop the loop.
  menu.entries = BuildLevel(i, static_cast<size_t>(last - begin), 0);
  return menu;
}

std::vector<uint16_t> MenuResourceIds() {
  std::vector<uint16_t> ids;
  // Only the last id is compared, so each id comes out once as long as a menu's entries lie
  // together.
  for (size_t i = 0; i < resources::kMenuEntryCount; ++i)
    if (ids.empty() || ids.back() != resources::kMenuEntries[i].menu) ids.push_back(resources::kMenuEntries[i].menu);
  return ids;
}

std::vector<AcceleratorEntry> LoadAcceleratorTable(uint16_t id) {
  std::vector<AcceleratorEntry> entries;
  // A full scan, so this table needs no sorting and the entries keep their order.
  for (size_t i = 0; i < resources::kAcceleratorCount; ++i) {
    const auto& a = resources::kAccelerators[i];
    if (a.table == id) entries.push_back({a.flags, a.key, a.command});
  }
  return entries;
}

uint8_t MenuCommandRowFromResources(int n) {
  if (n < 0 || static_cast<size_t>(n) >= resources::kMenuCommandCount) return 149;
  return resources::kMenuCommandRows[n];
}

int MenuCommandCountFromResources() { return static_cast<int>(resources::kMenuCommandCount); }

std::span<const uint8_t> BuiltInMenuDescription() {
  return {resources::kBuiltInMenuDescription, resources::kBuiltInMenuDescriptionSize};
}

}  // namespace vgp
