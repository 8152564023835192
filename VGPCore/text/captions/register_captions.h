#pragma once
// Installs what the construction core asks of labels and captions: the
// routine that measures and draws labels, and the caption layout of labels
// after a rename or a style change, and the italic-label style of the pi in
// number captions. After the kinds register (their reset
// forgets caption layouts).

namespace vgp {

void RegisterObjectCaptions();
void UnregisterObjectCaptions();

}  // namespace vgp
