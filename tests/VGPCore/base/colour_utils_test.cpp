// Colour arithmetic: byte order, text-style colour fields, truncated blends, and replacing the sixteen custom colours.

#include "VGPCore/base/colour_utils.h"

#include <gtest/gtest.h>

namespace vgp {
namespace {

// Checks the colour helpers in two groups. The first is plain arithmetic on values passed in:
// packing, the style fields that store each component plus one, and blending. The second concerns
// state that outlives a test: a current custom colour list, owned by the module once handed over,
// and a sixteen-entry table that installing a list overwrites from the front. Because both
// persist, the tests of the second group run in a fixture that restores them before and after.
TEST(ColourValues, RedInTheLowByte) {
  EXPECT_EQ(MakeColorRef(0x12, 0x34, 0x56), 0x563412u);
  EXPECT_EQ(ColorRed(0x563412), 0x12);
  EXPECT_EQ(ColorGreen(0x563412), 0x34);
  EXPECT_EQ(ColorBlue(0x563412), 0x56);
}

TEST(StyleColour, ComponentsPlusOne) {
  struct Case {
    ColorRef color;
    StyleColorFields fields;
  };
  // Storing component plus one keeps 0 free to mean that no colour is set, so the stored range is
  // 1 to 256. For 0xAB123456 red is 0x56 and is stored as 0x57, while the 0xAB is dropped and does
  // not come back.
  const Case cases[] = {
      {0x000000, {1, 1, 1}},
      {0xFFFFFF, {256, 256, 256}},
      {MakeColorRef(255, 128, 0), {256, 129, 1}},
      {0xAB123456, {0x57, 0x35, 0x13}},  // the fourth byte is not a component
  };
  for (const auto& c : cases) {
    StyleColorFields style;
    SetColorComponents(style, c.color);
    EXPECT_EQ(style.red, c.fields.red);
    EXPECT_EQ(style.green, c.fields.green);
    EXPECT_EQ(style.blue, c.fields.blue);
    ColorRef back = 0;
    EXPECT_TRUE(ColorToColorref(style, back));
    EXPECT_EQ(back, c.color & 0xFFFFFF);
  }
}

TEST(StyleColour, ToColorrefDecidedByRedAlone) {
  struct Case {
    StyleColorFields style;
    bool set;
    ColorRef color;
  };
  // Red above zero is what makes the fields a colour. The rest wraps: 300 - 1 = 299 keeps 43 in 8
  // bits, 257 - 1 = 256 keeps 0, and a green of 0 becomes -1, which is 255.
  const Case cases[] = {
      {{0, 100, 100}, false, kNoStyleColor},  // green and blue set, red not: no colour
      {{0, 0, 0}, false, kNoStyleColor},
      {{-5, 1, 1}, false, kNoStyleColor},
      {{256, 1, 1}, true, MakeColorRef(255, 0, 0)},
      {{1, 1, 1}, true, 0x000000},
      // Each component is taken to 8 bits after subtracting one.
      {{300, 257, 513}, true, MakeColorRef(43, 0, 0)},
      {{1, 0, 0}, true, MakeColorRef(0, 255, 255)},
  };
  for (const auto& c : cases) {
    // Preset to a value no case expects, so the unset cases also prove that kNoStyleColor is
    // written when the answer is false.
    ColorRef out = 0x12345678;
    EXPECT_EQ(ColorToColorref(c.style, out), c.set);
    EXPECT_EQ(out, c.color);
  }
}

TEST(BlendColor, TruncatedMixKeepsTheFourthByte) {
  struct Case {
    ColorRef first, second;
    double factor;
    ColorRef want;
  };
  // The factor is the weight of the first colour and the second gets the remainder: in the last
  // case red is 200 * 0.25 = 50 and blue is 200 * 0.75 = 150. Fractions are dropped, so 127.5
  // gives 127 and 0.4 gives 0.
  const Case cases[] = {
      {0xFFFFFF, 0x000000, 0.4, MakeColorRef(102, 102, 102)},
      {MakeColorRef(1, 1, 1), 0x000000, 0.4, 0x000000},
      {MakeColorRef(255, 0, 0), MakeColorRef(0, 0, 255), 0.5, MakeColorRef(127, 0, 127)},
      {MakeColorRef(10, 20, 30), MakeColorRef(110, 120, 130), 0.0, MakeColorRef(110, 120, 130)},
      {MakeColorRef(10, 20, 30), MakeColorRef(110, 120, 130), 1.0, MakeColorRef(10, 20, 30)},
      {MakeColorRef(200, 100, 0), MakeColorRef(0, 100, 200), 0.25, MakeColorRef(50, 100, 150)},
  };
  for (const auto& c : cases) {
    ColorRef out = 0xEE000000;
    BlendColor(out, c.first, c.second, c.factor);
    EXPECT_EQ(out, 0xEE000000 | c.want) << std::hex << c.first << " " << c.second << " " << c.factor;
  }
}

TEST(BlendColor, FactorsOutsideTheUnitRangeStayInBytes) {
  ColorRef out = 0;
  // The mix comes to 510 per component and must stop at 255; keeping its low 8 bits would give
  // 254. Likewise the -255 of the next call must give 0, not 1.
  BlendColor(out, 0xFFFFFF, 0x000000, 2.0);
  EXPECT_EQ(out, 0xFFFFFFu);
  BlendColor(out, 0xFFFFFF, 0x000000, -1.0);
  EXPECT_EQ(out, 0x000000u);
}

TEST(CustomColours, TheSixteenDefaults) {
  const uint8_t rgb[16][3] = {{0, 0, 0},   {255, 0, 0},    {255, 128, 0},   {255, 255, 0},  {0, 255, 0}, {0, 255, 255},
                              {0, 0, 255}, {255, 0, 255},  {138, 102, 217}, {128, 0, 128},  {0, 128, 0}, {0, 0, 128},
                              {128, 0, 0}, {192, 133, 74}, {192, 192, 192}, {128, 128, 128}};
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ColorRed(kDefaultCustomColors[i]), rgb[i][0]);
    EXPECT_EQ(ColorGreen(kDefaultCustomColors[i]), rgb[i][1]);
    EXPECT_EQ(ColorBlue(kDefaultCustomColors[i]), rgb[i][2]);
    EXPECT_EQ(kDefaultCustomColors[i] >> 24, 0u);
  }
  auto list = MakeDefaultCustomColors();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(
      std::equal(list->colors.begin(), list->colors.end(), kDefaultCustomColors.begin(), kDefaultCustomColors.end()));
}

