// Inserting and removing tokens, moving the caret and selecting with the
// mouse, each followed by the keypad's states and the command states.

#include "VGPCore/interaction/calculator/calculator_editing.h"

#include <algorithm>
#include <cstdlib>

#include "VGPCore/interaction/calculator/calculator_display.h"
#include "VGPCore/interaction/calculator/calculator_key_states.h"
#include "VGPCore/interaction/calculator/calculator_layout.h"

namespace vgp {
namespace {

// How far an up or down probe moves per step, in pixels.
constexpr int kProbeStep = 2;
// Far more steps than any line height needs; a guard against a zero height.
constexpr int kProbeLimit = 20000;

// An edit shows the caret at once and starts its blink afresh.
void ShowCaret(CalculatorState& state) {
  state.caretShown = true;
  state.caretTimer = CalculatorClock();
}

// The completion, the rest of the name and the preview all belong to the old tokens, so they are
// dropped or marked for rebuilding before the keys are updated for the new ones.
void AfterTokensChanged(CalculatorState& state) {
  ShowCaret(state);
  ClearCalculatorCompletion(state);
  state.nameRest.clear();
  state.previewRefresh = true;
  NoteCalculatorEdit(state, kCalculatorTokensChanged);
  UpdateCalculatorKeyStates();
}

// The tokens are the same as before, so unlike after an edit this neither clears the completion
// nor asks for a new preview.
void AfterSelectionChanged(CalculatorState& state) {
  ShowCaret(state);
  state.nameRest.clear();
  NoteCalculatorEdit(state, kCalculatorSelectionChanged);
  UpdateCalculatorKeyStates();
}

void Redraw(GraphicsPort* port) {
  if (port) DrawCalculatorDisplay(nullptr, port);
}

// Moves the selection's moving end, or puts the caret there.
void MoveEnd(CalculatorState& state, size_t index, bool extend) {
  // Indexes are boundaries between tokens, so the token count itself is valid and means the place
  // after the last token.
  index = std::min(index, state.tokens.size());
  if (!extend) {
    state.selectionStart = state.selectionEnd = index;
    state.endMoves = true;
    return;
  }
  (state.endMoves ? state.selectionEnd : state.selectionStart) = index;
  // The moving end may have crossed the fixed one: moving the end of 2 to 5 to boundary 1 leaves
  // start 2 and end 1 until they are put in order.
  OrderCalculatorSelection(state);
}

bool IsNumberPart(ExpressionToken t) { return token::IsDigit(t) || t == token::kPoint; }

// The run of digits and points around the caret, with its minus when that
// minus is a sign rather than a subtraction.
bool SelectNumberAt(CalculatorState& state, size_t caret) {
  const std::vector<ExpressionToken>& t = state.tokens;
  size_t from = caret;
  while (from > 0 && IsNumberPart(t[from - 1])) --from;
  size_t to = caret;
  while (to < t.size() && IsNumberPart(t[to])) ++to;
  // No number touches the caret. The selection is left as it was, and the click then places the
  // caret in the ordinary way.
  if (from == to) return false;
  if (from > 0 && t[from - 1] == token::kSubtract) {
    const size_t minus = from - 1;
    // In 3 * -12 the minus follows an operator, so it is selected with the 12; in 3 - 12 it
    // follows a digit and stays out. The test for index 0 must come first, because the others read
    // the token before the minus.
    if (minus == 0 || token::ClassOf(t[minus - 1]) == token::kOperatorClass || token::OpensBracket(t[minus - 1])) {
      from = minus;
    }
  }
  state.selectionStart = from;
  state.selectionEnd = to;
  state.endMoves = true;
  return true;
}

// Hit tests and caret positions need a layout, so one is made when the state has none.
void EnsureLayout(CalculatorState& state, GraphicsPort* port) {
  if (!state.laidOut) LayoutCalculator(port);
}

// The boundary one display line up or down from the moving end: a probe
// walks from the caret's middle until it meets another line.
size_t VerticalTarget(CalculatorState& state, bool up, GraphicsPort* port) {
  EnsureLayout(state, port);
  const size_t from = CalculatorMovingEnd(state);
  const int32_t line = CalculatorLineOf(state, from);
  // The column of the first vertical move is kept for those that follow, so passing through a
  // short line does not shift the caret sideways. A negative value means no column is remembered.
  const int32_t x = state.upDownColumn >= 0 ? state.upDownColumn : CalculatorCaretX(state, from);
  state.upDownColumn = x;
  // Kept at 1 or more because the probe divides by it.
  const int32_t height = std::max<int32_t>(1, state.lineHeight);
  int32_t y = CalculatorLineTop(state, line) + height / 2;
  for (int step = 0; step < kProbeLimit; ++step) {
    y += up ? -kProbeStep : kProbeStep;
    const int32_t offset = y - state.display.top + state.firstLine * height - 2;
    // Above the first line the caret goes to the start; below the last line it goes to the end.
    if (offset < 0) return 0;
    const int32_t probeLine = offset / height;
    if (probeLine >= state.lineCount) return state.tokens.size();
    if (probeLine != line) {
      return HitTestCalculator(SketchPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)}, nullptr);
    }
  }
  return from;
}

