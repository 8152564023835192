// Printing every page of a sketch through the printing model onto a PDF writer.

#include "platform/drawing/qt_sketch_printing.h"

#include <QMarginsF>
#include <QPdfWriter>
#include <algorithm>

#include "VGPCore/base/colour_scheme.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/printing/print_page_layout.h"
#include "VGPCore/interaction/printing/print_scaling.h"
#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/render_context.h"

namespace vgp {

namespace {

int16_t PageSide(int v) { return static_cast<int16_t>(std::clamp(v, 0, 30000)); }

SketchColorScheme SchemeOf(const Sketch* sketch) {
  SchemeColorTable table{};
  std::copy(std::begin(sketch->preferences.colorScheme), std::end(sketch->preferences.colorScheme), table.begin());
  SketchColorScheme scheme;
  GetSketchColorScheme(table, scheme);
  return scheme;
}

// The sketch current for the printout, the previous one back after it.
class PrintedSketchScope {
 public:
  explicit PrintedSketchScope(Sketch* sketch) : previous_(CurrentSketch()) {
    SetCurrentSketch(sketch);
    ActivateCurrentSketch();
  }
  ~PrintedSketchScope() {
    SetCurrentSketch(previous_);
    ActivateCurrentSketch();
  }
  PrintedSketchScope(const PrintedSketchScope&) = delete;
  PrintedSketchScope& operator=(const PrintedSketchScope&) = delete;

 private:
  Sketch* previous_;
};

}  // namespace

SketchPrintResult PrintSketchToPdf(Sketch* sketch, const QString& path, const SketchPrintRequest& request) {
  if (!sketch) return {kResultNothingToPrint, 0};
  PrintedSketchScope current(sketch);
  PrintPageLayout layout;
  InitPrintPageLayout(layout);
  layout.scale = request.scalePercent;
  layout.fitToPage = request.fitToPage ? 1 : 0;
  layout.noMargin = request.noMargin ? 1 : 0;
  if (!MeasureSketchExtent(layout.extentOption)) return {kResultNothingToPrint, 0};

  QPdfWriter writer(path);
  writer.setResolution(request.resolution);
  writer.setPageSize(request.pageSize);
  // The layout keeps its own margin; the writer's page is the printable area.
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  layout.pageWidth = PageSide(writer.width());
  layout.pageHeight = PageSide(writer.height());
  layout.deviceResolution = request.resolution;

  QtGraphicsPort port;
  port.SetColorScheme(SchemeOf(sketch));
  SketchPrintResult result;
  BeginPrintScaling(0, layout);
  const int32_t total = TotalPrintPages(sketch, layout);
  if (total < 1) {
    result.code = kResultNothingToPrint;
  } else if (!port.BeginOnDevice(&writer)) {
    result.code = kResultFileError;
  } else {
    for (int32_t page = 1; page <= total; ++page) {
      if (page > 1 && !writer.newPage()) {
        result.code = kResultFileError;
        break;
      }
      layout.pageNumber = page;
      CountPrintPages(sketch, layout);
      LayoutPrintPages(layout, sketch);
      port.PushPortState();
      RenderContext context(&port);
      DrawPrintPage(sketch, context, layout);
      port.PopPortState();
      ++result.pages;
    }
    port.EndOnDevice();
  }
  EndPrintScaling(sketch);
  return result;
}

}  // namespace vgp
