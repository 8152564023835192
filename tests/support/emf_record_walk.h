#pragma once
// Our own reader of enhanced metafiles for the tests: it walks the records
// from the header to the closing record, checking every size against the
// bytes, and keeps what the tests look at (the header's rectangles, totals
// and description, the record types in order, the comments' data).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vgp::testing {

inline constexpr uint32_t kEmrHeader = 1;
inline constexpr uint32_t kEmrPolygon16 = 86;
inline constexpr uint32_t kEmrPolyline16 = 87;
inline constexpr uint32_t kEmrPolyPolyline16 = 90;
inline constexpr uint32_t kEmrPolyPolygon16 = 91;
inline constexpr uint32_t kEmrEof = 14;
inline constexpr uint32_t kEmrSelectObject = 37;
inline constexpr uint32_t kEmrCreateBrushIndirect = 39;
inline constexpr uint32_t kEmrDeleteObject = 40;
inline constexpr uint32_t kEmrComment = 70;
inline constexpr uint32_t kEmrExtSelectClipRgn = 75;
inline constexpr uint32_t kEmrStretchDiBits = 81;
inline constexpr uint32_t kEmrExtCreatePen = 95;

struct EmfRecordSeen {
  uint32_t type = 0;
  size_t offset = 0;
  uint32_t size = 0;
};

struct EmfWalk {
  bool ok = false;
  std::string error;  // why the walk stopped, when not ok
  int32_t bounds[4] = {};
  int32_t frame[4] = {};
  uint32_t headerBytes = 0;
  uint32_t headerRecords = 0;
  uint16_t headerHandles = 0;
  std::u16string description;  // up to the first zero
  std::vector<EmfRecordSeen> records;
  std::vector<std::vector<uint8_t>> comments;  // each comment record's data

  size_t Count(uint32_t type) const;
  // The colour (0x00BBGGRR) of every pen created, in order.
  std::vector<uint32_t> penColours;
  std::vector<uint32_t> brushColours;
};

EmfWalk WalkEmf(std::span<const uint8_t> bytes);

}  // namespace vgp::testing
