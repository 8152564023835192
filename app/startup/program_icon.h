// The program's own icon, shown on the main window, the document windows and
// in the desktop's task switcher.

#pragma once

namespace vgp {

// Makes the compiled-in program icon every window's default icon.
void InstallProgramIcon();

}  // namespace vgp
