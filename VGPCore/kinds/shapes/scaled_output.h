#pragma once
// The output transform of the drawing pass in progress on a port: printing
// and export draw a sketch point p at (p + offset) x scale. The kinds' scaled
// draw slots map their geometry with it, draw through their kind's draw slot
// and put their geometry back.

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/transforms/kind_transforms.h"

namespace vgp {

class GraphicsPort;

// The identity when the port has no pass in progress or the pass draws
// unscaled.
OutputTransform CurrentOutputTransform(GraphicsPort* port);

// The kind's own draw slot, when it has one.
void DrawWithKindRoutine(GObj* object, GraphicsPort* port);

}  // namespace vgp
