#pragma once
// Whole pages taken from the machine for blocks that grow large, and moved by
// the machine rather than copied when they grow.
//
// A heap block that grows by reallocation is copied whenever the heap cannot
// extend it where it lies, and a block that grows by a quarter at a time is
// then copied several times over its life, up to four times its final size,
// each copy faulting in fresh memory. Pages mapped for the block
// can instead be moved to a larger range by the machine's page tables, their
// contents untouched and uncopied. The core reaches the machine only through
// this interface; the program installs the system's mapping at start-up, and
// with none installed blocks stay on the heap.

#include <cstddef>

namespace vgp {

struct PageMapping {
  // Mapped ranges are whole multiples of this many bytes (a power of two).
  size_t granule = 0;
  // A new zeroed range of bytes (a multiple of the granule), or null.
  void* (*map)(size_t bytes) = nullptr;
  // The range with its contents, resized to newBytes and perhaps moved; null
  // when it cannot be had, the old range left as it was.
  void* (*remap)(void* range, size_t oldBytes, size_t newBytes) = nullptr;
  void (*unmap)(void* range, size_t bytes) = nullptr;
};

// Installs the mapping blocks take from now on; null removes it. A block keeps
// the mapping it was made with until it is freed, so the one installed must
// outlive its blocks.
void InstallPageMapping(const PageMapping* mapping);
const PageMapping* InstalledPageMapping();

// Bytes rounded up to the mapping's granule.
inline size_t MappedBytes(const PageMapping& mapping, size_t bytes) {
  return (bytes + mapping.granule - 1) & ~(mapping.granule - 1);
}

}  // namespace vgp
