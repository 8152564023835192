#pragma once
// The program's main window as the dialogs see it: their default owner, the
// window they are placed against, and whether a dialog may show at all. The
// host bridge records it when the shell hands the window over.

class QWidget;

namespace vgp {

void SetProgramMainWindow(QWidget* window);
// The main window, or null before the shell made one and after it went.
QWidget* ProgramMainWindow();

}  // namespace vgp
