#pragma once
// The pieces of an in-place edit of a parameter's value that concern the
// parameter: its edit field (the boxed number of a parameter that shows its
// controls), the text the edit starts from, the field keeping the editor's
// size while the number itself is not drawn, and the typed value set at the
// end.

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// The edit box (the field without its frame and inset) and the tree of the
// value's text; the field stops drawing its number. False when the parameter
// has no laid-out field, the field is being edited or no text could be made.
bool PrepareValueEdit(GObj* parameter, Rect16* box, MfsNode** tree);
// The field takes the size of the edited tree (the caption is laid out again).
void FitValueEditField(GObj* parameter, const MfsNode* tree);
// The field shows its number again; with commit the tree's text is read and
// set as the value (false when it does not read: the old value stays). The
// tree is freed.
bool FinishValueEdit(GObj* parameter, MfsNode* tree, bool commit);

}  // namespace vgp
