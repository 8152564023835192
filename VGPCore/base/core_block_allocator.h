#pragma once
// A standard-library allocator over the core's heap, for containers whose
// memory must run out where the core's does: a refused request is the core's
// out-of-memory, thrown as std::bad_alloc for the container's owner to answer.

#include <cstddef>
#include <new>

#include "VGPCore/base/core_allocator.h"

namespace vgp {

template <class T>
struct CoreBlockAllocator {
  using value_type = T;

  CoreBlockAllocator() = default;
  template <class U>
  CoreBlockAllocator(const CoreBlockAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    void* block = CoreAlloc(count * sizeof(T));
    if (!block) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t) noexcept { CoreFree(block); }

  template <class U>
  friend bool operator==(const CoreBlockAllocator&, const CoreBlockAllocator<U>&) noexcept {
    return true;
  }
};

}  // namespace vgp
