// Fonts, colours, measuring, drawing, carets and highlights of styled text on the drawing port.

#include "VGPCore/text/styled/text_port.h"

#include <algorithm>

#include "VGPCore/base/colour_utils.h"
#include "VGPCore/text/styled/mfs_style.h"

#include "platform/drawing/styled_runs.h"

namespace vgp {

// Translates a style and drawing state into calls on the graphics port. Style fields become a
// PortFont and a colour already blended with the background, which SelectStyleFont hands to the
// port before runs are measured, fitted or drawn. The pen helpers use the same blended colour and
// bracket their change with a saved port state, so each push needs its matching pop.
PortFont PortFontOfStyle(const MfsStyle& style) {
  PortFont font;
  font.fontIndex = style[kStyleFont] >= 1 ? style[kStyleFont] : 1;
  font.size = ScaledFontSize(style);
  font.bold = style[kStyleWeight] == 2;
  font.italic = style[kStyleSlant] == 2;
  font.underline = style[kStyleUnderline] == 2;
  const int width = style[kStyleCharWidth];
  // Unset (0) and 1 share mode 1, 2 stays 2, and any other value becomes 3.
  font.widthMode = width == 0 || width == 1 ? 1 : width == 2 ? 2 : 3;
  return font;
}

ColorRef TextColorOfStyle(const MfsStyle& style) {
  const StyleColorFields fields{static_cast<int16_t>(style[kStyleRed]), static_cast<int16_t>(style[kStyleGreen]),
                                static_cast<int16_t>(style[kStyleBlue])};
  // Starting from the unset colour gives the function a defined answer even if the conversion
  // stores nothing.
  ColorRef color = kNoStyleColor;
  ColorToColorref(fields, color);
  return color;
}

ColorRef BlendStyleColor(const MfsStyle& style, ColorRef background, float opacity) {
  const ColorRef color = TextColorOfStyle(style);
  // A NaN opacity compares false everywhere; it blends as fully transparent
  // rather than reaching the integer conversion.
  if (opacity >= 1.0f) return color;
  const float o = opacity > 0.0f ? opacity : 0.0f;
  ColorRef blended = 0;
  // Blends the three low bytes separately and leaves the top byte 0. At opacity 0.5, a channel of
  // 0 over a background of 255 gives 127.5, truncated to 127.
  for (int shift = 0; shift < 24; shift += 8) {
    const float c = static_cast<float>((color >> shift) & 0xFF);
    const float b = static_cast<float>((background >> shift) & 0xFF);
    blended |= static_cast<ColorRef>((1.0f - o) * b + o * c) << shift;
  }
  return blended;
}

ColorRef StyleColorForState(const TextDrawState& state) {
  return BlendStyleColor(state.style, state.port->ColorScheme().background, state.alpha);
}

void SelectStyleFont(const TextDrawState& state) {
  // Font and colour are selected together, so a change of style or alpha in the state reaches the
  // port only after another call.
  state.port->SelectTextFont(PortFontOfStyle(state.style), StyleColorForState(state));
}

PortFontMetrics StateFontMetrics(const TextDrawState& state) { return state.port->GetPortFontMetrics(); }

int MeasureStyledText(const TextDrawState& state, std::u16string_view run, TextRunCookie* cookie) {
  return run.empty() ? 0 : MeasureStyledRun(*state.port, state.style[kStyleFont], cookie, run);
}

void DrawStyledText(const TextDrawState& state, std::u16string_view run, TextRunCookie* cookie) {
  if (!run.empty()) DrawStyledRun(*state.port, state.style[kStyleFont], cookie, state.penX, state.penY, run);
}

int FitStyledText(const TextDrawState& state, std::u16string_view run, int x, TextRunCookie* cookie) {
  if (x <= 0 || run.empty()) return 0;
  size_t count = static_cast<size_t>(FitStyledRun(*state.port, state.style[kStyleFont], cookie, run, x).count);
  // A boundary between the halves of a surrogate pair moves past the pair.
  if (count > 0 && count < run.size() && run[count] >= 0xDC00 && run[count] <= 0xDFFF && run[count - 1] >= 0xD800 &&
      run[count - 1] <= 0xDBFF) {
    // With a pair at indexes 2 and 3, a count of 3 would split it and becomes 4.
    ++count;
  }
  return static_cast<int>(count);
}

void BeginTextDrawing(const TextDrawState& state) { state.port->PushPortState(); }
void EndTextDrawing(const TextDrawState& state) { state.port->PopPortState(); }

void FillHighlightRect(const TextDrawState& state, const Rect16& rect) { state.port->FillHighlightRect(rect); }

// Both points are expected to arrive with the same x, since the slanted case derives the bottom
// from the moved top. For x 50, top y 80 and bottom y 100, a is -4, so the top moves to 52 and the
// bottom to 48: the caret leans right around the boundary.
void AdjustCaretForStyle(const MfsStyle& style, SketchPoint* top, SketchPoint* bottom) {
  if (style[kStyleSlant] == 2) {
    const int a = (top->y - bottom->y) / 5;
    top->x = static_cast<int16_t>(top->x - a / 2);
    bottom->x = static_cast<int16_t>(top->x + a);
  } else {
    top->x = static_cast<int16_t>(top->x - 1);
    bottom->x = static_cast<int16_t>(bottom->x - 1);
  }
}

void DrawCaretLine(const TextDrawState& state, SketchPoint top, SketchPoint bottom) {
  state.port->DrawXorLine({static_cast<float>(top.x), static_cast<float>(top.y)},
                          {static_cast<float>(bottom.x), static_cast<float>(bottom.y)});
}

void PushStylePen(const TextDrawState& state, float width) {
  // The save must come before SetPenState, or PopStylePen would restore the style's pen instead of
  // the caller's.
  state.port->PushPortState();
  // Starting from the current pen keeps whatever fields are not overwritten below.
  CurrentPenState pen = state.port->GetPenState();
  // The opacity is already in the colour, blended with the background.
  pen.color = StyleColorForState(state);
  pen.alpha = 1.0f;
  pen.width = width;
  pen.dash = kPenSolid;
  state.port->SetPenState(pen);
}

void PushDefaultStylePen(const TextDrawState& state) { PushStylePen(state, DefaultPenWidth()); }

void PopStylePen(const TextDrawState& state) { state.port->PopPortState(); }

}  // namespace vgp
