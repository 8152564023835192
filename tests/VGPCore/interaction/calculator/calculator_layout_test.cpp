// The calculator's lines: wrapping before the right edge, the line height,
// scrolling to the caret, the caret's rectangle and the hit test.

#include "VGPCore/interaction/calculator/calculator_layout.h"

#include "calculator_fixture.h"

namespace vgp::testing {
namespace {

using CalculatorLayoutTest = CalculatorTest;

CalculatorCaptionSize TallSecondToken(CalculatorState&, size_t index, GraphicsPort*) {
  return {kFakeTokenWidth, static_cast<int16_t>(index == 1 ? 15 : 10), static_cast<int16_t>(index == 1 ? 12 : 8)};
}

TEST_F(CalculatorLayoutTest, TokensWrapBeforeTheRightEdgeMinusTwo) {
  CalculatorState& state = Load("1234 5678 9");
  LayoutCalculator(nullptr);
  const int16_t xs[] = {2, 12, 22, 32, 2, 12, 22, 32, 2};
  for (size_t i = 0; i < state.items.size(); ++i) {
    EXPECT_EQ(state.items[i].x, xs[i]) << i;
    EXPECT_EQ(state.items[i].line, static_cast<int32_t>(i / 4)) << i;
    EXPECT_EQ(state.items[i].y, static_cast<int16_t>(i / 4 * 12 + 2)) << i;
  }
  EXPECT_EQ(state.lineCount, 3);
  EXPECT_EQ(state.lineHeight, 12) << "never below its first value";
  EXPECT_EQ(state.visibleLines, 2);
  EXPECT_EQ(state.firstLine, 1) << "the caret at the end stays in view";

  // A display too narrow for one token still puts one token on each line.
  SetCalculatorDisplayRect(Rect16{0, 0, 8, 36});
  LayoutCalculator(nullptr);
  EXPECT_EQ(state.items[0].line, 0);
  EXPECT_EQ(state.items[1].line, 1);
}

TEST_F(CalculatorLayoutTest, TheLineHeightFollowsTheTallestCaptionWithinTheDisplay) {
  SetCalculatorCaptionMeasure(&TallSecondToken);
  CalculatorState& state = Load("1 2 3");
  LayoutCalculator(nullptr);
  EXPECT_EQ(state.lineHeight, 17);
  EXPECT_EQ(state.largestAscent, 12);
  SetCalculatorDisplayRect(Rect16{0, 0, 46, 18});
  state.lineHeight = 12;
  LayoutCalculator(nullptr);
  EXPECT_EQ(state.lineHeight, 14) << "at most the display's height less 4";
}

TEST_F(CalculatorLayoutTest, ScrollingKeepsTheMovingEndInViewAndNoFurther) {
  CalculatorState& state = Load("1234 5678 1234 5678");  // four lines, two shown
  LayoutCalculator(nullptr);
  EXPECT_EQ(state.firstLine, 2);
  Caret(9);  // third line: still shown
  EXPECT_EQ(state.firstLine, 2);
  Caret(5);
  EXPECT_EQ(state.firstLine, 1) << "just enough to show the second line";
  Caret(0);
  EXPECT_EQ(state.firstLine, 0);
  SetCalculatorSelection(0, nullptr, 16);
  EXPECT_EQ(state.firstLine, 2) << "the moving end of a selection";
}

TEST_F(CalculatorLayoutTest, TheCaretStandsLeftOfItsTokenOrRightOfTheLast) {
  CalculatorState& state = Load("1234 56");
  LayoutCalculator(nullptr);
  UpdateCalculatorCaretRect(5);
  EXPECT_EQ(state.caretRect, (Rect16{12, 14, 13, 26}));
  UpdateCalculatorCaretRect(6);
  EXPECT_EQ(state.caretRect, (Rect16{22, 14, 23, 26}));
  EndCalculatorEdit(nullptr, nullptr);
  CalculatorState& empty = Load("");
  SetCalculatorDisplayRect(Rect16{10, 20, 56, 56});
  LayoutCalculator(nullptr);
  UpdateCalculatorCaretRect(0);
  EXPECT_EQ(empty.caretRect, (Rect16{12, 22, 13, 34}));
}

TEST_F(CalculatorLayoutTest, AHitFindsTheNearestBoundaryOnItsLine) {
  Load("1234 56");
  SetCalculatorSelection(0, nullptr, 0);
  LayoutCalculator(nullptr);
  struct Case {
    int16_t x, y;
    size_t index;
    int side;
  };
  const Case cases[] = {
      {3, 5, 0, 0},  {6, 5, 0, 0},   {7, 5, 1, 1},
      {16, 5, 1, 0}, {17, 5, 2, 1},  {44, 5, 4, 1},  // beyond the end of the first line: after its last token
      {3, 15, 4, 0}, {30, 15, 6, 1},                 // beyond the last token
      {3, 40, 6, 1},                                 // below the last line
      {30, 1, 0, 0},                                 // above the text: the start
  };
  for (const Case& c : cases) {
    int side = -1;
    EXPECT_EQ(HitTestCalculator(SketchPoint{c.x, c.y}, &side), c.index) << c.x << "," << c.y;
    EXPECT_EQ(side, c.side) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace vgp::testing
