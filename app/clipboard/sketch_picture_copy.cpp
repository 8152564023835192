// Rendering a copied area as PNG and SVG beside the copied objects.

#include "app/clipboard/sketch_picture_copy.h"

#include <QBuffer>
#include <QByteArray>
#include <QMimeData>
#include <algorithm>
#include <cmath>
#include <future>

#include "app/clipboard/sketch_area_rendering.h"
#include "app/clipboard/svg_picture.h"

namespace vgp {

namespace {

constexpr double kInchesPerMetre = 1 / 0.0254;

}  // namespace

QByteArray SvgOfSketchArea(Sketch* sketch, const Rect16& area, double dpi, AreaObjects objects) {
  const QSize size = ExportPixelSize(area, 1);
  if (!sketch || size.isEmpty()) return {};
  SvgPicture picture(size, static_cast<int>(std::lround(dpi)), QStringLiteral("Quillory"));
  if (!RenderSketchArea(sketch, area, 1, &picture, objects)) return {};
  return picture.Finish();
}

QImage RenderSketchToDib(Sketch* sketch, int scale, const Rect16& area, AreaObjects objects) {
  const int factor = std::max(scale, 1);
  const QSize size = ExportPixelSize(area, factor);
  if (!sketch || size.isEmpty()) return {};
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  image.fill(Qt::white);
  if (!RenderSketchArea(sketch, area, factor, &image, objects)) return {};
  return image.convertToFormat(QImage::Format_RGB32);
}

void AddSketchPictureFormats(QMimeData& data, Sketch* sketch, const Rect16& area, const PreferencesRecord& prefs,
                             double desktopDpi) {
  if (!sketch || ExportPixelSize(area, 1).isEmpty()) return;
  const double dpi = desktopDpi > 0 ? desktopDpi : 96;
  // The bitmap is drawn first and compressed on a thread of its own while
  // the SVG is drawn: compressing a large PNG costs about a fifth of a copy,
  // and it reads nothing but the finished image. Drawing stays on this
  // thread, as the core wants.
  const QImage image = RenderSketchToDib(sketch, prefs.clipboardBitmapScale, area, AreaObjects::kSelected);
  std::future<QByteArray> png;
  if (!image.isNull()) png = std::async(std::launch::async, [image, dpi] { return PngWithResolution(image, dpi); });
  if (prefs.clipboardBitmapOnly != 1) {
    const QByteArray svg = SvgOfSketchArea(sketch, area, dpi, AreaObjects::kSelected);
    if (!svg.isEmpty()) data.setData(kSvgMimeType, svg);
  }
  if (!png.valid()) return;
  const QByteArray bytes = png.get();
  if (!bytes.isEmpty()) data.setData(kPngMimeType, bytes);
}

QByteArray PngWithResolution(QImage image, double dpi) {
  const int dotsPerMetre = static_cast<int>(std::lround(dpi * kInchesPerMetre));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {};
  return bytes;
}

}  // namespace vgp
