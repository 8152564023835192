// The calculator's hooks into the shell.

#include "dialogs/calculator/calculator_shell_hooks.h"

#include <utility>

namespace vgp {

namespace {

CalculatorShellHooks& Hooks() {
  static CalculatorShellHooks hooks;
  return hooks;
}

}  // namespace

void SetCalculatorShellHooks(CalculatorShellHooks hooks) { Hooks() = std::move(hooks); }

const CalculatorShellHooks& CalculatorShell() { return Hooks(); }

}  // namespace vgp
