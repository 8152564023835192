// The calculator's key table.

#include "dialogs/calculator/calculator_key_routing.h"

#include <array>

#include "VGPCore/interaction/calculator/calculator_editing.h"

namespace vgp {

namespace {

// Sorts a key press into one action by a chain of tests in which the first match wins, so their
// order is part of the rules. The result only names the action and, for caret keys and Backspace,
// the model's command; carrying it out is left to the caller.
struct CaretKey {
  int qtKey;
  int command;
};
constexpr std::array<CaretKey, 7> kCaretKeys = {{
    {Qt::Key_End, kCalculatorEnd},
    {Qt::Key_Home, kCalculatorHome},
    {Qt::Key_Left, kCalculatorLeft},
    {Qt::Key_Up, kCalculatorUp},
    {Qt::Key_Right, kCalculatorRight},
    {Qt::Key_Down, kCalculatorDown},
    {Qt::Key_Delete, kCalculatorDelete},
}};

}  // namespace

RoutedCalculatorKey RouteCalculatorKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
  const bool alt = (modifiers & Qt::AltModifier) != 0;
  // Modifiers are not looked at here, so Ctrl+Left and Alt+Left are caret keys too.
  for (const CaretKey& key : kCaretKeys) {
    if (key.qtKey == qtKey) return {CalculatorKeyAction::kCaret, key.command};
  }
  if (qtKey == Qt::Key_Tab && !ctrl && !alt) return {CalculatorKeyAction::kTab, 0};
  if (qtKey == Qt::Key_Space && !ctrl && !alt) return {CalculatorKeyAction::kSpace, 0};
  if (ctrl && !alt && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return {CalculatorKeyAction::kShortcut, 0};
  // From here on no key carries Alt, so Alt+Enter passes on and does not become kEnter.
  if (alt) return {};
  if (qtKey == Qt::Key_Backspace) return {CalculatorKeyAction::kBackspace, kCalculatorBackspace};
  if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return {CalculatorKeyAction::kEnter, 0};
  if (qtKey == Qt::Key_Escape) return {CalculatorKeyAction::kEscape, 0};
  if (ctrl || text.isEmpty()) return {};
  // Control characters other than those above mean nothing in a formula.
  for (QChar c : text) {
    // One control character rejects the whole text, not just itself.
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return {};
  }
  return {CalculatorKeyAction::kType, 0};
}

bool IsHelpMnemonic(QChar character, Qt::KeyboardModifiers modifiers, QChar helpLetter) {
  // Any of Shift, Ctrl or Alt rules the mnemonic out, and a null help letter matches nothing.
  const bool plain = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
  return plain && !helpLetter.isNull() && character.toLower() == helpLetter.toLower();
}

}  // namespace vgp
