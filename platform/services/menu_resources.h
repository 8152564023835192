#pragma once
// The menus and accelerator tables compiled into the program, read without any
// window system: the shell builds its menu bars and shortcut tables from them.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vgp {

enum class MenuEntryKind : uint8_t { kCommand = 0, kSeparator = 1, kPopup = 2 };

struct MenuResourceEntry {
  MenuEntryKind kind = MenuEntryKind::kCommand;
  uint32_t command = 0;                    // window command id of a command item
  std::u16string_view text;                // with its "&" access key and, after a tab, the shortcut text
  bool written = false;                    // the text was written for us rather than quoted
  std::vector<MenuResourceEntry> entries;  // a pop-up's own entries
};

struct MenuResource {
  uint16_t id = 0;
  std::vector<MenuResourceEntry> entries;
};

// The menu with that id, or nothing when the program has none.
std::optional<MenuResource> LoadMenuResource(uint16_t id);
std::vector<uint16_t> MenuResourceIds();

enum AcceleratorFlags : uint8_t {
  kAcceleratorVirtualKey = 0x01,  // key is a virtual key; otherwise a typed character
  kAcceleratorShift = 0x04,
  kAcceleratorControl = 0x08,
  kAcceleratorAlt = 0x10,
};

struct AcceleratorEntry {
  uint8_t flags = 0;
  uint16_t key = 0;  // virtual key ('A'-'Z', '0'-'9', 0x70 + n - 1 for Fn, 0x08 Backspace, 0x2E Delete, ...)
  uint32_t command = 0;
};

// The entries of an accelerator table in their order; empty when there is no such table.
std::vector<AcceleratorEntry> LoadAcceleratorTable(uint16_t id);

// The command-table row that menu-command number n (item 0x8000 + n of a menu
// description) binds, as resources/commands.txt lists it; 149 for none. The core's
// own command table must agree.
uint8_t MenuCommandRowFromResources(int n);
int MenuCommandCountFromResources();

// The compiled menu description built into the program: u16 0, the submenu count,
// the entry count, the nested submenu records and the check word, little-endian,
// as documents also store their own. Used when neither the document nor the
// start-up files bring one.
std::span<const uint8_t> BuiltInMenuDescription();

}  // namespace vgp
