// Printing the pages of a sketch through the printing model onto a paint device.

#include "platform/drawing/qt_sketch_printing.h"

#include <QPainter>
#include <algorithm>

#include "VGPCore/base/colour_scheme.h"
#include "VGPCore/interaction/printing/print_scaling.h"
#include "platform/drawing/render_context.h"

namespace vgp {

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

}  // namespace vgp
