#pragma once
// The string table and the grouped string lists as rescomp reads them.

#include <map>
#include <string>
#include <vector>

namespace rescomp {

struct ListRange {
  int first = 0;
  int last = 0;
};

struct StringEntry {
  std::u16string text;
  bool written = false;  // '~': written by us where only the sense was given
  std::string where;
};

using StringLists = std::map<int, ListRange>;
using StringTable = std::map<int, StringEntry>;

StringLists ReadStringLists(const std::string& path);

// Adds the strings of one file; refuses a malformed key, a key given twice and an
// item outside its list.
void ReadStrings(const std::string& path, const StringLists& lists, StringTable& table);

}  // namespace rescomp
