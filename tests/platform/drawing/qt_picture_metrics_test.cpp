// The metrics that the picture devices of copied sketches answer with.

#include "platform/drawing/qt_picture_metrics.h"

#include <gtest/gtest.h>

#include <limits>

namespace vgp {
namespace {

struct MetricCase {
  QPaintDevice::PaintDeviceMetric metric;
  QSize pixels;
  double dotsPerInch;
  int expected;
};

TEST(ScreenPictureMetricTest, AnswersAsAScreenOfTheResolution) {
  const MetricCase cases[] = {
      {QPaintDevice::PdmWidth, {200, 100}, 96, 200},
      {QPaintDevice::PdmHeight, {200, 100}, 96, 100},
      // 200 px at 96 dpi is 52.92 mm, 100 px 26.46 mm.
      {QPaintDevice::PdmWidthMM, {200, 100}, 96, 53},
      {QPaintDevice::PdmHeightMM, {200, 100}, 96, 26},
      // A picture smaller than a millimetre still measures one.
      {QPaintDevice::PdmWidthMM, {1, 1}, 600, 1},
      {QPaintDevice::PdmHeightMM, {1, 1}, 600, 1},
      {QPaintDevice::PdmDpiX, {10, 10}, 95.6, 96},
      {QPaintDevice::PdmDpiY, {10, 10}, 300, 300},
      {QPaintDevice::PdmPhysicalDpiX, {10, 10}, 72, 72},
      {QPaintDevice::PdmPhysicalDpiY, {10, 10}, 72, 72},
      {QPaintDevice::PdmDepth, {10, 10}, 96, 32},
      {QPaintDevice::PdmNumColors, {10, 10}, 96, std::numeric_limits<int>::max()},
      {QPaintDevice::PdmDevicePixelRatio, {10, 10}, 96, 1},
      {QPaintDevice::PdmDevicePixelRatioScaled, {10, 10}, 96, static_cast<int>(QPaintDevice::devicePixelRatioFScale())},
  };
  for (const MetricCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.metric));
    const std::optional<int> value = ScreenPictureMetric(c.metric, c.pixels, c.dotsPerInch);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, c.expected);
  }
}

TEST(ScreenPictureMetricTest, LeavesAMetricItDoesNotKnowToTheDevicesBase) {
  // Newer toolkits ask for metrics beyond those it answers.
  const auto unknown = static_cast<QPaintDevice::PaintDeviceMetric>(QPaintDevice::PdmDevicePixelRatioScaled + 1);
  EXPECT_FALSE(ScreenPictureMetric(unknown, {10, 10}, 96).has_value());
}

}  // namespace
}  // namespace vgp
