#pragma once
// Registers the dialogs with the host bridge by the kinds the core asks for,
// and the program's message dialog behind its error messages. The shell calls
// it once at start-up, after the host bridge is installed.

namespace vgp {

void RegisterDialogs();
// Takes them back out, at shutdown.
void UnregisterDialogs();

}  // namespace vgp
