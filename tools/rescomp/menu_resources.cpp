// Reading menus and accelerator tables, and checking their ids, access keys and shortcut texts.

#include "menu_resources.h"

#include <set>

#include "menu_description.h"
#include "source_text.h"

namespace rescomp {

namespace {

// Turns the lines of one resource source into a menu or an accelerator table in a shared MenuSet,
// and throws ResourceError with the place of the line when the input breaks a rule. ReadMenuFile
// picks the reader from the first line and passes descriptions on to ReadMenuDescription.
// ParseKeys brings both the accelerator lines and the shortcut texts of menu items to the same
// flags and key, so that CheckMenuShortcuts can compare them. That check has to wait until all
// files are read, since a menu may be read before the table it names.
struct NamedKey {
  const char* name;
  unsigned key;
};

// Virtual keys by the names the shortcut texts use.
constexpr NamedKey kNamedKeys[] = {
    {"Backspace", 0x08}, {"Tab", 0x09},      {"Enter", 0x0D}, {"Escape", 0x1B}, {"Space", 0x20},
    {"PageUp", 0x21},    {"PageDown", 0x22}, {"End", 0x23},   {"Home", 0x24},   {"Left", 0x25},
    {"Up", 0x26},        {"Right", 0x27},    {"Down", 0x28},  {"Insert", 0x2D}, {"Delete", 0x2E},
    {"Del", 0x2E},       {"←", 0x25},        {"↑", 0x26},     {"→", 0x27},      {"↓", 0x28},
};

// Matches exactly, case included: capital letters and digits are their own key codes, so "Z" gives
// 0x5A while "z" names nothing.
std::optional<unsigned> VirtualKey(std::string_view name) {
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
    return static_cast<unsigned>(name[0]);
  // The length test leaves a lone "F" to the letter case above. "F1" gives 0x70 and "F24" gives
  // 0x87; "F0" and "F25" fall through to the name table and match nothing there.
  if (name.size() >= 2 && name[0] == 'F') {
    auto n = ParseDecimal(name.substr(1), 24);
    if (n && *n >= 1) return static_cast<unsigned>(0x70 + *n - 1);
  }
  // Two names may share a code, so a shortcut text "Del" agrees with a table line that says
  // "Delete".
  for (const auto& k : kNamedKeys)
    if (name == k.name) return k.key;
  return std::nullopt;
}

// Takes either one literal character or '#' and a decimal code, as in "#27" for 27. A lone "#" is
// the character itself, because the code form needs at least one more byte.
std::optional<unsigned> CharacterKey(std::string_view name) {
  if (name.size() >= 2 && name[0] == '#') {
    auto code = ParseDecimal(name.substr(1), 0xFFFF);
    if (code) return static_cast<unsigned>(*code);
    return std::nullopt;
  }
  if (name.empty()) return std::nullopt;
  size_t i = 0;
  char32_t c = 0;
  try {
    c = DecodeUtf8("", name, i);
  } catch (const ResourceError&) {
    // The empty place passed to DecodeUtf8 never reaches a message: bad UTF-8 only means "no key"
    // here, and the caller reports it with the real line.
    return std::nullopt;
  }
  // The whole name must be one character, so "ab" fails with i at 1. Space and control characters
  // are refused as literals but can be given by code, as "#32".
  if (i != name.size() || c < 0x21 || c > 0xFFFF) return std::nullopt;
  return static_cast<unsigned>(c);
}

std::string Describe(long id) { return std::to_string(id); }

// "<mark> <text>" after a keyword: '=' quoted, '~' written by us.
std::u16string ReadMarkedText(const std::string& where, std::string_view rest, bool& written) {
  if (rest.empty() || (rest[0] != '=' && rest[0] != '~'))
    throw ResourceError(where, "expected '=' or '~' and the text");
  written = rest[0] == '~';
  if (rest.size() == 1) return {};
  if (rest[1] != ' ') throw ResourceError(where, "a single space must follow the mark");
  return Unescape(where, rest.substr(2));
}

// A number alone is not enough: the id must also be present in commands.window, so a menu or table
// cannot refer to a command the command table lacks.
long ReadWindowCommand(const std::string& where, std::string_view word, const CommandTable& commands) {
  auto id = ParseDecimal(word, 0xFFFF);
  if (!id) throw ResourceError(where, "command '" + std::string(word) + "' must be a decimal id from 1 to 65535");
  if (!commands.window.count(*id)) throw ResourceError(where, "unknown command " + Describe(*id));
  return *id;
}

void ReadAccelerators(const std::string& path, const std::vector<SourceLine>& lines, long id,
                      const CommandTable& commands, MenuSet& set) {
  AcceleratorTable table{id, lines[0].where, {}};
  // Keyed by flags and key together. "key A" and "char A" both have key 0x41 but differ in
  // kVirtualKey, so they may stand side by side; the same pair twice is refused even for the same
  // command.
  std::map<std::pair<unsigned, unsigned>, std::string> seen;
  for (size_t k = 1; k < lines.size(); ++k) {
    const auto& line = lines[k];
    std::string_view rest = line.text;
    std::string_view kind = NextWord(rest);
    if (kind != "key" && kind != "char")
      throw ResourceError(line.where, "expected key <keys> <command> or char <keys> <command>");
    std::string_view keys = NextWord(rest);
    auto entry = ParseKeys(keys, kind == "char");
    if (!entry) throw ResourceError(line.where, "'" + std::string(keys) + "' names no key");
    entry->command = ReadWindowCommand(line.where, NextWord(rest), commands);
    if (!rest.empty()) throw ResourceError(line.where, "unexpected text after the command");
    entry->where = line.where;
    auto [it, inserted] = seen.emplace(std::make_pair(entry->flags, entry->key), line.where);
    if (!inserted)
      throw ResourceError(line.where, "'" + std::string(keys) + "' given twice (first at " + it->second + ")");
    table.entries.push_back(*entry);
  }
  auto [it, inserted] = set.accelerators.emplace(id, table);
  if (!inserted)
    throw ResourceError(lines[0].where,
                        "accelerator table " + Describe(id) + " given twice (first at " + it->second.where + ")");
  (void)path;
}

void ReadMenu(const std::vector<SourceLine>& lines, long id, const CommandTable& commands, MenuSet& set) {
  Menu menu{id, lines[0].where, -1, {}, {}};
  std::map<long, std::string> used;  // command -> where first used
  int depth = 0;
  size_t k = 1;
  // Only the line right after the header may name the accelerator table. This block reads a copy
  // of the view, so a line with another keyword is parsed afresh by the loop below.
  if (k < lines.size()) {
    std::string_view rest = lines[k].text;
    if (NextWord(rest) == "accelerators") {
      auto table = ParseDecimal(NextWord(rest), 0xFFFF);
      if (!table || !rest.empty()) throw ResourceError(lines[k].where, "expected accelerators <table id>");
      menu.accelerators = *table;
      menu.accelerators_where = lines[k].where;
      ++k;
    }
  }
  for (; k < lines.size(); ++k) {
    const auto& line = lines[k];
    std::string_view rest = line.text;
    std::string_view keyword = NextWord(rest);
    MenuEntry entry;
    entry.where = line.where;
    if (keyword == "item") {
      entry.kind = MenuEntryKind::kItem;
      entry.command = ReadWindowCommand(line.where, NextWord(rest), commands);
      entry.text = ReadMarkedText(line.where, rest, entry.written);
      if (entry.text.empty()) throw ResourceError(line.where, "a menu item needs a text");
      // A command may appear once in a menu, at whatever depth; the map remembers the first place
      // for the message.
      auto [it, inserted] = used.emplace(entry.command, line.where);
      if (!inserted)
        throw ResourceError(line.where, "command " + Describe(entry.command) + " given twice in menu " + Describe(id) +
                                            " (first at " + it->second + ")");
    } else if (keyword == "popup") {
      entry.kind = MenuEntryKind::kPopup;
      entry.text = ReadMarkedText(line.where, rest, entry.written);
      if (entry.text.empty()) throw ResourceError(line.where, "a pop-up needs a title");
      ++depth;
    } else if (keyword == "separator") {
      if (!rest.empty()) throw ResourceError(line.where, "unexpected text after separator");
      entry.kind = MenuEntryKind::kSeparator;
    } else if (keyword == "end") {
      if (depth == 0) throw ResourceError(line.where, "'end' without a pop-up");
      if (!rest.empty()) throw ResourceError(line.where, "unexpected text after end");
      --depth;
      // An 'end' only closes a level and must leave no entry behind, hence the jump past the push
      // below.
      continue;
    } else {
      throw ResourceError(line.where, "expected item, popup, separator or end");
    }
    if (entry.kind != MenuEntryKind::kSeparator) CheckAccessKey(line.where, entry.text);
    // The pop-up has already raised depth for its children, so its own level is one less. A
    // top-level pop-up gets 0, an item inside it 1, and an item after its 'end' 0 again.
    entry.depth = entry.kind == MenuEntryKind::kPopup ? depth - 1 : depth;
    menu.entries.push_back(std::move(entry));
  }
  if (depth != 0) throw ResourceError(lines.back().where, "a pop-up lacks its 'end'");
  if (menu.entries.empty()) throw ResourceError(lines[0].where, "the menu has no items");
  auto [it, inserted] = set.menus.emplace(id, std::move(menu));
  if (!inserted)
    throw ResourceError(lines[0].where, "menu " + Describe(id) + " given twice (first at " + it->second.where + ")");
}

}  // namespace

// Strips known modifiers from the left, then looks up what remains. "Ctrl+Shift+Z" yields
// kControl, kShift and kVirtualKey (0x0D) with key 0x5A; "Alt+>" read as a character yields 0x10
// with key 0x3E.
std::optional<Accelerator> ParseKeys(std::string_view text, bool character) {
  Accelerator result;
  // Modifiers come first, each once; the rest is the key (which may itself be "+").
  while (true) {
    size_t plus = text.find('+');
    // A '+' at the very end belongs to the key. In "Ctrl++" the first pass removes "Ctrl+", and
    // the remaining "+" stops the loop here and is looked up as the key.
    if (plus == std::string_view::npos || plus + 1 >= text.size()) break;
    std::string_view modifier = text.substr(0, plus);
    unsigned flag = modifier == "Ctrl" ? kControl : modifier == "Shift" ? kShift : modifier == "Alt" ? kAlt : 0u;
    // An unknown modifier stays in the text, so "Foo+A" is looked up whole and names no key.
    if (flag == 0) break;
    if (result.flags & flag) return std::nullopt;
    result.flags |= flag;
    text.remove_prefix(plus + 1);
  }
  auto key = character ? CharacterKey(text) : VirtualKey(text);
  if (!key) return std::nullopt;
  result.key = *key;
  // Set only after the loop, so the flag tells apart equal key numbers that come from the two
  // lookups.
  if (!character) result.flags |= kVirtualKey;
  return result;
}

// The first line must be complete and exact: nothing may follow the id or the name. The readers
// rely on the empty check here, as they use lines[0] for the place of the whole resource.
void ReadMenuFile(const std::string& path, const CommandTable& commands, MenuSet& set) {
  auto lines = ReadSourceLines(path);
  if (lines.empty()) throw ResourceError(path, "the file names no menu");
  std::string_view rest = lines[0].text;
  std::string_view kind = NextWord(rest);
  if (kind == "description") {
    std::string_view name = NextWord(rest);
    if (name != "builtin" || !rest.empty())
      throw ResourceError(lines[0].where, "the program carries one description: description builtin");
    ReadMenuDescription(lines, std::string(name), commands, set);
    return;
  }
  auto id = ParseDecimal(NextWord(rest), 0xFFFF);
  if ((kind != "menu" && kind != "accelerators") || !id || !rest.empty())
    throw ResourceError(lines[0].where, "the file must start with menu <id>, accelerators <id> or description builtin");
  if (kind == "menu")
    ReadMenu(lines, *id, commands, set);
  else
    ReadAccelerators(path, lines, *id, commands, set);
}

void CheckMenuShortcuts(const MenuSet& set) {
  for (const auto& [id, menu] : set.menus) {
    const AcceleratorTable* table = nullptr;
    // Table id 0 is valid, which is why -1 stands for "none". The lookup happens even when no item
    // shows a shortcut, so a menu cannot name a missing table.
    if (menu.accelerators >= 0) {
      auto it = set.accelerators.find(menu.accelerators);
      if (it == set.accelerators.end())
        throw ResourceError(menu.accelerators_where, "no accelerator table " + Describe(menu.accelerators));
      table = &it->second;
    }
    for (const auto& entry : menu.entries) {
      // The first tab splits label from shortcut: "&Undo\tCtrl+Z" gives "&Undo" and "Ctrl+Z".
      // Separators have an empty text and drop out here.
      size_t tab = entry.text.find(u'\t');
      if (tab == std::u16string::npos) continue;
      const std::string& where = entry.where;
      std::string shortcut = ToUtf8(entry.text.substr(tab + 1));
      std::string label = ToUtf8(entry.text.substr(0, tab));
      if (entry.kind != MenuEntryKind::kItem) throw ResourceError(where, "pop-up '" + label + "' carries a shortcut");
      auto keys = ParseKeys(shortcut, false);
      // The virtual key reading wins; the character reading is tried only when it names nothing. A
      // shortcut "A" therefore needs a "key" line in the table, while ">" can be bound by a "char"
      // line.
      if (!keys) keys = ParseKeys(shortcut, true);
      if (!keys) throw ResourceError(where, "item '" + label + "': shortcut '" + shortcut + "' names no key");
      if (table == nullptr)
        throw ResourceError(where, "item '" + label + "' shows a shortcut but the menu names no accelerator table");
      bool bound = false;
      // Flags, key and command must agree in one entry; the same keys bound to another command do
      // not count.
      for (const auto& a : table->entries)
        if (a.flags == keys->flags && a.key == keys->key && a.command == entry.command) bound = true;
      if (!bound)
        throw ResourceError(where, "item '" + label + "': accelerator table " + Describe(table->id) +
                                       " does not bind '" + shortcut + "' to command " + Describe(entry.command));
    }
  }
}

}  // namespace rescomp
