// The clipboard block of copied objects: written as the other program reads
// it, and refused with a clear code when it is damaged.

#include "VGPCore/interaction/clipboard/clipboard_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vgp {
namespace {

// Writes a clipboard block and splits it again, checking the exact bytes, the round trip and the
// refusals. A block is a four-byte header length, four 16-bit bounds and then the stream, so the
// smallest valid one has 12 bytes.
TEST(ClipboardBlockTest, TheHeaderIsItsLengthThenTheBoundsLittleEndian) {
  const std::vector<uint8_t> stream = {0xAA, 0xBB, 0xCC};
  const std::vector<uint8_t> block = MakeClipboardScriptBlock(Rect16{-2, 3, 300, -32768}, stream);
  // The 8 counts only the bounds, not itself. Then come left, top, right and bottom, low byte
  // first: -2 is FE FF, 300 (0x012C) is 2C 01 and -32768 is 00 80.
  const std::vector<uint8_t> expected = {8, 0, 0, 0, 0xFE, 0xFF, 3, 0, 0x2C, 0x01, 0x00, 0x80, 0xAA, 0xBB, 0xCC};
  EXPECT_EQ(block, expected);
  Rect16 bounds;
  std::span<const uint8_t> back;
  ASSERT_EQ(SplitClipboardScriptBlock(block, bounds, back), 0);
  EXPECT_EQ(bounds.left, -2);
  EXPECT_EQ(bounds.top, 3);
  EXPECT_EQ(bounds.right, 300);
  EXPECT_EQ(bounds.bottom, -32768);
  EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.end()), stream);
}

struct DamagedCase {
  const char* name;
  std::vector<uint8_t> block;
};

// The cases of 7 and 9 are long enough, so only their header length can refuse them. The last has
// exactly 12 bytes and would pass if the length were read high byte first.
TEST(ClipboardBlockTest, AShortBlockOrAWrongHeaderLengthIsRefused) {
  const DamagedCase cases[] = {
      {"empty", {}},
      {"only the length", {8, 0, 0, 0}},
      {"eleven bytes", {8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7}},
      {"header length 7", {7, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"header length 9", {9, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"header length 8 in the high byte", {0, 0, 0, 8, 1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const DamagedCase& c : cases) {
    // Filled beforehand, so that a refused block overwriting the bounds would show.
    Rect16 bounds{1, 2, 3, 4};
    std::span<const uint8_t> stream;
    EXPECT_EQ(SplitClipboardScriptBlock(c.block, bounds, stream), kErrClipboardBlockMalformed) << c.name;
    EXPECT_EQ(bounds.left, 1) << c.name << ": nothing is read from a refused block";
    EXPECT_TRUE(stream.empty()) << c.name;
  }
  // Exactly twelve bytes: a header and an empty stream.
  const std::vector<uint8_t> bare = {8, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0};
  Rect16 bounds;
  std::span<const uint8_t> stream;
  EXPECT_EQ(SplitClipboardScriptBlock(bare, bounds, stream), 0);
  EXPECT_EQ(bounds.bottom, 4);
  EXPECT_TRUE(stream.empty());
}

}  // namespace
}  // namespace vgp
