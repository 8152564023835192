// Stored colour lists: the count weighed against the record, at most sixteen
// colours, and the stored form written back byte for byte.

#include "VGPCore/base/color_lists.h"

#include <gtest/gtest.h>

#include <vector>

namespace vgp {
namespace {

// Checks that a stored colour list unpacks to no more colours than its record really holds, with
// sixteen as the ceiling, and that packing produces the same layout. The helper here builds a
// record from a little-endian count word and a separately chosen number of four-byte entries, so
// the two can disagree. Entry i holds i, i + 1 and i + 2, so the values alone show whether entries
// were read in order and from the right offset.
std::vector<uint8_t> Stored(uint32_t count, size_t entries) {
  std::vector<uint8_t> bytes = {static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8),
                                static_cast<uint8_t>(count >> 16), static_cast<uint8_t>(count >> 24)};
  for (size_t i = 0; i < entries; ++i) {
    bytes.insert(bytes.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i + 2), 0});
  }
  return bytes;
}

struct UnpackCase {
  const char* name;
  std::vector<uint8_t> stored;
  size_t colours;
};

TEST(ColorListsTest, TheCountIsCheckedAgainstTheRecordBeforeEntriesAreRead) {
  const UnpackCase cases[] = {
      {"empty record", {}, 0},
      {"short count word", {3, 0, 0}, 0},
      {"empty list", Stored(0, 0), 0},
      {"count and entries agree", Stored(3, 3), 3},
      {"count beyond the record", Stored(1000, 2), 2},
      {"huge count, no entries", Stored(0xFFFFFFFFu, 0), 0},
      {"count beyond the record by a partial entry",
       [] {
         // Fourteen bytes: the count word takes 4 and leaves 10, which is two whole entries and 2
         // stray bytes that must not become a third colour.
         std::vector<uint8_t> b = Stored(3, 2);
         b.push_back(9);
         b.push_back(9);
         return b;
       }(),
       2},
      {"more than sixteen", Stored(20, 20), 16},
      {"fewer than the record holds", Stored(2, 5), 2},
  };
  for (const UnpackCase& c : cases) {
    const std::vector<ColorRef> colors = UnpackColorList(c.stored);
    EXPECT_EQ(colors.size(), c.colours) << c.name;
    for (size_t i = 0; i < colors.size(); ++i) {
      EXPECT_EQ(colors[i],
                MakeColorRef(static_cast<uint8_t>(i), static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i + 2)))
          << c.name << " entry " << i;
    }
  }
}

TEST(ColorListsTest, PackingWritesTheCountAndThreeBytesAndAZeroPerColour) {
  const std::vector<ColorRef> colors = {0x00112233u, 0xFF445566u};
  const std::vector<uint8_t> stored = PackColorList(colors);
  // The low byte of a colour goes first, so 0x00112233 is written 33 22 11; the 0xFF on top of the
  // second colour gives way to the zero.
  const std::vector<uint8_t> expected = {2, 0, 0, 0, 0x33, 0x22, 0x11, 0, 0x66, 0x55, 0x44, 0};
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(PackColorList({}), (std::vector<uint8_t>{0, 0, 0, 0}));
  // Back again: the high byte of a colour is not stored.
  EXPECT_EQ(UnpackColorList(stored), (std::vector<ColorRef>{0x00112233u, 0x00445566u}));
}

}  // namespace
}  // namespace vgp
