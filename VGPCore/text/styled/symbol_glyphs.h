#pragma once
// Measuring and drawing symbol codes. Codes 0x100 (circle with centre dot),
// 0x102 (triangle) and 0x103 (bar) are shapes the engine draws itself; the other
// codes are drawn as their characters in the selected font.

#include "VGPCore/text/styled/text_draw_state.h"

namespace vgp {

inline constexpr int kSymbolCircle = 0x100;
inline constexpr int kSymbolParallel = 0x101;
inline constexpr int kSymbolTriangle = 0x102;
inline constexpr int kSymbolBar = 0x103;

// The size a of a style for symbol shapes: its scaled font size, 12 when unset.
int SymbolGlyphSize(const MfsStyle& style);
// The bar's length ceil(a / 2) and its inset floor(a / 32).
void SymbolStrokeMetrics(int size, int* length, int* inset);
// The advance width of a symbol in the state's style (its font selected).
int MeasureSymbolGlyph(const TextDrawState& state, int fontAscent, int code);
// Draws a symbol at the pen.
void DrawSymbolGlyph(const TextDrawState& state, int code, int textAscent, int descent);
// Draws the engine's own shapes at baseline point (x, y); false for other codes.
bool DrawBuiltinSymbol(const TextDrawState& state, int size, int code, int x, int y);

}  // namespace vgp
