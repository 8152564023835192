#pragma once
// Where a caption shows one of its references: the screen rectangle of the
// node that displays reference n of a text, measurement or value, and the
// stepper spot of a parameter that shows its controls.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// The offset of `target` from the origin of `root`, searched through the
// laid-out nodes only (a node marked for layout is not searched) and through
// the alternative a choice shows; false when the target is not found.
bool MfsNode_FindOffset(const MfsNode* root, const MfsNode* target, int32_t& x, int32_t& y);

// 1 with the screen rectangle of reference n; 0 when the object is undefined,
// has no references, n is beyond them or empty, or the node is not shown.
int Text_ReferenceRect(int32_t n, const GObj* object, Rect16& out);
// 1 with item 7 when the point lies on the stepper spot of a parameter that
// shows its controls (edges included).
int Parameter_HitTestStepper(const GObj* object, SketchPoint point, int32_t& item);

}  // namespace vgp
