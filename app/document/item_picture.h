#pragma once
// What an embedded sketch shows in its container: the page's visible
// rectangle drawn through the printing model into the item's extent, as the
// container's device would receive it. No container can embed a sketch on
// this system, so nothing calls this yet; it holds the drawing for when one
// can.

#include <QImage>

#include "VGPCore/construction/sketch/sketch.h"
#include "app/document/item_extent.h"

namespace vgp {

// The page's visible rectangle over its background, scaled into the extent
// at the device's dots per inch (96 when 0 or less); the current sketch is
// back afterwards. A null image for no page, an empty visible rectangle or
// an extent without width or height.
QImage DrawItemPicture(Sketch* page, const ItemExtent& item, int dpiX, int dpiY);

}  // namespace vgp
