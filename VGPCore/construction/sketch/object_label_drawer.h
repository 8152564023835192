#pragma once
// The routine that measures and draws an object's label. Labels are styled
// text, which the captions above the kinds build; until they install their
// routine, labels measure 0 by 0 and draw nothing.

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

class GraphicsPort;

// Without a port (measuring) the routine stores the label's size in the
// object; with one it draws the label with its top-left corner at (x, y).
using ObjectLabelDrawer = void (*)(GObj* object, GraphicsPort* port, int x, int y, bool measuring, float opacity);

// Installs the routine (null: back to the plain answer); answers the previous one.
ObjectLabelDrawer SetObjectLabelDrawer(ObjectLabelDrawer drawer);
ObjectLabelDrawer ObjectLabelDrawerInUse();

}  // namespace vgp
