// Text styles: field letters, combining with saturated levels, merging, reducing and scaled font sizes.

#include "VGPCore/text/styled/mfs_style.h"

#include <gtest/gtest.h>

namespace vgp {
namespace {

// Checks the arithmetic on MfsStyle records, using small styles built from field and value pairs.
// The expectations treat 0 as a field that is not set: when combining, a zero in the inner style
// lets the enclosing value through, and reducing writes zeros over what the style in force already
// gives. The script level is the exception, since combining adds it, merging leaves it alone and
// reducing keeps it. The font size tests then turn size, level and print scale into one height,
// with the scale either passed in or taken from the one in force.
MfsStyle Style(std::initializer_list<std::pair<MfsStyleField, int>> fields) {
  MfsStyle s;
  for (auto [f, v] : fields) s[f] = static_cast<int16_t>(v);
  return s;
}

TEST(MfsStyle, LettersNameTheFieldsInOrder) {
  EXPECT_EQ(MfsStyleFieldOfLetter(u'P'), kStyleFont);
  EXPECT_EQ(MfsStyleFieldOfLetter(u'#'), kStyleSize);
  EXPECT_EQ(MfsStyleFieldOfLetter(u'O'), kStyleDecoration);
  EXPECT_EQ(MfsStyleFieldOfLetter(u'L'), kStyleBlue);
  EXPECT_EQ(MfsStyleFieldOfLetter(u'+'), kStyleScriptLevel);
  // Letters are case sensitive, and -1 stands for no field, so a result must be tested before it
  // is used as an index.
  EXPECT_EQ(MfsStyleFieldOfLetter(u'p'), -1);
  EXPECT_EQ(MfsStyleFieldOfLetter(u'X'), -1);
}

TEST(MfsStyle, CombiningTakesOwnFieldsAndAddsLevels) {
  // Red only over a blue colour: the components combine one by one.
  const MfsStyle own = Style({{kStyleRed, 256}, {kStyleScriptLevel, 1}, {kStyleWeight, 2}});
  const MfsStyle enclosing = Style({{kStyleRed, 1},
                                    {kStyleGreen, 1},
                                    {kStyleBlue, 256},
                                    {kStyleScriptLevel, 1},
                                    {kStyleWeight, 1},
                                    {kStyleSize, 18}});
  MfsStyle out;
  CombineTextStyle(own, enclosing, out);
  EXPECT_EQ(out[kStyleRed], 256);
  EXPECT_EQ(out[kStyleGreen], 1);
  EXPECT_EQ(out[kStyleBlue], 256);
  EXPECT_EQ(out[kStyleWeight], 2);
  EXPECT_EQ(out[kStyleSize], 18);
  // 1 + 1; taking the inner level alone would give 1, so this tells adding from overriding.
  EXPECT_EQ(out[kStyleScriptLevel], 2);
  // The output may be an input.
  MfsStyle inPlace = enclosing;
  // The level needs both inputs, so the enclosing value must be read before the output overwrites
  // it.
  CombineTextStyle(own, inPlace, inPlace);
  EXPECT_EQ(inPlace, out);
}

TEST(MfsStyle, CombinedLevelsSaturate) {
  MfsStyle a = Style({{kStyleScriptLevel, 30000}});
  MfsStyle out;
  // 30000 + 30000 = 60000 does not fit in 16 bits and would wrap to -5536, so the sum is held at
  // the largest value instead.
  CombineTextStyle(a, a, out);
  EXPECT_EQ(out[kStyleScriptLevel], 32767);
}

TEST(MfsStyle, MergingNeverChangesTheLevel) {
  MfsStyle destination = Style({{kStyleSize, 12}, {kStyleScriptLevel, 2}});
  MergeTextStyle(Style({{kStyleSize, 20}, {kStyleSlant, 2}, {kStyleScriptLevel, 5}}), destination);
  EXPECT_EQ(destination[kStyleSize], 20);
  EXPECT_EQ(destination[kStyleSlant], 2);
  EXPECT_EQ(destination[kStyleScriptLevel], 2);
}

TEST(MfsStyle, ReducingClearsWhatWouldNotChange) {
  const MfsStyle inForce =
      Style({{kStyleSize, 12}, {kStyleWeight, 2}, {kStyleRed, 5}, {kStyleGreen, 6}, {kStyleBlue, 7}});
  MfsStyle same = inForce;
  // True means that nothing is left, so the style could be dropped altogether.
  EXPECT_TRUE(ReduceStyleAgainst(same, inForce));
  EXPECT_TRUE(same.IsEmpty());

  // The colour goes only as a whole.
  MfsStyle partColour = Style({{kStyleRed, 5}, {kStyleGreen, 6}, {kStyleBlue, 8}});
  // Red and green match but blue is 8 against 7, so even the matching components stay.
  EXPECT_FALSE(ReduceStyleAgainst(partColour, inForce));
  EXPECT_EQ(partColour[kStyleRed], 5);
  EXPECT_EQ(partColour[kStyleBlue], 8);

  MfsStyle bolder = Style({{kStyleSize, 12}, {kStyleWeight, 1}});
  // False does not mean untouched: the equal size is cleared while the differing weight stays.
  EXPECT_FALSE(ReduceStyleAgainst(bolder, inForce));
  EXPECT_EQ(bolder[kStyleSize], 0);
  EXPECT_EQ(bolder[kStyleWeight], 1);

  // A level always changes something.
  MfsStyle raised = Style({{kStyleScriptLevel, 1}});
  EXPECT_FALSE(ReduceStyleAgainst(raised, inForce));
}

TEST(MfsStyle, ScaledFontSizes) {
  struct Case {
    int size, level;
    MfsPrintScale scale;
    int expected;
  };
  const MfsPrintScale screen;
  // The scale is applied before the single rounding: 20 at level 1 gives 19.2 and so 19, while
  // rounding 12.8 to 13 first would give 19.5 and so 20.
  const MfsPrintScale print{true, 1.5};
  // Each positive level takes a factor of 0.8, and sizes from 18 on take one more at any level but
  // 0, hence 14 for 17 and 12 for 18. Results round to the nearest unit and never fall below 1,
  // even for a negative size or a huge level.
  const Case cases[] = {
      {0, 0, screen, 0},                           // the font's own default height
      {0, 1, screen, 10},                          // 12 x 0.8 = 9.6
      {12, 0, screen, 12},  {20, 1, screen, 13},   // 20 x 0.8 x 0.8 = 12.8
      {17, 1, screen, 14},                         // 13.6
      {18, 1, screen, 12},                         // 18 x 0.64 = 11.52
      {12, 2, screen, 8},                          // 7.68
      {12, -1, screen, 12}, {20, -1, screen, 16},  // sizes from 18 on still take one factor
      {0, 0, print, 18},                           // 12 x 1.5
      {10, 0, print, 15},   {20, 1, print, 19},    // 20 x 0.8 x 1.5 x 0.8 = 19.2
      {-5, 0, screen, 1},   {1, 40, screen, 1},   {12, 32767, screen, 1},
  };
  for (const Case& c : cases) {
    MfsStyle s;
    s[kStyleSize] = static_cast<int16_t>(c.size);
    s[kStyleScriptLevel] = static_cast<int16_t>(c.level);
    EXPECT_EQ(ScaledFontSize(s, c.scale), c.expected) << c.size << " at level " << c.level;
  }
}

TEST(MfsStyle, ThePrintScaleInForceApplies) {
  MfsStyle s;
  s[kStyleSize] = 10;
  SetMfsPrintScale({true, 2.0});
  EXPECT_EQ(ScaledFontSize(s), 20);
  // The scale in force outlives the test, so it must go back to the default or later size checks
  // would inherit the doubling.
  SetMfsPrintScale({});
  EXPECT_EQ(ScaledFontSize(s), 10);
}

TEST(CompactTextStyle, ExpandsToAFullStyleKeepingTheFont) {
  MfsStyle style;
  // A filler that no expanded field expects, so a field left unwritten shows up as 9.
  for (int i = 0; i < kStyleFieldCount; ++i) style[i] = 9;
  // A set bit gives 2 and a clear one 1, not 0, so the expanded style states its plain fields too
  // instead of leaving them open to an enclosing style.
  ExpandCompactTextStyle(style, CompactTextStyle{0b101, 14});
  EXPECT_EQ(style[kStyleFont], 9);
  EXPECT_EQ(style[kStyleSize], 14);
  EXPECT_EQ(style[kStyleWeight], 2);
  EXPECT_EQ(style[kStyleSlant], 1);
  EXPECT_EQ(style[kStyleUnderline], 2);
  EXPECT_EQ(style[kStyleDecoration], 1);
  EXPECT_EQ(style[kStyleRed], 1);
  EXPECT_EQ(style[kStyleScriptLevel], 0);
}

}  // namespace
}  // namespace vgp
