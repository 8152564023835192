#pragma once
// Printing the current custom tool's script: a hidden object beside the
// script view that takes the line count, the comment and the title, asks the
// print dialog, and prints page by page with a one-inch margin. The heading
// tops every page (bold, 12 points on page 1 and 10 after), the comment
// follows it on page 1 only, and the script lines follow as styled text in
// the serif face at size 14; a rule leaves a small gap. A job that starts at a
// later page lays the pages before it out without drawing them.

#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

#include "VGPCore/interaction/printing/script_page_flow.h"

class QPaintDevice;
class QPrinter;
class QWidget;

namespace vgp {

class ScriptPageRenderer;

struct ScriptJobResult {
  int32_t printed = 0;  // pages that went to the printer
  bool ok = true;
};

class ScriptPrint final : public QObject {
  Q_OBJECT
 public:
  explicit ScriptPrint(QObject* parent = nullptr);

  void SetContent(int32_t lineCount, const QString& comment, const QString& title);

  // The print command: the print dialog on the shared printer with the
  // script's pages on offer, then the job; false when cancelled or the
  // printer failed.
  bool OnFilePrint(QWidget* parent);
  // The job on a chosen printer, over its page range.
  ScriptJobResult PrintJob(QPrinter& printer);

  // The faces that stand for the printer's proportional serif font and the
  // status bar's font.
  static QString SerifFace();
  static QString HeadingFace();

  // Where the pages start with the printer as it is, without printing.
  std::vector<int32_t> PageStarts(QPaintDevice* device);

 private:
  // The framework's steps of a job.
  void OnPreparePrinting();
  bool OnPrepareDC() const { return more_ != 0; }
  void OnPrint(ScriptPageRenderer& renderer, int32_t infoPage, bool draw);

  int32_t lineCount_ = 0;
  QString comment_;
  QString title_;
  int32_t more_ = 0;
  int32_t firstPageOfRun_ = 1;
  int32_t nextLine_ = 1;
  int32_t currentPage_ = 1;
};

}  // namespace vgp
