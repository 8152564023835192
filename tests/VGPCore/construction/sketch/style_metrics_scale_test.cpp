// The core decides when the style sizes are rebuilt; the routine that rebuilds
// them is installed from above. Printing's view metrics rescale them too.

#include <gtest/gtest.h>

#include <vector>

#include "VGPCore/construction/sketch/core_lifecycle_services.h"
#include "VGPCore/construction/sketch/style_metrics_scale.h"
#include "VGPCore/construction/sketch/view_metrics.h"

namespace vgp {
namespace {

std::vector<double> g_scales;
void RecordScale(double scale) { g_scales.push_back(scale); }

class StyleMetricsScaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_scales.clear();
    SetStyleMetricsScaler(RecordScale);
  }
  void TearDown() override {
    SetStyleMetricsScaler(nullptr);
    ScaleStyleMetrics(1.0);
    SetDefaultViewMetrics();
  }
};

TEST_F(StyleMetricsScaleTest, EveryWayInReachesTheInstalledRoutine) {
  ScaleStyleMetrics(2.0);
  ScaleViewMetrics(6.25, 6.25);
  CoreLifecycleServicesInUse().ScaleStyleMetrics(1.0);
  EXPECT_EQ(g_scales, (std::vector<double>{2.0, 6.25, 1.0}));
  EXPECT_DOUBLE_EQ(StyleMetricsScale(), 1.0);
}

TEST_F(StyleMetricsScaleTest, WithoutARoutineTheScaleIsStillKept) {
  SetStyleMetricsScaler(nullptr);
  ScaleViewMetrics(3.0, 1.0);
  EXPECT_TRUE(g_scales.empty());
  EXPECT_DOUBLE_EQ(StyleMetricsScale(), 3.0);
  // The view metrics are scaled all the same.
  EXPECT_DOUBLE_EQ(CurrentViewMetrics().gridStep, 105.0);
}

}  // namespace
}  // namespace vgp
