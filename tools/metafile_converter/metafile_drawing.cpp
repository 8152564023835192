// Enhanced metafiles drawn as pixels through SVG.

#include "tools/metafile_converter/metafile_drawing.h"

#include <emf2svg.h>

#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>
#include <vector>

namespace vgp {

// Returns an empty array for an empty size, empty input or a failed conversion, so the caller
// needs only one isEmpty test before it goes on to DrawSvg.
QByteArray MetafileToSvg(std::span<const uint8_t> bytes, QSize size) {
  if (size.isEmpty() || bytes.empty()) return QByteArray();
  // The library takes its input as writable memory; it gets a copy.
  std::vector<char> input(bytes.begin(), bytes.end());
  generatorOptions options{};
  char emptyNamespace[] = "";
  options.nameSpace = emptyNamespace;
  options.verbose = false;
  options.emfplus = true;
  options.svgDelimiter = true;
  options.imgWidth = size.width();
  options.imgHeight = size.height();
  char* svg = nullptr;
  size_t svgLength = 0;
  const int converted = emf2svg(input.data(), input.size(), &svg, &svgLength, &options);
  QByteArray document;
  if (svg != nullptr) {
    // The bytes are copied into the QByteArray before the library's malloc'd buffer is freed. A
    // zero result leaves the document empty, but a buffer that was handed back is still freed.
    if (converted != 0) document = QByteArray(svg, static_cast<qsizetype>(svgLength));
    std::free(svg);
  }
  return document;
}

QImage DrawSvg(const QByteArray& svg, QSize size) {
  if (svg.isEmpty() || size.isEmpty()) return QImage();
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return QImage();
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return QImage();
  // A new QImage holds uninitialised pixels, so the fill must come before painting. It also makes
  // each pixel opaque where the SVG draws nothing.
  image.fill(Qt::white);
  {
    // The inner scope ends the painter before the image is converted and returned.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
  }
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace vgp
