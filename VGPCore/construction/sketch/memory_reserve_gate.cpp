// Re-making the large memory reserve before a user action, or refusing the action.

#include "VGPCore/construction/sketch/memory_reserve_gate.h"

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/sketch/core_lifecycle_services.h"

namespace vgp {

int32_t EnsureMemoryReserve() {
  if (!RefillMemoryReserve()) return 0;
  CoreLifecycleServicesInUse().ShowError(kErrOutOfMemory, true);
  return 1;
}

}  // namespace vgp
