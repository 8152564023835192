#pragma once
// Drawing an area of a sketch onto any paint device at a factor of the
// screen's size: the way copies and pictures of a sketch are made. The area's
// top-left corner lands on the device's origin; the device is factor x the
// area's size in pixels.

#include <QSize>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/sketch.h"

class QPaintDevice;

namespace vgp {

class GdiCommentSink;

// Pixel size of the area at the factor (each side rounded, at least 1);
// empty for an area without width or height, or a factor that is not positive.
QSize ExportPixelSize(const Rect16& area, double factor);

// Draws the sketch's objects that meet the area through the printing model at
// the factor, over the sketch's background. The current sketch and the
// screen's drawing metrics are back afterwards. False when there is nothing
// to draw on or with. With a comment sink, each object's drawing is
// bracketed by its comment records, written into the sink.
bool RenderSketchArea(Sketch* sketch, const Rect16& area, double factor, QPaintDevice* device,
                      GdiCommentSink* comments = nullptr);

}  // namespace vgp
