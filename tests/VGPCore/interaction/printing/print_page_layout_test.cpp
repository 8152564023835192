// The page arithmetic of printing: scale, margin and cells of a layout, page
// counts of wide extents, fitting an extent without height, the walk over the
// pages, and the screen state back after a printout.

#include <gtest/gtest.h>

#include "VGPCore/construction/sketch/output_scale_state.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/style_metrics_scale.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/interaction/printing/print_page_layout.h"
#include "VGPCore/interaction/printing/print_scaling.h"
#include "VGPCore/text/styled/mfs_style.h"

namespace vgp {
namespace {

class PrintPageLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedResolution_ = GlobalPreferences().screenResolution;
    GlobalPreferences().screenResolution = 96;
    SetDefaultViewMetrics();
    sketch_ = Sketch_Create(nullptr);
    ASSERT_NE(sketch_, nullptr);
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
    InitPrintPageLayout(layout_);
    // A letter-sized page at 600 dots per inch.
    layout_.pageWidth = 4800;
    layout_.pageHeight = 6600;
    layout_.deviceResolution = 600;
  }
  void TearDown() override {
    EndPrintScaling(sketch_);
    Sketch_Destroy(sketch_);
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    GlobalPreferences().screenResolution = savedResolution_;
  }

  int32_t savedResolution_ = 0;
  Sketch* sketch_ = nullptr;
  PrintPageLayout layout_;
};

TEST_F(PrintPageLayoutTest, A600DotPageOnA96DotScreenHas768By1056UnitCellsAndCentresTwoPagesAcross) {
  sketch_->contentRect = {0, 0, 1000, 500};
  LayoutPrintPages(layout_, sketch_);
  EXPECT_DOUBLE_EQ(CurrentOutputScale().scale, 6.25);
  EXPECT_EQ(layout_.margin, 24);  // a quarter inch, 150 device pixels
  EXPECT_EQ(layout_.cellWidth, 768);
  EXPECT_EQ(layout_.cellHeight, 1056);
  // 1,048 units with the margins: two pages across, one down.
  const PrintPageCount count = CountPrintPages(sketch_, layout_);
  EXPECT_EQ(count.across, 2);
  EXPECT_EQ(count.down, 1);
  EXPECT_EQ(TotalPrintPages(sketch_, layout_), 2);
  EXPECT_EQ(layout_.offsetX, (2 * 768 - 1048) / 2);
  EXPECT_EQ(layout_.offsetY, (1056 - 548) / 2);
  // Text and metrics follow the output scale while the printout lasts.
  EXPECT_TRUE(GetMfsPrintScale().active);
  EXPECT_DOUBLE_EQ(GetMfsPrintScale().factor, 6.25);
  EXPECT_DOUBLE_EQ(StyleMetricsScale(), 6.25);
}

TEST_F(PrintPageLayoutTest, AnExtentWiderThan16BitsHoldIsCountedWhole) {
  sketch_->contentRect = {-30000, 0, 30000, 100};
  layout_.scale = 10;  // cells of 7,680 units
  LayoutPrintPages(layout_, sketch_);
  ASSERT_EQ(layout_.cellWidth, 7680);
  // 60,480 units with the margins of 240.
  EXPECT_EQ(CountPrintPages(sketch_, layout_).across, (60480 - 1) / 7680 + 1);
  EXPECT_EQ(TotalPrintPages(sketch_, layout_), 8);
  EXPECT_EQ(layout_.offsetX, (8 * 7680 - 60480) / 2);
}

TEST_F(PrintPageLayoutTest, FittingFillsTheTighterDirectionAndAFlatExtentFitsItsWidthAlone) {
  const double e = 600.0 / 96;
  sketch_->contentRect = {0, 0, 1000, 500};
  layout_.fitToPage = 1;
  LayoutPrintPages(layout_, sketch_);
  EXPECT_DOUBLE_EQ(layout_.scale, (4800 - 300) * 100 / (e * 1000));
  EXPECT_EQ(TotalPrintPages(sketch_, layout_), 1);

  // A horizontal segment's extent has no height: the width decides, and the
  // scale stays a number.
  sketch_->contentRect = {0, 200, 1000, 200};
  LayoutPrintPages(layout_, sketch_);
  EXPECT_DOUBLE_EQ(layout_.scale, (4800 - 300) * 100 / (e * 1000));
  EXPECT_EQ(TotalPrintPages(sketch_, layout_), 1);

  sketch_->contentRect = {300, 0, 300, 2000};
  LayoutPrintPages(layout_, sketch_);
  EXPECT_DOUBLE_EQ(layout_.scale, (6600 - 300) * 100 / (e * 2000));
  EXPECT_EQ(TotalPrintPages(sketch_, layout_), 1);
}

