#pragma once
// A sketch area as Qt's SVG generator writes it, the reference our own SVG
// writer is held to, and an SVG document rendered over white by Qt's SVG
// renderer, so that two documents compare by their pixels.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>

#include "app/clipboard/sketch_area_rendering.h"

namespace vgp::testing {

inline QByteArray QtGeneratorSvg(Sketch* sketch, const Rect16& area) {
  const QSize size = ExportPixelSize(area, 1);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (size.isEmpty() || !buffer.open(QIODevice::WriteOnly)) return {};
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setResolution(96);
  if (!RenderSketchArea(sketch, area, 1, &generator, AreaObjects::kAll)) return {};
  return bytes;
}

// A null image when the renderer cannot read the document.
inline QImage RenderedSvg(const QByteArray& svg, QSize size) {
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return {};
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

}  // namespace vgp::testing
