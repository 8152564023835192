#pragma once
// Makes every core allocation fail for the life of the object, with the
// memory reserves given up first, so that the large reserve cannot be made.

#include "VGPCore/base/core_allocator.h"

namespace vgp::testing {

class RefuseEveryAllocation {
 public:
  RefuseEveryAllocation() {
    FreeMemoryReserves();
    SetHeapRefusalHook([](size_t) { return true; });
  }
  ~RefuseEveryAllocation() {
    SetHeapRefusalHook(nullptr);
    AllocateMemoryReserves();
  }
  RefuseEveryAllocation(const RefuseEveryAllocation&) = delete;
  RefuseEveryAllocation& operator=(const RefuseEveryAllocation&) = delete;
};

}  // namespace vgp::testing
