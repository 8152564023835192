#include "VGPCore/kinds/builtin_kinds.h"

#include "VGPCore/kinds/point_kinds.h"

namespace vgp {

void RegisterBuiltInKinds() { RegisterPointKinds(); }

}  // namespace vgp
