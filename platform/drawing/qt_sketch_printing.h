#pragma once
// Printing a sketch page by page: the page layout of the printing model on a
// port over any paint device (a printer, a PDF writer, a preview's picture of
// a page).

#include <QTransform>
#include <cstdint>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/printing/print_page_layout.h"
#include "platform/drawing/qt_graphics_port.h"

class QPaintDevice;

namespace vgp {

// The colours a sketch is drawn in, from its own preferences.
SketchColorScheme SketchColorSchemeOf(const Sketch* sketch);

// The sketch current and active while it is drawn for an output; the
// previous one back afterwards.
class OutputSketchScope {
 public:
  explicit OutputSketchScope(Sketch* sketch);
  ~OutputSketchScope();
  OutputSketchScope(const OutputSketchScope&) = delete;
  OutputSketchScope& operator=(const OutputSketchScope&) = delete;

 private:
  Sketch* previous_;
};

// One painter over the pages a job draws on a device; the port wears the
// sketch's colours. The layout must already be laid out for the device.
class SketchPagePainter {
 public:
  explicit SketchPagePainter(Sketch* sketch);
  ~SketchPagePainter();
  SketchPagePainter(const SketchPagePainter&) = delete;
  SketchPagePainter& operator=(const SketchPagePainter&) = delete;

  // The transform maps device pixels of the layout onto the device (a
  // preview draws a printer's page smaller); false when it cannot paint.
  bool Begin(QPaintDevice* device, const QTransform& transform = QTransform());
  // Draws page `page` (from 1) of the layout with the sketch current.
  void DrawPage(PrintPageLayout& layout, int32_t page);
  void End();

 private:
  Sketch* sketch_;
  QtGraphicsPort port_;
  bool active_ = false;
};

}  // namespace vgp
