#pragma once
// Shared pieces of the stream tests: a fresh stream table per test and a look at
// a stream's bytes.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "VGPCore/document/streams/save_records.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "platform/services/code_page_table.h"

namespace vgp::testing {

class StreamTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(StreamTable_Create()); }
  void TearDown() override { StreamTable_Destroy(); }

  // A padding memory stream with the default block size.
  static StreamHandle NewMemory(bool pad = true, uint32_t blockSize = 0) {
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenMemory(blockSize, pad, h), 0);
    return h;
  }
  static StreamHandle Over(std::vector<uint8_t> data) {
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenReadBuffer(std::move(data), h), 0);
    return h;
  }
  // The whole contents, the position left as it was.
  static std::vector<uint8_t> Bytes(StreamHandle h) {
    std::vector<uint8_t> out(1 << 20);
    size_t size = 0;
    EXPECT_EQ(Stream_CopyContents(h, out.data(), out.size(), size), 0);
    out.resize(size);
    return out;
  }
};

// A stream table and a fresh folder of files, removed after each test.
class TempFolderStreamTest : public StreamTableTest {
 protected:
  void SetUp() override {
    StreamTableTest::SetUp();
    std::string pattern = ::testing::TempDir() + "vgpfilesXXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    StreamTableTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }
  static std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // A path as the stream layer takes it.
  static std::u16string U16(const std::string& s) {
    return DecodeText(kUtf8TextEncoding, reinterpret_cast<const uint8_t*>(s.data()), s.size(), nullptr);
  }

  std::string dir_;
};

// The same, with a folder of its own for the records of the saves' temporary
// files, so that no test sees another's.
class SaveRecordsFolderTest : public TempFolderStreamTest {
 protected:
  void SetUp() override {
    TempFolderStreamTest::SetUp();
    std::string pattern = ::testing::TempDir() + "vgprecordsXXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    records_ = pattern;
    SetSaveRecordFolder(records_);
  }
  void TearDown() override {
    SetSaveRecordFolder({});
    std::filesystem::remove_all(records_);
    TempFolderStreamTest::TearDown();
  }

  std::string records_;
};

// A record's bytes as they lie on a stream.
inline std::vector<uint8_t> RecordBytes(uint32_t tag, std::vector<uint8_t> payload, bool pad) {
  std::vector<uint8_t> out;
  const auto length = static_cast<uint32_t>(payload.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(length >> (8 * i)));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag >> (8 * i)));
  out.insert(out.end(), payload.begin(), payload.end());
  if (pad && (length & 1)) out.push_back(0);
  return out;
}

inline std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace vgp::testing
