// Walking an enhanced metafile's records.

#include "emf_record_walk.h"

#include <algorithm>
#include <cstring>

namespace vgp::testing {

namespace {

// The bytes 20 45 4D 46 read with the lowest first.
constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
// Also covers the fixed header fields read below, the last of which ends at byte 68.
constexpr size_t kHeaderMinimum = 88;

// Puts the value together byte by byte, so neither alignment nor the host's byte order matters. It
// checks no bounds: four bytes must be there from at on.
uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(b[at + 3]) << 24;
}

// Keeps what was read up to the failure, so a test can still look at the records before it.
EmfWalk Fail(EmfWalk walk, std::string why) {
  walk.ok = false;
  walk.error = std::move(why);
  return walk;
}

}  // namespace

size_t EmfWalk::Count(uint32_t type) const {
  return static_cast<size_t>(
      std::count_if(records.begin(), records.end(), [type](const EmfRecordSeen& r) { return r.type == type; }));
}

// Takes the header's fields first, then walks all records from offset 0, the header being the
// first of them, and last compares the header's totals with what was met.
EmfWalk WalkEmf(std::span<const uint8_t> bytes) {
  EmfWalk walk;
  if (bytes.size() < kHeaderMinimum) return Fail(walk, "shorter than a header");
  if (U32(bytes, 0) != kEmrHeader) return Fail(walk, "does not begin with a header");
  if (U32(bytes, 40) != kEmfSignature) return Fail(walk, "no signature");
  for (int i = 0; i < 4; ++i) {
    walk.bounds[i] = static_cast<int32_t>(U32(bytes, 8 + 4 * i));
    walk.frame[i] = static_cast<int32_t>(U32(bytes, 24 + 4 * i));
  }
  walk.headerBytes = U32(bytes, 48);
  walk.headerRecords = U32(bytes, 52);
  walk.headerHandles = static_cast<uint16_t>(bytes[56] | bytes[57] << 8);
  const uint32_t descriptionChars = U32(bytes, 60);
  const uint32_t descriptionOffset = U32(bytes, 64);
  const uint32_t headerSize = U32(bytes, 4);
  if (descriptionChars > 0) {
    if (descriptionOffset + 2ull * descriptionChars > headerSize) return Fail(walk, "description outside the header");
    for (uint32_t i = 0; i < descriptionChars; ++i) {
      const auto c =
          static_cast<char16_t>(bytes[descriptionOffset + 2 * i] | bytes[descriptionOffset + 2 * i + 1] << 8);
      if (c == 0) break;
      walk.description.push_back(c);
    }
  }
  size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < 8) return Fail(walk, "a record's head is cut off");
    const uint32_t type = U32(bytes, at);
    const uint32_t size = U32(bytes, at + 4);
    // A size below 8 would not cover the type and size themselves, and a size of 0 would keep the
    // walk in place for ever.
    if (size < 8 || size % 4 != 0) return Fail(walk, "a record of size " + std::to_string(size));
    // Compared with the bytes left, so that the reads within the record below stay inside the
    // file.
    if (size > bytes.size() - at) return Fail(walk, "a record runs past the end");
    walk.records.push_back({type, at, size});
    if (type == kEmrComment && size >= 12) {
      const uint32_t count = U32(bytes, at + 8);
      // The data begins 12 bytes into the record: one of 20 bytes holds at most 8, and a smaller
      // count leaves padding that is not kept.
      if (12ull + count > size) return Fail(walk, "a comment longer than its record");
      walk.comments.emplace_back(bytes.begin() + static_cast<ptrdiff_t>(at + 12),
                                 bytes.begin() + static_cast<ptrdiff_t>(at + 12 + count));
    }
    // The pen (after its handle and bitmap fields) keeps its colour after
    // its style, width and brush style.
    if (type == kEmrExtCreatePen && size >= 44) walk.penColours.push_back(U32(bytes, at + 40));
    // The colour comes after the type, size, handle and style, four bytes each.
    if (type == kEmrCreateBrushIndirect && size >= 24) walk.brushColours.push_back(U32(bytes, at + 16));
    at += size;
    // Stops at the first closing record, so anything behind it leaves at short of the end and is
    // reported below.
    if (type == kEmrEof) break;
  }
  if (walk.records.empty() || walk.records.back().type != kEmrEof) return Fail(walk, "no closing record");
  if (at != bytes.size()) return Fail(walk, "bytes after the closing record");
  if (walk.headerBytes != bytes.size()) return Fail(walk, "the header's size is not the file's");
  // The header's count takes in the header and the closing record, as records does.
  if (walk.headerRecords != walk.records.size()) return Fail(walk, "the header's record count is wrong");
  walk.ok = true;
  return walk;
}

}  // namespace vgp::testing
