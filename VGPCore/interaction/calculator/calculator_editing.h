#pragma once
// The calculator's edits: inserting tokens with their closing brackets, the
// caret and deletion keys, and selection by the mouse.

#include <cstddef>

#include "VGPCore/base/rect16.h"
#include "VGPCore/interaction/calculator/calculator_state.h"

namespace vgp {

class GraphicsPort;

// The caret and deletion keys of MoveCalculatorCaret.
enum CalculatorCaretKey : int {
  kCalculatorLeft = 2,
  kCalculatorRight = 3,
  kCalculatorUp = 4,
  kCalculatorDown = 5,
  kCalculatorBackspace = 6,
  kCalculatorDelete = 7,
  kCalculatorSelectAll = 10,
  kCalculatorHome = 11,
  kCalculatorEnd = 12,
};

// A second click within this time and distance is a double click.
inline constexpr uint32_t kCalculatorDoubleClickMs = 500;
inline constexpr int kCalculatorDoubleClickSlop = 4;
// The first repeat of a held button waits this long.
inline constexpr uint32_t kCalculatorDragRepeatMs = 250;

// Inserts at the caret, replacing the selection; the caret follows it. An
// opening bracket, function or call brings its closing bracket where one is
// needed, and a closing bracket typed before one steps over it.
void InsertCalculatorToken(ExpressionToken token);
// The caret and deletion keys; with extend the selection's moving end moves.
// The port, when given, is drawn on afterwards.
void MoveCalculatorCaret(int key, bool extend, GraphicsPort* port);
// Sets the selection (ordered, the end moving) and draws.
void SetCalculatorSelection(size_t start, GraphicsPort* port, size_t end);
// A press of the button at the point: the caret at the nearest token
// boundary, the moving end with extend, the whole number on a double click.
void ClickCalculator(SketchPoint point, bool extend, GraphicsPort* port);
// One step of a drag with the button held: the moving end follows the point,
// and the idle routine runs.
void DragCalculator(SketchPoint point, GraphicsPort* port);

}  // namespace vgp
