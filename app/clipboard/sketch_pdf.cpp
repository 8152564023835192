// Drawing a sketch area onto a PDF page of its own size.

#include "app/clipboard/sketch_pdf.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>
#include <cmath>

#include "app/clipboard/sketch_area_rendering.h"

namespace vgp {

namespace {

constexpr double kPointsPerInch = 72;

}  // namespace

QByteArray PdfOfSketchArea(Sketch* sketch, const Rect16& area, double dpi) {
  const QSize size = ExportPixelSize(area, 1);
  if (!sketch || size.isEmpty() || !(dpi > 0)) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return {};
  bool drawn = false;
  {
    // The writer holds the buffer's address, so its block ends, and the writer with it, before the
    // buffer is closed and the bytes are handed back.
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Quillory"));
    writer.setResolution(static_cast<int>(std::lround(dpi)));
    // At 96 dpi an area 192 pixels wide makes a page of 192 * 72 / 96 = 144 points, which at the
    // writer's resolution is 192 pixels again, so drawing at factor 1 fills it.
    const QSizeF points(size.width() * kPointsPerInch / dpi, size.height() * kPointsPerInch / dpi);
    writer.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    drawn = RenderSketchArea(sketch, area, 1, &writer, AreaObjects::kAll);
  }
  buffer.close();
  return drawn ? bytes : QByteArray();
}

}  // namespace vgp
