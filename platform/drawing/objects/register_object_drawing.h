#pragma once
// Puts the kinds' draw slots into the kind table. Run after the kinds have
// registered their own operations.

namespace vgp {

void RegisterObjectDrawing();

}  // namespace vgp
