// The paint device of a metafile picture.

#include "platform/drawing/emf/qt_emf_picture.h"

#include <cmath>
#include <optional>

#include "platform/drawing/emf/emf_record_list.h"
#include "platform/drawing/emf/qt_emf_paint_engine.h"
#include "platform/drawing/qt_picture_metrics.h"

namespace vgp {

namespace {

// Builds a record list and a paint engine that writes into it, both from one pixel size and
// resolution, so the header, the frame and the metrics agree. A QPainter reaches the engine
// through paintEngine, and once it has ended, Finish takes the bytes from the list.
constexpr double kHundredthsOfMillimetrePerInch = 2540;

// 96 pixels at 96 dpi give 96 * 2540 / 96 = 2540, which is 25.4 mm.
int HundredthsOfMillimetre(int pixels, double dpi) {
  return static_cast<int>(std::lround(pixels * kHundredthsOfMillimetrePerInch / dpi));
}

}  // namespace

QtEmfPicture::QtEmfPicture(QSize pixels, double dotsPerInch)
    : pixels_(pixels.expandedTo(QSize(1, 1))), dpi_(dotsPerInch > 0 ? dotsPerInch : 96) {
  EmfHeaderFields header;
  header.widthPixels = pixels_.width();
  header.heightPixels = pixels_.height();
  const QSize frame = FrameHundredthsOfMillimetre();
  header.frameWidth = frame.width();
  header.frameHeight = frame.height();
  header.dotsPerInch = dpi_;
  header.description = kDescription;
  records_ = std::make_unique<EmfRecordList>(header);
  // The engine keeps a reference to the list, so records_ is declared before engine_ and outlives
  // it.
  engine_ = std::make_unique<QtEmfPaintEngine>(*records_, pixels_);
}

QtEmfPicture::~QtEmfPicture() = default;

QPaintEngine* QtEmfPicture::paintEngine() const { return engine_.get(); }

GdiCommentSink* QtEmfPicture::Comments() const { return engine_.get(); }

QSize QtEmfPicture::FrameHundredthsOfMillimetre() const {
  return {HundredthsOfMillimetre(pixels_.width(), dpi_), HundredthsOfMillimetre(pixels_.height(), dpi_)};
}

std::vector<uint8_t> QtEmfPicture::Finish() {
  // An active painter could still add records, so the list is left unfinished.
  if (engine_->isActive()) return {};
  return records_->Finish();
}

int QtEmfPicture::metric(PaintDeviceMetric metric) const {
  if (const std::optional<int> value = ScreenPictureMetric(metric, pixels_, dpi_)) return *value;
  return QPaintDevice::metric(metric);
}

}  // namespace vgp
