#pragma once
// What the styled-text engine asks of the drawing port: a style turned into a
// font and colour, runs measured, drawn and fitted, and the small drawing
// helpers of carets and highlights. Measuring and drawing use the font last
// selected; callers select the style's font first.

#include <string_view>

#include "VGPCore/base/rect16.h"
#include "VGPCore/text/styled/text_draw_state.h"
#include "platform/drawing/font_run_splitter.h"

namespace vgp {

PortFont PortFontOfStyle(const MfsStyle& style);
// The text colour: the stored components less one, each taken as a byte; a
// style whose red is not set draws in 0x010000, a black that the colour
// tables never give, so that "unset" stays apart from a chosen black.
ColorRef TextColorOfStyle(const MfsStyle& style);
// The style's colour seen through an opacity over the background: each channel
// truncate((1 - opacity) * background + opacity * colour); unchanged at
// opacity 1 or more.
ColorRef BlendStyleColor(const MfsStyle& style, ColorRef background, float opacity);
// BlendStyleColor over the port's background with the state's opacity.
ColorRef StyleColorForState(const TextDrawState& state);
void SelectStyleFont(const TextDrawState& state);
PortFontMetrics StateFontMetrics(const TextDrawState& state);

// Runs are measured and drawn with the Symbol font behind the style's own
// for the characters it lacks. A text node passes the coverage cookie it keeps
// so that a run needing no Symbol piece is taken whole next time.
int MeasureStyledText(const TextDrawState& state, std::u16string_view run, TextRunCookie* cookie = nullptr);
// Draws the run with its baseline at the pen.
void DrawStyledText(const TextDrawState& state, std::u16string_view run, TextRunCookie* cookie = nullptr);
// The character boundary nearest to x (measured from the run's start): the
// characters that fit, and the next one when more than half of it does;
// never inside a surrogate pair.
int FitStyledText(const TextDrawState& state, std::u16string_view run, int x, TextRunCookie* cookie = nullptr);

// Brackets a drawing pass: the port state is saved and restored around it.
void BeginTextDrawing(const TextDrawState& state);
void EndTextDrawing(const TextDrawState& state);

void FillHighlightRect(const TextDrawState& state, const Rect16& rect);
// Italic text gets a slanted caret; otherwise the caret stands one unit left of
// the boundary.
void AdjustCaretForStyle(const MfsStyle& style, SketchPoint* top, SketchPoint* bottom);
// Draws (or, drawn again, erases) a caret line.
void DrawCaretLine(const TextDrawState& state, SketchPoint top, SketchPoint bottom);

// Saves the port and pushes a solid pen of the style colour; PopStylePen undoes it.
void PushStylePen(const TextDrawState& state, float width);
// The same with the default pen width: the pen of rules, brackets and
// radicals, widened in a scaled picture.
void PushDefaultStylePen(const TextDrawState& state);
void PopStylePen(const TextDrawState& state);

}  // namespace vgp
