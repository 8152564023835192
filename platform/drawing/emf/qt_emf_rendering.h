#pragma once
// An enhanced metafile drawn as pixels: the metafile is turned into SVG by
// libemf2svg and the SVG drawn by Qt's renderer over white, as a metafile is
// played onto a fresh bitmap.

#include <QImage>
#include <QSize>
#include <cstdint>
#include <span>

namespace vgp {

// The metafile drawn to fill an opaque ARGB32 image of the size; a null image
// when the bytes are no metafile the converter can read.
QImage RenderEnhancedMetafile(std::span<const uint8_t> bytes, QSize size);

}  // namespace vgp