// Backspace and delete remove the selection or one token; an emptied pair of
// a function and its bracket goes as a whole while the brackets balance.
bool RemoveAtCaret(CalculatorState& state, bool before) {
  // With a selection both keys do the same, and the caret stays where the selection began.
  if (state.selectionStart != state.selectionEnd) {
    RemoveCalculatorItems(state, state.selectionStart, state.selectionEnd);
    state.selectionEnd = state.selectionStart;
    return true;
  }
  const size_t caret = state.selectionStart;
  // Nothing lies on that side of the caret. The false answer lets the caller skip the follow-up of
  // an edit.
  if (before ? caret == 0 : caret >= state.tokens.size()) return false;
  const size_t at = before ? caret - 1 : caret;
  // An opening token carries its own bracket, so sin( directly followed by its closer is two
  // tokens, and both go together. With a positive balance only the opener goes, since the closer
  // is still needed by another one.
  const bool pair = token::OpensBracket(state.tokens[at]) && at + 1 < state.tokens.size() &&
                    state.tokens[at + 1] == token::kCloseBracket && CalculatorBracketBalance() <= 0;
  RemoveCalculatorItems(state, at, at + (pair ? 2 : 1));
  state.selectionStart = state.selectionEnd = at;
  state.endMoves = true;
  return true;
}

}  // namespace

void InsertCalculatorToken(ExpressionToken t) {
  CalculatorState* state = OpenCalculator();
  if (!state) return;
  OrderCalculatorSelection(*state);
  const bool selection = state->selectionStart != state->selectionEnd;
  // Room is checked only without a selection, because replacing a selection frees at least one
  // place.
  if (!selection && !EnsureCalculatorRoom(*state)) {
    std::fill(state->keys.begin(), state->keys.begin() + kCalculatorKeypadGroups, false);
    state->keysChanged = true;
    return;
  }
  const size_t caret = state->selectionStart;
  // Typing a closer in front of an existing one steps over it when no bracket is left open: in
  // sin(3) with the caret at 2 the caret moves to 3 and the tokens stay as they are.
  if (t == token::kCloseBracket && !selection && caret < state->tokens.size() &&
      state->tokens[caret] == token::kCloseBracket && CalculatorBracketBalance() <= 0) {
    state->selectionStart = state->selectionEnd = caret + 1;
  } else {
    RemoveCalculatorItems(*state, state->selectionStart, state->selectionEnd);
    if (!InsertCalculatorItem(*state, caret, t)) {
      state->selectionEnd = caret;
      std::fill(state->keys.begin(), state->keys.begin() + kCalculatorKeypadGroups, false);
      state->keysChanged = true;
      return;
    }
    // The caret is set before a closer is added, so it ends up between the two brackets.
    state->selectionStart = state->selectionEnd = caret + 1;
    if (token::OpensBracket(t)) {
      const bool atEnd = caret + 1 == state->tokens.size();
      const bool onlyClosersFollow =
          std::all_of(state->tokens.begin() + static_cast<std::ptrdiff_t>(caret + 1), state->tokens.end(),
                      [](ExpressionToken after) { return after == token::kCloseBracket; });
      // A closer is added at the very end, or before nothing but closers while a bracket is still
      // open. Typing sin( inside an empty pair gives a balance of 1 and gets its own closer;
      // typing it in front of a 3 adds none.
      if (atEnd || (CalculatorBracketBalance() > 0 && onlyClosersFollow)) {
        InsertCalculatorItem(*state, caret + 1, token::kCloseBracket);
      }
    }
  }
  state->endMoves = true;
  state->upDownColumn = -1;
  AfterTokensChanged(*state);
}

