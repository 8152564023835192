#pragma once
// The layout of the resources that rescomp compiles into the program.

#include <cstddef>
#include <cstdint>

namespace vgp::resources {

struct CompiledString {
  uint16_t id;
  uint32_t offset;  // into kStringPool, in UTF-16 units
  uint32_t length;  // without the terminating zero
  uint8_t written;  // 1 when the text was written for us rather than quoted
};

// Sorted by id.
extern const CompiledString kStrings[];
extern const size_t kStringCount;
extern const char16_t kStringPool[];

// The grouped string lists: u16 count, then u16 first and u16 last id per list,
// little-endian.
extern const uint8_t kStringListTableImage[];
extern const size_t kStringListTableImageSize;

}  // namespace vgp::resources
