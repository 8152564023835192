#pragma once
// Menus and accelerator tables as rescomp reads them (resources/menus/*.txt).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "command_table.h"

namespace rescomp {

enum class MenuEntryKind { kItem = 0, kSeparator = 1, kPopup = 2 };

struct MenuEntry {
  MenuEntryKind kind = MenuEntryKind::kItem;
  int depth = 0;
  long command = 0;
  std::u16string text;
  bool written = false;
  std::string where;
};

struct Menu {
  long id = 0;
  std::string where;
  long accelerators = -1;  // the table whose keys the shortcut texts name; -1 none
  std::string accelerators_where;
  std::vector<MenuEntry> entries;  // in order, a pop-up's entries after it one level deeper
};

// Accelerator flags as the shell's tables keep them.
enum AcceleratorFlag : unsigned { kVirtualKey = 0x01, kShift = 0x04, kControl = 0x08, kAlt = 0x10 };

struct Accelerator {
  unsigned flags = 0;
  unsigned key = 0;  // virtual key with kVirtualKey, else the character code
  long command = 0;
  std::string where;
};

struct AcceleratorTable {
  long id = 0;
  std::string where;
  std::vector<Accelerator> entries;
};

// A compiled menu description: its records in the 16-bit word layout the menu
// builder reads (little-endian), ready to be written out byte for byte.
struct MenuDescription {
  std::string name;
  std::string where;
  std::vector<uint8_t> image;
};

struct MenuSet {
  std::map<long, Menu> menus;
  std::map<long, AcceleratorTable> accelerators;
  std::map<std::string, MenuDescription> descriptions;
};

// Parses "Ctrl+Shift+Z", "F1", "Alt+>" (a virtual key unless `character`) into
// flags and key; nothing when the text names no key.
std::optional<Accelerator> ParseKeys(std::string_view text, bool character);

// Reads one file, which holds a menu, an accelerator table or a menu description. Shortcut
// texts are checked once every file is read (CheckMenuShortcuts).
void ReadMenuFile(const std::string& path, const CommandTable& commands, MenuSet& set);

// Refuses a "\t" shortcut text that names no key, or that the menu's accelerator
// table does not bind to the item's command.
void CheckMenuShortcuts(const MenuSet& set);

}  // namespace rescomp
