#pragma once
// The rules of the print preview that need no window: the correction of a
// typed scale, how many pages show in each zoom state, the zoom steps, and the
// vertical scroll bar of the whole-page state.

#include <cstdint>

namespace vgp {

inline constexpr int32_t kPreviewScaleMin = 1;
inline constexpr int32_t kPreviewScaleMax = 5000;
inline constexpr int32_t kPreviewScaleDefault = 100;

struct PreviewScaleEntry {
  int32_t value = kPreviewScaleDefault;
  bool corrected = false;  // the field must show the value, with a beep
};
// 0 or below becomes 100, above 5000 becomes 5000.
PreviewScaleEntry CorrectPreviewScale(int64_t typed);

// Zoom states: whole pages, middle, full size.
inline constexpr int32_t kZoomWhole = 0;
inline constexpr int32_t kZoomMiddle = 1;
inline constexpr int32_t kZoomFull = 2;
int32_t ZoomIn(int32_t state);       // one up, not beyond full size
int32_t ZoomOut(int32_t state);      // one down, not below whole pages
int32_t ZoomOnClick(int32_t state);  // 0, 1, 2, 0

struct PreviewPageCounts {
  int32_t maxPage = 1;
  int32_t pagesInWholeState = 1;  // 2 when there is more than one page
  int32_t pagesShown = 1;         // 1 in the zoomed states
};
PreviewPageCounts CountPreviewPages(int32_t pages, int32_t zoomState);

struct PreviewScrollRange {
  bool visible = false;
  int32_t minimum = 1;
  int32_t maximum = 1;  // the last page that can start the row shown
};
// The vertical bar of the whole-page state: shown only when there are more
// pages than show at once; from page 1 to maxPage - pagesShown + 1.
PreviewScrollRange WholePageScrollRange(int32_t maxPage, int32_t pagesShown);
// A current page beyond the range moves back by one.
int32_t HoldPageInScrollRange(int32_t page, const PreviewScrollRange& range);

}  // namespace vgp
