#pragma once
// The metrics of a picture made to be read back elsewhere (a metafile, an SVG
// document): its pixels are those of a screen of the given resolution, so a
// sketch is laid out on it as on the screen, its size in millimetres follows,
// and its colours are those of a 32-bit screen.

#include <QPaintDevice>
#include <QSize>
#include <optional>

namespace vgp {

// The metric of such a picture, or nothing for a metric the device leaves to
// QPaintDevice::metric.
std::optional<int> ScreenPictureMetric(QPaintDevice::PaintDeviceMetric metric, QSize pixels, double dotsPerInch);

}  // namespace vgp
