#pragma once
// Installing every built-in object kind into the kind table.

namespace vgp {

// Installs every object kind this build has into the kind table, and the
// code tables their stored parameter blocks use.
void RegisterBuiltInKinds();

}  // namespace vgp