TEST_F(PrintPageLayoutTest, PagesAreWalkedAcrossThenDown) {
  sketch_->contentRect = {0, 0, 1400, 1900};  // two by two pages
  LayoutPrintPages(layout_, sketch_);
  ASSERT_EQ(TotalPrintPages(sketch_, layout_), 4);
  const int16_t left = static_cast<int16_t>(-24 - layout_.offsetX);
  const int16_t top = static_cast<int16_t>(-24 - layout_.offsetY);
  const SketchPoint expected[] = {{left, top},
                                  {static_cast<int16_t>(left + 768), top},
                                  {left, static_cast<int16_t>(top + 1056)},
                                  {static_cast<int16_t>(left + 768), static_cast<int16_t>(top + 1056)}};
  for (int32_t page = 1; page <= 4; ++page) {
    layout_.pageNumber = page;
    const SketchPoint corner = PrintPageCorner(sketch_, layout_);
    EXPECT_EQ(corner.x, expected[page - 1].x) << "page " << page;
    EXPECT_EQ(corner.y, expected[page - 1].y) << "page " << page;
  }
}

TEST_F(PrintPageLayoutTest, AnEmptySketchHasNoPagesAndALayoutWithoutCellsNone) {
  EXPECT_FALSE(MeasureSketchExtent(1));
  LayoutPrintPages(layout_, sketch_);
  EXPECT_EQ(TotalPrintPages(sketch_, layout_), 0);
  EXPECT_TRUE(RectIsEmpty(PrintExtentWithMargin(layout_, sketch_)));

  sketch_->contentRect = {0, 0, 100, 100};
  PrintPageLayout noCells;
  EXPECT_EQ(TotalPrintPages(sketch_, noCells), 0);
}

TEST_F(PrintPageLayoutTest, EndingAPrintoutPutsBackEveryScreenValue) {
  const ViewMetrics screen = CurrentViewMetrics();
  sketch_->contentRect = {0, 0, 1000, 500};
  BeginPrintScaling(0, layout_, ScaledOutputTarget::kPrinter);
  EXPECT_TRUE(CurrentOutputScale().printing);
  EXPECT_NE(CurrentViewMetrics().ruleMetrics[2], screen.ruleMetrics[2]);
  CurrentOutputScale().originShiftX = -200;

  EndPrintScaling(sketch_);
  const OutputScaleState& output = CurrentOutputScale();
  EXPECT_DOUBLE_EQ(output.scale, 1.0);
  EXPECT_FALSE(output.printing);
  EXPECT_EQ(output.originShiftX, 0);
  EXPECT_FALSE(GetMfsPrintScale().active);
  EXPECT_DOUBLE_EQ(StyleMetricsScale(), 1.0);
  const ViewMetrics after = CurrentViewMetrics();
  EXPECT_EQ(after.gridStep, screen.gridStep);
  EXPECT_EQ(after.polarCellArea, screen.polarCellArea);
  EXPECT_EQ(after.axisTickHalfLength, screen.axisTickHalfLength);
  EXPECT_EQ(after.ruleMetrics[2], screen.ruleMetrics[2]);

  // The script's printing takes the scale alone, and a null layout ends it.
  SetOutputScale(&layout_);
  EXPECT_EQ(layout_.cellWidth, 768);
  EXPECT_TRUE(CurrentOutputScale().printing);
  SetOutputScale(nullptr);
  EXPECT_FALSE(CurrentOutputScale().printing);
  EXPECT_DOUBLE_EQ(StyleMetricsScale(), 1.0);
}

// A picture drawn at a scale widens its thin pens to floor(scale / 3 + 1),
// so that a copy blown up for another program keeps its strokes visible; a
// printer's page, drawn at the same scale, keeps the widths it is given, as
// does the screen.
TEST_F(PrintPageLayoutTest, ThinPensWidenInAScaledPictureButNotOnAPrintersPage) {
  sketch_->contentRect = {0, 0, 1000, 500};
  struct Case {
    ScaledOutputTarget target;
    int32_t resolution;  // at 96 dots per inch on the screen
    float defaultWidth;
    float fiveWide;
  } cases[] = {
      {ScaledOutputTarget::kPicture, 864, 4, 4},  // scale 9
      {ScaledOutputTarget::kPicture, 768, 3, 3},  // scale 8
      {ScaledOutputTarget::kPicture, 192, 1, 1},  // scale 2
      {ScaledOutputTarget::kPrinter, 864, 1, 5}, {ScaledOutputTarget::kPrinter, 192, 1, 5},
  };
  for (const Case& c : cases) {
    layout_.deviceResolution = c.resolution;
    layout_.scale = 100;
    BeginPrintScaling(0, layout_, c.target);
    EXPECT_FLOAT_EQ(DefaultPenWidth(), c.defaultWidth) << c.resolution;
    EXPECT_FLOAT_EQ(PrintAwarePenWidth(5), c.fiveWide) << c.resolution;
    EndPrintScaling(sketch_);
    EXPECT_FLOAT_EQ(DefaultPenWidth(), 1);
    EXPECT_FLOAT_EQ(PrintAwarePenWidth(5), 5);
  }
  // The script's printing goes to the printer.
  layout_.deviceResolution = 864;
  SetOutputScale(&layout_);
  EXPECT_FLOAT_EQ(DefaultPenWidth(), 1);
  SetOutputScale(nullptr);
}

}  // namespace
}  // namespace vgp
