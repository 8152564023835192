// Which keys the calculator takes before its controls do, as a table.

#include "dialogs/calculator/calculator_key_routing.h"

#include <gtest/gtest.h>

#include "VGPCore/interaction/calculator/calculator_editing.h"

namespace vgp {
namespace {

using Action = CalculatorKeyAction;

// Each row gives a key, its modifiers and the text Qt would deliver with it, then the expected
// action. Delete, Backspace, Tab and Enter carry control characters as text, so the key has to
// decide before the text does.
TEST(CalculatorKeyRoutingTest, KeysAreRoutedByKeyAndModifiers) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    Action action;
    // The command handed to the editing code for caret keys and Backspace; the other actions leave
    // it 0.
    int caret;
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  // Ctrl with a letter is a shortcut, with or without Shift, but Ctrl with a digit passes on. Alt
  // passes the key on even together with Ctrl, and plain printable text is typed. A key without
  // text that has no row of its own, such as F5, passes on too.
  const Case cases[] = {
      {Qt::Key_End, none, "", Action::kCaret, kCalculatorEnd},
      {Qt::Key_Home, Qt::ShiftModifier, "", Action::kCaret, kCalculatorHome},
      {Qt::Key_Left, none, "", Action::kCaret, kCalculatorLeft},
      {Qt::Key_Up, none, "", Action::kCaret, kCalculatorUp},
      {Qt::Key_Right, none, "", Action::kCaret, kCalculatorRight},
      {Qt::Key_Down, none, "", Action::kCaret, kCalculatorDown},
      {Qt::Key_Delete, none, "\x7f", Action::kCaret, kCalculatorDelete},
      {Qt::Key_Backspace, none, "\b", Action::kBackspace, kCalculatorBackspace},
      {Qt::Key_Backspace, Qt::ShiftModifier, "\b", Action::kBackspace, kCalculatorBackspace},
      {Qt::Key_Tab, none, "\t", Action::kTab, 0},
      {Qt::Key_Space, none, " ", Action::kSpace, 0},
      {Qt::Key_Return, none, "\r", Action::kEnter, 0},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", Action::kEnter, 0},
      {Qt::Key_Escape, none, "\x1b", Action::kEscape, 0},
      {Qt::Key_A, Qt::ControlModifier, "\x01", Action::kShortcut, 0},
      {Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, "\x10", Action::kShortcut, 0},
      {Qt::Key_1, Qt::ControlModifier, "1", Action::kPass, 0},
      {Qt::Key_V, Qt::AltModifier, "v", Action::kPass, 0},  // the Values button's access key
      {Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, "a", Action::kPass, 0},
      {Qt::Key_S, none, "s", Action::kType, 0},
      {Qt::Key_Comma, none, ",", Action::kType, 0},
      {Qt::Key_F5, none, "", Action::kPass, 0},
      {Qt::Key_Control, Qt::ControlModifier, "", Action::kPass, 0},
  };
  for (const Case& c : cases) {
    const RoutedCalculatorKey routed = RouteCalculatorKey(c.key, c.modifiers, QString::fromLatin1(c.text));
    // Printed in hexadecimal, the way Qt lists its key codes.
    EXPECT_EQ(routed.action, c.action) << std::hex << c.key;
    EXPECT_EQ(routed.caretCommand, c.caret) << std::hex << c.key;
  }
}

// The letter matches in either case, because Qt reports letter keys by their upper-case code.
// Shift or Alt rules the match out, and so does a null help letter.
TEST(CalculatorKeyRoutingTest, OnlyTheHelpLetterTypedAloneIsTheHelpMnemonic) {
  const QChar h(u'h');
  EXPECT_TRUE(IsHelpMnemonic(u'h', Qt::NoModifier, h));
  EXPECT_TRUE(IsHelpMnemonic(u'H', Qt::NoModifier, h));
  EXPECT_FALSE(IsHelpMnemonic(u'H', Qt::ShiftModifier, h));
  EXPECT_FALSE(IsHelpMnemonic(u'h', Qt::AltModifier, h));
  EXPECT_FALSE(IsHelpMnemonic(u'g', Qt::NoModifier, h));
  EXPECT_FALSE(IsHelpMnemonic(u'h', Qt::NoModifier, QChar()));
}

}  // namespace
}  // namespace vgp
