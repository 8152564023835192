// Printing the pages of a sketch through the printing model onto a paint device.

#include "platform/drawing/qt_sketch_printing.h"

#include <QMarginsF>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "VGPCore/base/colour_scheme.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/printing/print_scaling.h"
#include "platform/drawing/render_context.h"

namespace vgp {

namespace {

int32_t PageSide(int v) { return std::max(v, 0); }

}  // namespace

SketchColorScheme SketchColorSchemeOf(const Sketch* sketch) {
  SchemeColorTable table{};
  std::copy(std::begin(sketch->preferences.colorScheme), std::end(sketch->preferences.colorScheme), table.begin());
  SketchColorScheme scheme;
  GetSketchColorScheme(table, scheme);
  return scheme;
}

OutputSketchScope::OutputSketchScope(Sketch* sketch) : previous_(CurrentSketch()) {
  SetCurrentSketch(sketch);
  ActivateCurrentSketch();
}

OutputSketchScope::~OutputSketchScope() {
  SetCurrentSketch(previous_);
  ActivateCurrentSketch();
}

SketchPagePainter::SketchPagePainter(Sketch* sketch) : sketch_(sketch) {
  if (sketch_) port_.SetColorScheme(SketchColorSchemeOf(sketch_));
}

SketchPagePainter::~SketchPagePainter() { End(); }

bool SketchPagePainter::Begin(QPaintDevice* device, const QTransform& transform) {
  if (active_ || !sketch_ || !port_.BeginOnDevice(device)) return false;
  if (QPainter* painter = port_.CurrentPainter()) painter->setTransform(transform);
  // A preview shows what the printer gets: text, which a reader of the
  // printed file can take out again.
  port_.symbolsAsText = true;
  active_ = true;
  return true;
}

void SketchPagePainter::DrawPage(PrintPageLayout& layout, int32_t page) {
  if (!active_) return;
  layout.pageNumber = page;
  port_.PushPortState();
  RenderContext context(&port_);
  DrawPrintPage(sketch_, context, layout);
  port_.PopPortState();
}

void SketchPagePainter::End() {
  if (!active_) return;
  active_ = false;
  port_.EndOnDevice();
}

SketchPrintResult PrintSketchToPdf(Sketch* sketch, const QString& path, const SketchPrintRequest& request) {
  if (!sketch) return {kResultNothingToPrint, 0};
  OutputSketchScope current(sketch);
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

  SketchPagePainter painter(sketch);
  SketchPrintResult result;
  BeginPrintScaling(0, layout);
  const int32_t total = TotalPrintPages(sketch, layout);
  if (total < 1) {
    result.code = kResultNothingToPrint;
  } else if (!painter.Begin(&writer)) {
    result.code = kResultFileError;
  } else {
    for (int32_t page = 1; page <= total; ++page) {
      if (page > 1 && !writer.newPage()) {
        result.code = kResultFileError;
        break;
      }
      LayoutPrintPages(layout, sketch);
      painter.DrawPage(layout, page);
      ++result.pages;
    }
    painter.End();
  }
  EndPrintScaling(sketch);
  return result;
}

}  // namespace vgp
