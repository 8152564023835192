// The six default text styles from the resources, their letters and their installed faces.

#include "VGPCore/text/styled/default_text_styles.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/services/platform_services.h"
#include "support/recording_platform.h"

namespace vgp {
namespace {

// Checks how a default text style is built: a string of letters sets weight, slant and size, a
// list of face names picks an installed font, and GetDefaultTextStyle joins the two for a style
// index. Plain is the shared baseline, the style with nothing applied. Tests either apply letters
// to it or compare a whole result with it, so a field changed by accident shows up too. The tests
// that look up faces first set up a recording platform, whose font list decides the numbers they
// expect.
MfsStyle Plain() {
  MfsStyle style;
  style[kStyleFont] = 1;
  style[kStyleSize] = 9;
  for (int f = kStyleWeight; f <= kStyleBlue; ++f) style[f] = 1;
  return style;
}

TEST(DefaultStyleLetters, BoldItalicAndSizeFollowTheLettersUpToTheFirstNumber) {
  struct Case {
    const char16_t* letters;
    int16_t weight, slant, size;
  } const cases[] = {
      {u"B24", 2, 1, 24},
      {u"16", 1, 1, 16},
      {u"bi 12", 2, 2, 12},
      {u"I7", 1, 2, 7},
      {u"I6", 1, 2, 9},
      {u"Bx", 2, 1, 9},
      {u"", 1, 1, 9},
      {u"-30", 1, 1, 9},
      {u"+20B", 1, 1, 20},  // the letters end at the
                            // number: a later B is not
                            // read
      {u"12I", 1, 1, 12},
  };
  for (const Case& c : cases) {
    // A fresh baseline for each row, so that a bold or slant set by one row can't pass for the
    // result of the next.
    MfsStyle style = Plain();
    ApplyDefaultStyleLetters(style, c.letters);
    const std::u16string letters = c.letters;
    SCOPED_TRACE(std::string(letters.begin(), letters.end()));
    EXPECT_EQ(style[kStyleWeight], c.weight);
    EXPECT_EQ(style[kStyleSlant], c.slant);
    EXPECT_EQ(style[kStyleSize], c.size);
    EXPECT_EQ(style[kStyleUnderline], 1);
    EXPECT_EQ(style[kStyleScriptLevel], 0);
  }
}

TEST(FirstInstalledFace, TakesTheFirstFaceOfTheListThatTheFontListHolds) {
  testing::ScopedRecordingPlatform platform;
  platform.fonts = {u"Arial", u"SimSun", u"Times New Roman"};
  // The order of the names asked for decides, not that of the installed fonts: "Nowhere" is
  // skipped, then "times new roman" matches the third font whatever its case, and Arial is not
  // reached. The result counts from 1, which leaves 0 for no match.
  EXPECT_EQ(FirstInstalledFace(u"Nowhere|times new roman|Arial"), 3);
  EXPECT_EQ(FirstInstalledFace(u"ARIAL"), 1);
  EXPECT_EQ(FirstInstalledFace(u"||SimSun"), 2);
  EXPECT_EQ(FirstInstalledFace(u"Nowhere|Elsewhere"), 0);
  EXPECT_EQ(FirstInstalledFace(u""), 0);
}

TEST(GetDefaultTextStyle, TheSixStylesOfTheApplicationTextsWithTheirInstalledFaces) {
  testing::ScopedRecordingPlatform platform;
  platform.fonts = {u"Arial", u"Times New Roman"};
  struct Expected {
    int16_t font, size, weight;
  } const expected[kDefaultTextStyleCount] = {
      {3, 24, 2}, {3, 16, 1}, {2, 18, 1}, {2, 16, 1}, {2, 14, 1}, {2, 14, 1},
  };
  for (int k = 0; k < kDefaultTextStyleCount; ++k) {
    SCOPED_TRACE(k);
    MfsStyle style;
    GetDefaultTextStyle(style, k);
    MfsStyle want = Plain();
    // A style's font number is one more than the face's place in the font list, as 1 stands for
    // the default family: Arial, first here, gives 2 and Times New Roman gives 3.
    want[kStyleFont] = expected[k].font;
    want[kStyleSize] = expected[k].size;
    want[kStyleWeight] = expected[k].weight;
    EXPECT_EQ(style, want);
  }
}

TEST(GetDefaultTextStyle, FacesThatAreNotInstalledGiveTheDefaultFamily) {
  testing::ScopedRecordingPlatform platform;
  MfsStyle style;
  GetDefaultTextStyle(style, 0);
  EXPECT_EQ(style[kStyleFont], 1);
  // Only the face falls back; the size still comes from the style's letters.
  EXPECT_EQ(style[kStyleSize], 24);
}

TEST(GetDefaultTextStyle, StylesOutsideTheSixAreTheFixedPlainStyle) {
  testing::ScopedRecordingPlatform platform;
  platform.fonts = {u"Arial", u"Times New Roman"};
  for (int k : {-1, 6, 40}) {
    MfsStyle style;
    // A leftover value that must be gone afterwards: an index outside the range still overwrites
    // the style rather than leaving it as it was.
    style[kStyleSize] = 77;
    GetDefaultTextStyle(style, k);
    EXPECT_EQ(style, Plain()) << k;
  }
}

TEST(FindArialFont, GivesTheListedArialAndTheOldAxisSize) {
  testing::ScopedRecordingPlatform platform;
  platform.fonts = {u"Courier", u"Arial"};
  int16_t font = 0;
  int16_t size = 0;
  FindArialFont(&font, &size);
  EXPECT_EQ(font, 3);  // index 2 + 1
  EXPECT_EQ(size, 13);
  platform.fonts = {u"Courier"};
  // The size pointer may be null. The font still holds 3 from the call before, so reading 1 shows
  // that a missing Arial is written as the default family.
  FindArialFont(&font, nullptr);
  EXPECT_EQ(font, 1);
}

}  // namespace
}  // namespace vgp
