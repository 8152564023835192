#pragma once
// The system's page mapping: anonymous private mappings, grown or moved by
// the kernel's remapping, which moves page tables and copies no byte.

#include "VGPCore/base/page_mapping.h"

namespace vgp {

// The one mapping of the system, for InstallPageMapping; it lives as long as
// the program.
const PageMapping* SystemPageMapping();

}  // namespace vgp
