// A sketch view's steps through a print job on real points: nothing to
// print, the layout taken from the device and the sketch's saved settings,
// the highest page, the late set-up and the page that ends the job, and
// printable sizes past 16 bits.

#include "VGPCore/interaction/printing/sketch_print_steps.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/sketch/output_scale_state.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/interaction/printing/print_scaling.h"
#include "platform/drawing/objects/drawn_sketch_fixture.h"

namespace vgp {
namespace {

// A letter page at 600 dots per inch: cells of 768 x 1056 units at 100 percent.
constexpr PrintDeviceMetrics kLetter600{4800, 6600, 600};

class SketchPrintStepsTest : public testing::DrawnSketchTest {
 protected:
  void SetUp() override {
    DrawnSketchTest::SetUp();
    savedResolution_ = GlobalPreferences().screenResolution;
    GlobalPreferences().screenResolution = 96;
    SetDefaultViewMetrics();
  }
  void TearDown() override {
    EndPrintScaling(CurrentSketch());
    GlobalPreferences().screenResolution = savedResolution_;
    DrawnSketchTest::TearDown();
  }
  // Points at the corners of a w x h area.
  void Corners(double w, double h) {
    FreePoint(10, 10);
    FreePoint(10 + w, 10 + h);
  }
  int32_t savedResolution_ = 0;
  ViewPrintLayout view_;
};

TEST_F(SketchPrintStepsTest, AnEmptySketchOrNoneHasNothingToPrint) {
  EXPECT_FALSE(SketchHasSomethingToPrint(nullptr));
  EXPECT_FALSE(SketchHasSomethingToPrint(CurrentSketch()));
  FreePoint(50, 50);
  EXPECT_TRUE(SketchHasSomethingToPrint(CurrentSketch()));
}

TEST_F(SketchPrintStepsTest, AnAreaTwoPagesWideAndThreeHighOffersPagesUpTo6) {
  Corners(1200, 2600);
  Sketch* sketch = CurrentSketch();
  sketch->printSetup = {100.0, 0, 0, kExtentModeSeen};
  EXPECT_EQ(BeginSketchPrinting(view_, sketch, kLetter600), 6);
  EXPECT_EQ(view_.layout.pageWidth, 4800);
  EXPECT_EQ(view_.layout.deviceResolution, 600);
  EXPECT_TRUE(CurrentOutputScale().printing);
  const PrintPageCount count = CountPrintPages(sketch, view_.layout);
  EXPECT_EQ(count.across, 2);
  EXPECT_EQ(count.down, 3);
  // Page 6 prints, page 7 ends the job.
  EXPECT_TRUE(PrepareSketchPrintPage(view_, sketch, kLetter600, 6));
  EXPECT_FALSE(PrepareSketchPrintPage(view_, sketch, kLetter600, 7));
}

TEST_F(SketchPrintStepsTest, TheSketchsSavedScaleFitAndExtentModeReplaceTheDefaults) {
  Corners(1200, 2600);
  Sketch* sketch = CurrentSketch();
  const struct {
    SketchPrintSetup saved;
    double scale;
    int32_t pages;
  } cases[] = {
      {{50.0, 0, 0, kExtentModeSeen}, 50.0, 2},  // cells of 1536 x 2112: one across, two down
      {{100.0, 1, 0, kExtentModeSeen}, -1, 1},   // fitted onto one page
      {{0.0, 0, 0, kExtentModeSeen}, 100.0, 6},  // never printed: 100 percent
  };
  for (const auto& c : cases) {
    sketch->printSetup = c.saved;
    EXPECT_EQ(BeginSketchPrinting(view_, sketch, kLetter600), c.pages) << c.saved.scalePercent;
    if (c.scale > 0) {
      EXPECT_DOUBLE_EQ(view_.layout.scale, c.scale);
    }
    EXPECT_EQ(view_.layout.fitToPage, c.saved.fitToPage);
    EndPrintScaling(sketch);
  }
}

TEST_F(SketchPrintStepsTest, ALayoutNotYetSetUpIsSetUpFromTheDeviceBeforeItsFirstPage) {
  Corners(1200, 2600);
  Sketch* sketch = CurrentSketch();
  ASSERT_TRUE(SketchHasSomethingToPrint(sketch));
  view_.layout.scale = 0;
  view_.largeChartReset = 1;
  EXPECT_TRUE(PrepareSketchPrintPage(view_, sketch, kLetter600, 1));
  EXPECT_DOUBLE_EQ(view_.layout.scale, 100.0);
  EXPECT_EQ(view_.layout.fitToPage, 0);
  EXPECT_EQ(view_.largeChartReset, 0);
  EXPECT_EQ(view_.layout.cellWidth, 768);
  EXPECT_EQ(TotalPrintPages(sketch, view_.layout), 6);
}

TEST_F(SketchPrintStepsTest, APagePast16BitsAtAHighResolutionKeepsItsSize) {
  Corners(1200, 2600);
  Sketch* sketch = CurrentSketch();
  sketch->printSetup = {100.0, 0, 0, kExtentModeSeen};
  // A large plotter sheet at 1200 dots per inch: 40,000 x 52,000 pixels.
  const PrintDeviceMetrics large{40000, 52000, 1200};
  EXPECT_EQ(BeginSketchPrinting(view_, sketch, large), 1);
  EXPECT_EQ(view_.layout.pageWidth, 40000);
  EXPECT_EQ(view_.layout.pageHeight, 52000);
  EXPECT_EQ(view_.layout.cellWidth, 3200);  // 40,000 / 12.5
  EXPECT_EQ(view_.layout.cellHeight, 4160);
}

}  // namespace
}  // namespace vgp
