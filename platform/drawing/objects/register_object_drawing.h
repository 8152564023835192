#pragma once
// Puts the kinds' draw slots into the kind table, and the style tables they
// draw with into the core: the core rescales them through its style-metrics
// hook, and the points' hit tests measure by them. Run after the kinds have
// registered their own operations.

namespace vgp {

void RegisterObjectDrawing();

}  // namespace vgp
