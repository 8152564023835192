// The metrics of a picture laid out as a screen.

#include "platform/drawing/qt_picture_metrics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vgp {

namespace {

// Answers a paint device's metric queries from a pixel size and a resolution, deriving millimetres
// from both and leaving metrics it does not know to the caller as an empty optional.
constexpr double kMillimetresPerInch = 25.4;

int Millimetres(int pixels, double dotsPerInch) {
  // At 96 dots per inch, 96 pixels are 25.4 mm and give 25. The floor of 1 keeps a tiny or empty
  // picture from reporting a zero size. The resolution must not be zero.
  return std::max(1, static_cast<int>(std::lround(pixels * kMillimetresPerInch / dotsPerInch)));
}

}  // namespace

std::optional<int> ScreenPictureMetric(QPaintDevice::PaintDeviceMetric metric, QSize pixels, double dotsPerInch) {
  switch (metric) {
    case QPaintDevice::PdmWidth:
      return pixels.width();
    case QPaintDevice::PdmHeight:
      return pixels.height();
    case QPaintDevice::PdmWidthMM:
      return Millimetres(pixels.width(), dotsPerInch);
    case QPaintDevice::PdmHeightMM:
      return Millimetres(pixels.height(), dotsPerInch);
    case QPaintDevice::PdmDpiX:
    case QPaintDevice::PdmDpiY:
    case QPaintDevice::PdmPhysicalDpiX:
    case QPaintDevice::PdmPhysicalDpiY:
      return static_cast<int>(std::lround(dotsPerInch));
    case QPaintDevice::PdmDepth:
      return 32;
    case QPaintDevice::PdmNumColors:
      return std::numeric_limits<int>::max();
    case QPaintDevice::PdmDevicePixelRatio:
      return 1;
    case QPaintDevice::PdmDevicePixelRatioScaled:
      // Qt reads this metric as a fixed-point ratio, so the bare scale stands for 1.0.
      return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default:
      return std::nullopt;
  }
}

}  // namespace vgp
