// The calculator's display: captions on their lines, the selection filled,
// tokens past the error in the error style, and a caret that is drawn when
// shown and left out of a repaint when hidden, so no pixel is ever inverted.

#include "VGPCore/interaction/calculator/calculator_display.h"

#include <algorithm>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/calculator/calculator_captions.h"
#include "VGPCore/interaction/calculator/calculator_layout.h"
#include "VGPCore/interaction/calculator/calculator_state.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/text_draw_state.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {
namespace {

// The error style: the caption in red (style colours are components + 1).
constexpr int16_t kErrorRed = 256;
// Used for green and blue, where a stored 1 means a component of 0.
constexpr int16_t kErrorOther = 1;

void DrawCaret(const CalculatorState& state, GraphicsPort* port) {
  CurrentPenState pen = port->GetPenState();
  pen.color = 0;
  pen.width = 1;
  port->SetPenState(pen);
  // The half pixel puts the one-pixel line in the middle of its column: a left edge of 10 draws at
  // 10.5 and covers 10 to 11.
  const float x = state.caretRect.left + 0.5f;
  port->PortDrawLine(PointF{x, static_cast<float>(state.caretRect.top)},
                     PointF{x, static_cast<float>(state.caretRect.bottom)});
}

}  // namespace

uint32_t CalculatorPreviewStampSum(const CalculatorState& state) {
  size_t count = 0;
  ListItem* parents = PointerList_Items(state.previewParents, &count);
  uint32_t sum = 0;
  for (size_t i = 0; i < count; ++i) {
    // The sum may wrap around, which does no harm because it is only compared for equality with an
    // earlier sum.
    if (const auto* o = static_cast<const GObj*>(parents[i])) sum += static_cast<uint32_t>(o->recomputeCount);
  }
  return sum;
}

void DrawCalculatorDisplay(const Rect16* area, GraphicsPort* port) {
  CalculatorState* state = OpenCalculator();
  if (!state || !port) return;
  // The layout comes first, since the drawing below reads the lines and positions it leaves in the
  // state.
  LayoutCalculator(port);
  // Pairs with the pop at the end; a return between them would leave the clip on the port.
  port->PushPortState();
  const Rect16 clip = area ? *area : state->display;
  port->IntersectPortClip(PortRect{clip.left, clip.top, clip.right, clip.bottom});
  port->EraseRect(state->display);

  TextDrawState text;
  text.port = port;
  text.style = CalculatorTextStyle();
  // Copied once the port and style are set, so that the two states differ only in colour.
  TextDrawState error = text;
  error.style[kStyleRed] = kErrorRed;
  error.style[kStyleGreen] = kErrorOther;
  error.style[kStyleBlue] = kErrorOther;

  const int32_t lastLine = state->firstLine + state->visibleLines;
  for (size_t i = 0; i < state->items.size(); ++i) {
    CalculatorTokenItem& item = state->items[i];
    if (item.line < state->firstLine || item.line >= lastLine) continue;
    const int32_t top = CalculatorLineTop(*state, item.line);
    // The highlight is filled before the caption is drawn, or it would cover the text.
    if (i >= state->selectionStart && i < state->selectionEnd) {
      port->FillHighlightRect(Rect16{item.x, static_cast<int16_t>(top), static_cast<int16_t>(item.x + item.width),
                                     static_cast<int16_t>(top + state->lineHeight)});
    }
    MfsNode* caption = CalculatorItemCaption(*state, i);
    if (!caption) continue;
    // A negative position means no error; position 3 draws items 3 and onward in red.
    TextDrawState& draw = state->errorPosition >= 0 && i >= static_cast<size_t>(state->errorPosition) ? error : text;
    draw.penX = item.x;
    // Captions share one baseline, placed by the largest ascent, so tall and short ones line up.
    draw.penY = static_cast<int16_t>(top + state->largestAscent);
    LayoutMfsTree(caption, draw);
    DrawMfsTree(caption, draw, nullptr);
  }
  if (state->selectionStart == state->selectionEnd) {
    UpdateCalculatorCaretRect(state->selectionStart);
    if (state->caretShown) DrawCaret(*state, port);
    // Each repaint with an empty selection restarts the blink interval, whether or not the caret
    // was drawn.
    state->caretTimer = CalculatorClock();
  }
  port->PopPortState();
}

bool TickCalculator(GraphicsPort* port) {
  CalculatorState* state = OpenCalculator();
  if (!state) return false;
  if (state->selectionStart == state->selectionEnd && CalculatorTimePassed(state->caretTimer, kCalculatorBlinkMs)) {
    state->caretShown = !state->caretShown;
    // Set here as well, because without a port no repaint follows to restart the interval.
    state->caretTimer = CalculatorClock();
    if (port) DrawCalculatorDisplay(nullptr, port);
  }
  if (!state->previewRefresh && state->previewTimerRunning &&
      CalculatorTimePassed(state->previewTimer, kCalculatorPreviewWatchMs)) {
    state->previewTimer = CalculatorClock();
    // The tick only raises the flag and leaves the stored sum alone, so it goes on answering true
    // until the flag is lowered elsewhere.
    if (CalculatorPreviewStampSum(*state) != state->previewStampSum) state->previewRefresh = true;
  }
  if (state->completionPending && CalculatorTimePassed(state->completionTimer, kCalculatorCompletionMs)) {
    // Cleared so that one wait brings up the completion only once.
    state->completionPending = false;
    state->completionShown = true;
    state->previewRefresh = true;
  }
  return state->previewRefresh;
}

}  // namespace vgp
