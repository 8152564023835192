#pragma once
// The code pages the system page offers for old documents: every row of the
// code-page table that holds a code page, is offered and can be converted on
// this machine, named "<code page> (<character set>)" and sorted by name with
// digit runs compared by their value. Made once, on first use. The core lists
// its choice in the same order (it is installed as the core's order).

#include <QString>
#include <cstdint>
#include <vector>

namespace vgp {

struct CodePageEntry {
  int32_t encoding = 0;  // the row of the code-page table, as documents store it
  uint32_t codePage = 0;
  QString name;
};

// The entries sorted by name, digit runs by value ("874" before "1250").
std::vector<CodePageEntry> SortCodePageEntries(std::vector<CodePageEntry> entries);

const std::vector<CodePageEntry>& CodePageList();

// Makes the core list its code-page choice in this order.
void InstallCodePageListOrder();

}  // namespace vgp
