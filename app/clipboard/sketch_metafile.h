#pragma once
// A sketch area as an enhanced metafile: the printing model's drawing at the
// screen's size recorded by our metafile device, each object between its
// comment records, the frame in 0.01 mm at the screen's resolution and the
// description "Quillory". Saving a sketch as a picture writes these bytes.

#include <cstdint>
#include <vector>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

// The metafile's bytes; empty for an empty area, no sketch, or a metafile
// that could not be made. dotsPerInch: the export resolution.
std::vector<uint8_t> RenderSketchToMetafile(Sketch* sketch, const Rect16& area, double dotsPerInch);

// What a saved picture shows: every shown object with its label, widened by
// 10 units on each side and cut to the visible rectangle; empty when the
// sketch shows nothing there.
Rect16 SketchPictureArea(Sketch* sketch);

}  // namespace vgp
