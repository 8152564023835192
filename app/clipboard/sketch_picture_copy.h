#pragma once
// The pictures of a copied sketch area on the clipboard, for other programs:
// a PNG at the clipboard-bitmap scale whose stored resolution is the
// desktop's (so it measures scale x the area's size there), and, unless the
// preferences ask for the bitmap only, the vector picture as SVG.

#include <QByteArray>
#include <QImage>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "app/clipboard/sketch_area_rendering.h"

class QMimeData;

namespace vgp {

inline constexpr const char* kPngMimeType = "image/png";
inline constexpr const char* kSvgMimeType = "image/svg+xml";

// The area's objects (all, or the selected ones) drawn at a whole scale
// (below 1 counts as 1) over white; a null image for an empty area or no
// sketch.
QImage RenderSketchToDib(Sketch* sketch, int scale, const Rect16& area, AreaObjects objects);

// The area's objects (all, or the selected ones) at its screen size as SVG,
// one unit a pixel, with the resolution (dots per inch); empty for an empty
// area or no sketch.
QByteArray SvgOfSketchArea(Sketch* sketch, const Rect16& area, double dpi, AreaObjects objects);

// The image as PNG bytes that carry the resolution (dots per inch), so that a
// program pasting it knows its size on paper; empty when it cannot be encoded.
QByteArray PngWithResolution(QImage image, double dpi);

// Adds image/svg+xml (unless bitmap only) and image/png of the area's
// selected objects to the data, both made at once; nothing for an empty area. desktopDpi: the
// screen's dots per inch. A copy puts the same formats and bytes on the
// clipboard through DeferredSketchPictures, which does not wait for the
// PNG's compression.
void AddSketchPictureFormats(QMimeData& data, Sketch* sketch, const Rect16& area, const PreferencesRecord& prefs,
                             double desktopDpi);

}  // namespace vgp
