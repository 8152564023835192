#pragma once
// An enhanced metafile drawn as pixels, in two steps: libemf2svg turns the
// metafile into SVG, then Qt's SVG renderer draws that over white, as a
// metafile is played onto a fresh bitmap. The first step runs before the
// converter makes its Qt application: the library sets up and tears down
// fontconfig by itself, which Qt's fonts must not see.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <span>

namespace vgp {

// The SVG of the metafile drawn at the size; empty when the library cannot
// read it.
QByteArray MetafileToSvg(std::span<const uint8_t> bytes, QSize size);
// The SVG drawn to fill an opaque ARGB32 image of the size; null when it is
// no SVG the renderer reads. Needs a Qt GUI application.
QImage DrawSvg(const QByteArray& svg, QSize size);

}  // namespace vgp
