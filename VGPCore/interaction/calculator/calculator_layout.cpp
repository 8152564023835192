// The calculator's lines: captions flow from the left edge plus 2 and wrap
// before the right edge minus 2; the line height follows the tallest caption.

#include "VGPCore/interaction/calculator/calculator_layout.h"

#include <algorithm>
#include <limits>

#include "VGPCore/interaction/calculator/calculator_captions.h"

namespace vgp {
namespace {

// The margin between the display's edges and the text.
constexpr int kInset = 2;

// Returning the static by reference lets SetCalculatorCaptionMeasure assign through it and
// LayoutCalculator test and call the same pointer.
CalculatorCaptionMeasure& Measure() {
  static CalculatorCaptionMeasure measure = nullptr;
  return measure;
}

// Saturates instead of wrapping: 40000 becomes 32767, so a far coordinate stays on its own side of
// the display.
int16_t Short(int64_t v) {
  return static_cast<int16_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

int32_t DisplayHeight(const CalculatorState& state) { return state.display.bottom - state.display.top; }

}  // namespace

void SetCalculatorCaptionMeasure(CalculatorCaptionMeasure measure) { Measure() = measure; }

// A changed rectangle only clears laidOut; the items keep their old places until LayoutCalculator
// runs. Their measured flags stay set, so that run flows the tokens again without measuring them
// again.
void SetCalculatorDisplayRect(const Rect16& rect) {
  CalculatorState* state = OpenCalculator();
  if (!state || state->display == rect) return;
  state->display = rect;
  state->laidOut = false;
}

size_t CalculatorMovingEnd(const CalculatorState& state) {
  return state.endMoves ? state.selectionEnd : state.selectionStart;
}

int32_t CalculatorLineOf(const CalculatorState& state, size_t index) {
  if (state.items.empty()) return 0;
  return state.items[std::min(index, state.items.size() - 1)].line;
}

int32_t CalculatorCaretX(const CalculatorState& state, size_t index) {
  if (state.items.empty()) return state.display.left + kInset;
  // Where a line wraps, the boundary belongs to the token after it, so the caret stands at the
  // start of the next line and not at the end of the previous one.
  if (index < state.items.size()) return state.items[index].x;
  const CalculatorTokenItem& last = state.items.back();
  return last.x + last.width;
}

int32_t CalculatorLineTop(const CalculatorState& state, int32_t line) {
  return state.display.top + (line - state.firstLine) * state.lineHeight + kInset;
}

void LayoutCalculator(GraphicsPort* port) {
  CalculatorState* state = OpenCalculator();
  if (!state) return;
  OrderCalculatorSelection(*state);
  int32_t tallest = 0;
  int32_t ascent = 0;
  for (size_t i = 0; i < state->items.size(); ++i) {
    CalculatorTokenItem& item = state->items[i];
    if (!item.measured) {
      const CalculatorCaptionSize size =
          Measure() ? Measure()(*state, i, port) : MeasureCalculatorCaption(*state, i, port);
      item.width = size.width;
      item.height = size.height;
      item.ascent = size.ascent;
      item.measured = true;
    }
    tallest = std::max<int32_t>(tallest, item.height);
    ascent = std::max<int32_t>(ascent, item.ascent);
  }
  // The candidate height is capped to fit the display, but the previous lineHeight is a lower
  // limit, so this step never makes lines shorter: a tallest caption of 14 gives 16, and an
  // earlier 20 stays 20.
  int32_t lineHeight = std::min(tallest + kInset, DisplayHeight(*state) - 2 * kInset);
  state->lineHeight = Short(std::max<int32_t>(lineHeight, state->lineHeight));
  state->largestAscent = Short(ascent);

  const int32_t left = state->display.left + kInset;
  const int32_t right = state->display.right - kInset;
  int32_t x = left;
  int32_t line = 0;
  for (CalculatorTokenItem& item : state->items) {
    // Reaching the right limit already wraps: in a display from 0 to 100 the limits are 2 and 98,
    // and a token of width 30 at x 68 moves down. The test x > left keeps a token wider than the
    // display on its line, where wrapping would only leave an empty line before it.
    if (x + item.width >= right && x > left) {
      ++line;
      x = left;
    }
    item.line = line;
    item.x = Short(x);
    // Unlike x, which includes the display's left edge, y counts from the top of the first line
    // and leaves out both the display's top and the scrolling.
    item.y = Short(static_cast<int64_t>(line) * state->lineHeight + kInset);
    x += item.width;
  }
  state->lineCount = line + 1;
  state->visibleLines = std::max<int32_t>(1, (DisplayHeight(*state) - 2 * kInset) / state->lineHeight);
  state->laidOut = true;
  // Scrolling comes last because it reads the items' lines, lineCount and visibleLines set above.
  ScrollCalculatorToCaret();
}

void ScrollCalculatorToCaret() {
  CalculatorState* state = OpenCalculator();
  if (!state) return;
  const int32_t line = CalculatorLineOf(*state, CalculatorMovingEnd(*state));
  int32_t first = state->firstLine;
  if (line < first) first = line;
  if (line >= first + state->visibleLines) first = line - state->visibleLines + 1;
  const int32_t lastFirst = std::max<int32_t>(0, state->lineCount - state->visibleLines);
  state->firstLine = std::clamp(first, 0, lastFirst);
}

void UpdateCalculatorCaretRect(size_t index) {
  CalculatorState* state = OpenCalculator();
  if (!state) return;
  const int32_t x = CalculatorCaretX(*state, index);
  const int32_t top =
      state->items.empty() ? state->display.top + kInset : CalculatorLineTop(*state, CalculatorLineOf(*state, index));
  state->caretRect = Rect16{Short(x), Short(top), Short(x + 1), Short(top + state->lineHeight)};
}

size_t HitTestCalculator(SketchPoint point, int* side) {
  CalculatorState* state = OpenCalculator();
  if (side) *side = 0;
  if (!state || state->items.empty()) return 0;
  // The inverse of CalculatorLineTop: the scrolled lines are added back, so the quotient is a line
  // of the whole text and not of the visible part.
  const int32_t offset = point.y - state->display.top + state->firstLine * state->lineHeight - kInset;
  if (offset < 0) return 0;
  const int32_t line = offset / state->lineHeight;
  size_t lastOnLine = state->items.size();
  for (size_t i = 0; i < state->items.size(); ++i) {
    const CalculatorTokenItem& item = state->items[i];
    if (item.line < line) continue;
    // Lines never decrease along the items, so the search can stop at the first token of a later
    // line.
    if (item.line > line) break;
    lastOnLine = i;
    if (item.x + item.width > point.x) {
      // For a token at x 10 of width 8, points before 14 give the boundary in front of it, and 14
      // to 17 the one behind it.
      if (point.x < item.x + item.width / 2) return i;
      if (side) *side = 1;
      return i + 1;
    }
  }
  if (side) *side = 1;
  // Beyond the last token of the line, or below the last line.
  return lastOnLine == state->items.size() ? state->items.size() : lastOnLine + 1;
}

}  // namespace vgp
