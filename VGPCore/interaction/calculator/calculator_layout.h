#pragma once
// Where the calculator's tokens stand: lines of captions in the display
// rectangle, the first visible line, the caret's rectangle and the hit test.

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/interaction/calculator/calculator_state.h"

namespace vgp {

class GraphicsPort;

struct CalculatorCaptionSize {
  int16_t width = 0;
  int16_t height = 0;
  int16_t ascent = 0;
};
// Measures the caption of item `index`, building it first when needed.
using CalculatorCaptionMeasure = CalculatorCaptionSize (*)(CalculatorState& state, size_t index, GraphicsPort* port);
// Installs the measure (null: the styled captions on the port).
void SetCalculatorCaptionMeasure(CalculatorCaptionMeasure measure);

// The rectangle the calculator draws in, in the port's coordinates.
void SetCalculatorDisplayRect(const Rect16& rect);

// Measures what is not yet measured, flows the tokens into lines and keeps
// the caret's line visible.
void LayoutCalculator(GraphicsPort* port);
// Moves the first visible line just enough to show the line of the
// selection's moving end.
void ScrollCalculatorToCaret();
// The caret line at the token boundary `index`.
void UpdateCalculatorCaretRect(size_t index);
// The token boundary nearest the point; side is 0 when the point is over the
// left half of the token after it, 1 otherwise.
size_t HitTestCalculator(SketchPoint point, int* side);

// The display line of a token boundary: the line of the token after it, or
// of the last token at the end.
int32_t CalculatorLineOf(const CalculatorState& state, size_t index);
// The caret's x at a token boundary.
int32_t CalculatorCaretX(const CalculatorState& state, size_t index);
// The top of a display line in port coordinates.
int32_t CalculatorLineTop(const CalculatorState& state, int32_t line);
// The index the selection's moving end stands at.
size_t CalculatorMovingEnd(const CalculatorState& state);

}  // namespace vgp
