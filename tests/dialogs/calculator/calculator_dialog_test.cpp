// The calculator dialog around the model: keypad keys insert tokens, the
// keys and OK follow the model's key states, the form decides which keys
// exist, the result shows in the result box or as a message, keys typed
// anywhere in the window reach the formula, the window resizes and the
// divider moves within its limits.

#include "dialogs/calculator/calculator_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QSizeGrip>
#include <QTest>
#include <algorithm>
#include <map>
#include <vector>

#include "VGPCore/interaction/calculator/calculator_state.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "dialogs/calculator/calculator_shell_hooks.h"
#include "dialogs/register_dialogs.h"
#include "dialogs/widgets/mfs_button.h"
#include "platform/bridge/dialog_runners.h"
#include "platform/services/string_list_table.h"
#include "support/qt_widget_application.h"
#include "support/recording_host.h"
#include "support/recording_platform.h"

namespace vgp {
namespace {

using Tokens = std::vector<ExpressionToken>;

// The length goes along with the characters, so the conversion does not depend on a terminating
// zero. Message tests use it to compare a label with the string table instead of with a copied
// text.
QString Text(uint16_t id) {
  const std::u16string text = LoadString(id);
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The expression under edit lives outside the dialog, in the state that OpenCalculator() returns.
// A test therefore calls Load() first, builds and prepares a dialog over that state, and reads the
// tokens back from the state rather than from the dialog. The recorders collect the beeps and host
// calls made on the way.
class CalculatorDialogTest : public ::testing::Test {
 protected:
  // Widgets need the application object, so it comes first. The locale is then pinned, because the
  // decimal character and the face of the point key depend on it; otherwise the results would vary
  // with the machine's settings.
  void SetUp() override {
    testing::EnsureWidgetApplication();
    savedLocale_ = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  // The open edit, the menu bindings, the shell hooks and the default locale all outlive a test
  // object, so each is put back here. The hooks matter most: tests install lambdas that hold
  // references to their own local variables, which are gone by now.
  void TearDown() override {
    EndCalculatorEdit(nullptr, nullptr);
    FreeMenuItemBindings();
    SetCalculatorShellHooks({});
    QLocale::setDefault(savedLocale_);
  }
  // Starts an edit of the given form with the tokens already in it; 1 is the return value of a
  // successful load. The ASSERT leaves only this helper when it fails, so the calling test is
  // marked failed but runs on.
  static void Load(uint32_t form, Tokens tokens = {}) {
    ASSERT_EQ(LoadCalculatorTokens(InfixExpression{form, std::move(tokens)}, u"f", 0, true), 1);
  }
  // QAbstractButton::click() does nothing on a disabled button, so a click also checks the key
  // state: a token appears only if the key was enabled. The dialog need not be on screen for this.
  static void Click(CalculatorDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.control(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
  }
  // The geometry is relative to the control's parent, so two results can be compared only for
  // controls with the same parent. A missing control is reported with EXPECT, since ASSERT cannot
  // be used in a function that returns a value, and gives an empty rectangle.
  static QRect At(CalculatorDialog& dialog, int id) {
    QWidget* control = dialog.control(id);
    EXPECT_NE(control, nullptr) << id;
    return control ? control->geometry() : QRect();
  }
  // The characters go straight to the formula box, whatever has the focus. Tests about keys
  // arriving at other controls call QTest on those controls instead.
  static void Type(CalculatorDialog& dialog, const QString& text) { QTest::keyClicks(dialog.FormulaBox(), text); }
  static void Key(CalculatorDialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(dialog.FormulaBox(), key, modifiers);
  }

  QLocale savedLocale_;
  // As members, the recorders are built before SetUp() and destroyed after TearDown(), so they are
  // still in place while TearDown() ends the edit.
  testing::ScopedRecordingHost host_;
  testing::ScopedRecordingPlatform platform_;
};

TEST_F(CalculatorDialogTest, TheKeypadInsertsTokensAndOkFollowsTheExpression) {
  Load(kFormCalculation);
  CalculatorDialog dialog(39, 0);
  ASSERT_TRUE(dialog.Prepare());
  EXPECT_FALSE(dialog.control(kIdOk)->isEnabled()) << "an empty expression";
  EXPECT_FALSE(dialog.control(1093)->isEnabled()) << "no operator before an operand";
  Click(dialog, 1082);
  Click(dialog, 1093);
  EXPECT_FALSE(dialog.control(kIdOk)->isEnabled()) << "2 + is not finished";
  EXPECT_TRUE(dialog.control(1094)->isEnabled()) << "a minus can start the operand";
  // The bracket key inserts the pair and leaves the insertion point between the two, so the 3
  // clicked next lands inside: four clicks give the five tokens 2 + ( 3 ).
  Click(dialog, 1091);
  Click(dialog, 1083);
  // A digit is stored as its own value, one token for each digit, next to the named operator
  // tokens; 42 would be the two tokens 4 and 2.
  EXPECT_EQ(OpenCalculator()->tokens,
            (std::vector<ExpressionToken>{2, token::kAdd, token::kOpenBracket, 3, token::kCloseBracket}));
  EXPECT_TRUE(dialog.control(kIdOk)->isEnabled());
  // Key 1098 deletes the token before the insertion point, here the 3, and leaves both brackets
  // standing.
  Click(dialog, 1098);
  EXPECT_EQ(OpenCalculator()->tokens,
            (std::vector<ExpressionToken>{2, token::kAdd, token::kOpenBracket, token::kCloseBracket}));
  ASSERT_NE(dialog.ResultBox(), nullptr);
  EXPECT_NE(dialog.ResultBox()->Tree(), nullptr) << "the preview is shown";
}

TEST_F(CalculatorDialogTest, ACalculationHasNoVariableKeyAndNoEquationMenu) {
  Load(kFormCalculation);
  CalculatorDialog calculation(39, 0);
  ASSERT_TRUE(calculation.Prepare());
  // isHidden() reports whether the control itself was hidden. isVisible() would be false for every
  // child here, because the dialog is never shown.
  EXPECT_TRUE(calculation.control(1099)->isHidden());
  EXPECT_TRUE(calculation.control(7)->isHidden());
  EXPECT_FALSE(calculation.control(7)->isEnabled());
  // "." stands where the variable key stood, and "0" reaches over the old ".".
  EXPECT_EQ(At(calculation, 1090), At(calculation, 1099));
  // The "0" key runs from the left edge of the "1" key to the right edge of the "2" key, two
  // columns wide, because the point key has moved to the third column.
  EXPECT_EQ(At(calculation, 1080).left(), At(calculation, 1081).left());
  EXPECT_EQ(At(calculation, 1080).right(), At(calculation, 1082).right());
  EXPECT_EQ(At(calculation, 1080).top(), At(calculation, 1090).top());
  Click(calculation, 1099);
  EXPECT_TRUE(OpenCalculator()->tokens.empty()) << "the hidden variable key inserts nothing";
  // The first edit must end before another form is loaded. The first dialog still exists until the
  // end of the test but is not used again.
  EndCalculatorEdit(nullptr, nullptr);

  Load(kFormFunctionOfX);
  CalculatorDialog function(40, 41);
  ASSERT_TRUE(function.Prepare());
  EXPECT_FALSE(function.control(1099)->isHidden());
  EXPECT_FALSE(function.control(7)->isHidden());
  EXPECT_EQ(At(function, 1080).right(), At(function, 1081).right()) << "a single key wide";
  EXPECT_EQ(At(function, 1090).left(), At(function, 1082).left());
  Click(function, 1099);
  EXPECT_EQ(OpenCalculator()->tokens, std::vector<ExpressionToken>{token::kVariable});
  EXPECT_FALSE(function.windowTitle().isEmpty());
}

TEST_F(CalculatorDialogTest, TheKeysShowTheirFacesAndTheVariableKeyItsForm) {
  // Pairs each function form with the picture expected on the variable key. The two polar forms do
  // not follow the order of the numbers: theta has 1102 and radius 1101.
  const std::map<uint32_t, int> variableFaces = {
      {kFormFunctionOfX, 1099}, {kFormFunctionOfY, 1100}, {kFormPolarOfTheta, 1102}, {kFormPolarOfRadius, 1101}};
  for (const auto& [form, face] : variableFaces) {
    Load(form);
    {
      // The inner block destroys the dialog before the edit it works on is ended below, so each
      // form starts with a new edit and a new dialog.
      CalculatorDialog dialog(40, 41);
      ASSERT_TRUE(dialog.Prepare());
      // One button, 1099, serves all four forms; only its picture changes with the form.
      auto* variable = qobject_cast<QAbstractButton*>(dialog.control(1099));
      EXPECT_EQ(variable->property("keypadBitmap").toInt(), face) << form;
      EXPECT_FALSE(variable->icon().isNull());
      EXPECT_TRUE(variable->text().isEmpty()) << "the face stands in for the caption";
      // In Qt, setting a button's text replaces its shortcut with the one the new text names, or
      // with none. An empty caption therefore keeps Alt+X only if the shortcut is set again after
      // the text is cleared.
      EXPECT_EQ(variable->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X)) << "its access key stays";
      for (int id = 1080; id <= 1098; ++id) {
        auto* key = qobject_cast<QAbstractButton*>(dialog.control(id));
        EXPECT_FALSE(key->icon().isNull()) << id;
      }
      EXPECT_EQ(dialog.control(1090)->property("keypadBitmap").toInt(), 1090);
    }
    EndCalculatorEdit(nullptr, nullptr);
  }
}

TEST_F(CalculatorDialogTest, WithADecimalCommaTheCommaTypesThePointAndThePointKeyShowsAComma) {
  // The locale is changed before the dialog is built, so the key faces are chosen under it.
  // TearDown() restores the default even if the test stops early.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Load(kFormCalculation);
  CalculatorDialog dialog(39, 0);
  ASSERT_TRUE(dialog.Prepare());
  EXPECT_EQ(dialog.control(1090)->property("keypadBitmap").toInt(), kCalculatorCommaBitmap);
  Type(dialog, QStringLiteral("1,5"));
  // The typed comma becomes the same kPoint token that a "." gives under the English locale below,
  // so the stored expression does not depend on the locale.
  EXPECT_EQ(OpenCalculator()->tokens, (Tokens{1, token::kPoint, 5}));

  EndCalculatorEdit(nullptr, nullptr);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  Load(kFormCalculation);
  CalculatorDialog english(39, 0);
  ASSERT_TRUE(english.Prepare());
  EXPECT_EQ(english.control(1090)->property("keypadBitmap").toInt(), 1090);
  Type(english, QStringLiteral("1.5"));
  EXPECT_EQ(OpenCalculator()->tokens, (Tokens{1, token::kPoint, 5}));
  // The count is taken just before the key under test, so beeps from earlier typing cannot satisfy
  // the check.
  const size_t beeps = platform_.beeps.size();
  Type(english, QStringLiteral(","));
  EXPECT_EQ(OpenCalculator()->tokens, (Tokens{1, token::kPoint, 5})) << "a comma is no point here";
  EXPECT_GT(platform_.beeps.size(), beeps);
}

TEST_F(CalculatorDialogTest, EnterPressesOkOnlyWhenTheModelAcceptsTheExpression) {
  Load(kFormCalculation);
  CalculatorDialog dialog(39, 0);
  ASSERT_TRUE(dialog.Prepare());
  Type(dialog, QStringLiteral("2+"));
  ASSERT_FALSE(dialog.control(kIdOk)->isEnabled());
  const size_t beeps = platform_.beeps.size();
  Key(dialog, Qt::Key_Return);
  // A result of 0 means that no button has closed the dialog yet.
  EXPECT_EQ(dialog.Result(), 0) << "2 + cannot be accepted";
  EXPECT_EQ(platform_.beeps.size(), beeps + 1);
  EXPECT_EQ(OpenCalculator()->tokens, (Tokens{2, token::kAdd})) << "Enter is never typed into the formula";
  Type(dialog, QStringLiteral("3"));
  ASSERT_TRUE(dialog.control(kIdOk)->isEnabled());
  // Qt reports the main Return key and the keypad's Enter as different keys; the refusal above
  // used the first, and the acceptance here uses the second.
  Key(dialog, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(dialog.Result(), kIdOk);
  EXPECT_EQ(OpenCalculator()->tokens, (Tokens{2, token::kAdd, 3}));
}

TEST_F(CalculatorDialogTest, EscapeCancelsFromAnyControl) {
  Load(kFormCalculation);
  CalculatorDialog dialog(39, 0);
  ASSERT_TRUE(dialog.Prepare());
  Type(dialog, QStringLiteral("2"));
  // The key goes to a keypad button, not the formula box, so it cancels only if the dialog handles
  // Escape for its child controls too.
  QTest::keyClick(dialog.control(1087), Qt::Key_Escape);
  EXPECT_EQ(dialog.Result(), kIdCancel);
  EXPECT_TRUE(dialog.Cancelling());
  // Cancelling sets the result but leaves the tokens as they were.
  EXPECT_EQ(OpenCalculator()->tokens, Tokens{2});
}

TEST_F(CalculatorDialogTest, KeysTypedOnAKeypadButtonReachTheFormula) {
  Load(kFormCalculation);
  CalculatorDialog dialog(39, 0);
  ASSERT_TRUE(dialog.Prepare());
  QWidget* seven = dialog.control(1087);
  // After "12" the insertion point is at 2. Space adds no token, Left moves to 1, and Shift+Left
  // selects from 1 back to 0, which is the token 1. Delete then removes that token and leaves 2.
  QTest::keyClicks(seven, QStringLiteral("12"));
  QTest::keyClick(seven, Qt::Key_Space);
  QTest::keyClick(seven, Qt::Key_Left);
  QTest::keyClick(seven, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(OpenCalculator()->tokens, (Tokens{1, 2}));
  EXPECT_EQ(OpenCalculator()->selectionStart, 0u);
  EXPECT_EQ(OpenCalculator()->selectionEnd, 1u);
  QTest::keyClick(seven, Qt::Key_Delete);
  EXPECT_EQ(OpenCalculator()->tokens, Tokens{2});
  EXPECT_TRUE(seven->isEnabled());
  // A focused Qt button normally goes down on Space, so the dialog has to take the key before the
  // button sees it.
  EXPECT_FALSE(qobject_cast<QAbstractButton*>(seven)->isDown()) << "Space did not press the key";
}

TEST_F(CalculatorDialogTest, TypingTheHelpLetterNeverOpensHelp) {
  Load(kFormCalculation);
  CalculatorDialog dialog(38, 0);
  ASSERT_TRUE(dialog.Prepare());
  Type(dialog, QStringLiteral("h"));
  Type(dialog, QStringLiteral("H"));
  // rfind with position 0 can match only at the start of the string, so npos means that the call
  // does not begin with "OpenLink".
  for (const std::string& call : host_.calls) EXPECT_EQ(call.rfind("OpenLink", 0), std::string::npos) << call;
  EXPECT_EQ(dialog.Result(), 0);
  // Help itself still opens.
  Click(dialog, kIdHelp);
  bool opened = false;
  for (const std::string& call : host_.calls) opened = opened || call.rfind("OpenLink", 0) == 0;
  EXPECT_TRUE(opened);
}

TEST_F(CalculatorDialogTest, BackspaceFlashesItsKeyWithoutHoldingUpTheKeyboard) {
  Load(kFormCalculation);
  CalculatorDialog dialog(39, 0);
  ASSERT_TRUE(dialog.Prepare());
  auto* backspace = qobject_cast<QAbstractButton*>(dialog.control(1098));
  Type(dialog, QStringLiteral("234"));
  // The digits just typed flash their own keys; this one must still be up, or the checks below
  // would prove nothing.
  EXPECT_FALSE(backspace->isDown());
  Key(dialog, Qt::Key_Backspace);
  // A flash that waited would have ended before the key press returned.
  EXPECT_TRUE(backspace->isDown()) << "the key shows pushed";
  Key(dialog, Qt::Key_Backspace);
  EXPECT_EQ(OpenCalculator()->tokens, Tokens{2}) << "the second Backspace was not held up";
  EXPECT_TRUE(backspace->isDown());
  // The waiting macro runs the event loop, which lets the flash end; until here no events were
  // processed between the key presses.
  QTRY_VERIFY_WITH_TIMEOUT(!backspace->isDown(), 2000);
  // The keypad's own Backspace key does not flash: it is pressed already.
  Click(dialog, 1098);
  EXPECT_TRUE(OpenCalculator()->tokens.empty());
  EXPECT_FALSE(backspace->isDown());
}

TEST_F(CalculatorDialogTest, ATypedTokenFlashesItsKey) {
  Load(kFormCalculation);
  CalculatorDialog dialog(39, 0);
  ASSERT_TRUE(dialog.Prepare());
  Type(dialog, QStringLiteral("7"));
  EXPECT_TRUE(qobject_cast<QAbstractButton*>(dialog.control(1087))->isDown());
  Type(dialog, QStringLiteral("*"));
  EXPECT_TRUE(qobject_cast<QAbstractButton*>(dialog.control(1095))->isDown());
  // A key that was not typed stays up, so the flash belongs to the matching key alone.
  EXPECT_FALSE(qobject_cast<QAbstractButton*>(dialog.control(1086))->isDown());
  QTRY_VERIFY_WITH_TIMEOUT(!qobject_cast<QAbstractButton*>(dialog.control(1095))->isDown(), 2000);
}

TEST_F(CalculatorDialogTest, TheResultAreaShowsAMessageForAnEmptyOrTooComplexExpression) {
  struct Case {
    const char* what;
    Tokens tokens;
    uint16_t message;  // 0: the result caption shows
  };
  // Thirty opening brackets, the digit 1 and thirty closing ones make 61 tokens. The brackets
  // balance, so the nesting depth is what brings up the message.
  Tokens deep(30, token::kOpenBracket);
  deep.push_back(1);
  deep.insert(deep.end(), 30, token::kCloseBracket);
  const Case cases[] = {
      {"empty", {}, kCalculatorEmptyMessage},
      {"nested too deeply", deep, kCalculatorTooComplexMessage},
      {"a number", {4, 2}, 0},
      {"unfinished", {4, token::kAdd}, 0},
  };
  for (const Case& c : cases) {
    Load(kFormCalculation, c.tokens);
    {
      CalculatorDialog dialog(39, 0);
      ASSERT_TRUE(dialog.Prepare());
      ASSERT_NE(dialog.MessageLabel(), nullptr);
      // The message and the result box take turns: exactly one of them is hidden in each case. The
      // unfinished "4 +" still gets a result tree, not a message.
      EXPECT_EQ(dialog.MessageLabel()->isHidden(), c.message == 0) << c.what;
      EXPECT_EQ(dialog.ResultBox()->isHidden(), c.message != 0) << c.what;
      if (c.message != 0) {
        EXPECT_EQ(dialog.MessageLabel()->text(), Text(c.message)) << c.what;
      } else {
        EXPECT_NE(dialog.ResultBox()->Tree(), nullptr) << c.what;
      }
    }
    EndCalculatorEdit(nullptr, nullptr);
  }
  // Comparing the label with the string table would also pass if both were empty, so the wording
  // is checked as well: "use the keypad and pop-up menus" and "the expression is too complex".
  EXPECT_TRUE(Text(kCalculatorEmptyMessage).contains(QStringLiteral("使用键盘和弹出菜单")));
  EXPECT_TRUE(Text(kCalculatorTooComplexMessage).contains(QStringLiteral("该表达式太复杂")));
}

// A fraction stands taller than a line: the result has the group's whole
// inside to stand in, as the message has, rather than the template's line.
TEST_F(CalculatorDialogTest, TheResultTakesTheWholeResultGroup) {
  // One half is drawn as a fraction, so the box needs room for at least two lines of its font, as
  // the last check asks.
  Load(kFormCalculation, {1, token::kDivide, 2});
  CalculatorDialog dialog(39, 0);
  ASSERT_TRUE(dialog.Prepare());
  ASSERT_NE(dialog.ResultBox(), nullptr);
  ASSERT_NE(dialog.MessageLabel(), nullptr);
  EXPECT_EQ(dialog.ResultBox()->geometry(), dialog.MessageLabel()->geometry());
  EXPECT_GE(dialog.ResultBox()->height(), 2 * dialog.ResultBox()->fontMetrics().height());
}

TEST_F(CalculatorDialogTest, TypingIntoAnEmptyExpressionReplacesTheMessageByTheResult) {
  Load(kFormCalculation);
  CalculatorDialog dialog(39, 0);
  ASSERT_TRUE(dialog.Prepare());
  ASSERT_FALSE(dialog.MessageLabel()->isHidden());
  Type(dialog, QStringLiteral("3"));
  EXPECT_TRUE(dialog.MessageLabel()->isHidden());
  EXPECT_FALSE(dialog.ResultBox()->isHidden());
  EXPECT_NE(dialog.ResultBox()->Tree(), nullptr);
  // Deleting the only token must bring the message back, so the choice between message and result
  // is made again after each edit, not just when the dialog opens.
  Key(dialog, Qt::Key_Backspace);
  EXPECT_FALSE(dialog.MessageLabel()->isHidden()) << "empty again";
  EXPECT_EQ(dialog.MessageLabel()->text(), Text(kCalculatorEmptyMessage));
}

TEST_F(CalculatorDialogTest, CtrlShortcutsOfTheMenusSelectAllAndOthersPassOn) {
  int asked = 0;
  // The second hook receives the letter and the Shift state and returns a command row, or -1 for
  // no command. Counting the calls shows that the dialog asks about unbound letters too.
  SetCalculatorShellHooks({nullptr, [&](int letter, bool shift) {
                             ++asked;
                             if (letter == 'A' && !shift) return kSelectAllCommandRow;
                             return -1;
                           }});
  Load(kFormCalculation, {1, token::kAdd, 2});
  CalculatorDialog dialog(39, 0);
  ASSERT_TRUE(dialog.Prepare());
  // End collapses any selection to the end of the expression, so the range 0 to 3 checked below
  // can only come from Ctrl+A. The same key before Ctrl+B clears it again.
  Key(dialog, Qt::Key_End);
  Key(dialog, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(OpenCalculator()->selectionStart, 0u);
  EXPECT_EQ(OpenCalculator()->selectionEnd, 3u);
  Key(dialog, Qt::Key_End);
  Key(dialog, Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(OpenCalculator()->selectionStart, OpenCalculator()->selectionEnd) << "an unbound letter does nothing";
  EXPECT_EQ(OpenCalculator()->tokens, (Tokens{1, token::kAdd, 2}));
}

TEST_F(CalculatorDialogTest, TheTimerRunsTheCoresIdleWork) {
  int idle = 0;
  SetCalculatorShellHooks({[&] { ++idle; }, nullptr});
  Load(kFormCalculation);
  CalculatorDialog dialog(39, 0);
  ASSERT_TRUE(dialog.Prepare());
  dialog.OnTimer();
  dialog.OnTimer();
  // The count is exactly 2 because the event loop has not run since the direct calls. The wait
  // below does run it, so the third call must come from the dialog's own timer, with three periods
  // allowed for it.
  EXPECT_EQ(idle, 2);
  QTRY_VERIFY_WITH_TIMEOUT(idle >= 3, 3 * kCalculatorTimerMs);
}

TEST_F(CalculatorDialogTest, TheResultGroupTakesTheGrowthAndBothGroupsWiden) {
  Load(kFormCalculation);
  CalculatorDialog dialog(39, 0);
  ASSERT_TRUE(dialog.Prepare());
  // Qt holds back the resize event of a hidden widget until it is shown. The dialog is shown here
  // so that resize() lays out the controls at once and their geometry can be read on the next
  // line.
  dialog.show();
  // Both groups span the keypad, and the message has the result's room.
  EXPECT_EQ(At(dialog, 1358).right(), At(dialog, 1096).right());
  EXPECT_EQ(At(dialog, 1360).right(), At(dialog, 1096).right());
  EXPECT_GT(At(dialog, 1155).width(), At(dialog, 1096).right() - At(dialog, 1087).left() - 30);
  EXPECT_EQ(dialog.control(1352), dialog.ResultBox()) << "the layout moves the box that shows the result";
  EXPECT_TRUE(At(dialog, 1358).contains(At(dialog, 1363)));
  EXPECT_GE(At(dialog, 1363).width(), At(dialog, 1352).width());
  EXPECT_GE(At(dialog, 1363).height(), At(dialog, 1352).height()) << "room for the message's lines";
  const QSize first = dialog.size();
  std::map<int, QRect> before;
  for (int id : {1358, 1352, 1363, 1360, 1155, 1087, 1098, 4, kIdOk, kIdHelp}) before[id] = At(dialog, id);
  dialog.resize(first + QSize(100, 80));
  // Of 100 extra pixels in width and 80 in height, the result group takes all the height. The
  // formula group moves down 80 at the same height, both groups widen by 100, and the keys move
  // right by half of it, 50, so they stay centred.
  EXPECT_EQ(At(dialog, 1358), before[1358].adjusted(0, 0, 100, 80));
  EXPECT_EQ(At(dialog, 1363).height(), before[1363].height() + 80);
  EXPECT_EQ(At(dialog, 1352), before[1352].adjusted(0, 0, 100, 80));
  EXPECT_EQ(At(dialog, 1360), before[1360].adjusted(0, 80, 100, 80));
  EXPECT_EQ(At(dialog, 1155), before[1155].adjusted(0, 80, 100, 80));
  for (int id : {1087, 1098, 4, kIdOk, kIdHelp}) EXPECT_EQ(At(dialog, id), before[id].translated(50, 80)) << id;

  // Never smaller than it opened.
  dialog.resize(first - QSize(60, 60));
  EXPECT_EQ(dialog.size(), first);
  // After growing and being pushed below the minimum, each control is back exactly where it
  // started, so repeated resizing leaves no drift.
  for (const auto& [id, rect] : before) EXPECT_EQ(At(dialog, id), rect) << id;
  EXPECT_NE(dialog.findChild<QSizeGrip*>(), nullptr);
}

TEST_F(CalculatorDialogTest, TheDividerMovesWithinItsLimitsAndTheResultKeepsItsMinimum) {
  Load(kFormCalculation);
  CalculatorDialog dialog(39, 0);
  ASSERT_TRUE(dialog.Prepare());
  dialog.show();
  // The extra 120 pixels go to the result group, which gives the divider room to move up.
  dialog.resize(dialog.size() + QSize(0, 120));
  const QRect group = At(dialog, 1358);
  const QRect formula = At(dialog, 1155);
  ASSERT_GT(group.height(), 36);
  ASSERT_GE(formula.height(), 36);

  // The return value is the distance really moved, negative for upwards. With a group 150 pixels
  // high, a request for -5000 stops at the minimum of 36 and returns -114; at the limit a further
  // step returns 0.
  EXPECT_EQ(dialog.MoveDividerBy(-5000), 36 - group.height());
  EXPECT_EQ(At(dialog, 1358).height(), 36);
  EXPECT_EQ(At(dialog, 1155).top(), formula.top() + 36 - group.height());
  // The formula box grows only at its top edge; its bottom stays, so the controls under it need
  // not move.
  EXPECT_EQ(At(dialog, 1155).bottom(), formula.bottom());
  EXPECT_EQ(dialog.MoveDividerBy(-1), 0);

  const QRect tall = At(dialog, 1155);
  EXPECT_EQ(dialog.MoveDividerBy(5000), tall.height() - 36);
  EXPECT_EQ(At(dialog, 1155).height(), 36);
  EXPECT_EQ(dialog.MoveDividerBy(1), 0);

  // Shrinking the window takes from the result until its minimum.
  dialog.resize(dialog.size() - QSize(0, 120));
  EXPECT_GE(At(dialog, 1352).height(), 36);
  EXPECT_GE(At(dialog, 1155).height(), 36);
}

TEST_F(CalculatorDialogTest, DraggingInTheGapMovesTheDividerAndPressesElsewhereBeep) {
  Load(kFormCalculation);
  CalculatorDialog dialog(39, 0);
  ASSERT_TRUE(dialog.Prepare());
  dialog.show();
  dialog.resize(dialog.size() + QSize(0, 100));
  const QRect group = At(dialog, 1358);
  const QRect formula = At(dialog, 1155);
  // QRect::bottom() is the last row inside the rectangle. With a bottom of 100 and a formula top
  // of 104, rows 101 to 103 are free and the press below lands on 102.
  ASSERT_GT(formula.top(), group.bottom() + 1) << "a gap to drag in";
  const QPoint gap(formula.center().x(), (group.bottom() + formula.top()) / 2);

  const size_t beeps = platform_.beeps.size();
  QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, gap);
  QTest::mouseMove(&dialog, gap - QPoint(0, 20));
  EXPECT_EQ(At(dialog, 1358).height(), group.height() - 20);
  EXPECT_EQ(At(dialog, 1155).top(), formula.top() - 20);
  // The offset counts from the point of the press, not from the last move: going to 20 above and
  // then to 10 above leaves the group 10 shorter, not 30.
  QTest::mouseMove(&dialog, gap - QPoint(0, 10));
  EXPECT_EQ(At(dialog, 1358).height(), group.height() - 10);
  // Further down than the formula box can give: it stops at 36 pixels.
  QTest::mouseMove(&dialog, gap + QPoint(0, 300));
  EXPECT_EQ(At(dialog, 1155).height(), std::min(formula.height(), 36 + 10));
  // Overshooting the limit is not added up: as soon as the pointer is back at 10 above the press,
  // the divider is there too.
  QTest::mouseMove(&dialog, gap - QPoint(0, 10));
  EXPECT_EQ(At(dialog, 1358).height(), group.height() - 10);
  QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, gap - QPoint(0, 10));
  QTest::mouseMove(&dialog, gap - QPoint(0, 40));
  EXPECT_EQ(At(dialog, 1358).height(), group.height() - 10) << "released";
  EXPECT_EQ(platform_.beeps.size(), beeps);

  QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  // The press beeps once, the release adds nothing, and the divider stays where the drag left it.
  EXPECT_EQ(platform_.beeps.size(), beeps + 1) << "a press outside the gap";
  EXPECT_EQ(At(dialog, 1358).height(), group.height() - 10);
}

TEST_F(CalculatorDialogTest, TheShellRegistersTheCalculatorForTheCore) {
  // Any earlier registration is cleared first, so the dialog found below must come from
  // RegisterDialogs().
  RegisterCalculatorDialog(nullptr);
  RegisterDialogs();
  EXPECT_NE(FindCalculatorDialog(), nullptr);
  RegisterCalculatorDialog(nullptr);
  UnregisterDialogs();
}

// The four menu buttons stand in one row under the keypad, each under a
// column of keys as wide as it, so that none stands out past the keypad;
// each shows its whole caption, and the groups above span the keypad.
TEST_F(CalculatorDialogTest, TheMenuButtonsStayWithinTheKeypadsColumns) {
  // This form shows the variable key and the equation menu, button 7, which a calculation hides,
  // so all four columns can be checked.
  Load(kFormFunctionOfX);
  CalculatorDialog dialog(40, 41);
  ASSERT_TRUE(dialog.Prepare());
  dialog.show();
  QApplication::processEvents();
  // Row n lists the keys of the column above menu button 4 + n; button 5, for example, must share
  // both its edges with 1088, 1085, 1082, 1090 and 1092.
  const int columns[4][5] = {{1087, 1084, 1081, 1080, 1091},
                             {1088, 1085, 1082, 1090, 1092},
                             {1089, 1086, 1083, 1099, 1097},
                             {1096, 1095, 1094, 1093, 1098}};
  // Key 1087 is in the first column and 1098 in the last, so their united rectangle spans the
  // keypad's full width.
  const QRect keypad = At(dialog, 1087).united(At(dialog, 1098));
  for (int menu = 0; menu < 4; ++menu) {
    const QRect button = At(dialog, 4 + menu);
    for (const int key : columns[menu]) {
      EXPECT_EQ(button.left(), At(dialog, key).left()) << 4 + menu << " under " << key;
      EXPECT_EQ(button.right(), At(dialog, key).right()) << 4 + menu << " under " << key;
    }
    EXPECT_GT(button.top(), keypad.bottom()) << "under the keypad";
    EXPECT_LE(button.right(), keypad.right());
    auto* push = qobject_cast<QPushButton*>(dialog.control(4 + menu));
    ASSERT_NE(push, nullptr);
    // What the style needs for the caption and the drop arrow.
    EXPECT_GE(button.width(), push->minimumSizeHint().width()) << 4 + menu;
  }
  for (const int group : {1358, 1360}) EXPECT_EQ(At(dialog, group).right(), keypad.right()) << group;
  EXPECT_LE(keypad.right(), dialog.width());
}
}  // namespace
}  // namespace vgp
