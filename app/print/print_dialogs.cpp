// The shared printer and the dialogs that choose and set it up.

#include "app/print/print_dialogs.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace vgp {

namespace {

PrintDialogs*& InstalledDialogs() {
  static PrintDialogs* installed = nullptr;
  return installed;
}

}  // namespace

bool PrintDialogs::PageSetup(QPrinter& printer, QWidget* parent) {
  QPageSetupDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool PrintDialogs::ChoosePrinter(QPrinter& printer, int32_t minPage, int32_t maxPage, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  if (maxPage >= minPage && maxPage > 0) {
    dialog.setMinMax(minPage, maxPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  }
  return dialog.exec() == QDialog::Accepted;
}

void PrintDialogs::Beep() { QApplication::beep(); }

PrintDialogs& CurrentPrintDialogs() {
  static PrintDialogs real;
  PrintDialogs* installed = InstalledDialogs();
  return installed ? *installed : real;
}

void InstallPrintDialogs(PrintDialogs* dialogs) { InstalledDialogs() = dialogs; }

QPrinter& SharedPrinter() {
  // Kept to the end of the process: a printer's engine must not be torn down
  // after the application object is gone.
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

bool RunPrintSetup(QWidget* parent) { return CurrentPrintDialogs().PageSetup(SharedPrinter(), parent); }

}  // namespace vgp
