// An enhanced metafile assembled in memory from libuemf's records.

#include "platform/drawing/emf/emf_record_list.h"

#include <uemf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vgp {

namespace {

// Offsets of the totals in the header record, and the closing record's size.
constexpr size_t kHeaderBytesOffset = 48;
constexpr size_t kHeaderRecordsOffset = 52;
constexpr size_t kHeaderHandlesOffset = 56;
constexpr uint32_t kEofSize = 20;
// A notional reference screen a metre square at the picture's resolution:
// readers scale by its pixels per millimetre, so it must be large for precision.
constexpr int32_t kReferenceMillimetres = 1000;
// Room for a sketch of some thousand objects before the buffer first grows.
constexpr size_t kInitialCapacity = size_t{1} << 20;

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void AppendU32(std::vector<uint8_t>& bytes, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t RecordSize(const char* record) {
  uint32_t size = 0;
  std::memcpy(&size, record + 4, 4);
  return size;
}

}  // namespace

EmfRecordList::EmfRecordList(const EmfHeaderFields& header) {
  bytes_.reserve(kInitialCapacity);
  const int32_t width = std::max(header.widthPixels, 1);
  const int32_t height = std::max(header.heightPixels, 1);
  const U_RECTL bounds = rectl_set(point32_set(0, 0), point32_set(width - 1, height - 1));
  const U_RECTL frame = rectl_set(point32_set(0, 0),
                                  point32_set(std::max(header.frameWidth, 1) - 1, std::max(header.frameHeight, 1) - 1));
  // The description is the program's name and an empty title, each closed by a zero.
  std::vector<uint16_t> description(header.description.begin(), header.description.end());
  description.push_back(0);
  description.push_back(0);
  const double dpi = header.dotsPerInch > 0 ? header.dotsPerInch : 96;
  const auto devicePixels = static_cast<int32_t>(std::lround(kReferenceMillimetres * dpi / 25.4));
  Append(U_EMRHEADER_set(bounds, frame, nullptr, static_cast<U_CBSTR>(description.size()), description.data(),
                         sizel_set(devicePixels, devicePixels), sizel_set(kReferenceMillimetres, kReferenceMillimetres),
                         0));
}

void EmfRecordList::Append(char* record) {
  if (!record) {
    failed_ = true;
    return;
  }
  if (!finished_) {
    const uint32_t size = RecordSize(record);
    const size_t at = bytes_.size();
    bytes_.resize(at + size);
    std::memcpy(bytes_.data() + at, record, size);
    ++records_;
  }
  std::free(record);
}

void EmfRecordList::AppendComment(std::span<const uint8_t> data) {
  Append(U_EMRCOMMENT_set(static_cast<U_CBDATA>(data.size()), reinterpret_cast<const char*>(data.data())));
}

void EmfRecordList::UseHandles(uint32_t count) { handles_ = std::max(handles_, count + 1); }

std::vector<uint8_t> EmfRecordList::Finish() {
  if (finished_) return {};
  finished_ = true;
  if (failed_ || bytes_.size() < kHeaderHandlesOffset + 2) return {};
  AppendU32(bytes_, U_EMR_EOF);
  AppendU32(bytes_, kEofSize);
  AppendU32(bytes_, 0);   // no palette entries
  AppendU32(bytes_, 16);  // where they would begin
  AppendU32(bytes_, kEofSize);
  ++records_;
  PutU32(bytes_, kHeaderBytesOffset, static_cast<uint32_t>(bytes_.size()));
  PutU32(bytes_, kHeaderRecordsOffset, static_cast<uint32_t>(records_));
  bytes_[kHeaderHandlesOffset] = static_cast<uint8_t>(handles_);
  bytes_[kHeaderHandlesOffset + 1] = static_cast<uint8_t>(handles_ >> 8);
  return std::move(bytes_);
}

}  // namespace vgp
