#pragma once
// One picture object copied alone goes on the clipboard with its own pixels
// rather than a drawing of the sketch: the picture as the sketch shows it
// (under its transform, in the pixel rectangle of its corners), as a PNG
// over white for other programs, as a PNG with its transparency under the
// program's own type, and with the marker of its genus so that a paste
// gives it back as the same kind of picture.

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/sketch.h"

class QMimeData;

namespace vgp {

// The pixel rectangle of the object's corners: the floor of the smallest
// and the ceiling of the largest coordinates (left, top, right, bottom).
struct PicturePixelRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};
PicturePixelRect PictureCornerRect(const GObj* picture);

// The sketch's one selected object when it is a picture; null otherwise.
GObj* LonePictureOf(const Sketch* sketch);

// Adds the picture's formats to the data; false (and nothing added) when the
// object is no picture with pixels or its rectangle passes 2056 pixels a
// side. desktopDpi: stored in the PNG for other programs.
bool CopyPictureObjectToClipboard(QMimeData& data, GObj* picture, double desktopDpi);

}  // namespace vgp
