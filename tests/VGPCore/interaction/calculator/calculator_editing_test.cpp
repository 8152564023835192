// Editing the calculator's tokens: closing brackets that come and go with
// their openers, the caret and deletion keys, and the mouse.

#include "VGPCore/interaction/calculator/calculator_editing.h"

#include "VGPCore/interaction/calculator/calculator_key_states.h"
#include "calculator_fixture.h"

namespace vgp::testing {
namespace {

using CalculatorEditingTest = CalculatorTest;

// The caret ends directly after the typed opener and before any bracket added with it, so that
// typing goes on inside the pair.
TEST_F(CalculatorEditingTest, OpenersBringTheirClosingBracketOnlyWhereOneIsNeeded) {
  struct Case {
    const char* before;
    size_t caret;
    const char* typed;
    const char* after;
    size_t caretAfter;
  };
  // In the fourth case two openers and one closing bracket become three and two: the new sqrt
  // brings its own bracket, but the opener that was already unmatched stays so.
  const Case cases[] = {
      {"2 *", 2, "sin", "2 * sin )", 3},
      {"", 0, "(", "( )", 1},
      // Every token after the caret closes a bracket that is still needed.
      {"( 2 )", 2, "(", "( 2 ( ) )", 3},
      {"( ( 2 )", 3, "sqrt", "( ( 2 sqrt ) )", 4},
      // Tokens other than brackets follow: the bracket is left to the user.
      {"2 + 3", 2, "(", "2 + ( 3", 3},
      {"( 2 ) + 1", 2, "sin", "( 2 sin ) + 1", 3},
  };
  for (const Case& c : cases) {
    Load(c.before);
    Caret(c.caret);
    InsertCalculatorToken(Tokens(c.typed)[0]);
    EXPECT_EQ(Now(), Tokens(c.after)) << c.before << " + " << c.typed;
    EXPECT_EQ(OpenCalculator()->selectionStart, c.caretAfter) << c.before << " + " << c.typed;
    EXPECT_EQ(OpenCalculator()->selectionEnd, c.caretAfter) << c.before << " + " << c.typed;
    // Each case closes its calculator so that the next Load starts without the tokens and
    // selection of this one.
    EndCalculatorEdit(nullptr, nullptr);
  }
}

// Whether the typed bracket is inserted depends on the count in the whole expression. With one
// opener and one closing bracket the caret only moves from 2 to 3; with two openers and one
// closing bracket a second is inserted and the caret goes from 3 to 4.
TEST_F(CalculatorEditingTest, AClosingBracketStepsOverOneThatIsAlreadyThere) {
  Load("sin 2 )");
  Caret(2);
  InsertCalculatorToken(token::kCloseBracket);
  EXPECT_EQ(Now(), Tokens("sin 2 )")) << "balanced: no second bracket";
  EXPECT_EQ(OpenCalculator()->selectionStart, 3u);

  EndCalculatorEdit(nullptr, nullptr);
  Load("( sin 2 )");
  Caret(3);
  InsertCalculatorToken(token::kCloseBracket);
  EXPECT_EQ(Now(), Tokens("( sin 2 ) )")) << "an open bracket still wants closing";
  EXPECT_EQ(OpenCalculator()->selectionStart, 4u);
}

TEST_F(CalculatorEditingTest, RemovingAnOpenerTakesItsEmptyBracketWhileTheBracketsBalance) {
  struct Case {
    const char* before;
    size_t caret;
    int key;
    const char* after;
    size_t caretAfter;
  };
  // Backspace takes the token before the caret, delete the one after it, and at the matching end
  // of the expression neither does anything. In the second case sin and its bracket go together,
  // so the caret moves back by one only, from 3 to 2.
  const Case cases[] = {
      {"sin )", 1, kCalculatorBackspace, "", 0},
      {"2 * sin ) + 1", 3, kCalculatorBackspace, "2 * + 1", 2},
      {"sin )", 0, kCalculatorDelete, "", 0},
      // An unmatched opener elsewhere: the bracket may belong to it.
      {"( sin )", 2, kCalculatorBackspace, "( )", 1},
      // Not empty: only the function goes.
      {"sin 2 )", 1, kCalculatorBackspace, "2 )", 0},
      {"1 + 2", 3, kCalculatorBackspace, "1 +", 2},
      {"1 + 2", 0, kCalculatorDelete, "+ 2", 0},
      {"1 + 2", 0, kCalculatorBackspace, "1 + 2", 0},
      {"1 + 2", 3, kCalculatorDelete, "1 + 2", 3},
  };
  for (const Case& c : cases) {
    Load(c.before);
    Caret(c.caret);
    MoveCalculatorCaret(c.key, false, nullptr);
    EXPECT_EQ(Now(), Tokens(c.after)) << c.before << " key " << c.key;
    EXPECT_EQ(OpenCalculator()->selectionStart, c.caretAfter) << c.before << " key " << c.key;
    EndCalculatorEdit(nullptr, nullptr);
  }
}

TEST_F(CalculatorEditingTest, DeletingASelectionRemovesItWhole) {
  CalculatorState& state = Load("1 + 2 * 3");
  // The selection runs between token boundaries: 1 to 3 covers the + and the 2, and the 3 at index
  // 4 is not touched.
  SetCalculatorSelection(1, nullptr, 3);
  MoveCalculatorCaret(kCalculatorDelete, false, nullptr);
  EXPECT_EQ(Now(), Tokens("1 * 3"));
  EXPECT_EQ(state.selectionStart, 1u);
  EXPECT_EQ(state.selectionEnd, 1u);
}

TEST_F(CalculatorEditingTest, ArrowKeysMoveCollapseAndExtendTheSelection) {
  CalculatorState& state = Load("1 + 2 * 3");  // five tokens
  struct Step {
    int key;
    bool extend;
    size_t start;
    size_t end;
  };
  // The steps run on from each other, starting with the caret at 5 where Load leaves it. Extending
  // moves one end past a fixed anchor, here 4, and start stays the smaller of the two whichever
  // side the moving end is on. An arrow without extend collapses a selection to its near end
  // instead of moving: left turns 4 to 5 into 4. Codes 8 and 9 change nothing.
  const Step steps[] = {
      {kCalculatorLeft, false, 4, 4},
      {kCalculatorLeft, true, 3, 4},
      {kCalculatorLeft, true, 2, 4},
      {kCalculatorRight, true, 3, 4},
      {kCalculatorRight, true, 4, 4},
      {kCalculatorRight, true, 4, 5},
      {kCalculatorLeft, false, 4, 4},
      {kCalculatorHome, true, 0, 4},
      {kCalculatorRight, false, 4, 4},
      {kCalculatorHome, false, 0, 0},
      {kCalculatorLeft, false, 0, 0},
      {kCalculatorEnd, true, 0, 5},
      {kCalculatorLeft, true, 0, 4},
      {kCalculatorSelectAll, false, 0, 5},
      {kCalculatorLeft, false, 0, 0},
      {kCalculatorEnd, false, 5, 5},
      {kCalculatorRight, false, 5, 5},
      {8, false, 5, 5},
      {9, true, 5, 5},
  };
  int n = 0;
  for (const Step& s : steps) {
    MoveCalculatorCaret(s.key, s.extend, nullptr);
    EXPECT_EQ(state.selectionStart, s.start) << "step " << n;
    EXPECT_EQ(state.selectionEnd, s.end) << "step " << n;
    ++n;
  }
  EXPECT_EQ(Now(), Tokens("1 + 2 * 3"));
}

TEST_F(CalculatorEditingTest, UpAndDownMoveByDisplayLinesAndKeepTheirColumn) {
  // Four tokens a line: "1 2 3 4 | 5 6 7 8 | 9 +" (x 2, 12, 22, 32).
  CalculatorState& state = Load("1234 5678 9 +");
  // Up and down work on display lines, so the tokens need a layout before the first of these keys.
  LayoutCalculator(nullptr);
  ASSERT_EQ(state.lineCount, 3);
  Caret(7);  // before the 8 on the second line
  MoveCalculatorCaret(kCalculatorDown, false, nullptr);
  EXPECT_EQ(state.selectionStart, 10u) << "the third line is shorter: after its last token";
  // The caret at 10 stands at x 22, which would lead to index 6 on the second line. The column
  // kept from index 7, x 32, leads back to 7.
  MoveCalculatorCaret(kCalculatorUp, false, nullptr);
  EXPECT_EQ(state.selectionStart, 7u) << "the remembered column, not the caret's";
  MoveCalculatorCaret(kCalculatorUp, false, nullptr);
  EXPECT_EQ(state.selectionStart, 3u);
  MoveCalculatorCaret(kCalculatorUp, false, nullptr);
  EXPECT_EQ(state.selectionStart, 0u) << "up from the first line goes to the start";
  Caret(9);
  MoveCalculatorCaret(kCalculatorDown, false, nullptr);
  EXPECT_EQ(state.selectionStart, 10u) << "down from the last line goes to the end";
  // Placing the caret anew drops the remembered column: from index 1 the line below is entered at
  // 5, which is column 1 again.
  Caret(1);
  MoveCalculatorCaret(kCalculatorDown, true, nullptr);
  EXPECT_EQ(state.selectionStart, 1u);
  EXPECT_EQ(state.selectionEnd, 5u);
}

TEST_F(CalculatorEditingTest, ADoubleClickSelectsTheNumberWithItsSign) {
  struct Case {
    const char* tokens;
    size_t clickAt;  // the token boundary clicked
    size_t start;
    size_t end;
  };
  // One line holds four tokens, so every case fits on one line of a wide display.
  const Case cases[] = {
      {"3 * - 12.5", 4, 2, 7}, {"7 - 12.5", 3, 2, 6}, {"- 12.5", 2, 0, 5},
      {"( - 3", 3, 1, 3},      {"sin - 3", 2, 1, 3},  {"2 + x", 3, 3, 3},  // no number: the caret stays
  };
  for (const Case& c : cases) {
    CalculatorState& state = Load(c.tokens, kFormFunctionOfX);
    // Load sets the narrow display, so the wide one has to follow it, and the layout has to follow
    // both.
    SetCalculatorDisplayRect(Rect16{0, 0, 200, 36});
    LayoutCalculator(nullptr);
    const SketchPoint at{static_cast<int16_t>(2 + kFakeTokenWidth * c.clickAt), 6};
    platform.tickCount = 1000;
    ClickCalculator(at, false, nullptr);
    ASSERT_EQ(state.selectionStart, c.clickAt) << c.tokens;
    // The second click comes 400 ms later and 3 pixels off in both directions, which still counts
    // as a double click.
    platform.tickCount = 1400;
    ClickCalculator(SketchPoint{static_cast<int16_t>(at.x + 3), 9}, false, nullptr);
    EXPECT_EQ(state.selectionStart, c.start) << c.tokens;
    EXPECT_EQ(state.selectionEnd, c.end) << c.tokens;
    EndCalculatorEdit(nullptr, nullptr);
  }
}

TEST_F(CalculatorEditingTest, ASlowOrDistantSecondClickIsASingleClick) {
  CalculatorState& state = Load("12 + 34");
  LayoutCalculator(nullptr);
  platform.tickCount = 1000;
  ClickCalculator(SketchPoint{13, 6}, false, nullptr);  // after the 1
  platform.tickCount = 1500;
  ClickCalculator(SketchPoint{13, 6}, false, nullptr);
  EXPECT_EQ(state.selectionEnd - state.selectionStart, 0u) << "500 ms later";
  platform.tickCount = 1600;
  // x 8 is still nearest to the boundary at 12, as x 13 was, and only 100 ms have passed, so the
  // distance alone keeps this from being a double click.
  ClickCalculator(SketchPoint{8, 6}, false, nullptr);
  EXPECT_EQ(state.selectionEnd - state.selectionStart, 0u) << "5 pixels away";
  EXPECT_EQ(state.selectionStart, 1u);
  ClickCalculator(SketchPoint{33, 6}, true, nullptr);
  EXPECT_EQ(state.selectionStart, 1u);
  EXPECT_EQ(state.selectionEnd, 3u) << "a shift-click moves the moving end";
}

// The idle hook is a plain function pointer that carries no data, so the count is a global and the
// test resets it first.
int g_idleRuns = 0;
void CountIdle() { ++g_idleRuns; }

TEST_F(CalculatorEditingTest, ADragFollowsThePointerAndLetsIdleWorkRun) {
  g_idleRuns = 0;
  SetCalculatorDragIdle(&CountIdle);
  CalculatorState& state = Load("1234 5678");
  // The hook is removed again before the drags, yet three runs are expected below: the loaded
  // calculator goes on using the hook that was set when it was loaded.
  SetCalculatorDragIdle(nullptr);
  LayoutCalculator(nullptr);
  ClickCalculator(SketchPoint{13, 6}, false, nullptr);
  DragCalculator(SketchPoint{33, 6}, nullptr);
  EXPECT_EQ(state.selectionStart, 1u);
  EXPECT_EQ(state.selectionEnd, 3u);
  // The anchor stays at boundary 1, where the click fell, so dragging to 0 swaps the ends to 0 and
  // 1. On the second line x 23 is column 2, which makes index 4 + 2 = 6.
  DragCalculator(SketchPoint{3, 6}, nullptr);
  EXPECT_EQ(state.selectionStart, 0u);
  EXPECT_EQ(state.selectionEnd, 1u) << "dragged back past the anchor";
  DragCalculator(SketchPoint{23, 18}, nullptr);  // the second line
  EXPECT_EQ(state.selectionStart, 1u);
  EXPECT_EQ(state.selectionEnd, 6u);
  EXPECT_EQ(g_idleRuns, 3);
}

TEST_F(CalculatorEditingTest, TheCommandStatesRefreshOnTheFirstEditAndOnTokensAfterTheSelection) {
  constexpr uint32_t kGroup6 = 1u << 6;
  Load("1 + 2");
  EXPECT_EQ(DirtyCommandGroups() & kGroup6, 0u) << "loading is no edit";
  MoveCalculatorCaret(kCalculatorLeft, false, nullptr);
  EXPECT_NE(DirtyCommandGroups() & kGroup6, 0u) << "the first edit";
  // Clears the dirty groups, so that the next check sees only what the calls after it raise.
  FreeMenuItemBindings();
  MoveCalculatorCaret(kCalculatorLeft, false, nullptr);
  EXPECT_EQ(DirtyCommandGroups() & kGroup6, 0u) << "a selection after a selection";
  InsertCalculatorToken(5);
  EXPECT_NE(DirtyCommandGroups() & kGroup6, 0u) << "tokens after a selection";
  FreeMenuItemBindings();
  InsertCalculatorToken(6);
  MoveCalculatorCaret(kCalculatorBackspace, false, nullptr);
  EXPECT_EQ(DirtyCommandGroups() & kGroup6, 0u) << "tokens after tokens";
}

TEST_F(CalculatorEditingTest, EveryEditUpdatesTheKeypad) {
  Load("2 +");
  CalculatorKeyStates keys{};
  // Reading the states also clears their changed flag, so the true result after the insertion
  // comes from that insertion and not from loading.
  GetCalculatorKeyStates(&keys, nullptr);
  EXPECT_FALSE(keys[kCalculatorCloseBracket]);
  EXPECT_FALSE(keys[kCalculatorAcceptable]);
  InsertCalculatorToken(3);
  EXPECT_TRUE(GetCalculatorKeyStates(&keys, nullptr));
  EXPECT_TRUE(keys[kCalculatorAcceptable]);
  EXPECT_TRUE(keys[kCalculatorOperators]);
  // At the start no token stands before the caret, so an operator cannot follow, although the
  // expression itself is unchanged.
  MoveCalculatorCaret(kCalculatorHome, false, nullptr);
  EXPECT_TRUE(GetCalculatorKeyStates(&keys, nullptr));
  EXPECT_FALSE(keys[kCalculatorCaretNotAtStart]);
  EXPECT_FALSE(keys[kCalculatorOperators]);
}

}  // namespace
}  // namespace vgp::testing
