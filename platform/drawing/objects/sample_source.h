#pragma once
// What a holder of samples (a locus or an iterated image) tells the drawing
// of its samples: the walk over them and the traits of the holder that decide
// how they look. The holder's own record (style, colour, opacity, draw flags)
// is the owner object.

#include <cstddef>
#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/shapes/shape_kinds.h"

namespace vgp {

// End markers of a connected locus.
enum SampleEndMarker : int32_t { kEndMarkerSquare = 0, kEndMarkerNone = 1, kEndMarkerArrow = 2 };

struct SampleSource {
  GObj* owner = nullptr;  // kind 6 (locus samples) or 15 (samples of an iterated image)
  SampleWalk samples{SampleArray{}};
  size_t count = 0;
  // Each sample carries a COLORREF word at this offset; drawn in it when the
  // owner is not highlighted.
  bool colourBySample = false;
  size_t colourOffset = 0;
  bool drawAsPoints = false;  // a point array's samples as separate discs
  bool closed = false;        // the last sample repeats the first
  bool endMarkers = false;
  int32_t startMarker = kEndMarkerNone;
  int32_t endMarker = kEndMarkerNone;
  double startAngle = 0;    // radians, the direction the curve leaves its first sample
  double endAngle = 0;      // and arrives at its last
  int32_t vertexCount = 0;  // polygon samples
  // Circles and arcs: the traced object, and whether its copies are filled
  // (circle interiors; sectors and segments follow from the traced arc).
  const GObj* traced = nullptr;
  bool interiors = false;
};

}  // namespace vgp
