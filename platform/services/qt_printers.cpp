// Printers through Qt's print support, which asks the print service (CUPS).

#include "platform/services/qt_printers.h"

#include <QPrinterInfo>

namespace vgp {

std::vector<PrinterRecord> EnumeratePrinters() {
  std::vector<PrinterRecord> printers;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    PrinterRecord record;
    record.name = info.printerName().toStdU16String();
    record.description = info.description().toStdU16String();
    record.isDefault = info.isDefault();
    printers.push_back(std::move(record));
  }
  return printers;
}

}  // namespace vgp
