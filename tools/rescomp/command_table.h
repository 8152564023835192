#pragma once
// The command ids that menus and accelerator tables may name (resources/commands.txt).

#include <map>
#include <set>
#include <string>

namespace rescomp {

struct CommandTable {
  std::set<long> window;           // window command ids
  std::map<long, long> core_rows;  // menu-command number -> command-table row (149: none)
  bool loaded = false;
};

CommandTable ReadCommandTable(const std::string& path);

}  // namespace rescomp
