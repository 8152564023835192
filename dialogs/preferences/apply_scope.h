#pragma once
// Where the preferences of the units, colour and text pages go: the current
// sketch (0), all new sketches (1) or both (2), shown by two check boxes of
// which one is always on. Both are enabled only with a sketch in front.

#include "dialogs/widgets/dialog_controls.h"

namespace vgp {

// The scope two boxes stand for: "current sketch" alone 0, both 2, else 1.
int ApplyScopeOf(bool currentSketch, bool newSketches);

void ShowApplyScope(DialogControls& page, int scope, bool enabled);
int ReadApplyScope(DialogControls& page);
// After a click on one of the boxes: when neither is left on, the other one
// is checked again.
void KeepOneScopeBox(DialogControls& page, int clickedId);

}  // namespace vgp
