#include "VGPCore/kinds/builtin_kinds.h"

#include "VGPCore/kinds/parameter_block_codes.h"
#include "VGPCore/kinds/point_kinds.h"

namespace vgp {

void RegisterBuiltInKinds() {
  // The kinds' parameter blocks are stored with the external codes of their
  // constructions and path genera.
  InstallParameterBlockCodeTables();
  RegisterPointKinds();
}

}  // namespace vgp
