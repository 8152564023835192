#pragma once
// The code tables through which stored parameter blocks name their construction and path genus.

namespace vgp {

// Installs the translation between table rows and the external codes that
// stored parameter blocks name their construction and path genus by (a block
// naming a row without a code is not written).
void InstallParameterBlockCodeTables();
// Stored codes are taken as rows again.
void RemoveParameterBlockCodeTables();

}  // namespace vgp
