// Portable streams: the core sink's budgets and thrown failures, big-endian typed streams, the limiting read sink.

#include "VGPCore/document/streams/portable_streams.h"

#include <gtest/gtest.h>

#include <cstring>

#include "stream_test_support.h"

namespace vgp {
namespace {

// A sink over a byte vector that records the size of every read and write.
class RecordingSink : public zel_CSink {
 public:
  // Writes append at the end while reads advance their own position, so a test can write and then
  // read the same sink from its first byte without rewinding.
  std::vector<uint8_t> bytes;
  size_t at = 0;
  std::vector<int32_t> reads, writes;

  int32_t ReadableBytes() override { return static_cast<int32_t>(bytes.size() - at); }
  int32_t WritableBytes() override { return kUnlimitedBytes; }
  int32_t Read(void* buffer, int32_t count) override {
    // The size is noted before the check, so a read that fails is listed as well. A failed read
    // leaves the position where it was.
    reads.push_back(count);
    if (static_cast<size_t>(count) > bytes.size() - at) throw kResultEndOfData;
    std::memcpy(buffer, bytes.data() + at, static_cast<size_t>(count));
    at += static_cast<size_t>(count);
    return 0;
  }
  int32_t Write(const void* buffer, int32_t count) override {
    writes.push_back(count);
    const auto* p = static_cast<const uint8_t*>(buffer);
    bytes.insert(bytes.end(), p, p + count);
    return kUnlimitedBytes;
  }
};

// The library's streams always swap; a stream that does not shows the difference.
class NativeWriteStream : public zel_CWriteStream {
 public:
  // The base constructor runs first, so the flag has to be cleared in the body. Values then go out
  // in the machine's own byte order.
  explicit NativeWriteStream(zel_CSink& sink) : zel_CWriteStream(sink) { swaps_ = false; }
};

using CoreStreamSink = testing::StreamTableTest;

TEST_F(CoreStreamSink, BudgetsFollowTheStream) {
  std::vector<uint8_t> data(50);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
  StreamHandle h = Over(data);
  // Each byte holds its own index, so the position can be read off the data: 50 - 10 leaves 40,
  // and the first byte read is 10.
  ASSERT_EQ(Stream_Seek(h, 10, 0), 0);
  zel_charade_CSink sink(h);
  EXPECT_EQ(sink.ReadableBytes(), 40);
  EXPECT_EQ(sink.WritableBytes(), kUnlimitedBytes);
  EXPECT_EQ(sink.Length(), 50);
  uint8_t four[4];
  EXPECT_EQ(sink.Read(four, 4), 0);
  EXPECT_EQ(four[0], 10);
  EXPECT_EQ(sink.ReadableBytes(), 36);
  EXPECT_EQ(sink.Position(), 14);
  sink.SetPosition(45);
  EXPECT_EQ(sink.ReadableBytes(), 5);
  // The result is the stream's length, not the position it was moved from, which was 45.
  EXPECT_EQ(sink.Rewind(), 50);
}

TEST_F(CoreStreamSink, AFailedReadThrowsTheResultAndEndsTheBudget) {
  StreamHandle h = Over({1, 2, 3});
  zel_charade_CSink sink(h);
  uint8_t buffer[4];
  try {
    sink.Read(buffer, 4);
    FAIL() << "no throw";
  } catch (VgpErrTag code) {
    EXPECT_EQ(code, kResultEndOfData);
  }
  // One failed read ends reading through this sink for good, even though the request was just one
  // byte too long.
  EXPECT_FALSE(sink.CanRead());
}

TEST_F(CoreStreamSink, AFailedWriteThrowsTheResultAndEndsTheBudget) {
  uint8_t buffer[6];
  StreamHandle h = 0;
  ASSERT_EQ(Stream_OpenBuffer(buffer, sizeof buffer, true, h), 0);
  zel_charade_CSink sink(h);
  zel_CWriteStream stream(sink);
  stream.WriteU32(1);
  // Two of the six bytes are still free here. The budget ends with a write that fails, not with
  // one that leaves little room.
  EXPECT_TRUE(sink.CanWrite());
  try {
    stream.WriteU32(2);
    FAIL() << "no throw";
  } catch (VgpErrTag code) {
    EXPECT_EQ(code, kResultBufferFull);
  }
  EXPECT_FALSE(sink.CanWrite());
  // The stream's error sticks: even measuring it throws.
  EXPECT_THROW(zel_charade_CSink{h}, VgpErrTag);
}

TEST(TypedStreams, WriteBigEndianAndReadBack) {
  RecordingSink sink;
  zel_CWriteStream out(sink);
  EXPECT_TRUE(out.SwapsBytes());
  out.WriteU32(0x20444942);
  out.WriteI16(-2);
  out.WriteDouble(1.0);
  out.WriteFloat(-2.0f);
  out.WriteU8(7);
  // The bytes in order: the U32 high byte first, -2 as FF FE, 1.0 as 3F F0 and six zeros, -2.0f as
  // C0 00 00 00, then 7. That makes 4 + 2 + 8 + 4 + 1 = 19.
  const std::vector<uint8_t> expected = {0x20, 0x44, 0x49, 0x42, 0xFF, 0xFE, 0x3F, 0xF0, 0, 0,
                                         0,    0,    0,    0,    0xC0, 0x00, 0x00, 0x00, 7};
  EXPECT_EQ(sink.bytes, expected);
  zel_CReadStream in(sink);
  EXPECT_EQ(in.ReadU32(), 0x20444942u);
  EXPECT_EQ(in.ReadI16(), -2);
  EXPECT_EQ(in.ReadDouble(), 1.0);
  EXPECT_EQ(in.ReadFloat(), -2.0f);
  EXPECT_EQ(in.ReadI8(), 7);

  RecordingSink native;
  NativeWriteStream little(native);
  little.WriteU32(0x20444942);
  // Low byte first, as on a little-endian machine, which this expectation relies on.
  EXPECT_EQ(native.bytes, (std::vector<uint8_t>{0x42, 0x49, 0x44, 0x20}));
}

TEST(TypedStreams, ArraysReadInOneCallAndWriteByElementWhenSwapping) {
  RecordingSink sink;
  zel_CWriteStream out(sink);
  const uint32_t values[3] = {1, 0x01020304, 0xFFFFFFFF};
  out.WriteArray32(values, 3);
  // The caller's array is const and cannot be swapped in place, so each element is written by
  // itself.
  EXPECT_EQ(sink.writes, (std::vector<int32_t>{4, 4, 4}));
  zel_CReadStream in(sink);
  uint32_t back[3] = {};
  in.ReadArray32(back, 3);
  // The target array belongs to the caller to fill, so all 12 bytes arrive in one read and the
  // values still come out in the right order.
  EXPECT_EQ(sink.reads, (std::vector<int32_t>{12}));
  EXPECT_EQ(std::vector<uint32_t>(back, back + 3), std::vector<uint32_t>(values, values + 3));

  RecordingSink native;
  NativeWriteStream little(native);
  const uint16_t shorts[2] = {0x0102, 0x0304};
  little.WriteArray16(shorts, 2);
  // Without swapping, both shorts go out as one block of 4 bytes.
  EXPECT_EQ(native.writes, (std::vector<int32_t>{4}));
  EXPECT_EQ(native.bytes, (std::vector<uint8_t>{2, 1, 4, 3}));
}

TEST(TypedStreams, SkipReadsSingleBytes) {
  RecordingSink sink;
  sink.bytes = {1, 2, 3, 4};
  zel_CReadStream in(sink);
  in.Skip(3);
  // Skipping goes through Read and does not seek, so it works on any sink but costs one call for
  // each byte.
  EXPECT_EQ(sink.reads, (std::vector<int32_t>{1, 1, 1}));
  EXPECT_EQ(in.ReadU8(), 4);
}

TEST(LimitingReadSink, ReadsWhatTheWindowHoldsThenThrows) {
  RecordingSink inner;
  inner.bytes.assign(20, 9);
  {
    zel_CLimitingReadSink window(inner, 5);
    EXPECT_EQ(window.ReadableBytes(), 5);
    EXPECT_EQ(window.Length(), 5);
    uint8_t buffer[8] = {};
    try {
      window.Read(buffer, 8);
      FAIL() << "no throw";
    } catch (const std::underflow_error& e) {
      EXPECT_STREQ(e.what(), "zel_CLimitingReadSink - underflow");
    }
    // The request for 8 was cut to the window's 5 before it reached the inner sink.
    EXPECT_EQ(inner.reads, (std::vector<int32_t>{5}));
    EXPECT_EQ(window.Limit(), 0);
    // Bytes delivered before the throw stay in the caller's buffer.
    EXPECT_EQ(buffer[4], 9);
    EXPECT_THROW(window.Write(buffer, 1), std::overflow_error);
  }
  // With the window used up, its destructor has nothing more to read.
  EXPECT_EQ(inner.at, 5u);
}

TEST(LimitingReadSink, LeavesTheInnerSinkJustPastTheWindow) {
  RecordingSink inner;
  inner.bytes.assign(20, 9);
  {
    zel_CLimitingReadSink window(inner, 5);
    uint8_t two[2];
    window.Read(two, 2);
  }
  // The test read 2 bytes and the destructor read the other 3 singly. The inner braces matter,
  // because the inner sink is moved on only when the window is destroyed.
  EXPECT_EQ(inner.reads, (std::vector<int32_t>{2, 1, 1, 1}));
  EXPECT_EQ(inner.at, 5u);
  {
    // A window reaching past the inner data stops quietly at its end.
    zel_CLimitingReadSink window(inner, 100);
  }
  EXPECT_EQ(inner.at, 20u);
}

TEST(LimitingReadSink, RefusesANegativeCount) {
  RecordingSink inner;
  inner.bytes.assign(20, 9);
  zel_CLimitingReadSink window(inner, 5);
  uint8_t buffer[4] = {};
  // INT32_MIN has no positive counterpart in 32 bits, so a check that negates the count would miss
  // it.
  for (int32_t count : {-1, -5, INT32_MIN}) {
    SCOPED_TRACE(count);
    try {
      window.Read(buffer, count);
      FAIL() << "no throw";
    } catch (VgpErrTag code) {
      EXPECT_EQ(code, kResultInvalidArgument);
    }
  }
  EXPECT_TRUE(inner.reads.empty());
  EXPECT_EQ(window.Limit(), 5) << "nothing of the window is used up";
  // The refusal is not sticky: an ordinary read on the same window still works.
  EXPECT_EQ(window.Read(buffer, 4), 0);
}

TEST(PlatformError, CarriesItsNumber) {
  try {
    ThrowPlatformError(8);
  } catch (const std::exception& e) {
    // Checked first as a pointer, because the reference cast below would throw std::bad_cast for
    // any other type.
    ASSERT_NE(dynamic_cast<const zel_XPlatformError*>(&e), nullptr);
    EXPECT_EQ(dynamic_cast<const zel_XPlatformError&>(e).Number(), 8);
    EXPECT_STREQ(e.what(), "");
  }
}

}  // namespace
}  // namespace vgp
