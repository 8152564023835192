#pragma once
// Registering measurements and value objects: their kind operations, their
// solvers, the value readers the geometric kinds use, and the reuse test of
// equal calculations. Called once at start-up after the built-in kinds.

namespace vgp {

void RegisterValueKinds();

}  // namespace vgp
