#pragma once
// The object header record (2000) in its three stored sizes: 12 bytes in
// file version 1, 16 in versions 2 to 4, 28 in version 5. Internal rows travel
// as their file codes; an object whose construction, genus or kind has no
// code in the format is refused whole, so that no "none" code ever reaches a
// file where it would read back as a real row.

#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/construction/labels/style_code.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/document/streams/record_transfer.h"

namespace vgp {

inline constexpr uint32_t kObjectHeaderRecord = 2000;
inline constexpr size_t kObjectHeaderMinimumBytes = 12;
inline constexpr size_t kObjectHeaderLargestBytes = 28;

// The header's fields as the object holds them.
struct ObjectHeaderFields {
  int32_t constraint = 0;  // construction row
  int32_t traced = 0;      // the header word after the construction
  int32_t visibility = 0;
  int32_t kind = 0;
  int32_t genus = 0;
  StyleFields style{1, 1, 1};
  uint32_t color = 0;
  bool hasColor = false;  // false: the object takes its colour class's colour
  float opacity = 1.0f;
  int32_t layerOrder = kLayerOrderUnset;
  int32_t flags = 0;  // the style flag word
  // The style traits of the object's kind (style_trait): which style fields
  // it draws with, and so which of them an older format must keep. None for
  // fields made by hand.
  uint32_t styleTraits = 0;
};

ObjectHeaderFields ObjectHeader_FromObject(const GObj* object);

// The stored size for the file version.
size_t ObjectHeader_Size(const FormatDescriptor& format);

// Fills out (at least ObjectHeader_Size bytes): 0, 5 (a value changed to fit
// the format: also a line width or point size, among the style fields the
// kind draws with, that the older formats' style code reads back otherwise),
// 13 (the object cannot be carried in this format), 36 (out is too short).
int32_t ObjectHeader_Encode(const ObjectHeaderFields& fields, const FormatDescriptor& format, std::span<uint8_t> out);

// Reads a stored header: 39 (shorter than 12 bytes), 12 (the object cannot be
// rebuilt: unknown construction, genus or kind), else 0 or the notes 3 (a
// version-5 header shorter than 28 bytes) and 4 (longer than 28 bytes, or a
// value out of range that was replaced).
int32_t ObjectHeader_Decode(std::span<const uint8_t> body, const FormatDescriptor& format, ObjectHeaderFields& fields);

}  // namespace vgp
