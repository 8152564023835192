#pragma once
// The clipboard data of a copied sketch area whose PNG the copy does not
// wait for. The area is drawn at the copy, from the sketch as it is then: the
// SVG as its bytes and the bitmap as pixels, which a thread of its own
// compresses while the copy returns (compressing a large bitmap costs a fifth
// of a copy, and most copies are pasted back as objects, never as a
// picture). A receiver asking for the PNG gets it when the compression is
// done. A sketch edited or closed after the copy leaves what was copied as it
// was; the formats offered, their order and their bytes are those of
// AddSketchPictureFormats.

#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <QStringList>
#include <future>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

class DeferredSketchPictures : public QMimeData {
  Q_OBJECT
 public:
  // Draws the pictures of the area's selected objects that the preferences
  // ask for, after whatever the data
  // holds already; nothing for an empty area or no sketch. desktopDpi: the
  // screen's dots per inch, stored in the PNG.
  void DrawSketchArea(Sketch* sketch, const Rect16& area, const PreferencesRecord& prefs, double desktopDpi);

  QStringList formats() const override;
  bool hasFormat(const QString& mimeType) const override;

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

 private:
  bool offersPng_ = false;
  // The compression under way, until a receiver first asks; then its bytes.
  // Dropping the data waits for a compression still under way.
  mutable std::future<QByteArray> compressing_;
  mutable QByteArray png_;
};

}  // namespace vgp
