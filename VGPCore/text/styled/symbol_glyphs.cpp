// Measuring and drawing symbol codes, including the shapes the engine draws itself.

#include "VGPCore/text/styled/symbol_glyphs.h"

#include <algorithm>
#include <cmath>

#include "VGPCore/text/styled/symbol_text.h"
#include "VGPCore/text/styled/text_port.h"
#include "platform/drawing/math_symbols.h"

namespace vgp {

namespace {

constexpr double kBarAxisHeight = 0.3;
constexpr char16_t kMinusSignCharacter = u'\u2212';

// Codes past the Symbol encoding that the engine writes as a character of its own.
bool EngineCharacter(int code, char16_t* ch) {
  if (code <= kSymbolBar) return false;
  *ch = SymbolUnicode(code);
  return *ch != 0;
}

// The bar is a minus sign: its middle sits on the font's math axis, three
// tenths of the em (the cell less its internal leading) above the baseline,
// where the font's own minus and plus signs sit. Placed by the symbol's size
// against the ascent, as sizes in points and ascents in pixels gave it, it
// dropped onto the baseline and "-5" read as "_5".
int BarTop(const TextDrawState& state, int size, int stroke, int baseline) {
  const PortFontMetrics metrics = state.port ? StateFontMetrics(state) : PortFontMetrics{};
  int em = metrics.ascent + metrics.descent - metrics.internalLeading;
  if (em <= 0) em = size;
  return baseline - static_cast<int>(std::lround(kBarAxisHeight * em + stroke / 2.0));
}

// The width of the parallel strokes: a ninth of the size, at least 1.
int ParallelStrokeWidth(const MfsStyle& style) { return std::max(1, ScaledFontSize(style) / 9); }

}  // namespace

int SymbolGlyphSize(const MfsStyle& style) {
  const int size = ScaledFontSize(style);
  return size == 0 ? 12 : size;
}

void SymbolStrokeMetrics(int size, int* length, int* inset) {
  *length = static_cast<int>(std::ceil(size * 0.5));
  *inset = static_cast<int>(std::floor(size / 32.0));
}

int MeasureSymbolGlyph(const TextDrawState& state, int /*fontAscent*/, int code) {
  const int a = SymbolGlyphSize(state.style);
  switch (code) {
    case kSymbolCircle:
    case kSymbolTriangle:
      return a;
    case kSymbolParallel:
      return ParallelStrokesAdvance(a);
    case kSymbolBar: {
      int length = 0;
      int inset = 0;
      SymbolStrokeMetrics(a, &length, &inset);
      return length + 2 * inset;
    }
    default:
      break;
  }
  char16_t ch = 0;
  if (EngineCharacter(code, &ch)) return state.port->MeasureText(std::u16string_view(&ch, 1));
  return MeasureSymbolCharacter(*state.port, state.style[kStyleFont], code);
}

void DrawSymbolGlyph(const TextDrawState& state, int code, int /*textAscent*/, int /*descent*/) {
  if (DrawBuiltinSymbol(state, SymbolGlyphSize(state.style), code, state.penX, state.penY)) return;
  if (code == kSymbolParallel) {
    const int t = ParallelStrokeWidth(state.style);
    PushStylePen(state, static_cast<float>(t));
    DrawParallelStrokes(*state.port, state.penX, state.penY, SymbolGlyphSize(state.style), t);
    PopStylePen(state);
    return;
  }
  char16_t ch = 0;
  if (EngineCharacter(code, &ch)) {
    state.port->DrawText(state.penX, state.penY, std::u16string_view(&ch, 1));
    return;
  }
  DrawSymbolCharacter(*state.port, state.style[kStyleFont], code, state.penX, state.penY);
}

bool DrawBuiltinSymbol(const TextDrawState& state, int size, int code, int x, int y) {
  if (code != kSymbolCircle && code != kSymbolTriangle && code != kSymbolBar) return false;
  if (code == kSymbolBar && state.port->symbolsAsText) {
    // The minus sign itself, centred where the bar would lie.
    const char16_t minus = kMinusSignCharacter;
    int length = 0;
    int inset = 0;
    SymbolStrokeMetrics(size, &length, &inset);
    const int advance = length + 2 * inset;
    const int width = state.port->MeasureText(std::u16string_view(&minus, 1));
    state.port->DrawText(x + (advance - width) / 2, y, std::u16string_view(&minus, 1));
    return true;
  }
  const int a = size;
  const int s = a / 16 + 1;
  PushStylePen(state, static_cast<float>(s));
  GraphicsPort* port = state.port;
  auto f = [](int v) { return static_cast<float>(v); };
  if (code == kSymbolCircle) {
    const int half = a / 2;
    const int cx = x + half;
    const int cy = y - (half - s);
    port->PortFillEllipse({f(cx - s), f(cy - s), f(cx + s), f(cy + s)});
    const int r = half - s;
    port->PortDrawEllipse({f(cx - r), f(cy - r), f(cx + r), f(cy + r)});
  } else if (code == kSymbolTriangle) {
    const int height = a - 3 * s;
    const int left = x + s;
    const int right = left + height - (height % 2 != 0 ? 1 : 0);
    const int baseY = y - s / 2 - 1;
    const PointF points[3] = {{f(left), f(baseY)}, {f(right), f(baseY)}, {(f(left) + f(right)) / 2, f(baseY - height)}};
    port->PortDrawPolygon(points);
  } else {
    int length = 0;
    int inset = 0;
    SymbolStrokeMetrics(a, &length, &inset);
    const int left = x + inset;
    const int top = BarTop(state, a, s, y);
    port->PortFillRect({f(left), f(top), f(left + length), f(top + s)});
  }
  PopStylePen(state);
  return true;
}

}  // namespace vgp
