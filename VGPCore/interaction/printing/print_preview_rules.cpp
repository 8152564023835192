// The preview's scale correction, zoom steps, page counts and scroll range.

#include "VGPCore/interaction/printing/print_preview_rules.h"

#include <algorithm>

namespace vgp {

// Plain arithmetic for the preview that keeps no state: each function works from its arguments
// alone. The page counts supply maxPage and pagesShown for the scroll range, which in turn bounds
// the current page.
PreviewScaleEntry CorrectPreviewScale(int64_t typed) {
  if (typed <= 0) return {kPreviewScaleDefault, true};
  if (typed > kPreviewScaleMax) return {kPreviewScaleMax, true};
  return {static_cast<int32_t>(typed), false};
}

int32_t ZoomIn(int32_t state) { return std::min(state + 1, kZoomFull); }
int32_t ZoomOut(int32_t state) { return std::max(state - 1, kZoomWhole); }
int32_t ZoomOnClick(int32_t state) { return state >= kZoomFull ? kZoomWhole : state + 1; }

PreviewPageCounts CountPreviewPages(int32_t pages, int32_t zoomState) {
  PreviewPageCounts counts;
  counts.maxPage = std::max(pages, 1);
  counts.pagesInWholeState = pages > 1 ? 2 : 1;
  counts.pagesShown = zoomState == kZoomWhole ? counts.pagesInWholeState : 1;
  return counts;
}

PreviewScrollRange WholePageScrollRange(int32_t maxPage, int32_t pagesShown) {
  PreviewScrollRange range;
  range.visible = maxPage > pagesShown;
  // Five pages shown two at a time give 4, so the last view holds pages 4 and 5.
  range.maximum = std::max(1, maxPage - pagesShown + 1);
  return range;
}

int32_t HoldPageInScrollRange(int32_t page, const PreviewScrollRange& range) {
  // One step is enough when the pages shown go from 1 to 2: the maximum drops by one.
  return page > range.maximum ? page - 1 : page;
}

}  // namespace vgp
