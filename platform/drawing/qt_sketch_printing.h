#pragma once
// Printing a sketch page by page to a PDF file: the page layout of the
// printing model on a port over a PDF writer.

#include <QPageSize>
#include <QString>
#include <cstdint>

#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

struct SketchPrintRequest {
  QPageSize pageSize{QPageSize::A4};
  int32_t resolution = 300;  // device pixels per inch
  double scalePercent = 100;
  bool fitToPage = false;
  bool noMargin = false;
};

// The printout's result code and the pages it printed.
struct SketchPrintResult {
  int32_t code = 0;
  int32_t pages = 0;
};

// Code 454 for a sketch with nothing to print, 31 when the file cannot be
// written; the screen's scale and metrics are back afterwards either way.
SketchPrintResult PrintSketchToPdf(Sketch* sketch, const QString& path, const SketchPrintRequest& request);

}  // namespace vgp
