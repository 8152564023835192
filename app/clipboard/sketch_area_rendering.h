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

// Which objects a picture of an area shows: a copy pictures the selection
// alone, a sketch saved as a picture or shown in a page item every object.
enum class AreaObjects { kAll, kSelected };

// Draws the sketch's objects that meet the area (all of them, or only the
// selected ones) through the printing model at the factor, over the sketch's
// background. The current sketch and the screen's drawing metrics are back
// afterwards. False when there is nothing to draw on or with. With a comment
// sink, each object's drawing is bracketed by its comment records, written
// into the sink.
bool RenderSketchArea(Sketch* sketch, const Rect16& area, double factor, QPaintDevice* device, AreaObjects objects,
                      GdiCommentSink* comments = nullptr);

}  // namespace vgp
