#pragma once
// The page layout of a printout: how large a printed page is in sketch
// coordinates, how many pages a sketch needs, where each lies, and at which
// output scale the pages are drawn.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

// What print and print preview report for a sketch whose extent is empty.
inline constexpr int32_t kResultNothingToPrint = 454;

// The two extents a printout may take. What the user sees of the
// construction is the default: a large object (a plot, a locus) counts by its
// part on the screen, so its far arms add no pages. The large chart, asked
// for by name, takes such objects whole.
inline constexpr int32_t kExtentModeLargeChart = 0;
inline constexpr int32_t kExtentModeSeen = 1;

// One per print job or preview, owned by the shell.
struct PrintPageLayout {
  // Printable size of the device page in device pixels; 32 bits, since a
  // large page at a high resolution passes 32,767 pixels.
  int32_t pageWidth = 0;
  int32_t pageHeight = 0;
  int32_t deviceResolution = 0;  // device pixels per inch
  double scale = 100;            // percent; recomputed when fitting to the page
  int32_t fitToPage = 0;
  int32_t pageNumber = 1;  // 1-based
  int16_t cellWidth = 0;   // one page in sketch coordinates
  int16_t cellHeight = 0;
  int16_t margin = 0;  // sketch coordinates
  int32_t noMargin = 0;
  int32_t extentOption = kExtentModeSeen;
  // Half the room the page grid has beyond the sketch's extent, which centres
  // the drawing on the pages.
  int16_t offsetX = 0;
  int16_t offsetY = 0;
};

struct PrintPageCount {
  int32_t across = 0;
  int32_t down = 0;
};

// Scale 100, no fitting, a margin, the extent the user sees.
void InitPrintPageLayout(PrintPageLayout& layout);

// Brings the current sketch's extent (its content rectangle) up to date for
// one of the two extent modes; false when it is empty.
bool MeasureSketchExtent(int32_t option);
// The front sketch's extent measured with option 0 and with 1; the stored
// extent is put back. True when both are equal.
bool CompareSketchExtents(Rect16& extent0, Rect16& extent1);

// Computes the output scale, the cell size, margin and offsets, and rescales
// the drawing metrics for them. A null sketch puts back the screen scale.
// Fitting a sketch whose extent has no width (or no height) fits the other
// direction alone; an extent with neither keeps the scale.
void LayoutPrintPages(PrintPageLayout& layout, Sketch* sketch);

// The pages across and down. Counted in 32 bits: an extent of 60,000 units
// on small cells needs more pages than 16 bits hold. A layout without cells
// needs none.
PrintPageCount CountPrintPages(const Sketch* sketch, const PrintPageLayout& layout);
// across x down, or 0 when either is below 1.
int32_t TotalPrintPages(const Sketch* sketch, const PrintPageLayout& layout);
// The sketch's extent grown by the layout's margin on every side, each side
// held to the 16-bit range; empty for an empty extent.
Rect16 PrintExtentWithMargin(const PrintPageLayout& layout, const Sketch* sketch);

}  // namespace vgp
