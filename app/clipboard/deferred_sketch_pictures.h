#pragma once
// The clipboard data of a copied sketch area whose PNG is compressed only
// when a receiver asks for it. The area is drawn at the copy, from the sketch
// as it is then: the bitmap is kept as pixels and the SVG as its bytes, so a
// sketch edited or closed after the copy leaves what was copied as it was.
// Compressing a large bitmap costs a fifth of a copy and most copies are
// pasted back as objects, never as a picture; the PNG, once made, is kept.
// The formats offered, their order and their bytes are those of
// AddSketchPictureFormats.

#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <QStringList>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

class DeferredSketchPictures : public QMimeData {
  Q_OBJECT
 public:
  // Draws the pictures the preferences ask for, after whatever the data
  // holds already; nothing for an empty area or no sketch. desktopDpi: the
  // screen's dots per inch, stored in the PNG.
  void DrawSketchArea(Sketch* sketch, const Rect16& area, const PreferencesRecord& prefs, double desktopDpi);

  QStringList formats() const override;
  bool hasFormat(const QString& mimeType) const override;

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

 private:
  double dpi_ = 96;
  // The bitmap until its PNG is made; then the PNG alone.
  mutable QImage bitmap_;
  mutable QByteArray png_;
  bool offersPng_ = false;
};

}  // namespace vgp
