#pragma once
// The printers the system's print service knows, for the print dialog and
// the page set-up.

#include <string>
#include <vector>

namespace vgp {

struct PrinterRecord {
  std::u16string name;
  std::u16string description;
  bool isDefault = false;
};

// The installed printers, the default one marked; empty when there are none
// or the print service cannot be reached.
std::vector<PrinterRecord> EnumeratePrinters();

}  // namespace vgp
