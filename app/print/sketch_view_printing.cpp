// A sketch view's print command and print job.

#include "app/print/sketch_view_printing.h"

#include <QPrinter>

#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/printing/print_scaling.h"
#include "app/print/print_dialogs.h"
#include "platform/drawing/qt_sketch_printing.h"

namespace vgp {

// Prints a sketch on the shared printer or a chosen one, page by page. PrintSketchCommand lays the
// sketch out twice: once to count the pages for the dialog, then again in the job, so that the job
// follows the settings the dialog left on the printer. The caller's view layout carries the scale
// and page grid between the steps. Here each set-up is paired with the closing step, even when the
// printer refuses a page.
void EndSketchPrinting(Sketch* sketch) {
  // With the sketch already current the core leaves the front sketch alone.
  CurrentSketchScope current(sketch);
  EndPrintScaling(sketch);
}

PrintDeviceMetrics DeviceMetricsOf(const QPrinter& printer) {
  return {printer.width(), printer.height(), printer.resolution()};
}

int32_t CountSketchPrintPages(Sketch* sketch, ViewPrintLayout& view, const QPrinter& printer) {
  if (!sketch) return 0;
  const int32_t pages = BeginSketchPrinting(view, sketch, DeviceMetricsOf(printer));
  EndSketchPrinting(sketch);
  return pages;
}

SketchJobResult RunSketchPrintJob(Sketch* sketch, ViewPrintLayout& view, QPrinter& printer) {
  SketchJobResult result;
  if (!sketch) return result;
  const PrintDeviceMetrics device = DeviceMetricsOf(printer);
  result.maxPage = BeginSketchPrinting(view, sketch, device);
  int32_t first = 1;
  int32_t last = result.maxPage;
  // A from page of 0 leaves the whole layout to print, and a to page of 0 runs on to its last
  // page: with 6 pages, from 3 to 0 prints pages 3 to 6.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = printer.fromPage();
    last = printer.toPage() > 0 ? printer.toPage() : last;
  }
  SketchPagePainter painter(sketch);
  if (first <= last && result.maxPage > 0) {
    if (!painter.Begin(&printer)) {
      result.ok = false;
    } else {
      for (int32_t page = first; page <= last; ++page) {
        if (!PrepareSketchPrintPage(view, sketch, device, page)) break;
        // Begin already stands on the first sheet, so pages 3 to 5 ask for a new one twice. Asking
        // after the page's set-up means that a job stopped there feeds no blank sheet.
        if (page > first && !printer.newPage()) {
          result.ok = false;
          break;
        }
        CurrentSketchScope current(sketch);
        painter.DrawPage(view.layout, page);
        ++result.printed;
      }
      painter.End();
    }
  }
  EndSketchPrinting(sketch);
  return result;
}

PrintOutcome PrintSketchCommand(Sketch* sketch, ViewPrintLayout& view, QWidget* parent) {
  if (!SketchHasSomethingToPrint(sketch)) {
    Error_Show(kResultNothingToPrint, false);
    return PrintOutcome::kNothingToPrint;
  }
  view.layout.scale = 0;
  QPrinter& printer = SharedPrinter();
  const int32_t pages = CountSketchPrintPages(sketch, view, printer);
  if (!CurrentPrintDialogs().ChoosePrinter(printer, 1, pages, parent)) return PrintOutcome::kCancelled;
  const SketchJobResult job = RunSketchPrintJob(sketch, view, printer);
  return job.ok ? PrintOutcome::kPrinted : PrintOutcome::kFailed;
}

void DrawSketchPrintPage(Sketch* sketch, ViewPrintLayout& view, int32_t page, QPaintDevice* device,
                         const QTransform& transform) {
  SketchPagePainter painter(sketch);
  if (!painter.Begin(device, transform)) return;
  CurrentSketchScope current(sketch);
  painter.DrawPage(view.layout, page);
  painter.End();
}

}  // namespace vgp
