// The formula box on Qt: keys, clicks and drags reach the calculator model,
// the painting shows the selection and the caret, and the timer blinks the
// caret and announces the completion list.

#include "dialogs/calculator/calculator_display_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "VGPCore/interaction/calculator/calculator_layout.h"
#include "VGPCore/interaction/calculator/calculator_state.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "support/qt_widget_application.h"
#include "support/recording_platform.h"

namespace vgp {
namespace {

using Tokens = std::vector<ExpressionToken>;
constexpr ExpressionToken kAdd = token::kAdd;
constexpr ExpressionToken kTimes = token::kMultiply;
constexpr ExpressionToken kClose = token::kCloseBracket;

// Wraps the tokens as a kFormCalculation expression, the form used by the loads in these tests.
InfixExpression Infix(Tokens tokens) { return InfixExpression{kFormCalculation, std::move(tokens)}; }

// Every token 20 logical pixels wide, wider than any of its glyphs, and 10 high.
CalculatorCaptionSize FixedSize(CalculatorState&, size_t, GraphicsPort*) { return {20, 10, 8}; }

// Each test drives a real widget against the one open calculator edit, reached through
// OpenCalculator(). SetUp leaves an empty expression open, so a test that needs other tokens ends
// that edit before it loads its own.
class CalculatorDisplayWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureWidgetApplication();
    holder_ = std::make_unique<CalculatorDisplayWidget>();
    // With each caption 20 wide, positions can be worked out by hand: the tokens start at x 2, so
    // the boundary after n tokens lies at 2 + 20 * n, for example 62 after three.
    SetCalculatorCaptionMeasure(&FixedSize);
    ASSERT_EQ(LoadCalculatorTokens(Infix({}), u"", 0, false), 1);
    widget().resize(200, 40);
  }
  void TearDown() override {
    // The widget goes first, while the edit it shows is still open. The measure is then reset so
    // that the fixed sizes do not carry over into other tests.
    holder_.reset();
    EndCalculatorEdit(nullptr, nullptr);
    SetCalculatorCaptionMeasure(nullptr);
    FreeMenuItemBindings();
  }
  // Sends the event synchronously, so its effect can be checked on the next line. A move names no
  // button of its own; whether it counts as a drag depends on the held buttons passed in.
  void Press(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), widget().mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget(), &event);
  }

  // Declared before holder_, so it is built first and destroyed last. It supplies the clock in
  // tickCount and records the beeps.
  testing::ScopedRecordingPlatform platform_;
  CalculatorDisplayWidget& widget() { return *holder_; }
  // Made once the application exists.
  std::unique_ptr<CalculatorDisplayWidget> holder_;
};

