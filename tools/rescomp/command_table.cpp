// Reading resources/commands.txt.

#include "command_table.h"

#include "source_text.h"

namespace rescomp {

// Any fault throws ResourceError with the line's place, so a caller gets a whole table or none.
// The loaded flag lets main tell a table that was read from a default one.
CommandTable ReadCommandTable(const std::string& path) {
  CommandTable table;
  table.loaded = true;
  for (const auto& line : ReadSourceLines(path)) {
    std::string_view rest = line.text;
    std::string_view kind = NextWord(rest);
    if (kind == "window") {
      auto id = ParseDecimal(NextWord(rest), 0xFFFF);
      if (!id || id == 0) throw ResourceError(line.where, "expected window <id from 1 to 65535> <name>");
      // The set refuses a repeated id, even when the name after it differs.
      if (!table.window.insert(*id).second)
        throw ResourceError(line.where, "command " + std::to_string(*id) + " given twice");
    } else if (kind == "core") {
      // The bound keeps a command word within 16 bits: the menu description writes 0x8000 +
      // number, at most 0x9FFF.
      auto number = ParseDecimal(NextWord(rest), 0x1FFF);
      auto row = ParseDecimal(NextWord(rest), 149);
      if (!number || !row)
        throw ResourceError(line.where, "expected core <menu number below 8192> <row 0 to 149> <name>");
      if (!table.core_rows.emplace(*number, *row).second)
        throw ResourceError(line.where, "menu number " + std::to_string(*number) + " given twice");
    } else {
      throw ResourceError(line.where, "a command line starts with 'window' or 'core'");
    }
    // The name is required but not stored; it serves the reader of the text file.
    if (rest.empty()) throw ResourceError(line.where, "the command needs a name");
  }
  return table;
}

}  // namespace rescomp
