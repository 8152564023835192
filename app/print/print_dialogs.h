#pragma once
// The one printer of the program, shared by page setup, the print dialog and
// the print preview, and the dialogs that ask about it. The dialogs sit behind
// an interface so that tests print to a PDF file without a modal dialog.

#include <cstdint>

class QPrinter;
class QWidget;

namespace vgp {

class PrintDialogs {
 public:
  virtual ~PrintDialogs() = default;
  // Page setup of the printer; false when cancelled.
  virtual bool PageSetup(QPrinter& printer, QWidget* parent);
  // The print dialog with pages minPage..maxPage on offer (maxPage 0: no
  // range); false when cancelled. The chosen range is left in the printer.
  virtual bool ChoosePrinter(QPrinter& printer, int32_t minPage, int32_t maxPage, QWidget* parent);
  // The warning sound of a corrected entry.
  virtual void Beep();
};

// The dialogs in use: the real ones unless a test installed others.
PrintDialogs& CurrentPrintDialogs();
// Null puts the real dialogs back; the caller keeps ownership.
void InstallPrintDialogs(PrintDialogs* dialogs);

// Made on first use at the printer's high resolution.
QPrinter& SharedPrinter();

// The print setup command: page setup of the shared printer.
bool RunPrintSetup(QWidget* parent);

}  // namespace vgp