TEST_F(CalculatorDisplayWidgetTest, TypedKeysBecomeTokensAndNamesAreCompleted) {
  QSignalSpy edited(&widget(), &CalculatorDisplayWidget::Edited);
  QSignalSpy typed(&widget(), &CalculatorDisplayWidget::TokenTyped);
  QTest::keyClicks(&widget(), QStringLiteral("2*s"));
  EXPECT_EQ(OpenCalculator()->tokens, (Tokens{2, kTimes}));
  // A lone s fits several names, so it waits as typed text and adds no token yet.
  EXPECT_EQ(OpenCalculator()->typed, u"s");
  QTest::keyClick(&widget(), Qt::Key_Q);
  // The q leaves sqrt as the match: the function goes in together with its closing bracket, and
  // the typed text is used up.
  EXPECT_EQ(OpenCalculator()->tokens, (Tokens{2, kTimes, token::kSqrt, kClose}));
  // Three announcements for 2, * and sqrt; the bracket that came along is not announced. Edited
  // counts the four keystrokes instead, including the undecided s.
  ASSERT_EQ(typed.count(), 3);
  EXPECT_EQ(typed.at(2).at(0).value<ExpressionToken>(), token::kSqrt);
  EXPECT_EQ(edited.count(), 4);

  // The caret stands between sqrt and the bracket, at 3, so Shift+Left selects sqrt alone and
  // Backspace then leaves the bracket behind.
  QTest::keyClick(&widget(), Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(OpenCalculator()->selectionStart, 2u);
  EXPECT_EQ(OpenCalculator()->selectionEnd, 3u);
  QTest::keyClick(&widget(), Qt::Key_Backspace);
  EXPECT_EQ(OpenCalculator()->tokens, (Tokens{2, kTimes, kClose}));
  QTest::keyClick(&widget(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(OpenCalculator()->selectionEnd - OpenCalculator()->selectionStart, 3u);
}

TEST_F(CalculatorDisplayWidgetTest, TabCompletesAndDoesNotMoveTheFocus) {
  EndCalculatorEdit(nullptr, nullptr);
  ASSERT_EQ(LoadCalculatorTokens(Infix({2}), u"", 0, false), 1);
  QTest::keyClick(&widget(), Qt::Key_S);
  QTest::keyClick(&widget(), Qt::Key_Tab);
  EXPECT_EQ(platform_.beeps.size(), 1u) << "three candidates: Tab cannot choose";
  EXPECT_TRUE(OpenCalculator()->typed.empty());
  // A Tab that completes nothing goes nowhere either: the box keeps the key.
  EXPECT_EQ(OpenCalculator()->tokens, Tokens{2});
}

TEST_F(CalculatorDisplayWidgetTest, ClicksAndDragsSelectTokens) {
  EndCalculatorEdit(nullptr, nullptr);
  ASSERT_EQ(LoadCalculatorTokens(Infix({1, 2, kAdd, 3, 4}), u"", 0, false), 1);
  QSignalSpy edited(&widget(), &CalculatorDisplayWidget::Edited);
  // x 23 is one pixel past the boundary at 22, so the press puts the caret after the first token.
  // The drag to x 63 reaches the boundary at 62, which selects tokens 1 and 2, the digit 2 and the
  // plus.
  Press(QEvent::MouseButtonPress, QPoint(23, 6), Qt::LeftButton);
  EXPECT_EQ(OpenCalculator()->selectionStart, 1u);
  Press(QEvent::MouseMove, QPoint(63, 6), Qt::LeftButton);
  EXPECT_EQ(OpenCalculator()->selectionStart, 1u);
  EXPECT_EQ(OpenCalculator()->selectionEnd, 3u);
  Press(QEvent::MouseButtonRelease, QPoint(63, 6), Qt::NoButton);
  Press(QEvent::MouseMove, QPoint(95, 6), Qt::NoButton);
  EXPECT_EQ(OpenCalculator()->selectionEnd, 3u) << "no button, no drag";
  // Four events but two signals, matching the two events that changed the selection.
  EXPECT_EQ(edited.count(), 2);
}

TEST_F(CalculatorDisplayWidgetTest, ThePaintingShowsTheSelectionAndTheBlinkingCaret) {
  EndCalculatorEdit(nullptr, nullptr);
  ASSERT_EQ(LoadCalculatorTokens(Infix({1, kAdd, 2}), u"", 0, false), 1);
  platform_.tickCount = 1000;
  QTest::keyClick(&widget(), Qt::Key_End);  // shows the caret at x 62
  const QColor base = widget().palette().color(QPalette::Base);
  QImage shown = widget().grab().toImage();
  EXPECT_NE(shown.pixelColor(62, 10), base) << "the caret is drawn";

  // Half a thousand ticks after the key showed the caret, one Tick hides it.
  platform_.tickCount = 1500;
  widget().Tick();
  EXPECT_FALSE(OpenCalculator()->caretShown);
  QImage hidden = widget().grab().toImage();
  EXPECT_EQ(hidden.pixelColor(62, 10), base) << "and left out when hidden, not inverted";

  // The caret was at the end, so Shift+Home selects the three tokens from x 2 to x 62. The first
  // probe at x 3 falls inside that span, the second at x 70 outside it.
  QTest::keyClick(&widget(), Qt::Key_Home, Qt::ShiftModifier);
  QImage selected = widget().grab().toImage();
  EXPECT_NE(selected.pixelColor(3, 13), base) << "the selection is filled";
  EXPECT_EQ(selected.pixelColor(70, 13), base) << "beyond the tokens nothing is";
}

TEST_F(CalculatorDisplayWidgetTest, TheTimerAnnouncesTheCompletionList) {
  QSignalSpy due(&widget(), &CalculatorDisplayWidget::PreviewDue);
  platform_.tickCount = 5000;
  OpenCalculator()->previewRefresh = false;
  QTest::keyClick(&widget(), Qt::Key_S);
  // The signals and the refresh flag left by the key itself are cleared, so that what is counted
  // below comes from the ticks alone.
  due.clear();
  OpenCalculator()->previewRefresh = false;
  platform_.tickCount = 5100;
  widget().Tick();
  EXPECT_EQ(due.count(), 0);
  // Nothing is due 100 ticks after the key, and the list is due at 250, so the delay lies
  // somewhere between the two.
  platform_.tickCount = 5250;
  widget().Tick();
  EXPECT_EQ(due.count(), 1);
  EXPECT_TRUE(OpenCalculator()->completionShown);
}

}  // namespace
}  // namespace vgp
