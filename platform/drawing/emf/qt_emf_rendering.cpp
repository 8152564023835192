// Enhanced metafiles drawn as pixels through SVG.

#include "platform/drawing/emf/qt_emf_rendering.h"

#include <emf2svg.h>

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>
#include <vector>

#include "platform/drawing/emf/emf_header_size.h"

namespace vgp {

// Converts the metafile to SVG in memory, then paints that SVG over a white image of the size
// asked for. An empty size, bytes without a metafile header, a failed conversion, SVG that Qt
// cannot load and a failed allocation each end in a null image.
QImage RenderEnhancedMetafile(std::span<const uint8_t> bytes, QSize size) {
  if (size.isEmpty() || !IsEnhancedMetafile(bytes)) return QImage();
  // The converter takes its input as writable memory; it gets a copy.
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
    // A zero return means failure, but a buffer may exist even then, so it is freed in either
    // case, after the copy is taken.
    if (converted != 0) document = QByteArray(svg, static_cast<qsizetype>(svgLength));
    std::free(svg);
  }
  if (document.isEmpty()) return QImage();
  QSvgRenderer renderer(document);
  if (!renderer.isValid()) return QImage();
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return QImage();
  image.fill(Qt::white);
  {
    // The inner scope ends the painter before the image is converted.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
  }
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace vgp