class CustomColourTable : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    // Removing the list leaves the table as it was, so the table needs its own reset on the next
    // line.
    SetCustomColors(nullptr);
    CustomColorTable() = kDefaultCustomColors;
  }
  static std::unique_ptr<CustomColorList> ListOf(size_t count, ColorRef first) {
    auto list = std::make_unique<CustomColorList>();
    for (size_t i = 0; i < count; ++i) list->colors.push_back(first + static_cast<ColorRef>(i));
    return list;
  }
};

TEST_F(CustomColourTable, ShortListReplacesOnlyItsEntries) {
  // Writes 0x100 to 0x102 into entries 0 to 2; entries 3 and up must keep their defaults.
  SetCustomColors(ListOf(3, 0x100));
  const auto& table = CustomColorTable();
  EXPECT_EQ(table[0], 0x100u);
  EXPECT_EQ(table[2], 0x102u);
  for (int i = 3; i < 16; ++i) EXPECT_EQ(table[i], kDefaultCustomColors[i]) << i;
  ASSERT_NE(GetCustomColors(), nullptr);
  EXPECT_EQ(GetCustomColors()->colors.size(), 3u);
}

TEST_F(CustomColourTable, LongListStaysWholeButOnlySixteenReachTheTable) {
  SetCustomColors(ListOf(20, 0x200));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(CustomColorTable()[i], 0x200u + i) << i;
  ASSERT_NE(GetCustomColors(), nullptr);
  EXPECT_EQ(GetCustomColors()->colors.size(), 20u);
  EXPECT_EQ(GetCustomColors()->colors[19], 0x200u + 19);
}

TEST_F(CustomColourTable, EmptyListOrNoneChangesNoEntry) {
  // A value that is neither a default nor part of a list, so a silent reset of the table would
  // show.
  CustomColorTable()[5] = 0x555555;
  SetCustomColors(ListOf(0, 0));
  EXPECT_EQ(CustomColorTable()[5], 0x555555u);
  // An empty list is still the current list; passing null is what leaves none.
  ASSERT_NE(GetCustomColors(), nullptr);
  SetCustomColors(nullptr);
  EXPECT_EQ(GetCustomColors(), nullptr);
  EXPECT_EQ(CustomColorTable()[5], 0x555555u);
  EXPECT_EQ(CustomColorTable()[0], kDefaultCustomColors[0]);
}

TEST_F(CustomColourTable, NewListReplacesTheCurrentOne) {
  SetCustomColors(ListOf(2, 0x300));
  const CustomColorList* first = GetCustomColors();
  // Built while the first list is still installed, so the two addresses are sure to differ. The
  // later match with secondAddress shows that the object itself is taken over, not a copy.
  auto second = MakeDefaultCustomColors();
  const CustomColorList* secondAddress = second.get();
  SetCustomColors(std::move(second));
  EXPECT_NE(GetCustomColors(), first);
  EXPECT_EQ(GetCustomColors(), secondAddress);
  EXPECT_EQ(CustomColorTable(), kDefaultCustomColors);
}

}  // namespace
}  // namespace vgp
