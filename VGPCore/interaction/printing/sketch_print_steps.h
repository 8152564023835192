#pragma once
// The steps a sketch view takes through a print job or a preview: the check
// for something to print, setting the layout up from the printer and the
// sketch's saved settings, the late set-up of a page, the rule that stops a
// job past its last page, and the preview's corrections of typed scales.

#include <cstdint>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/printing/print_page_layout.h"

namespace vgp {

// What the printer reports of its printable page.
struct PrintDeviceMetrics {
  int32_t width = 0;  // device pixels
  int32_t height = 0;
  int32_t resolution = 0;  // device pixels per inch
};

// The layout one view keeps for its print jobs and previews.
struct ViewPrintLayout {
  PrintPageLayout layout;
  int32_t largeChartReset = 0;  // cleared whenever the scale or fit setting changes
};

// The print and preview commands' check: false when there is no sketch or its
// extent (mode 0) is empty.
bool SketchHasSomethingToPrint(Sketch* sketch);

// Scale 100, no fitting, the extent mode given, and the device's size.
void SetUpLayoutFromDevice(ViewPrintLayout& view, const PrintDeviceMetrics& device, int32_t extentMode);

// The start of a job: the layout from the device and the sketch's saved
// settings, the extent measured, the print state entered and the pages laid
// out. Answers the highest page: columns x rows, or 0 when either is below 1.
int32_t BeginSketchPrinting(ViewPrintLayout& view, Sketch* sketch, const PrintDeviceMetrics& device);

// Before page `page` is printed: a layout not yet set up for this job (scale
// 0) is set up from the device and laid out. False when the page lies past
// the layout's last page, which ends the job.
bool PrepareSketchPrintPage(ViewPrintLayout& view, Sketch* sketch, const PrintDeviceMetrics& device, int32_t page);

}  // namespace vgp
