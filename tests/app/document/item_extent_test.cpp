// The embedded item's size and its HIMETRIC extent.

#include "app/document/item_extent.h"

#include <gtest/gtest.h>

namespace vgp {
namespace {

TEST(ItemExtent, ConvertsPixelsToHundredthsOfAMillimetre) {
  struct Case {
    QSize pixels;
    int dpiX, dpiY;
    QSize expected;
  };
  // Each expected value is pixels * 2540 / dpi, rounded to nearest, with each axis using its own
  // resolution: 100 at 120 dpi gives 2116.67, so 2117, and 50 at 72 dpi gives 1763.89, so 1764.
  const Case cases[] = {
      {{96, 96}, 96, 96, {2540, 2540}},   {{100, 100}, 96, 96, {2646, 2646}},  // 2645.83 rounded
      {{100, 50}, 120, 72, {2117, 1764}}, {{10, 10}, 0, -5, {265, 265}},       // no resolution: 96
      {{0, 0}, 96, 96, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(PixelsToHimetric(c.pixels, c.dpiX, c.dpiY), c.expected) << c.dpiX;
}

TEST(ItemExtent, TheFirstRequestTakesTheContentSizeAndLaterOnesKeepIt) {
  ItemExtent item;
  QSize out;
  EXPECT_EQ(ItemSizeFromContent(Rect16{10, 10, 110, 110}), QSize(100, 100));
  ASSERT_TRUE(OnGetExtent(item, kContentAspect, Rect16{10, 10, 110, 110}, 96, 96, &out));
  EXPECT_EQ(out, QSize(2646, 2646));
  // The content is now 500 pixels wide, which would convert to 13229, so an unchanged 2646 shows
  // that the extent kept in the item answers, not the rectangle passed in.
  ASSERT_TRUE(OnGetExtent(item, kContentAspect, Rect16{0, 0, 500, 500}, 96, 96, &out));
  EXPECT_EQ(out, QSize(2646, 2646));
  // An icon or any other aspect is left to the caller's default.
  QSize untouched(-1, -1);
  EXPECT_FALSE(OnGetExtent(item, 4, Rect16{0, 0, 500, 500}, 96, 96, &untouched));
  EXPECT_EQ(untouched, QSize(-1, -1));
}

TEST(ItemExtent, AnInPlaceRectangleChangesTheExtentOnlyWhenItsSizeDiffers) {
  ItemExtent item;
  EXPECT_TRUE(UpdateItemExtentFromRect(QRect(0, 0, 96, 48), item, 96, 96));
  EXPECT_EQ(item.himetric, QSize(2540, 1270));
  EXPECT_FALSE(UpdateItemExtentFromRect(QRect(200, 300, 96, 48), item, 96, 96));  // moved, same size
  // One pixel more is enough to count as a change: 97 * 2540 / 96 is 2566.46, stored as 2566.
  EXPECT_TRUE(UpdateItemExtentFromRect(QRect(0, 0, 97, 48), item, 96, 96));
  EXPECT_EQ(item.himetric.width(), 2566);
}

}  // namespace
}  // namespace vgp
