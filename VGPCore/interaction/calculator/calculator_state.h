#pragma once
// The expression the calculator edits: one model for the program, loaded by
// the calculation command before the calculator opens and handed back when it
// closes. The calculator window is only a view of it; while it is open, picks
// in the sketch and the calculator's own menus change the model directly.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/values/expressions/expression_records.h"

namespace vgp {

struct MfsNode;

// The nine keypad flags, in the order the calculator reads them.
enum CalculatorKey : int {
  kCalculatorDigits = 0,
  kCalculatorPoint = 1,
  kCalculatorOperators = 2,
  kCalculatorMinus = 3,
  kCalculatorCloseBracket = 4,
  kCalculatorValues = 5,
  kCalculatorUnits = 6,
  kCalculatorCaretNotAtStart = 7,
  kCalculatorAcceptable = 8,
};
inline constexpr int kCalculatorKeyCount = 9;
inline constexpr int kCalculatorKeypadGroups = 7;
using CalculatorKeyStates = std::array<bool, kCalculatorKeyCount>;

// The kind of the last edit, which decides when the command states refresh.
enum CalculatorEditKind : int32_t {
  kCalculatorTokensChanged = 0,
  kCalculatorSelectionChanged = 1,
};

inline constexpr size_t kCalculatorCompletionLimit = 4;
// A typed name never grows past this many characters.
inline constexpr size_t kCalculatorTypedLimit = 19;

// What the display knows of one token; item i belongs to token i.
struct CalculatorTokenItem {
  MfsNode* caption = nullptr;  // owned, built on first use
  int32_t line = 0;
  int16_t x = 0;  // from the display's left edge
  int16_t y = 0;  // from the top of the first line
  bool measured = false;
  int16_t width = 0;
  int16_t height = 0;
  int16_t ascent = 0;
};

using CalculatorIdleCallback = void (*)();

struct CalculatorState {
  uint32_t form = kFormCalculation;
  std::u16string name;  // the function's name, for captions
  bool named = false;   // f(x) = ... rather than y = ...
  // The tokens and their display items side by side, so that the syntax
  // checks read the tokens as they stand.
  std::vector<ExpressionToken> tokens;
  std::vector<CalculatorTokenItem> items;
  // The objects parent-value and call tokens index; the command owns the
  // list, and a value added while the calculator is open may move it.
  ListHandle valueList = 0;
  // Item indices, start first; the caret when equal. endMoves says which end
  // an extending key or click moves.
  size_t selectionStart = 0;
  size_t selectionEnd = 0;
  bool endMoves = true;
  // Where the whole expression stops compiling (the count when it compiles),
  // -1 before the first check.
  int32_t errorPosition = -1;

  // Display.
  Rect16 display{};
  int16_t lineHeight = 12;
  int16_t largestAscent = 0;
  int32_t firstLine = 0;
  int32_t visibleLines = 1;
  int32_t lineCount = 1;
  bool laidOut = false;
  // Caret: a vertical line, shown and hidden every 500 ms.
  Rect16 caretRect{};
  bool caretShown = false;
  uint32_t caretTimer = 0;
  // The x the up and down keys keep to, -1 when none is remembered.
  int32_t upDownColumn = -1;

  // The last click, for double clicks.
  bool clicked = false;
  uint32_t clickTime = 0;
  SketchPoint clickPoint{};

  // Name completion.
  std::u16string typed;
  std::array<std::u16string, kCalculatorCompletionLimit> completions;
  size_t completionCount = 0;
  bool completionPending = false;  // the 250 ms wait runs
  uint32_t completionTimer = 0;
  bool completionShown = false;
  // What is left of a name that was inserted before it was typed in full: a
  // user who goes on spelling it out types these characters next, and they
  // must not start other names.
  std::u16string nameRest;

  // Preview.
  ListHandle previewParents = 0;
  bool previewRefresh = true;
  uint32_t previewStampSum = 0;
  bool previewTimerRunning = false;
  uint32_t previewTimer = 0;

  // Keypad.
  CalculatorKeyStates keys{};
  int32_t compileResult = 6;
  bool keysChanged = false;

  int32_t editKind = kCalculatorTokensChanged;
  bool editNoted = false;

  CalculatorIdleCallback idle = nullptr;

  // The trial compilations' scratch expression, kept as large as the tokens
  // so that a trial never allocates.
  InfixExpression trial;
};

// The loaded model, or null while no calculator is open.
CalculatorState* OpenCalculator();

// 1, or 0 when a model is already loaded or memory is short.
int LoadCalculatorTokens(const InfixExpression& infix, std::u16string_view name, ListHandle valueList, bool named);
// Hands the edited tokens back with their brackets closed (either output
// may be null) and frees the model.
void EndCalculatorEdit(InfixExpression* infix, bool* named);
// Appends closing brackets while only they are missing; answers the last
// syntax check's result (CompileResult).
int CloseCalculatorBrackets(InfixExpression& infix);
// Opening brackets, functions and calls less closing brackets.
int CalculatorBracketBalance();

// The routine the model calls after each step of a drag; the calculation
// command installs its own.
void SetCalculatorDragIdle(CalculatorIdleCallback idle);

// --- for the calculator's own files ----------------------------------------------
// Room for one more token: grown by 20 when full. False when memory is short.
bool EnsureCalculatorRoom(CalculatorState& state);
// Inserts a token with no caption at the index.
bool InsertCalculatorItem(CalculatorState& state, size_t index, ExpressionToken t);
// Removes the items [from, to) and frees their captions.
void RemoveCalculatorItems(CalculatorState& state, size_t from, size_t to);
// Frees every caption (a change of form or name renames the variable).
void DropCalculatorCaptions(CalculatorState& state, bool variablesOnly);
// The selection as ordered indices within the tokens, and the items paired
// with the tokens again when the tokens were written as a whole.
void OrderCalculatorSelection(CalculatorState& state);
// Notes an edit of the kind: the first after loading, and a change of the
// tokens after a change of the selection, refresh the command states.
void NoteCalculatorEdit(CalculatorState& state, CalculatorEditKind kind);
// Forgets the typed name and its completions.
void ClearCalculatorCompletion(CalculatorState& state);
// The clock the caret, clicks and timers read, in milliseconds.
uint32_t CalculatorClock();
bool CalculatorTimePassed(uint32_t since, uint32_t ms);

}  // namespace vgp
