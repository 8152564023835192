#pragma once
// How a sketch's view prints: the nothing-to-print check before any dialog,
// the print dialog on the shared printer with the sketch's page range, and the
// job page by page (set-up from the printer and the sketch's saved settings,
// the late set-up and stop rule of each page, the drawing of a page, the
// screen's scale back at the end).

#include <QTransform>
#include <cstdint>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/printing/sketch_print_steps.h"

class QPaintDevice;
class QPrinter;
class QWidget;

namespace vgp {

enum class PrintOutcome { kPrinted, kNothingToPrint, kCancelled, kFailed };

// The printable area of the printer in device pixels, and its resolution.
PrintDeviceMetrics DeviceMetricsOf(const QPrinter& printer);

struct SketchJobResult {
  int32_t maxPage = 0;  // columns x rows of the job's layout
  int32_t printed = 0;  // pages that went to the printer
  bool ok = true;       // false when the printer refused to start or take a page
};

// The job on a chosen printer: the printer's page range (all pages when it
// has none), pages past the layout's last ending the job.
SketchJobResult RunSketchPrintJob(Sketch* sketch, ViewPrintLayout& view, QPrinter& printer);

// The screen's scale and metrics back after a job or a preview.
void EndSketchPrinting(Sketch* sketch);

// The pages the sketch needs on the printer as it is set up now.
int32_t CountSketchPrintPages(Sketch* sketch, ViewPrintLayout& view, const QPrinter& printer);

// The print command: error 454 when there is nothing to print, else the
// print dialog on the shared printer and the job.
PrintOutcome PrintSketchCommand(Sketch* sketch, ViewPrintLayout& view, QWidget* parent);

// Draws one page of a laid-out job onto a device, through the transform
// (the preview draws a printer's page smaller).
void DrawSketchPrintPage(Sketch* sketch, ViewPrintLayout& view, int32_t page, QPaintDevice* device,
                         const QTransform& transform);

}  // namespace vgp
