// A sketch view's print job: check, set-up, late set-up and the stop rule.

#include "VGPCore/interaction/printing/sketch_print_steps.h"

#include "VGPCore/interaction/printing/print_scaling.h"

namespace vgp {

// Fills one ViewPrintLayout and answers page questions from it. BeginSketchPrinting resets it from
// the device, lays the sketch's saved settings over that and enters print scaling;
// PrepareSketchPrintPage refills it only while its scale is 0. Measuring and laying out run with
// the sketch made current.
bool SketchHasSomethingToPrint(Sketch* sketch) {
  if (!sketch) return false;
  CurrentSketchScope current(sketch);
  return MeasureSketchExtent(kExtentModeLargeChart);
}

void SetUpLayoutFromDevice(ViewPrintLayout& view, const PrintDeviceMetrics& device, int32_t extentMode) {
  PrintPageLayout& layout = view.layout;
  layout.scale = 100;
  layout.fitToPage = 0;
  layout.extentOption = extentMode;
  view.largeChartReset = 0;
  layout.deviceResolution = device.resolution;
  layout.pageWidth = device.width;
  layout.pageHeight = device.height;
}

int32_t BeginSketchPrinting(ViewPrintLayout& view, Sketch* sketch, const PrintDeviceMetrics& device) {
  if (!sketch) return 0;
  CurrentSketchScope current(sketch);
  // Has to precede the saved settings: it resets scale, fitting and extent mode, and would wipe
  // them if run later.
  SetUpLayoutFromDevice(view, device, kExtentModeSeen);
  PrintPageLayout& layout = view.layout;
  // A sketch that was never printed keeps scale 0: it prints at 100.
  if (sketch->printSetup.scalePercent > 0) layout.scale = sketch->printSetup.scalePercent;
  layout.fitToPage = sketch->printSetup.fitToPage;
  layout.extentOption = sketch->printSetup.extentOption;
  MeasureSketchExtent(layout.extentOption);
  BeginPrintScaling(0, layout, ScaledOutputTarget::kPrinter);
  return TotalPrintPages(sketch, layout);
}

bool PrepareSketchPrintPage(ViewPrintLayout& view, Sketch* sketch, const PrintDeviceMetrics& device, int32_t page) {
  PrintPageLayout& layout = view.layout;
  if (layout.scale == 0) {
    SetUpLayoutFromDevice(view, device, layout.extentOption);
    CurrentSketchScope current(sketch);
    LayoutPrintPages(layout, sketch);
  }
  // With 3 columns by 2 rows, page 6 passes and page 7 ends the job; a total of 0 refuses even
  // page 1.
  return TotalPrintPages(sketch, layout) >= page;
}

}  // namespace vgp
