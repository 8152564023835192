// The core rescales the sizes the kinds draw with (for printing and export)
// through the hook the drawing installs: a sketch drawn after rescaling draws
// its points, lines and selection outlines at the new size, hit tests and the
// drawing region's margin follow, and going back to the screen's scale
// restores every size.

#include <gtest/gtest.h>

#include <algorithm>

#include "VGPCore/construction/drawing/line_margin.h"
#include "VGPCore/construction/sketch/core_lifecycle_services.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "platform/drawing/objects/drawn_sketch_fixture.h"
#include "platform/drawing/objects/object_style_metrics.h"

namespace vgp {
namespace {

using ScaledStyleMetricsTest = testing::DrawnSketchTest;

TEST_F(ScaledStyleMetricsTest, ADrawingAfterRescalingUsesTheScaledSizes) {
  PointWithSegment(40, 40);
  struct Case {
    const char* what;
    void (*rescale)();
    Calls calls;
  } cases[] = {
      {"screen",
       [] { ScaleStyleMetrics(1.0); },
       {"shape-line 40,40 140,40 pen FF0000FF w1 solid", "shape-fill-ellipse 38,38,42,42 brush FFFF0000",
        "shape-ellipse 38,38,42,42 pen FF000000 w1 solid"}},
      {"twice the size",
       [] { ScaleStyleMetrics(2.0); },
       {"shape-line 40,40 140,40 pen FF0000FF w2 solid", "shape-fill-ellipse 36,36,44,44 brush FFFF0000",
        "shape-ellipse 36,36,44,44 pen FF000000 w2 solid"}},
      // A print layout rescales the view metrics, and the style sizes with them.
      {"print scale 2.5",
       [] { ScaleViewMetrics(2.5, 2.5); },
       {"shape-line 40,40 140,40 pen FF0000FF w2.5 solid", "shape-fill-ellipse 35,35,45,45 brush FFFF0000",
        "shape-ellipse 35,35,45,45 pen FF000000 w2.5 solid"}},
      // Core start-up rescales through the lifecycle services' plain answer.
      {"back to the screen at start-up",
       [] { CoreLifecycleServicesInUse().ScaleStyleMetrics(1.0); },
       {"shape-line 40,40 140,40 pen FF0000FF w1 solid", "shape-fill-ellipse 38,38,42,42 brush FFFF0000",
        "shape-ellipse 38,38,42,42 pen FF000000 w1 solid"}},
  };
  for (const Case& c : cases) {
    c.rescale();
    EXPECT_EQ(Draw(), c.calls) << c.what;
  }
  SetDefaultViewMetrics();
}

TEST_F(ScaledStyleMetricsTest, SelectionOutlinesKeepAScaledWholePixelDistance) {
  GObj* segment = nullptr;
  PointWithSegment(40, 40, &segment);
  Select({segment});
  // Weight 1 keeps its outlines 2 pixels off at scale 1; 2 x 1.3 = 2.6 is
  // rounded to 3, not cut to 2.
  ScaleStyleMetrics(1.3);
  EXPECT_EQ(LineStyleMetrics(1).outlineDistance, 3);
  const Calls calls = Draw();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "shape-line 40,43 140,43 pen FF808080 w1 solid"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "shape-line 40,37 140,37 pen FF808080 w1 solid"), calls.end());
}

TEST_F(ScaledStyleMetricsTest, HitTestsAndTheDrawingMarginFollowTheScale) {
  // The widest reach at scale 1 is the heaviest line's arrowhead, 12 pixels.
  EXPECT_EQ(LineMargin(), 12);
  EXPECT_DOUBLE_EQ(LargestStyleExtent(), 12);
  EXPECT_DOUBLE_EQ(PointStyleSizeOf(3).radius, 6);
  EXPECT_DOUBLE_EQ(PointStyleSizeOf(3).penWidth, 1.5);

  ScaleStyleMetrics(4.0);
  EXPECT_EQ(LineMargin(), 48);
  EXPECT_DOUBLE_EQ(LargestStyleExtent(), 48);
  EXPECT_DOUBLE_EQ(PointStyleSizeOf(3).radius, 24);
  EXPECT_DOUBLE_EQ(StyleMetricsScale(), 4.0);

  ScaleStyleMetrics(1.0);
  EXPECT_EQ(LineMargin(), 12);
  EXPECT_DOUBLE_EQ(PointStyleSizeOf(0).radius, 1.5);
  EXPECT_DOUBLE_EQ(LineStyleMetrics(3).width, 5);
}

}  // namespace
}  // namespace vgp
