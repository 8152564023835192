#pragma once
// The picture records of a saved document file, read from its bytes as a
// reader walks them, and files made from it by putting other picture records
// in place of its own: what tests compare to see whose bytes a save kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/kinds/pictures/picture_store.h"

namespace vgp::testing {

struct RecordAt {
  uint32_t tag;
  size_t at;  // of the header
  uint32_t length;
};

// The records of a document file after its magic.
inline std::vector<RecordAt> Records(const std::vector<uint8_t>& bytes) {
  std::vector<RecordAt> out;
  for (size_t at = 4; at + 8 <= bytes.size();) {
    const uint32_t length = LoadLe32(&bytes[at]);
    out.push_back({LoadLe32(&bytes[at + 4]), at, length});
    at += 8 + ((size_t{length} + 1) & ~size_t{1});
  }
  return out;
}
inline std::vector<RecordAt> Tagged(const std::vector<uint8_t>& bytes, uint32_t tag) {
  std::vector<RecordAt> out;
  for (const RecordAt& r : Records(bytes)) {
    if (r.tag == tag) out.push_back(r);
  }
  return out;
}

// The payload of a record.
inline std::vector<uint8_t> PayloadOf(const std::vector<uint8_t>& bytes, const RecordAt& record) {
  const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(record.at + 8);
  return std::vector<uint8_t>(first, first + record.length);
}

// The document with its records of one tag replaced, in order, by records of
// the tag and payloads (as many as there are payloads).
inline std::vector<uint8_t> WithImageRecords(const std::vector<uint8_t>& bytes, uint32_t replaced, uint32_t tag,
                                             const std::vector<std::vector<uint8_t>>& payloads) {
  const std::vector<RecordAt> records = Tagged(bytes, replaced);
  EXPECT_GE(records.size(), payloads.size());
  std::vector<uint8_t> out;
  size_t from = 0;
  for (size_t i = 0; i < payloads.size() && i < records.size(); ++i) {
    const RecordAt& record = records[i];
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from),
               bytes.begin() + static_cast<std::ptrdiff_t>(record.at));
    const size_t header = out.size();
    out.resize(header + 8);
    StoreLe32(&out[header], static_cast<uint32_t>(payloads[i].size()));
    StoreLe32(&out[header + 4], tag);
    out.insert(out.end(), payloads[i].begin(), payloads[i].end());
    if (payloads[i].size() % 2 != 0) out.push_back(0);
    from = record.at + 8 + ((size_t{record.length} + 1) & ~size_t{1});
  }
  out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end());
  return out;
}

// The document with its one picture's index record replaced by a record of
// the tag and payload.
inline std::vector<uint8_t> WithImageRecord(const std::vector<uint8_t>& bytes, uint32_t tag,
                                            const std::vector<uint8_t>& payload) {
  return WithImageRecords(bytes, kPictureIndexRecord, tag, {payload});
}

// The bytes of each picture object's picture in the order of the objects, as
// a file holds them: a picture-section entry (without its size words) that an
// index record names, or the object's own picture record.
inline std::vector<std::vector<uint8_t>> PictureBytesByObject(const std::vector<uint8_t>& bytes) {
  std::vector<std::vector<uint8_t>> section, out;
  for (const RecordAt& record : Records(bytes)) {
    if (record.tag == kPictureSectionRecord) {
      std::vector<uint8_t> payload = PayloadOf(bytes, record);
      payload.erase(payload.begin(), payload.begin() + std::min<std::ptrdiff_t>(8, std::ssize(payload)));
      section.push_back(std::move(payload));
    } else if (record.tag == kPictureIndexRecord) {
      const size_t index = record.length >= 2 ? LoadLe16(&bytes[record.at + 8]) : 0;
      out.push_back(index < section.size() ? section[index] : std::vector<uint8_t>{});
    } else if (record.tag == kMetafileRecord || record.tag == kEncodedImageRecord || record.tag == kDibImageRecord) {
      out.push_back(PayloadOf(bytes, record));
    }
  }
  return out;
}

}  // namespace vgp::testing
