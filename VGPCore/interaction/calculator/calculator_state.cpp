// The calculator's model: loading, handing back, and the item bookkeeping the
// editing, keypad and display files share.

#include "VGPCore/interaction/calculator/calculator_state.h"

#include <algorithm>
#include <memory>
#include <new>

#include "VGPCore/interaction/calculator/calculator_key_states.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/values/expressions/expression_compiler.h"
#include "platform/services/platform_services.h"

namespace vgp {
namespace {

// Items grow by this many when full, and are loaded with this much room.
constexpr size_t kGrowth = 20;
// The command states that follow the calculator's edits.
constexpr int32_t kCalculatorCommandGroup = 6;

// A null model means no calculator is open. LoadCalculatorTokens fills it and EndCalculatorEdit
// moves it out.
std::unique_ptr<CalculatorState>& Model() {
  static std::unique_ptr<CalculatorState> model;
  return model;
}

// Kept outside the model so that it can be installed before one is loaded. Loading copies it, so a
// change made while a model is open reaches only the next one.
CalculatorIdleCallback& DragIdle() {
  static CalculatorIdleCallback idle = nullptr;
  return idle;
}

// The two reservations can succeed or fail separately. A failure may leave the capacities
// different, but sizes and contents stay as they were.
bool Reserve(CalculatorState& state, size_t capacity) {
  try {
    state.tokens.reserve(capacity);
    state.items.reserve(capacity);
    // A trial holds the tokens before the caret and one candidate.
    state.trial.tokens.reserve(capacity + 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void FreeCaption(CalculatorTokenItem& item) {
  if (item.caption) FreeMfsNode(item.caption);
  // Null here makes a second call on the same item harmless.
  item.caption = nullptr;
  item.measured = false;
}

}  // namespace

CalculatorState* OpenCalculator() { return Model().get(); }

void SetCalculatorDragIdle(CalculatorIdleCallback idle) { DragIdle() = idle; }

int LoadCalculatorTokens(const InfixExpression& infix, std::u16string_view name, ListHandle valueList, bool named) {
  // A second load is refused and the open model is left alone.
  if (Model()) return 0;
  auto state = std::unique_ptr<CalculatorState>(new (std::nothrow) CalculatorState);
  if (!state) return 0;
  try {
    state->form = infix.kind;
    state->name = name;
    state->named = named;
    // Seven tokens reserve room for 27. The copy below then reuses that storage, so the spare room
    // survives it. An early return leaves Model() empty.
    if (!Reserve(*state, infix.tokens.size() + kGrowth)) return 0;
    state->tokens = infix.tokens;
    state->items.resize(infix.tokens.size());
  } catch (const std::bad_alloc&) {
    return 0;
  }
  state->valueList = valueList;
  state->selectionStart = state->selectionEnd = state->tokens.size();
  state->endMoves = true;
  state->idle = DragIdle();
  // The move leaves `state` null, so the remaining flags are set through Model().
  Model() = std::move(state);
  UpdateCalculatorKeyStates();
  Model()->keysChanged = true;
  Model()->previewRefresh = true;
  return 1;
}

void EndCalculatorEdit(InfixExpression* infix, bool* named) {
  // Taken out first, so OpenCalculator answers null during the teardown. The local pointer frees
  // the model on return.
  std::unique_ptr<CalculatorState> state = std::move(Model());
  if (!state) return;
  for (CalculatorTokenItem& item : state->items) FreeCaption(item);
  // The preview's parents belong to the model; valueList is the command's and is not freed here.
  PointerList_Free(&state->previewParents);
  if (infix) {
    infix->kind = state->form;
    infix->tokens = std::move(state->tokens);
    CloseCalculatorBrackets(*infix);
  }
  if (named) *named = state->named;
}

int CloseCalculatorBrackets(InfixExpression& infix) {
  CompileOutcome outcome = CheckExpressionSyntax(infix);
  // Each pass adds one bracket and checks again, so two unclosed brackets take two passes. Any
  // other result, success or error, ends the loop.
  while (outcome.result == kCompileMissingClose) {
    try {
      infix.tokens.push_back(token::kCloseBracket);
    } catch (const std::bad_alloc&) {
      // Brackets already appended stay in the expression.
      return kCompileOutOfMemory;
    }
    outcome = CheckExpressionSyntax(infix);
  }
  return outcome.result;
}

int CalculatorBracketBalance() {
  const CalculatorState* state = OpenCalculator();
  if (!state) return 0;
  // Two opening tokens and one closing bracket give 1; surplus closing brackets make it negative.
  int balance = 0;
  for (ExpressionToken t : state->tokens) {
    if (token::OpensBracket(t)) ++balance;
    if (t == token::kCloseBracket) --balance;
  }
  return balance;
}

bool EnsureCalculatorRoom(CalculatorState& state) {
  // Both vectors are tested because their capacities may differ.
  if (state.tokens.size() < state.tokens.capacity() && state.items.size() < state.items.capacity()) return true;
  return Reserve(state, state.tokens.size() + kGrowth);
}

// An index past the end appends. The selection is not shifted; that is left to the caller.
bool InsertCalculatorItem(CalculatorState& state, size_t index, ExpressionToken t) {
  if (!EnsureCalculatorRoom(state)) return false;
  index = std::min(index, state.tokens.size());
  // With room reserved neither insertion allocates, so the two stay paired.
  state.tokens.insert(state.tokens.begin() + static_cast<std::ptrdiff_t>(index), t);
  state.items.insert(state.items.begin() + static_cast<std::ptrdiff_t>(index), CalculatorTokenItem{});
  state.laidOut = false;
  return true;
}

void RemoveCalculatorItems(CalculatorState& state, size_t from, size_t to) {
  // Only the end is clamped: with five tokens, [3, 9) removes items 3 and 4, and a start of 5 or
  // more removes nothing.
  to = std::min(to, state.tokens.size());
  if (from >= to) return;
  // Items hold plain pointers, so erasing them without this would leak the captions.
  for (size_t i = from; i < to; ++i) FreeCaption(state.items[i]);
  state.tokens.erase(state.tokens.begin() + static_cast<std::ptrdiff_t>(from),
                     state.tokens.begin() + static_cast<std::ptrdiff_t>(to));
  state.items.erase(state.items.begin() + static_cast<std::ptrdiff_t>(from),
                    state.items.begin() + static_cast<std::ptrdiff_t>(to));
  state.laidOut = false;
}

void DropCalculatorCaptions(CalculatorState& state, bool variablesOnly) {
  for (size_t i = 0; i < state.items.size(); ++i) {
    if (!variablesOnly || state.tokens[i] == token::kVariable) FreeCaption(state.items[i]);
  }
  state.laidOut = false;
}

void OrderCalculatorSelection(CalculatorState& state) {
  if (state.items.size() != state.tokens.size()) {
    // The tokens were written as a whole (a pick, a script): the display
    // items start afresh.
    for (CalculatorTokenItem& item : state.items) FreeCaption(item);
    try {
      state.items.assign(state.tokens.size(), CalculatorTokenItem{});
    } catch (const std::bad_alloc&) {
      // Without memory for new items, the tokens are cut to the item count, so that index i still
      // names the same place in both.
      state.tokens.resize(state.items.size());
    }
    state.laidOut = false;
  }
  const size_t size = state.tokens.size();
  state.selectionStart = std::min(state.selectionStart, size);
  state.selectionEnd = std::min(state.selectionEnd, size);
  if (state.selectionStart > state.selectionEnd) {
    std::swap(state.selectionStart, state.selectionEnd);
    // The flag flips with the swap so the same end keeps moving: start 5, end 2 with endMoves true
    // becomes 2, 5 with false, and the end at 2 still moves.
    state.endMoves = !state.endMoves;
  }
}

void NoteCalculatorEdit(CalculatorState& state, CalculatorEditKind kind) {
  // For tokens, tokens, selection, tokens, only the first and the fourth edit mark the group
  // dirty.
  if (!state.editNoted || (kind == kCalculatorTokensChanged && state.editKind == kCalculatorSelectionChanged)) {
    MarkCommandGroupDirty(kCalculatorCommandGroup);
  }
  state.editNoted = true;
  state.editKind = kind;
}

void ClearCalculatorCompletion(CalculatorState& state) {
  // The completion list is the preview while it shows.
  if (state.completionShown || state.completionCount > 0) state.previewRefresh = true;
  state.typed.clear();
  // The old strings stay in `completions`; only the count says how many are valid.
  state.completionCount = 0;
  state.completionPending = false;
  state.completionShown = false;
}

uint32_t CalculatorClock() { return Platform().GetTickCount(); }

// Unsigned subtraction stays right when the clock wraps: from 0xFFFFFF00 to 0x100 gives 512 ms.
bool CalculatorTimePassed(uint32_t since, uint32_t ms) { return CalculatorClock() - since >= ms; }

}  // namespace vgp
