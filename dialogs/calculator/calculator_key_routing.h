#pragma once
// What a key pressed anywhere in the calculator does, decided before the
// control with the focus sees it: the caret keys, Backspace, Enter and
// Escape always act on the formula, Tab and Space are typed, Ctrl with a
// letter may be a menu shortcut, and characters are typed into the formula.

#include <QString>
#include <Qt>

namespace vgp {

enum class CalculatorKeyAction {
  kPass,       // the framework handles it (Alt mnemonics, unbound keys)
  kCaret,      // a caret command, with the Shift state
  kTab,        // typed as a tab; eaten only when the model used it
  kSpace,      // typed as a space, always eaten
  kShortcut,   // Ctrl + letter: looked up among the menus' shortcuts
  kBackspace,  // caret command 6, and the Backspace key flashes
  kEnter,      // OK
  kEscape,     // Cancel
  kType,       // the key's text is typed
};

struct RoutedCalculatorKey {
  CalculatorKeyAction action = CalculatorKeyAction::kPass;
  int caretCommand = 0;
};

RoutedCalculatorKey RouteCalculatorKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// The Help button's access letter typed alone: it is never handed on, so that
// typing it cannot press Help.
bool IsHelpMnemonic(QChar character, Qt::KeyboardModifiers modifiers, QChar helpLetter);

}  // namespace vgp
