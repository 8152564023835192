#pragma once
// An object's label as styled text: built from its name, measured on the
// measuring port, drawn on the sketch, copied and dropped. The label is laid
// out in the object's own text style, over the default style of its
// appearance class.

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

class GraphicsPort;

// Whether the labels of this object are set in italic: the preferences ask
// for it and the object is a label, value or axis.
bool LabelsInItalic(const GObj* object);
// Builds the label tree from the name and keeps it in the object, the
// measured size becoming unknown; the old tree stays when memory is short.
void BuildLabelMfs(GObj* object);
// The label tree, built when missing (null when it cannot be).
MfsNode* ObjectLabelMfs(GObj* object);
// A copy of the label tree, owned by the caller; null when there is none.
MfsNode* CloneObjectLabel(GObj* object);
// The style the label is laid out in.
MfsStyle ObjectLabelStyle(const GObj* object);

// With a port, draws the label with its top-left corner at (x, y); without
// one (measuring), lays it out on the measuring port and stores its width
// and height in the object.
void DrawObjectLabel(GObj* object, GraphicsPort* port, int x, int y, bool measuring, float opacity);
// The caption layout of labels: after a rename or a style change the tree is
// laid out anew and the label measured and clamped again.
void LayoutObjectLabel(GObj* object);

}  // namespace vgp
