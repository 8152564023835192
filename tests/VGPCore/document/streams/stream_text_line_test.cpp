// Reading text lines from a stream: CR, LF and CR LF endings, a last line without a break, and a stream in error.

#include <gtest/gtest.h>

#include <string>

#include "VGPCore/document/streams/result_codes.h"
#include "stream_test_support.h"

namespace vgp {
namespace {

using StreamTextLines = testing::StreamTableTest;

// Checks how a stream is cut into text lines and decoded from UTF-8 to UTF-16. ReadAllLines opens
// a stream over the given bytes, collects lines until a call returns something other than 0, and
// passes that result back, so a test can tell a normal end from a failure. The other tests call
// the line reader directly, to see what it does to the caller's string when it refuses.
std::vector<std::u16string> ReadAllLines(std::string_view bytes, int32_t& last) {
  StreamHandle h = 0;
  EXPECT_EQ(Stream_OpenCopy({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, h), 0);
  std::vector<std::u16string> lines;
  std::u16string line;
  while ((last = Stream_ReadTextLine(h, line)) == 0) lines.push_back(line);
  Stream_CloseMemory(h);
  return lines;
}

TEST_F(StreamTextLines, EndAtCrLfOrCrLfAndKeepTheLastLine) {
  // A CR and the LF after it make one break, so "\r\r\n" is two empty lines and not three. A break
  // at the very end starts no further line, and empty input has none.
  const struct {
    std::string_view bytes;
    std::vector<std::u16string> lines;
  } cases[] = {
      {"ab\rcd\n", {u"ab", u"cd"}},
      {"ab\r\n", {u"ab"}},
      {"ab\n\ncd", {u"ab", u"", u"cd"}},
      {"x", {u"x"}},  // a last line without a line break is still a line
      {"ab\r", {u"ab"}},
      {"\r\r\n", {u"", u""}},
      {"", {}},
      {"\xE5\x9C\x86 O\n", {u"圆 O"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bytes));
    int32_t last = 0;
    EXPECT_EQ(ReadAllLines(c.bytes, last), c.lines);
    EXPECT_EQ(last, kResultEndOfData);
  }
}

TEST_F(StreamTextLines, LinesLongerThanABlockAndBreaksOnABlocksEdge) {
  const std::string edge(4095, 'x');  // its CR is the last byte of a 4096-byte block
  const std::string longLine(10000, 'y');
  // In the first case the LF opens the next block and must still be joined to its CR; in the
  // second the z stands there and must not be lost. In the third the LF itself is the first byte
  // of a new block.
  const struct {
    // Owns its bytes: the inputs are joined from temporaries, and a view of them would dangle.
    std::string bytes;
    std::vector<std::u16string> lines;
  } cases[] = {
      {edge + "\r\nz", {std::u16string(edge.begin(), edge.end()), u"z"}},
      {edge + "\rz", {std::u16string(edge.begin(), edge.end()), u"z"}},
      {edge + "x\n\xC3\xA9", {std::u16string(4096, u'x'), u"\u00E9"}},
      {longLine + "\n" + longLine, {std::u16string(10000, u'y'), std::u16string(10000, u'y')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    int32_t last = 0;
    EXPECT_EQ(ReadAllLines(c.bytes, last), c.lines);
    EXPECT_EQ(last, kResultEndOfData);
  }
}

TEST_F(StreamTextLines, AStreamWithAnErrorDeliversNothing) {
  StreamHandle h = 0;
  uint8_t buffer[4];
  ASSERT_EQ(Stream_OpenBuffer(buffer, sizeof buffer, true, h), 0);
  const uint8_t five[5] = {};
  // 5 bytes into a buffer of 4 put the stream in error before the line is asked for.
  ASSERT_EQ(Stream_Write(h, five, 5), kResultBufferFull);
  std::u16string line = u"old";
  EXPECT_EQ(Stream_ReadTextLine(h, line), kResultBufferFull);
  // The old text is cleared, so a caller cannot take it for a line.
  EXPECT_TRUE(line.empty());
}

TEST_F(StreamTextLines, ALineOverTheLimitIsRefusedAndOneAtTheLimitRead) {
  const struct {
    std::string_view bytes;
    // The limit counts the text without its break: "abcd\n" passes at 4, and an empty line passes
    // at 0. One character more is refused, with or without a break.
    size_t limit;
    int32_t first;
    std::u16string line;
  } cases[] = {
      {"abcd\n", 4, 0, u"abcd"},
      {"abcd", 4, 0, u"abcd"},
      {"abcde\n", 4, kResultBufferFull, u""},
      {"abcde", 4, kResultBufferFull, u""},
      {"\n", 0, 0, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bytes) + " limit " + std::to_string(c.limit));
    StreamHandle h = 0;
    ASSERT_EQ(Stream_OpenCopy({reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()}, h), 0);
    std::u16string line = u"old";
    EXPECT_EQ(Stream_ReadTextLine(h, line, c.limit), c.first);
    EXPECT_EQ(line, c.line);
    Stream_CloseMemory(h);
  }
}

}  // namespace
}  // namespace vgp
