// Style codes: the three style fields packed a nibble each, their fallbacks, and the legacy code.

#include "VGPCore/construction/labels/style_code.h"

#include <gtest/gtest.h>

namespace vgp {
namespace {

struct StyleCase {
  uint16_t code;
  StyleFields fields;
  bool valid;
};

TEST(StyleCodeTest, UnpacksEachNibbleWithItsOwnFallback) {
  // The first field sits in the lowest nibble, and a nibble out of range is replaced alone: 0x0330
  // keeps 0 and 3 while its middle 3 becomes 2. 0x1321 unpacks to three good fields yet counts as
  // invalid, since its fourth nibble is not zero.
  const StyleCase cases[] = {
      {0x0321, {1, 2, 3}, true},  {0x0F55, {1, 2, 2}, false}, {0x0000, {0, 0, 0}, true},  {0x0323, {3, 2, 3}, true},
      {0x0330, {0, 2, 3}, false}, {0x0420, {0, 2, 2}, false}, {0x1321, {1, 2, 3}, false}, {0x0004, {1, 0, 0}, false},
  };
  for (const StyleCase& c : cases) {
    StyleFields out;
    EXPECT_EQ(UnpackStyleCode(c.code, &out), c.valid) << std::hex << c.code;
    EXPECT_EQ(out, c.fields) << std::hex << c.code;
  }
}

TEST(StyleCodeTest, PackPutsTheThirdFieldHighest) {
  EXPECT_EQ(PackStyleCode({1, 2, 3}), 0x0321);
  EXPECT_EQ(PackStyleCode({3, 0, 1}), 0x0103);
  StyleFields round;
  // The loops stop where the valid ranges do: the middle field ends at 2, the outer two at 3.
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 3; ++b)
      for (int c = 0; c < 4; ++c) {
        ASSERT_TRUE(UnpackStyleCode(PackStyleCode({a, b, c}), &round));
        EXPECT_EQ(round, (StyleFields{a, b, c}));
      }
}

TEST(StyleCodeTest, LegacyCodeFromThicknessThenLineStyle) {
  EXPECT_EQ(LegacyStyleCode({2, 2, 0}), 2);
  // A first field of 3 gives the same code as 2.
  EXPECT_EQ(LegacyStyleCode({3, 0, 0}), 2);
  EXPECT_EQ(LegacyStyleCode({1, 2, 0}), 1);
  EXPECT_EQ(LegacyStyleCode({0, 1, 3}), 0);
}

}  // namespace
}  // namespace vgp
