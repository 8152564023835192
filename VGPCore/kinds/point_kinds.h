#pragma once

namespace vgp {

// Installs the point kind's routines and the solvers of the point rows in the
// kind table. The plotted points (rows 77 to 84) wait for the coordinate
// systems and value objects they are built on, and stay "not available".
void RegisterPointKinds();

}  // namespace vgp
