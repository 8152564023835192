// The preview's rules without a window: the correction of a typed scale, the
// zoom steps, how many pages show, and the whole-page scroll range.

#include "VGPCore/interaction/printing/print_preview_rules.h"

#include <gtest/gtest.h>

namespace vgp {
namespace {

// Calls the preview's arithmetic directly, with no sketch or device set up. Scales and page counts
// run through tables of inputs and expected results; zoom steps and scroll limits are checked one
// value at a time. The scroll checks chain two functions: WholePageScrollRange yields the limits
// that HoldPageInScrollRange then applies to a page number.
TEST(PrintPreviewRulesTest, ATypedScaleOutsideOneTo5000IsCorrected) {
  // Zero and below become 100, not the nearest limit 1. The last input needs its 64 bits: cut to
  // 32, 2^40 would be 0 and come out as 100 instead of 5000.
  const struct {
    int64_t typed;
    int32_t value;
    bool corrected;
  } cases[] = {
      {0, 100, true},      {-5, 100, true},    {1, 1, false},      {250, 250, false},
      {5000, 5000, false}, {5001, 5000, true}, {7000, 5000, true}, {int64_t{1} << 40, 5000, true},
  };
  for (const auto& c : cases) {
    const PreviewScaleEntry entry = CorrectPreviewScale(c.typed);
    EXPECT_EQ(entry.value, c.value) << c.typed;
    EXPECT_EQ(entry.corrected, c.corrected) << c.typed;
  }
}

TEST(PrintPreviewRulesTest, ZoomStepsStopAtTheirEndsAndAClickCycles) {
  EXPECT_EQ(ZoomIn(kZoomWhole), kZoomMiddle);
  EXPECT_EQ(ZoomIn(kZoomMiddle), kZoomFull);
  EXPECT_EQ(ZoomIn(kZoomFull), kZoomFull);
  EXPECT_EQ(ZoomOut(kZoomFull), kZoomMiddle);
  EXPECT_EQ(ZoomOut(kZoomMiddle), kZoomWhole);
  EXPECT_EQ(ZoomOut(kZoomWhole), kZoomWhole);
  // A click wraps from full back to whole, where ZoomIn stays put.
  EXPECT_EQ(ZoomOnClick(kZoomWhole), kZoomMiddle);
  EXPECT_EQ(ZoomOnClick(kZoomMiddle), kZoomFull);
  EXPECT_EQ(ZoomOnClick(kZoomFull), kZoomWhole);
}

TEST(PrintPreviewRulesTest, TwoPagesShowSideBySideOnlyInTheWholePageStateOfAJobOfSeveral) {
  // The whole column ignores the current zoom: 6 pages at middle zoom give whole 2 but shown 1.
  const struct {
    int32_t pages, zoom, maxPage, whole, shown;
  } cases[] = {
      {0, kZoomWhole, 1, 1, 1}, {1, kZoomWhole, 1, 1, 1},  {2, kZoomWhole, 2, 2, 2},
      {6, kZoomWhole, 6, 2, 2}, {6, kZoomMiddle, 6, 2, 1}, {6, kZoomFull, 6, 2, 1},
  };
  for (const auto& c : cases) {
    const PreviewPageCounts counts = CountPreviewPages(c.pages, c.zoom);
    EXPECT_EQ(counts.maxPage, c.maxPage) << c.pages << "/" << c.zoom;
    EXPECT_EQ(counts.pagesInWholeState, c.whole) << c.pages << "/" << c.zoom;
    EXPECT_EQ(counts.pagesShown, c.shown) << c.pages << "/" << c.zoom;
  }
}

TEST(PrintPreviewRulesTest, SixPagesTwoAtATimeScrollFromPage1To5AndAPageBeyondMovesBack) {
  // The last start is 6 - 2 + 1 = 5, which shows pages 5 and 6.
  const PreviewScrollRange six = WholePageScrollRange(6, 2);
  EXPECT_TRUE(six.visible);
  EXPECT_EQ(six.minimum, 1);
  EXPECT_EQ(six.maximum, 5);
  EXPECT_EQ(HoldPageInScrollRange(6, six), 5);
  EXPECT_EQ(HoldPageInScrollRange(5, six), 5);
  EXPECT_EQ(HoldPageInScrollRange(1, six), 1);
  // Everything in sight: no bar.
  EXPECT_FALSE(WholePageScrollRange(2, 2).visible);
  EXPECT_FALSE(WholePageScrollRange(1, 1).visible);
  EXPECT_TRUE(WholePageScrollRange(3, 2).visible);
}

}  // namespace
}  // namespace vgp
