// The copied area's pictures, the PNG compressed beside the copy.

#include "app/clipboard/deferred_sketch_pictures.h"

#include <QVariant>

#include "app/clipboard/sketch_area_rendering.h"
#include "app/clipboard/sketch_picture_copy.h"

namespace vgp {

void DeferredSketchPictures::DrawSketchArea(Sketch* sketch, const Rect16& area, const PreferencesRecord& prefs,
                                            double desktopDpi) {
  if (!sketch || ExportPixelSize(area, 1).isEmpty()) return;
  const double dpi = desktopDpi > 0 ? desktopDpi : 96;
  // The bitmap is drawn first so that it compresses while the SVG is drawn;
  // the thread reads nothing but the finished image. Drawing stays on this
  // thread, as the core wants.
  const QImage bitmap = RenderSketchToDib(sketch, prefs.clipboardBitmapScale, area, AreaObjects::kSelected);
  if (!bitmap.isNull()) {
    compressing_ = std::async(std::launch::async, [bitmap, dpi] { return PngWithResolution(bitmap, dpi); });
    offersPng_ = true;
  }
  if (prefs.clipboardBitmapOnly != 1) {
    const QByteArray svg = SvgOfSketchArea(sketch, area, dpi, AreaObjects::kSelected);
    if (!svg.isEmpty()) setData(kSvgMimeType, svg);
  }
}

QStringList DeferredSketchPictures::formats() const {
  QStringList list = QMimeData::formats();
  if (offersPng_) list << QString::fromLatin1(kPngMimeType);
  return list;
}

bool DeferredSketchPictures::hasFormat(const QString& mimeType) const { return formats().contains(mimeType); }

QVariant DeferredSketchPictures::retrieveData(const QString& mimeType, QMetaType type) const {
  if (!offersPng_ || mimeType != QLatin1String(kPngMimeType)) return QMimeData::retrieveData(mimeType, type);
  if (compressing_.valid()) png_ = compressing_.get();
  return png_;
}

}  // namespace vgp
