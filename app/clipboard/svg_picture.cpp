// The paint device of an SVG picture.

#include "app/clipboard/svg_picture.h"

#include <algorithm>
#include <optional>

#include "app/clipboard/svg_paint_engine.h"
#include "app/clipboard/svg_text.h"
#include "platform/drawing/qt_picture_metrics.h"

namespace vgp {

namespace {

// Builds the text of an SVG document in one byte array. The constructor writes the head and then
// makes the engine on the same bytes, so what is drawn follows the title. Finish closes the root
// element once painting has ended and gives the array away.
constexpr double kMillimetresPerInch = 25.4;
// A full-HD area of 10,000 points writes about 7 MB, some 3 bytes a pixel.
constexpr qsizetype kReservedBytesPerPixel = 4;
constexpr qsizetype kLeastReserve = 1 << 16;
constexpr qsizetype kMostReserve = qsizetype{1} << 26;

}  // namespace

// An empty size becomes one pixel and a resolution of zero or less becomes 96, so the divisions
// below hold.
SvgPicture::SvgPicture(QSize pixels, int dotsPerInch, const QString& title)
    : pixels_(pixels.expandedTo(QSize(1, 1))), dpi_(dotsPerInch > 0 ? dotsPerInch : 96) {
  // Untouched room costs no memory; the growth's copies would cost time.
  bytes_.reserve(std::clamp<qsizetype>(qsizetype{pixels_.width()} * pixels_.height() * kReservedBytesPerPixel,
                                       kLeastReserve, kMostReserve));
  bytes_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"";
  // 960 pixels at 96 dots an inch give 960 * 25.4 / 96 = 254 mm.
  AppendSvgNumber(bytes_, pixels_.width() * kMillimetresPerInch / dpi_);
  bytes_ += "mm\" height=\"";
  AppendSvgNumber(bytes_, pixels_.height() * kMillimetresPerInch / dpi_);
  bytes_ += "mm\" viewBox=\"0 0 ";
  bytes_ += QByteArray::number(pixels_.width());
  bytes_ += ' ';
  bytes_ += QByteArray::number(pixels_.height());
  bytes_ +=
      "\" xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.2\" "
      "baseProfile=\"tiny\">\n<title>";
  AppendSvgEscaped(bytes_, title);
  bytes_ += "</title>\n";
  engine_ = std::make_unique<SvgPaintEngine>(bytes_);
}

SvgPicture::~SvgPicture() = default;

QPaintEngine* SvgPicture::paintEngine() const { return engine_.get(); }

QByteArray SvgPicture::Finish() {
  // After the first success the bytes have been moved out, so a second call finds them empty and
  // gives nothing.
  if (engine_->isActive() || bytes_.isEmpty()) return {};
  bytes_ += "</svg>\n";
  return std::move(bytes_);
}

int SvgPicture::metric(PaintDeviceMetric metric) const {
  // Metrics that the screen's measures do not answer are left to Qt.
  if (const std::optional<int> value = ScreenPictureMetric(metric, pixels_, dpi_)) return *value;
  return QPaintDevice::metric(metric);
}

}  // namespace vgp
