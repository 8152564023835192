#pragma once
// Symbol codes of styled text measured and drawn on a port, and the
// decorations drawn over or beside a box of text. A code is shown as its
// Unicode character in the run's font when the font has it, else as its 8-bit
// code in the Symbol font; codes without a character come from the Symbol
// font always. The run's font is selected on the port first.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

inline constexpr int kParallelSymbolCode = 257;

// How a code is shown in a run's font (font field as styles hold it).
struct SymbolCodeChoice {
  char16_t ch = 0;          // the character to show
  bool symbolOnly = false;  // from the Symbol font whatever the run's font has
  bool fromSymbolFont = false;
};
SymbolCodeChoice ChooseSymbolCodeGlyph(int32_t fontField, int code);

// The advance of a code other than the shapes the engine draws itself.
int MeasureSymbolCharacter(GraphicsPort& port, int32_t fontField, int code);
// Draws it with its baseline at (x, y).
void DrawSymbolCharacter(GraphicsPort& port, int32_t fontField, int code, int x, int y);

// The parallel sign of code 257: two strokes of width t in a cell w wide,
// for a pen at (x, y); the advance is 7w / 8.
int ParallelStrokesAdvance(int w);
void DrawParallelStrokes(GraphicsPort& port, int x, int y, int w, int t);

// Two Symbol-font characters that build a tall bracket, at a pixel size.
struct SymbolPairMetrics {
  int firstWidth = 0;
  int secondWidth = 0;
  int ascent = 0;  // without internal leading
  int descent = 0;
};
SymbolPairMetrics MeasureSymbolPair(GraphicsPort& port, int size, uint8_t first, uint8_t second);
void DrawSymbolPair(GraphicsPort& port, int x, int y, uint8_t first, uint8_t second, int size, int offset);

// Decorations of a text box, in the current pen colour; the pen is
// max(1, penWidth rounded) wide.
// The upper quarter of the ellipse in the rectangle: an arc over the text.
void DrawArcAccent(GraphicsPort& port, const Rect16& rect, float penWidth);
// A hat: an open stroke over a box less than 4 high, else a filled point.
void DrawHatAccent(GraphicsPort& port, const Rect16& rect, float penWidth);
// The left or right side of the ellipse in the rectangle: a parenthesis.
void DrawParenArc(GraphicsPort& port, const Rect16& rect, float penWidth, bool left);
// A bar along the top with arrowheads at the ends asked for.
void DrawArrowAccent(GraphicsPort& port, const Rect16& rect, float penWidth, bool headLeft, bool headRight);

}  // namespace vgp
