// The navigation keys' table and their hand-over to the core.

#include "platform/bridge/qt_navigation_keys.h"

#include <array>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/keyboard/sketch_keys.h"

namespace vgp {

namespace {

// Maps a Qt key and its modifiers to a sketch key code through a fixed table and hands that code
// to the core. NavigationKeyCode finds the row and picks the column for the held modifier;
// TranslateNavigationKey calls HandleSketchKey only when the code is nonzero and a front sketch
// exists. Zero means "not a navigation key" throughout, in the table as in the result.
struct NavigationRow {
  int key;
  uint16_t plain;
  uint16_t withAlt;   // 0: not with Alt
  uint16_t withCtrl;  // 0: not with Ctrl
};

// The size must follow the number of rows: a larger one would add zeroed rows that match key 0.
constexpr std::array<NavigationRow, 15> kNavigationKeys = {{
    {Qt::Key_Backspace, kSketchKeyBackspace, 0, 0},
    {Qt::Key_Tab, kSketchKeyTab, 0, 0},
    {Qt::Key_Backtab, kSketchKeyTab, 0, 0},
    {Qt::Key_Return, kSketchKeyEnter, 0, 0},
    {Qt::Key_Enter, kSketchKeyEnter, 0, 0},
    {Qt::Key_Escape, kSketchKeyEscape, 0, 0},
    {Qt::Key_PageUp, kSketchKeyPageUp, 0, 0},
    {Qt::Key_PageDown, kSketchKeyPageDown, 0, 0},
    {Qt::Key_End, kSketchKeyEnd, 0, 0},
    {Qt::Key_Home, kSketchKeyHome, 0, 0},
    {Qt::Key_Delete, kSketchKeyDelete, 0, 0},
    {Qt::Key_Left, kSketchKeyLeft, kSketchKeyAltLeft, kSketchKeyCtrlLeft},
    {Qt::Key_Right, kSketchKeyRight, kSketchKeyAltRight, kSketchKeyCtrlRight},
    {Qt::Key_Up, kSketchKeyUp, kSketchKeyAltUp, 0},
    {Qt::Key_Down, kSketchKeyDown, kSketchKeyAltDown, 0},
}};

}  // namespace

uint16_t NavigationKeyCode(int key, Qt::KeyboardModifiers modifiers) {
  const NavigationRow* found = nullptr;
  for (const NavigationRow& row : kNavigationKeys) {
    if (row.key == key) found = &row;
  }
  if (!found) return 0;
  const bool alt = (modifiers & Qt::AltModifier) != 0;
  const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
  if (alt && ctrl) return 0;
  if (alt) return found->withAlt;
  if (ctrl) return found->withCtrl;
  // Shift is not looked at here, so Shift with Left gives the plain code; the caller passes Shift
  // on separately.
  return found->plain;
}

bool TranslateNavigationKey(int key, Qt::KeyboardModifiers modifiers) {
  const uint16_t code = NavigationKeyCode(key, modifiers);
  if (code == 0 || !FrontSketch()) return false;
  return HandleSketchKey((modifiers & Qt::ShiftModifier) != 0, code);
}

}  // namespace vgp
