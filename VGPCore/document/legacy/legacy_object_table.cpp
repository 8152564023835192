// The object table of an older document's read, over a paged array.

#include "VGPCore/document/legacy/legacy_object_table.h"

#include <cstring>
#include <limits>

#include "VGPCore/base/paged_array.h"

namespace vgp {

namespace {

// Keeps object pointers in a paged array indexed by their file numbers. Create has to succeed
// before Set can store or At can find anything, since both give up while the array is null.
constexpr int32_t kPointersPerBlock = 256;
constexpr int32_t kFallbackCount = 100;

}  // namespace

LegacyObjectTable::~LegacyObjectTable() { PagedArray_Free(array_); }

bool LegacyObjectTable::Create(uint32_t count) {
  PagedArray_Free(array_);
  // Numbers start at 1, so slot 0 is spare: a count of 300 asks for 301. The 64-bit sum keeps the
  // largest count from wrapping to 0.
  const uint64_t wanted = uint64_t{count} + 1;
  const int32_t expected =
      wanted > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? 0 : static_cast<int32_t>(wanted);
  array_ = PagedArray_Create(kPointersPerBlock, sizeof(GObj*), expected, 0);
  if (!array_) array_ = PagedArray_Create(kPointersPerBlock, sizeof(GObj*), kFallbackCount, 0);
  return array_ != nullptr;
}

GObj* LegacyObjectTable::At(uint32_t number) const {
  if (!array_) return nullptr;
  const int32_t highest = PagedArray_HighestIndex(array_);
  // A negative highest index is caught first, because the cast would turn -1 into a bound that no
  // number exceeds.
  if (highest < 0 || number > static_cast<uint32_t>(highest)) return nullptr;
  const void* element = PagedArray_Element(static_cast<int32_t>(number), array_);
  if (!element) return nullptr;
  GObj* object = nullptr;
  std::memcpy(&object, element, sizeof object);
  return object;
}

bool LegacyObjectTable::Set(uint32_t number, GObj* object) {
  if (!array_ || number > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return false;
  void* element = PagedArray_Element(static_cast<int32_t>(number), array_);
  if (!element) return false;
  std::memcpy(element, &object, sizeof object);
  return true;
}

}  // namespace vgp
