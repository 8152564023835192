#pragma once
// The table kind's own slots and solvers; the platform adds the drawing.

namespace vgp {

void RegisterTableKind();

}  // namespace vgp