void MoveCalculatorCaret(int key, bool extend, GraphicsPort* port) {
  CalculatorState* state = OpenCalculator();
  if (!state) return;
  OrderCalculatorSelection(*state);
  // Other keys forget the remembered column, so the next vertical move starts from the caret's own
  // position.
  if (key != kCalculatorUp && key != kCalculatorDown) state->upDownColumn = -1;
  const size_t count = state->tokens.size();
  const size_t moving = CalculatorMovingEnd(*state);
  const bool selection = state->selectionStart != state->selectionEnd;
  switch (key) {
    case kCalculatorLeft:
      if (extend) {
        MoveEnd(*state, moving > 0 ? moving - 1 : 0, true);
      } else {
        const size_t start = state->selectionStart;
        // Without extending, a selection collapses to the edge on the key's side and moves no
        // further: from 2 to 5, left gives 2 and right gives 5.
        MoveEnd(*state, selection ? start : (start > 0 ? start - 1 : 0), false);
      }
      break;
    case kCalculatorRight:
      if (extend) {
        MoveEnd(*state, std::min(moving + 1, count), true);
      } else {
        const size_t end = state->selectionEnd;
        MoveEnd(*state, selection ? end : std::min(end + 1, count), false);
      }
      break;
    case kCalculatorUp:
    case kCalculatorDown:
      MoveEnd(*state, VerticalTarget(*state, key == kCalculatorUp, port), extend);
      break;
    case kCalculatorBackspace:
    case kCalculatorDelete:
      if (RemoveAtCaret(*state, key == kCalculatorBackspace)) {
        AfterTokensChanged(*state);
        ScrollCalculatorToCaret();
        Redraw(port);
      }
      // Returns here because a removal has its own follow-up; the one below is for selection
      // changes only.
      return;
    case kCalculatorSelectAll:
      state->selectionStart = 0;
      state->selectionEnd = count;
      state->endMoves = true;
      break;
    case kCalculatorHome:
      MoveEnd(*state, 0, extend);
      break;
    case kCalculatorEnd:
      MoveEnd(*state, count, extend);
      break;
    default:
      return;
  }
  AfterSelectionChanged(*state);
  // Scrolling comes before the redraw, so that the repaint already uses the new first line.
  ScrollCalculatorToCaret();
  Redraw(port);
}

void SetCalculatorSelection(size_t start, GraphicsPort* port, size_t end) {
  CalculatorState* state = OpenCalculator();
  if (!state) return;
  state->selectionStart = start;
  state->selectionEnd = end;
  state->endMoves = true;
  // The caller may give the ends in either order.
  OrderCalculatorSelection(*state);
  state->upDownColumn = -1;
  AfterSelectionChanged(*state);
  ScrollCalculatorToCaret();
  Redraw(port);
}

void ClickCalculator(SketchPoint point, bool extend, GraphicsPort* port) {
  CalculatorState* state = OpenCalculator();
  if (!state) return;
  OrderCalculatorSelection(*state);
  EnsureLayout(*state, port);
  const uint32_t now = CalculatorClock();
  // The unsigned difference stays right when the clock wraps past its maximum. The selection must
  // also be empty, because the number is looked for around the caret that the first click left.
  const bool doubleClick = state->clicked && now - state->clickTime < kCalculatorDoubleClickMs &&
                           std::abs(point.x - state->clickPoint.x) <= kCalculatorDoubleClickSlop &&
                           std::abs(point.y - state->clickPoint.y) <= kCalculatorDoubleClickSlop &&
                           state->selectionStart == state->selectionEnd;
  if (!doubleClick || !SelectNumberAt(*state, state->selectionStart)) {
    MoveEnd(*state, HitTestCalculator(point, nullptr), extend);
  }
  // After a double click the next click counts as a first one, so a quick third click places the
  // caret instead of selecting the number again.
  state->clicked = !doubleClick;
  state->clickTime = now;
  state->clickPoint = point;
  state->upDownColumn = -1;
  AfterSelectionChanged(*state);
  ScrollCalculatorToCaret();
  Redraw(port);
}

void DragCalculator(SketchPoint point, GraphicsPort* port) {
  CalculatorState* state = OpenCalculator();
  if (!state) return;
  OrderCalculatorSelection(*state);
  EnsureLayout(*state, port);
  const size_t index = HitTestCalculator(point, nullptr);
  // Pointer movement within the same boundary changes nothing, so it causes no repaint.
  if (index != CalculatorMovingEnd(*state)) {
    MoveEnd(*state, index, true);
    AfterSelectionChanged(*state);
    ScrollCalculatorToCaret();
    Redraw(port);
  }
  // The program's idle work goes on while the button is held.
  if (state->idle) state->idle();
}

}  // namespace vgp
