#pragma once
// Streams and sketches for the sketch-stream and document-file tests: a fresh
// stream table, the recording host and platform, and builders that assemble
// records byte by byte apart from the writer.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/sketch/preferences_defaults.h"
#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "support/recording_host.h"
#include "support/recording_platform.h"

namespace vgp::testing::stream_fixture {

using Bytes = std::vector<uint8_t>;

inline void PutU16(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(Bytes& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
inline Bytes U16s(std::initializer_list<uint32_t> values) {
  Bytes out;
  for (uint32_t v : values) PutU16(out, v);
  return out;
}
inline Bytes U32s(std::initializer_list<uint32_t> values) {
  Bytes out;
  for (uint32_t v : values) PutU32(out, v);
  return out;
}
// A record as a padding stream holds it.
inline Bytes Rec(uint32_t tag, const Bytes& payload = {}) {
  Bytes out;
  PutU32(out, static_cast<uint32_t>(payload.size()));
  PutU32(out, tag);
  out.insert(out.end(), payload.begin(), payload.end());
  if (payload.size() & 1) out.push_back(0);
  return out;
}
inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
inline Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The 36-byte sketch header of a later record version.
inline Bytes SketchHeader(int16_t pageId, uint32_t objects, uint16_t angleUnit = 0, uint16_t distanceUnit = 0,
                          uint16_t left = 0, uint16_t top = 0) {
  Bytes out = U32s({0});
  PutU16(out, left);
  PutU16(out, top);
  PutU16(out, static_cast<uint16_t>(pageId));
  PutU16(out, 0);
  PutU32(out, 0);
  PutU16(out, angleUnit);
  PutU16(out, distanceUnit);
  PutU32(out, 0);
  PutU32(out, objects);
  PutU32(out, 0);
  PutU32(out, 0);
  return out;
}

// The tags of the records on a padding stream's bytes, in order.
inline std::vector<uint32_t> TagsOf(const Bytes& bytes, size_t from = 0) {
  std::vector<uint32_t> tags;
  size_t at = from;
  while (at + 8 <= bytes.size()) {
    const uint32_t length = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
    tags.push_back(bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 | uint32_t{bytes[at + 7]} << 24);
    at += 8 + length + (length & 1);
  }
  return tags;
}

class DocumentStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    live_ = CoreLiveBlocks();
    // New sketches copy the program's defaults, as they are after start-up.
    saved_ = GlobalPreferences();
    Prefs_SetDefaults(GlobalPreferences(), true);
    ASSERT_TRUE(StreamTable_Create());
    Random_SetSeed(kInitialRandomSeed);
  }
  void TearDown() override {
    StreamTable_Destroy();
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    GlobalPreferences() = saved_;
    EXPECT_EQ(CoreLiveBlocks(), live_);
  }

  static StreamHandle NewMemory() {
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenMemory(0, true, h), 0);
    return h;
  }
  static StreamHandle Over(Bytes data) {
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenReadBuffer(std::move(data), h), 0);
    return h;
  }
  static Bytes Contents(StreamHandle h) {
    Bytes out(1 << 20);
    size_t size = 0;
    EXPECT_EQ(Stream_CopyContents(h, out.data(), out.size(), size), 0);
    out.resize(size);
    return out;
  }

  ScopedRecordingHost host_;
  ScopedRecordingPlatform platform_;
  int64_t live_ = 0;
  PreferencesRecord saved_;
};

}  // namespace vgp::testing::stream_fixture
