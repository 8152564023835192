#pragma once
// Showing and hiding object names on the sketch. Showing a label gives the
// object a proper name first (a provisional "#1" becomes a letter or a
// composed name); a small polygon with its own label hidden shows its
// vertices' names instead.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Shows or hides the label; a position (the label tool's click) places it so
// that its lower right corner lies one pixel above and left of the point.
void ShowObjectLabel(GObj* object, bool show, const SketchPoint* position, bool redraw);
// Shows the label of a visible new point when the sketch labels new points.
void ShowLabelIfWanted(GObj* object);
// Whether the object's name shows on the sketch (for a small polygon with its
// own label hidden: whether all its vertices show theirs).
bool IsLabelVisible(const GObj* object);
// Whether the name was derived from the parents' names.
bool IsLabelFromParents(const GObj* object);
void ShowParentLabels(GObj* object);
// What the construction commands call after making a measurement: the labels
// its caption names it by are shown, and so placed.
inline void RepositionParentLabels(GObj* object) { ShowParentLabels(object); }
// Whether the vertices of a polygon all show and carry names simple enough to
// read the polygon's name from them.
bool VertexLabelsAreSimple(GObj* polygon);
// Whether the object's kind draws a label of its own.
bool KindHasLabel(const GObj* object);

}  // namespace vgp
