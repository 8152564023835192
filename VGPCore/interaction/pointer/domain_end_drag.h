#pragma once
// The arrow tool's grip on the free ends of curves of points: a curve whose
// end handles are on offers its continuing ends to the hit test, and a press
// there drags the end to change the curve's domain.

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// The hit test's part test for the ends of point arrays.
bool DomainEnd_IsHit(SketchPoint point, const GObj* object);
// Installs the part test with the interaction services; false removes it.
void InstallDomainEndHitTest(bool install);

}  // namespace vgp
