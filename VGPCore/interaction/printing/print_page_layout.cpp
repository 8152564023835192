// The page arithmetic of printing: layout, page counts and the extent with its margin.

#include "VGPCore/interaction/printing/print_page_layout.h"

#include <algorithm>
#include <cmath>

#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/output_scale_state.h"
#include "VGPCore/interaction/printing/print_scaling.h"
#include "VGPCore/text/styled/mfs_style.h"

namespace vgp {

namespace {

// Turns a device page and a sketch's content rectangle into a page grid in sketch units.
// MeasureSketchExtent has to refresh that rectangle first, since the layout and the counts read it
// as stored. LayoutPrintPages then fixes scale, margin, cells and offsets, and also writes the
// shared output scale that drawing uses. The counting functions change nothing and rely on the
// margin and cells it left in the layout.
constexpr int32_t kCoordinateLimit = 30000;

// NaN becomes 0 and the rest is clamped before the cast, because converting a value outside the
// 16-bit range would be undefined.
int16_t Held(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int16_t>(std::clamp(v, -static_cast<double>(kCoordinateLimit), double{kCoordinateLimit}));
}

int16_t Saturated(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

Rect16 Grown(const Rect16& r, int32_t by) {
  return {Saturated(r.left - by), Saturated(r.top - by), Saturated(r.right + by), Saturated(r.bottom + by)};
}

// (extent - 1) div cell + 1, in 32 bits.
int32_t PagesAlong(int32_t low, int32_t high, int32_t cell) {
  // With a cell of 400, an extent of 800 needs 799 / 400 + 1 = 2 pages and one of 801 needs 3. An
  // empty extent still gives 1, as -1 / 400 truncates to 0, so CountPrintPages tests for emptiness
  // first.
  if (cell <= 0) return 0;
  return (high - low - 1) / cell + 1;
}

}  // namespace

void InitPrintPageLayout(PrintPageLayout& layout) {
  layout.scale = 100;
  layout.fitToPage = 0;
  layout.noMargin = 0;
  layout.extentOption = kExtentModeSeen;
}

bool MeasureSketchExtent(int32_t option) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return false;
  sketch->contentRect = ComputeContentRect(option != kExtentModeLargeChart);
  return !RectIsEmpty(sketch->contentRect);
}

bool CompareSketchExtents(Rect16& extent0, Rect16& extent1) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return false;
  // Measuring overwrites the sketch's own rectangle, so it is saved here and put back after both
  // runs.
  const Rect16 stored = sketch->contentRect;
  MeasureSketchExtent(0);
  extent0 = sketch->contentRect;
  MeasureSketchExtent(1);
  extent1 = sketch->contentRect;
  sketch->contentRect = stored;
  return extent0 == extent1;
}

void LayoutPrintPages(PrintPageLayout& layout, Sketch* sketch) {
  OutputScaleState& output = CurrentOutputScale();
  if (!sketch) {
    output.scale = 1;
    return;
  }
  // A quarter inch in device pixels, so 150 at 600 per inch.
  const int32_t m = layout.noMargin ? 0 : layout.deviceResolution / 4;
  const double e = layout.deviceResolution / ScreenResolutionInEffect();
  const Rect16& extent = sketch->contentRect;
  if (layout.fitToPage && !RectIsEmpty(extent) && e > 0) {
    const double w = static_cast<double>(extent.right) - extent.left;
    const double h = static_cast<double>(extent.bottom) - extent.top;
    // At 600 pixels per inch on a 96 screen e is 6.25; a page 6600 high with margins of 150 and h
    // = 504 gives 6300 * 100 / 3150 = 200 percent. A zero h or w makes its quotient meaningless,
    // and the branches below then pass it over.
    const double byHeight = (layout.pageHeight - 2.0 * m) * 100 / (e * h);
    const double byWidth = (layout.pageWidth - 2.0 * m) * 100 / (e * w);
    if (w > 0 && h > 0) {
      layout.scale = std::min(byHeight, byWidth);
    } else if (w > 0) {
      layout.scale = byWidth;
    } else if (h > 0) {
      layout.scale = byHeight;
    }
  }
  const double s = e * layout.scale / 100;
  // Stored before ScaleViewMetrics runs, which reads the scale back from the shared state.
  output.scale = s;
  SetMfsPrintScale({true, s, output.printing});
  ScaleViewMetrics(layout.deviceResolution);
  // Written as a negation so that NaN also lands here; zero cells then make every page count 0.
  if (!(s > 0)) {
    layout.margin = layout.cellWidth = layout.cellHeight = 0;
    layout.offsetX = layout.offsetY = 0;
    return;
  }
  // The margin rounds down and the cells round up so that a fitted sketch stays on one page: at s
  // = 12.5, 504 units plus twice 12 make 528, exactly the cell of 6600 / 12.5.
  layout.margin = Held(std::floor(m / s));
  layout.cellWidth = Held(std::ceil(layout.pageWidth / s));
  layout.cellHeight = Held(std::ceil(layout.pageHeight / s));
  const Rect16 grown = Grown(extent, layout.margin);
  const int32_t across = PagesAlong(grown.left, grown.right, layout.cellWidth);
  const int32_t down = PagesAlong(grown.top, grown.bottom, layout.cellHeight);
  // Three cells of 400 over a grown width of 1000 leave 200, so the offset is 100.
  layout.offsetX = Saturated((across * layout.cellWidth + grown.left - grown.right) / 2);
  layout.offsetY = Saturated((down * layout.cellHeight + grown.top - grown.bottom) / 2);
}

Rect16 PrintExtentWithMargin(const PrintPageLayout& layout, const Sketch* sketch) {
  // Tested before growing, since a margin would turn an empty extent into a printable one.
  if (!sketch || RectIsEmpty(sketch->contentRect)) return kEmptyRect16;
  return Grown(sketch->contentRect, layout.margin);
}

PrintPageCount CountPrintPages(const Sketch* sketch, const PrintPageLayout& layout) {
  const Rect16 grown = PrintExtentWithMargin(layout, sketch);
  if (RectIsEmpty(grown)) return {};
  return {PagesAlong(grown.left, grown.right, layout.cellWidth),
          PagesAlong(grown.top, grown.bottom, layout.cellHeight)};
}

int32_t TotalPrintPages(const Sketch* sketch, const PrintPageLayout& layout) {
  const PrintPageCount count = CountPrintPages(sketch, layout);
  if (count.across < 1 || count.down < 1) return 0;
  return count.across * count.down;
}

}  // namespace vgp
