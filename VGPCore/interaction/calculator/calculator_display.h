#pragma once
// Drawing the calculator's tokens, selection and caret, and its timer: the
// caret's blink, the preview's watch over its parents and the completion wait.

#include <cstdint>

#include "VGPCore/base/rect16.h"

namespace vgp {

class GraphicsPort;

inline constexpr uint32_t kCalculatorBlinkMs = 500;
inline constexpr uint32_t kCalculatorCompletionMs = 250;
inline constexpr uint32_t kCalculatorPreviewWatchMs = 500;

// Lays the tokens out and draws those of the visible lines, the selection
// and the caret; `area`, when given, limits the drawing.
void DrawCalculatorDisplay(const Rect16* area, GraphicsPort* port);
// The dialog's timer; answers whether the preview must be built again.
bool TickCalculator(GraphicsPort* port);

struct CalculatorState;
// The sum of the update stamps of the preview's parents.
uint32_t CalculatorPreviewStampSum(const CalculatorState& state);

}  // namespace vgp
