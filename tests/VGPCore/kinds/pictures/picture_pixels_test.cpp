// The core's pixel work on pictures: the alpha scan over bands, the colour a
// drawing is drawn in, the profile of a drawing's top edge and recolouring
// that keeps soft edges.

#include <gtest/gtest.h>

#include <vector>

#include "VGPCore/kinds/pictures/picture_fixture.h"
#include "VGPCore/kinds/pictures/picture_pixels.h"

namespace vgp::testing {
namespace {

// Checks the pixel functions on small buffers of 32-bit pixels with alpha in the top byte. The
// fixture tests turn a buffer into a table entry, pass the entry or a drawing made from it to the
// function, and compare the answers with values worked out by hand. The last two tests skip the
// table and hand over raw memory with a stride in bytes, which may be negative.
constexpr uint32_t kClear = 0x00FFFFFF;
// Opaque black, while kClear is white with alpha 0. A clear pixel is therefore not the value 0,
// and only its alpha tells it from visible white.
constexpr uint32_t kInk = 0xFF000000;

TEST_F(PictureTest, TheAlphaScanTellsOpaqueFromTransparentPixels) {
  struct Case {
    const char* name;
    int32_t w, h;
    std::vector<std::pair<int32_t, uint32_t>> set;  // pixel index, value
    bool opaque, transparent;
  };
  const std::vector<Case> cases = {
      {"all transparent", 300, 200, {}, false, true},
      {"one opaque pixel in the last row", 300, 200, {{300 * 199 + 299, kInk}}, true, true},
      {"one opaque pixel in the first row", 257, 129, {{0, kInk}}, true, true},
      {"half alpha counts as opaque", 10, 130, {{10 * 129, 0x80000000}}, true, true},
      {"just below half is transparent", 10, 130, {{10 * 129, 0x7FFFFFFF}}, false, true},
  };
  for (const Case& c : cases) {
    // Widening before the multiplication keeps the product out of 32-bit arithmetic.
    std::vector<uint32_t> pixels(size_t(c.w) * c.h, kClear);
    for (auto [at, value] : c.set) pixels[size_t(at)] = value;
    const int32_t handle = EntryOf(c.w, c.h, pixels);
    // These start values are the reverse of what a wholly transparent picture must give, so that
    // case passes only if the scan writes both flags.
    bool opaque = true, transparent = false;
    Picture_ScanAlpha(PictureTable_Get(handle), opaque, transparent);
    EXPECT_EQ(opaque, c.opaque) << c.name;
    EXPECT_EQ(transparent, c.transparent) << c.name;
    PictureTable_Release(handle);
  }
  // The start flags are reversed here too: a solid picture must set opaque and clear transparent.
  const int32_t solid = Entry(70, 300, kInk);
  bool opaque = false, transparent = true;
  Picture_ScanAlpha(PictureTable_Get(solid), opaque, transparent);
  EXPECT_TRUE(opaque);
  EXPECT_FALSE(transparent);
  PictureTable_Release(solid);
  // Without pixels both answers are no.
  Picture_ScanAlpha(nullptr, opaque, transparent);
  // opaque is still true from the solid picture, so the null call has to clear it and may not
  // simply return.
  EXPECT_FALSE(opaque);
  EXPECT_FALSE(transparent);
}

TEST_F(PictureTest, TheProfileOfAStrokeIsItsTopAcrossItsWidthOnly) {
  std::vector<uint32_t> pixels(20 * 10, kClear);
  // The stroke covers columns 5 to 14 of row 3, and the next loop repeats it in row 4. Only the
  // upper row may show in the profile.
  for (int x = 5; x < 15; ++x) pixels[3 * 20 + x] = kInk;
  for (int x = 5; x < 15; ++x) pixels[4 * 20 + x] = kInk;  // the stroke is two rows deep
  // The numbers place the picture without scaling, moved by 100 in x and 50 in y.
  GObj* drawing = FreePicture(EntryOf(20, 10, pixels), {1, 0, 100, 0, 1, 50});
  DrawingProfile profile;
  ASSERT_TRUE(Drawing_SampleProfile(100, drawing, profile));
  // 100 columns are asked for, but the picture has only 20 pixels across, so the count stops at 20
  // with a step of 1.
  EXPECT_EQ(profile.count, 20);
  EXPECT_EQ(profile.firstX, 100);
  EXPECT_EQ(profile.step, 1);
  for (int j = 0; j < 20; ++j) {
    const bool inStroke = j >= 5 && j < 15;
    EXPECT_EQ(profile.flags[j], inStroke ? 1 : 0) << j;
    if (inStroke) {
      // The offset 50, plus row 3, plus half a pixel for the row's centre. The stroke's second row
      // would give 54.5.
      EXPECT_EQ(profile.values[j], 53.5) << j;
    }
  }
  // Fewer columns asked for than pixels: each takes several.
  ASSERT_TRUE(Drawing_SampleProfile(4, drawing, profile));
  EXPECT_EQ(profile.count, 4);
  EXPECT_EQ(profile.step, 5);
  // 20 pixels over 4 columns make 5 each: 0-4, 5-9, 10-14 and 15-19. The stroke fills exactly the
  // middle two.
  EXPECT_EQ(profile.flags, (std::vector<uint8_t>{0, 1, 1, 0}));
}

TEST_F(PictureTest, ADrawingNarrowerThanTwoStepsHasNoProfile) {
  // Each pixel is ink, so it is the width of 1 that rules out a profile, not a lack of visible
  // pixels.
  GObj* thin = FreePicture(Entry(1, 10, kInk), {1, 0, 0, 0, 1, 0});
  DrawingProfile profile;
  EXPECT_FALSE(Drawing_SampleProfile(100, thin, profile));
  // Even on failure the flags hold one zero for each column asked for.
  EXPECT_EQ(profile.flags, std::vector<uint8_t>(100, 0));
  GObj* empty = FreePicture(0, {1, 0, 0, 0, 1, 0});
  EXPECT_FALSE(Drawing_SampleProfile(100, empty, profile));
}

TEST_F(PictureTest, TheDrawnColourIsTheOneMostVisiblePixelsHave) {
  struct Case {
    const char* name;
    std::vector<uint32_t> pixels;  // 4 x 2
    bool found;
    // Red sits in the low byte here but above green and blue in a pixel, so the pixel 0xFFFF0000
    // is expected as 0x0000FF.
    uint32_t colorRef;
  };
  const uint32_t red = 0xFFFF0000, blue = 0xFF0000FF, softRed = 0x40FF0000;
  const std::vector<Case> cases = {
      {"one colour among clear pixels", {kClear, red, red, kClear, kClear, kClear, kClear, kClear}, true, 0x0000FF},
      {"the more frequent wins", {red, blue, blue, kClear, blue, red, kClear, kClear}, true, 0xFF0000},
      {"a tie goes to the first met", {kClear, blue, red, kClear, red, blue, kClear, kClear}, true, 0xFF0000},
      {"faint pixels do not count, whatever their number",
       {softRed, softRed, softRed, softRed, softRed, softRed, blue, kClear},
       true,
       0xFF0000},
      {"alpha does not split a colour",
       {0x90FF0000, 0xFFFF0000, blue, blue, 0xC0FF0000, kClear, kClear, kClear},
       true,
       0x0000FF},
      {"nothing visible", {kClear, softRed, kClear, kClear, kClear, kClear, kClear, 0x7F0000FF}, false, 0x123456},
  };
  for (const Case& c : cases) {
    const int32_t handle = EntryOf(4, 2, c.pixels);
    // The start value matches the colorRef of the case with nothing visible, which proves that a
    // failed search leaves the caller's colour alone.
    uint32_t colour = 0x123456;
    EXPECT_EQ(Picture_DominantColor(PictureTable_Get(handle), colour), c.found) << c.name;
    EXPECT_EQ(colour, c.colorRef) << c.name;
    PictureTable_Release(handle);
  }
  uint32_t colour = 0;
  EXPECT_FALSE(Picture_DominantColor(nullptr, colour));
}

TEST(PictureFindColorKey, RowsRunThroughTheStrideEitherWay) {
  // Two rows of two, and a third pixel of padding per row that is never read.
  uint32_t pixels[6] = {0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF0000FF, 0x00000000, 0xFF00FF00};
  uint32_t colour = 0;
  // The stride of 12 bytes is three pixels of four bytes, of which two are read. Blue then counts
  // two against one green. The answer keeps the pixel's own layout, alpha included.
  ASSERT_TRUE(Picture_FindColorKey(12, reinterpret_cast<uint8_t*>(pixels), 2, 2, colour));
  EXPECT_EQ(colour, 0xFF0000FFu) << "the padding's white is not a pixel";
  // Two of each: the tie goes to the colour met first, which the direction
  // of the rows decides.
  pixels[4] = 0xFF00FF00;
  // Starting at the second row and stepping back 12 bytes, the walk meets blue, green, green,
  // blue, so blue comes first.
  ASSERT_TRUE(Picture_FindColorKey(-12, reinterpret_cast<uint8_t*>(pixels + 3), 2, 2, colour));
  EXPECT_EQ(colour, 0xFF0000FFu);
  ASSERT_TRUE(Picture_FindColorKey(12, reinterpret_cast<uint8_t*>(pixels), 2, 2, colour));
  EXPECT_EQ(colour, 0xFF00FF00u);
  // With one dimension 0 there is no pixel to take a colour from.
  EXPECT_FALSE(Picture_FindColorKey(12, reinterpret_cast<uint8_t*>(pixels), 0, 2, colour));
}

TEST(PixelsRecolour, EveryPixelButTransparentBlackTakesTheColourAndKeepsItsAlpha) {
  // Two rows addressed bottom-up through a negative stride.
  uint32_t pixels[4] = {0x40123456, 0x00000000, 0xFF000000, 0x00FFFFFF};
  uint8_t* lastRow = reinterpret_cast<uint8_t*>(pixels + 2);
  // The stride of -8 bytes steps back one row of two pixels, from pixels[2] to pixels[0]. The
  // colour's top byte is 0 and must not replace a pixel's alpha.
  Pixels_Recolour(-8, 2, 2, lastRow, 0x00AABBCC);
  EXPECT_EQ(pixels[0], 0x40AABBCCu) << "a soft edge stays soft";
  EXPECT_EQ(pixels[1], 0u);
  EXPECT_EQ(pixels[2], 0xFFAABBCCu);
  EXPECT_EQ(pixels[3], 0x00AABBCCu) << "transparent white is not 0";
}

}  // namespace
}  // namespace vgp::testing
