#pragma once
// What the calculator needs from the program's shell, which lies above the
// dialogs: one pass of the core's idle work for its timer, and the core
// command row that a Ctrl + letter shortcut of the document's menus runs.
// The shell installs both when it starts; without them the timer only
// blinks the caret and no menu shortcut is known.

#include <cstdint>
#include <functional>

namespace vgp {

// Rows of the core's command table whose shortcuts the calculator honours.
inline constexpr int32_t kSelectAllCommandRow = 48;
inline constexpr int32_t kNewParameterCommandRow = 122;

struct CalculatorShellHooks {
  std::function<void()> serviceIdle;
  // (letter 'A'..'Z', Shift held) -> the bound command row, or -1.
  std::function<int32_t(int letter, bool shift)> shortcutRow;
};

void SetCalculatorShellHooks(CalculatorShellHooks hooks);
const CalculatorShellHooks& CalculatorShell();

}  // namespace vgp
