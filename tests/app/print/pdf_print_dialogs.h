#pragma once
// Print dialogs that answer at once: the shared printer prints into a PDF
// file at a small resolution on a page without the printer's margins, over a
// chosen page range. The scope puts the printer's settings and the real
// dialogs back. Also the poppler tools that read the file back.

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

#include "app/print/print_dialogs.h"

namespace vgp::testing {

class PdfPrintDialogs final : public PrintDialogs {
 public:
  PdfPrintDialogs() {
    QPrinter& printer = SharedPrinter();
    savedFormat_ = printer.outputFormat();
    savedFile_ = printer.outputFileName();
    savedResolution_ = printer.resolution();
    savedLayout_ = printer.pageLayout();
    InstallPrintDialogs(this);
  }
  ~PdfPrintDialogs() override {
    InstallPrintDialogs(nullptr);
    QPrinter& printer = SharedPrinter();
    printer.setOutputFormat(savedFormat_);
    printer.setOutputFileName(savedFile_);
    printer.setResolution(savedResolution_);
    printer.setPageLayout(savedLayout_);
    printer.setPrintRange(QPrinter::AllPages);
  }
  PdfPrintDialogs(const PdfPrintDialogs&) = delete;
  PdfPrintDialogs& operator=(const PdfPrintDialogs&) = delete;

  // Sets the shared printer up as the dialog would.
  void Configure() {
    QPrinter& printer = SharedPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(resolution);
    printer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    if (fromPage > 0) {
      printer.setPrintRange(QPrinter::PageRange);
      printer.setFromTo(fromPage, toPage);
    } else {
      printer.setPrintRange(QPrinter::AllPages);
    }
  }

  bool PageSetup(QPrinter&, QWidget*) override {
    ++setups;
    return accept;
  }
  bool ChoosePrinter(QPrinter&, int32_t min, int32_t max, QWidget*) override {
    ++chosen;
    offeredMin = min;
    offeredMax = max;
    if (accept) Configure();
    return accept;
  }
  void Beep() override { ++beeps; }

  QString path;
  int resolution = 150;
  QPageSize pageSize{QPageSize::A4};
  int fromPage = 0;
  int toPage = 0;
  bool accept = true;
  int setups = 0;
  int chosen = 0;
  int offeredMin = -1;
  int offeredMax = -1;
  int beeps = 0;

 private:
  QPrinter::OutputFormat savedFormat_ = QPrinter::NativeFormat;
  QString savedFile_;
  int savedResolution_ = 0;
  QPageLayout savedLayout_;
};

inline bool PopplerInstalled() {
  return !QStandardPaths::findExecutable("pdfinfo").isEmpty() &&
         !QStandardPaths::findExecutable("pdftotext").isEmpty() &&
         !QStandardPaths::findExecutable("pdftoppm").isEmpty();
}

inline QString RunPoppler(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The page count pdfinfo reads; -1 when it cannot.
inline int PdfPageCount(const QString& path) {
  const QRegularExpressionMatch match = QRegularExpression("Pages:\\s+(\\d+)").match(RunPoppler("pdfinfo", {path}));
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

}  // namespace vgp::testing
