#pragma once
// Entering and leaving the output-scale state of a printout, the metrics
// rescaled for it, and drawing the pages of a sketch at that scale.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/printing/print_page_layout.h"
#include "VGPCore/interaction/printing/screen_footprints.h"
#include "platform/drawing/render_context.h"

namespace vgp {

// Dots per inch of the screen in effect (the preferences'), 96 without one.
double ScreenResolutionInEffect();

// Where a scaled pass draws: on a printer's page, or into a picture (a
// clipboard copy, an exported file), whose thin pens are widened.
enum class ScaledOutputTarget { kPrinter, kPicture };

// Sets the printing flag for the target and the pass, then lays out the
// current sketch.
void BeginPrintScaling(int32_t pass, PrintPageLayout& layout, ScaledOutputTarget target);
// Back to the screen: scale 1, not printing, the screen's metrics, and every
// object of the sketch laid out again and repainted.
void EndPrintScaling(Sketch* sketch);
// The same, repainting only the objects whose screen footprint differs from
// the one taken before the scaled pass began: a pass that changed nothing on
// screen repaints nothing. Everything when the sketch's objects changed.
void EndPrintScaling(Sketch* sketch, const ScreenFootprints& before);
// The scale arithmetic without fitting and margins (for printing a list
// rather than a sketch): sets the cell size and the printing flag. Null puts
// back the screen scale and metrics.
void SetOutputScale(PrintPageLayout* layout);
// The view and style metrics at the current output scale; the tick length
// grows with the ratio of the device's resolution to the screen's.
void ScaleViewMetrics(int32_t deviceResolution);

// Draws the layout's current page of the sketch on the context's port:
// stops what runs, puts the page's corner at the port's origin, clips the
// port to the page and draws. An empty sketch draws nothing.
void DrawPrintPage(Sketch* sketch, RenderContext& context, const PrintPageLayout& layout);
// The page's top-left corner in sketch coordinates; pages are numbered
// across, then down.
SketchPoint PrintPageCorner(const Sketch* sketch, const PrintPageLayout& layout);

}  // namespace vgp
