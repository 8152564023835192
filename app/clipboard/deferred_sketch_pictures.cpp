// The copied area's bitmap, compressed on the first request.

#include "app/clipboard/deferred_sketch_pictures.h"

#include <QVariant>

#include "app/clipboard/sketch_area_rendering.h"
#include "app/clipboard/sketch_picture_copy.h"

namespace vgp {

void DeferredSketchPictures::DrawSketchArea(Sketch* sketch, const Rect16& area, const PreferencesRecord& prefs,
                                            double desktopDpi) {
  if (!sketch || ExportPixelSize(area, 1).isEmpty()) return;
  dpi_ = desktopDpi > 0 ? desktopDpi : 96;
  bitmap_ = RenderSketchToDib(sketch, prefs.clipboardBitmapScale, area);
  if (prefs.clipboardBitmapOnly != 1) {
    const QByteArray svg = SvgOfSketchArea(sketch, area, dpi_);
    if (!svg.isEmpty()) setData(kSvgMimeType, svg);
  }
  offersPng_ = !bitmap_.isNull();
}

QStringList DeferredSketchPictures::formats() const {
  QStringList list = QMimeData::formats();
  if (offersPng_) list << QString::fromLatin1(kPngMimeType);
  return list;
}

bool DeferredSketchPictures::hasFormat(const QString& mimeType) const { return formats().contains(mimeType); }

QVariant DeferredSketchPictures::retrieveData(const QString& mimeType, QMetaType type) const {
  if (!offersPng_ || mimeType != QLatin1String(kPngMimeType)) return QMimeData::retrieveData(mimeType, type);
  if (!bitmap_.isNull()) {
    png_ = PngWithResolution(bitmap_, dpi_);
    bitmap_ = QImage();
  }
  return png_;
}

}  // namespace vgp
