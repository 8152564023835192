// The calculator's preview: as much of the expression as compiles, brackets
// supplied, the value of a finished calculation and the note of an
// unfinished one; the completion lines while a name is typed.

#include "VGPCore/interaction/calculator/calculator_preview.h"

#include <string>
#include <vector>

#include "VGPCore/interaction/calculator/calculator_display.h"
#include "VGPCore/interaction/calculator/calculator_typing.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "calculator_fixture.h"

namespace vgp::testing {
namespace {

// Loads an expression, builds its preview tree and checks the tree's plain text, since that shows
// caption, value and note in one string. Preview works on the model that is open, while PreviewOf
// also loads and ends it, so one test can compare several expressions. The typing and timer tests
// set platform.tickCount by hand and call TickCalculator themselves, which makes the waits exact.
class CalculatorPreviewTest : public CalculatorTest {
 protected:
  // The preview's plain text.
  std::string Preview() {
    MfsNode* tree = BuildCalculatorResult();
    EXPECT_NE(tree, nullptr);
    // EXPECT_NE records a failure but goes on, so a null tree has to be caught before it is
    // printed.
    if (!tree) return {};
    std::string text = PrintMfsPlainText(tree, 0);
    // The caller owns the tree; the text was copied out before it is freed.
    FreeMfsNode(tree);
    return text;
  }
  std::string PreviewOf(const std::string& words, uint32_t form = kFormCalculation) {
    Load(words, form);
    std::string text = Preview();
    EndCalculatorEdit(nullptr, nullptr);
    return text;
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(CalculatorPreviewTest, AnOpenBracketIsSuppliedButOnlyTheFinishedExpressionHasAValue) {
  const std::string open = PreviewOf("2 * ( 3 + 4");
  const std::string closed = PreviewOf("2 * ( 3 + 4 )");
  // The finished text goes on with its value, so the open one can only be compared with its
  // beginning. That beginning includes the supplied bracket.
  EXPECT_EQ(open, closed.substr(0, open.size())) << "the same caption";
  EXPECT_FALSE(Has(open, "=")) << open;
  EXPECT_TRUE(Has(closed, " = 14")) << closed;
  EXPECT_FALSE(Has(open, "...?")) << "a missing bracket is no unfinished expression";
}

TEST_F(CalculatorPreviewTest, AnUnfinishedExpressionShowsItsBeginningAndTheNote) {
  const std::string whole = PreviewOf("2 * 3");
  const std::string unfinished = PreviewOf("2 * 3 +");
  EXPECT_TRUE(Has(whole, " = 6")) << whole;
  // With fewer than four characters size() - 4 would wrap round and substr would throw, so the
  // test stops here instead.
  ASSERT_GE(unfinished.size(), 4u);
  EXPECT_EQ(unfinished.substr(unfinished.size() - 4), "...?") << unfinished;
  EXPECT_FALSE(Has(unfinished, "=")) << unfinished;
  // Cuts the value off, leaving only the caption of "2 * 3" to look for.
  const std::string caption = whole.substr(0, whole.find(" = "));
  EXPECT_TRUE(Has(unfinished, caption)) << "the caption of the part before the operator: " << unfinished;
}

TEST_F(CalculatorPreviewTest, ANumberAloneShowsNoValueAndAFailedValueIsUndefined) {
  const std::string named = PreviewOf("- 12.5");
  EXPECT_EQ(named.rfind("f = ", 0), 0u) << "a named number shows its name: " << named;
  // The search starts at 4, just past "f = ", so it can only find a second equals sign, which
  // would introduce a value.
  EXPECT_EQ(named.find(" = ", 4), std::string::npos) << "but no value: " << named;
  // Loaded directly with an empty name and named false, so neither a left side nor a value can
  // bring in an equals sign.
  ASSERT_EQ(LoadCalculatorTokens(Infix("- 12.5"), u"", 0, false), 1);
  const std::string number = Preview();
  EndCalculatorEdit(nullptr, nullptr);
  EXPECT_FALSE(Has(number, "=")) << number;
  // The function token opens its own bracket, so the expression is complete. It compiles, and only
  // the root of -1 fails.
  const std::string undefined = PreviewOf("sqrt - 1 )");
  // The sketch's word for undefined, after " = ".
  EXPECT_TRUE(Has(undefined, " = \u672A\u5B9A\u4E49")) << undefined;
}

TEST_F(CalculatorPreviewTest, AFunctionShowsItsLeftSideAndNoValue) {
  const std::string named = PreviewOf("2 * x", kFormFunctionOfX);
  EXPECT_EQ(named.rfind("f(x) = ", 0), 0u) << named;
  Load("2 * x", kFormFunctionOfX);
  // Changed on the open model after loading; the left side is chosen when the preview is built, so
  // "f(x)" becomes "y".
  OpenCalculator()->named = false;
  const std::string symbol = Preview();
  EXPECT_EQ(symbol.rfind("y = ", 0), 0u) << symbol;
}

TEST_F(CalculatorPreviewTest, TypingShowsTheCompletionLines) {
  CalculatorState& state = Load("");
  platform.tickCount = 100;
  TypeCalculatorCharacter(u's', nullptr, nullptr);
  const std::string before = Preview();
  EXPECT_FALSE(Has(before, "sqrt")) << "not before the wait";
  // 250 ticks after the letter was typed at 100, the moment the list becomes due.
  platform.tickCount = 350;
  ASSERT_TRUE(TickCalculator(nullptr));
  const std::string list = Preview();
  EXPECT_TRUE(Has(list, "sin")) << list;
  EXPECT_TRUE(Has(list, "sqrt")) << list;
  EXPECT_TRUE(Has(list, "sgn")) << list;
  // One name a line: in a row they would be drawn over each other.
  const size_t open = list.find('{'), close = list.rfind('}');
  ASSERT_NE(open, std::string::npos) << list;
  ASSERT_NE(close, std::string::npos) << list;
  std::vector<std::string> lines;
  std::string inside = list.substr(open + 1, close - open - 1);
  // Splits at each line break. The last piece has no break after it, so it is stored before the
  // loop ends; two breaks give three lines.
  for (size_t at = 0;;) {
    const size_t end = inside.find("\r\n", at);
    lines.push_back(inside.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), static_cast<size_t>(state.completionCount)) << list;
  for (const std::string& line : lines) {
    // Counts the known names on the line; two candidates run together would give 2.
    const int names = (Has(line, "sin") ? 1 : 0) + (Has(line, "sqrt") ? 1 : 0) + (Has(line, "sgn") ? 1 : 0);
    EXPECT_LE(names, 1) << line;
  }
  // Once the list has been drawn, no refresh may be left pending.
  EXPECT_FALSE(state.previewRefresh);
}

TEST_F(CalculatorPreviewTest, APreviewWatchesNothingWithoutParents) {
  CalculatorState& state = Load("1 + 2");
  platform.tickCount = 1000;
  Preview();
  // The timer starts even though "1 + 2" refers to no object; 600 ticks later there is still
  // nothing to refresh.
  EXPECT_TRUE(state.previewTimerRunning);
  platform.tickCount = 1600;
  EXPECT_FALSE(TickCalculator(nullptr)) << "no parent changed";
}

}  // namespace
}  // namespace vgp::testing
