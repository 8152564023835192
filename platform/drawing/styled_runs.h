#pragma once
// Runs of uniform style measured, drawn and fitted with the Symbol font behind
// the run's own: a run is cut where coverage changes (font_run_splitter.h)
// unless its cookie says it needs no Symbol piece. The run's font is selected
// on the port first; `fontField` is the style's font field.

#include <string_view>

#include "platform/drawing/font_run_splitter.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

// The advance width of the run; a cookie, when given, learns its coverage.
int MeasureStyledRun(GraphicsPort& port, int32_t fontField, TextRunCookie* cookie, std::u16string_view run);
// Draws the run with its baseline at y; the pen stays where it was.
void DrawStyledRun(GraphicsPort& port, int32_t fontField, TextRunCookie* cookie, int x, int y, std::u16string_view run);
// The leading characters of the run that fit in `width` pixels, counting a
// last character of which more than half fits.
RunFit FitStyledRun(GraphicsPort& port, int32_t fontField, TextRunCookie* cookie, std::u16string_view run, int width);

}  // namespace vgp
