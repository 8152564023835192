// Measuring and drawing symbol codes, including the shapes the engine draws itself.

#include "VGPCore/text/styled/symbol_glyphs.h"

#include <cmath>

#include "VGPCore/text/styled/symbol_text.h"
#include "VGPCore/text/styled/text_port.h"

namespace vgp {

namespace {

// The character a symbol is drawn as, or 0 when it has no glyph here. Codes of
// the Symbol encoding without a table entry are drawn as their Latin-1
// character, which is what the Symbol font shows for most of them.
char16_t GlyphCharacter(int code) {
  if (char16_t ch = SymbolUnicode(code)) return ch;
  if (code == kSymbolParallel) return u'\u2225';
  if ((code > 0x20 && code < 0x7F) || (code > 0xA0 && code < 0x100)) return static_cast<char16_t>(code);
  return 0;
}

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
      return a * 7 / 8;
    case kSymbolBar: {
      int length = 0;
      int inset = 0;
      SymbolStrokeMetrics(a, &length, &inset);
      return length + 2 * inset;
    }
    default:
      break;
  }
  const char16_t ch = GlyphCharacter(code);
  return ch ? state.port->MeasureText(std::u16string_view(&ch, 1)) : 0;
}

void DrawSymbolGlyph(const TextDrawState& state, int code, int textAscent, int /*descent*/) {
  if (DrawBuiltinSymbol(state, SymbolGlyphSize(state.style), code, textAscent, state.penX, state.penY)) return;
  const char16_t ch = GlyphCharacter(code);
  if (ch) state.port->DrawText(state.penX, state.penY, std::u16string_view(&ch, 1));
}

bool DrawBuiltinSymbol(const TextDrawState& state, int size, int code, int textAscent, int x, int y) {
  if (code != kSymbolCircle && code != kSymbolTriangle && code != kSymbolBar) return false;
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
    const int top = y - static_cast<int>(std::floor(a / 2.0 - 0.28125 * textAscent - s / 2.0));
    port->PortFillRect({f(left), f(top), f(left + length), f(top + s)});
  }
  PopStylePen(state);
  return true;
}

}  // namespace vgp
