#pragma once
// A sketch area as a one-page PDF, drawn by the printing model as the
// clipboard's pictures are: the page is the area at the screen's size, and
// text stays text that a reader of the file can take out.

#include <QByteArray>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

// The PDF's bytes; empty for an empty area, no sketch, or a page that could
// not be drawn. dpi: the screen's dots per inch, which sets the page's size.
QByteArray PdfOfSketchArea(Sketch* sketch, const Rect16& area, double dpi);

}  // namespace vgp
