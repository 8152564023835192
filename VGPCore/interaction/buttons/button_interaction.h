#pragma once
// Wiring action buttons into the program: the face's hit test, clicks and
// shortcut keys, the running list on the sketch tick, the stop of a button
// that is destroyed, the toggling of hide and show buttons after a target
// changes, and the pages that page links name.

namespace vgp {

void InstallButtonInteraction();
void RemoveButtonInteraction();

}  // namespace vgp
