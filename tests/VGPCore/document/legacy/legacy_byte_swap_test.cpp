// The two little languages of the older documents: layout strings that
// reverse values in place and field tables that redistribute big-endian
// records, with the layouts and tables the reader keeps as data.

#include "VGPCore/document/legacy/legacy_byte_swap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "VGPCore/document/legacy/legacy_record_layouts.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp::testing {
namespace {

// The number of bytes a layout covers.
size_t SwapLayoutBytes(std::span<const SwapStep> layout) {
  // Sums count times size up to the first step whose count is 0, as the swap itself does, so steps
  // behind that mark add nothing.
  size_t bytes = 0;
  for (const SwapStep& step : layout) {
    if (step.count == 0) break;
    // A step {3, 2} adds 6 bytes. A size of 0 is counted as 1, so such a step still covers one
    // byte per count.
    bytes += size_t{step.count} * std::max<size_t>(step.size, 1);
  }
  return bytes;
}

// Each byte holds its own offset (up to 256 bytes, then the values wrap), so an expected result
// reads directly as the list of source positions.
std::vector<uint8_t> Counting(size_t n) {
  std::vector<uint8_t> bytes(n);
  std::iota(bytes.begin(), bytes.end(), uint8_t{0});
  return bytes;
}

TEST(SwapRecordBytesTest, ReversesEachValueAndSkipsSingleBytes) {
  // A step is {count, size}: one value of 4 bytes, three of 2 and two of 4 make 4 + 6 + 8 = 18
  // bytes, the whole buffer.
  const SwapStep layout[] = {{1, 4}, {3, 2}, {2, 4}, {0, 0}};
  std::vector<uint8_t> data = Counting(18);
  ASSERT_TRUE(SwapRecordBytes(data, layout));
  const std::vector<uint8_t> expected = {3, 2, 1, 0, 5, 4, 7, 6, 9, 8, 13, 12, 11, 10, 17, 16, 15, 14};
  EXPECT_EQ(data, expected);

  // Three single bytes are passed over, then bytes 3 and 4 change places. The step behind the end
  // mark would swap 5 and 6, which must stay in order.
  const SwapStep skipping[] = {{3, 1}, {1, 2}, {0, 0}, {1, 2}};
  data = Counting(7);
  ASSERT_TRUE(SwapRecordBytes(data, skipping));
  EXPECT_EQ(data, (std::vector<uint8_t>{0, 1, 2, 4, 3, 5, 6})) << "the pair with count 0 ends the string";
}

TEST(SwapRecordBytesTest, AVerticalFirstPointBecomesHorizontalFirst) {
  // (v, h) = (0x0102, 0x0304) big-endian; one 4-byte reversal gives h then v
  // as little-endian words.
  std::array<uint8_t, 4> point = {0x01, 0x02, 0x03, 0x04};
  // Reversing 01 02 03 04 gives 04 03 02 01. Read as little-endian words that is 0x0304, then
  // 0x0102, so the two coordinates change places as well as byte order.
  const SwapStep one[] = {{1, 4}, {0, 0}};
  ASSERT_TRUE(SwapRecordBytes(point, one));
  EXPECT_EQ(point[0] | point[1] << 8, 0x0304);
  EXPECT_EQ(point[2] | point[3] << 8, 0x0102);
}

TEST(SwapRecordBytesTest, AStringLongerThanTheDataStopsAtItsEnd) {
  // The layout asks for 8 bytes and the data has 6. The first value is reversed, while the second
  // has only two bytes left and is not started.
  const SwapStep layout[] = {{2, 4}, {0, 0}};
  std::vector<uint8_t> data = Counting(6);
  EXPECT_FALSE(SwapRecordBytes(data, layout));
  EXPECT_EQ(data, (std::vector<uint8_t>{3, 2, 1, 0, 4, 5})) << "nothing past the end is touched";
  // Skipped bytes count against the data too: nine of them in six bytes fail, although nothing
  // would be moved.
  const SwapStep skip[] = {{9, 1}, {0, 0}};
  EXPECT_FALSE(SwapRecordBytes(data, skip));
}

TEST(SwapRecordBytesTest, TheKeptLayoutsCoverTheirRecordsExactly) {
  // The header is swapped in two parts that meet at the split, so the first layout must end there
  // and the second must cover exactly the rest.
  EXPECT_EQ(SwapLayoutBytes(HeaderFirstLayout()), kLegacyHeaderSplit);
  EXPECT_EQ(SwapLayoutBytes(HeaderSecondLayout()), kLegacyHeaderBytes - kLegacyHeaderSplit);
  EXPECT_EQ(SwapLayoutBytes(ObjectRecordLayout()), kLegacyObjectBytes);
  EXPECT_EQ(SwapLayoutBytes(TextHeaderLayout(true)), 14u);
  EXPECT_EQ(SwapLayoutBytes(TextHeaderLayout(false)), 6u);
  EXPECT_EQ(SwapLayoutBytes(PointDataLayout()), 12u);
  EXPECT_EQ(SwapLayoutBytes(CircleDataLayout()), 20u);
  EXPECT_EQ(SwapLayoutBytes(PolygonDataLayout()), 10u);
  EXPECT_EQ(SwapLayoutBytes(AnimationRecordLayout()), 14u);
}

struct FieldCase {
  const char* name;
  std::vector<FieldRow> table;
  size_t size;
  std::vector<uint8_t> source;
  int32_t result;
  std::vector<uint8_t> destination;  // checked on success
  std::vector<uint8_t> scratch;      // its first bytes
};

TEST(ReadFieldTableTest, Table) {
  // A row is {source, destination, count}, and a count of 0 ends the table. A destination of -n is
  // scratch byte n - 1, so -3 writes scratch byte 2. A negative count marks a string with its
  // length in the first source byte: -4 takes four destination bytes, up to three characters and a
  // zero.
  const std::vector<FieldCase> cases = {
      {"bytes are copied and the rest cleared",
       {{0, 2, 2}, {3, 0, 1}, {0, 0, 0}},
       4,
       {1, 2, 3, 4},
       0,
       {4, 0, 1, 2, 0, 0},
       {0, 0}},
      {"a negative destination writes the scratch area",
       {{1, -1, 2}, {0, -3, 1}, {0, 0, 0}},
       3,
       {7, 8, 9},
       0,
       {0, 0, 0, 0, 0, 0},
       {8, 9, 7}},
      {"a string keeps at most -count - 1 characters and a zero",
       {{0, 0, -4}, {0, 0, 0}},
       6,
       {5, 'a', 'b', 'c', 'd', 'e'},
       0,
       {'a', 'b', 'c', 0, 0, 0},
       {}},
      {"a shorter string keeps its stored length",
       {{0, 1, -5}, {0, 0, 0}},
       4,
       {2, 'x', 'y', 'z'},
       0,
       {0, 'x', 'y', 0, 0, 0},
       {}},
      {"a stored length past the source stops at its end",
       {{0, 0, -6}, {0, 0, 0}},
       3,
       {200, 'p', 'q'},
       0,
       {'p', 'q', 0, 0, 0, 0},
       {}},
      {"rows after the end row are not applied",
       {{0, 0, 1}, {0, 0, 0}, {1, 1, 1}},
       2,
       {9, 9},
       0,
       {9, 0, 0, 0, 0, 0},
       {}},
      {"a source cut short is the end of data", {{0, 0, 1}, {0, 0, 0}}, 5, {1, 2, 3}, kResultEndOfData, {}, {}},
      {"a row past the source is damaged", {{3, 0, 2}, {0, 0, 0}}, 4, {1, 2, 3, 4}, kResultDamaged, {}, {}},
      {"a row past the destination is damaged", {{0, 5, 2}, {0, 0, 0}}, 4, {1, 2, 3, 4}, kResultDamaged, {}, {}},
      {"a string without room for its zero is damaged",
       {{0, 3, -4}, {0, 0, 0}},
       4,
       {3, 'a', 'b', 'c'},
       kResultDamaged,
       {},
       {}},
      {"a row past the scratch area is damaged", {{0, -16, 2}, {0, 0, 0}}, 2, {1, 2}, kResultDamaged, {}, {}},
  };
  for (const FieldCase& c : cases) {
    LegacyByteCursor cursor(c.source);
    // The filler is not zero, so the zeros expected in untouched places show that the reader
    // cleared the destination itself.
    std::vector<uint8_t> destination(6, 0xEE);
    std::array<uint8_t, kLegacyScratchBytes> scratch{};
    EXPECT_EQ(ReadFieldTable(c.size, cursor, c.table, destination, scratch), c.result) << c.name;
    if (c.result != kResultOk) continue;
    // The cursor moves by the full record size, even where the rows use only part of the source.
    EXPECT_EQ(cursor.Position(), c.size) << c.name;
    EXPECT_EQ(destination, c.destination) << c.name;
    for (size_t i = 0; i < c.scratch.size(); ++i) EXPECT_EQ(scratch[i], c.scratch[i]) << c.name << " " << i;
  }
}

TEST(ReadFieldTableTest, TheKeptTablesStayInsideTheirRecords) {
  // For a string only the length byte must lie inside the source, since the reader stops its
  // characters at the source's end. In the destination the full width must fit, the zero included.
  const auto inside = [](std::span<const FieldRow> table, size_t source, size_t destination) {
    for (const FieldRow& row : table) {
      if (row.count == 0) break;
      const size_t width = row.count > 0 ? static_cast<size_t>(row.count) : static_cast<size_t>(-row.count);
      EXPECT_LE(static_cast<size_t>(row.source) + (row.count > 0 ? width : 1), source) << row.source;
      // A negative destination goes to the scratch area, so the record's size does not limit it.
      if (row.destination >= 0) {
        EXPECT_LE(static_cast<size_t>(row.destination) + width, destination) << row.source;
      }
    }
  };
  inside(BigEndianHeaderFields(), kBigEndianHeaderBytes, kLegacyHeaderBytes);
  inside(BigEndianObjectFields(), kBigEndianObjectBytes, kLegacyObjectBytes);
}

}  // namespace
}  // namespace vgp::testing
