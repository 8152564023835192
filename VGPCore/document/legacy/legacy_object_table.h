#pragma once
// The objects an older document's read has made, by their 1-based numbers in
// the file: a paged array of object pointers, so that a document of thousands
// of objects never moves what it holds while it grows. A dropped object's
// entry stays null. The table frees only itself, never the objects.

#include <cstdint>

namespace vgp {

struct GObj;
struct PagedArray;

class LegacyObjectTable {
 public:
  LegacyObjectTable() = default;
  ~LegacyObjectTable();
  LegacyObjectTable(const LegacyObjectTable&) = delete;
  LegacyObjectTable& operator=(const LegacyObjectTable&) = delete;

  // Room for numbers 1..count; with memory short, a table of 100 that grows
  // on use. False when not even that can be made.
  bool Create(uint32_t count);
  // The object of the number; null for a dropped object or one not read.
  GObj* At(uint32_t number) const;
  // False when memory ran out.
  bool Set(uint32_t number, GObj* object);

 private:
  PagedArray* array_ = nullptr;
};

}  // namespace vgp
