#pragma once
// The shell's side of the calculator: its timer runs the core's idle work,
// and a Ctrl + letter typed in it is looked up among the installed menus'
// shortcuts.

namespace vgp {

void InstallCalculatorShell();
void RemoveCalculatorShell();

}  // namespace vgp
