#pragma once
// Installing the point kind and the point rows' solvers into the kind table.

namespace vgp {

// Installs the point kind's routines and the solvers of the point rows in the
// kind table. The plotted points (rows 77 to 84) are registered with the
// coordinate systems they are built on.
void RegisterPointKinds();

}  // namespace vgp
