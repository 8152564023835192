#pragma once

namespace vgp {

// Installs every object kind this build has into the kind table.
void RegisterBuiltInKinds();

}  // namespace vgp
