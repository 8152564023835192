// An embedded sketch's picture: the visible rectangle drawn through the
// printing model into the item's extent at the device's resolution, the
// objects where the view shows them, the current sketch left alone.

#include "app/document/item_picture.h"

#include "VGPCore/construction/tables/named_rows.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

class ItemPictureTest : public ShellTest {
 protected:
  // The centre of the dark pixels of a region of the image; (-1, -1) when none.
  static QPointF DarkCentre(const QImage& image) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 128 && c.green() < 100) {  // the point's red
          sx += x;
          sy += y;
          ++n;
        }
      }
    }
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
  }
  ItemExtent ExtentOfVisible(int dpi) const {
    const Rect16 v = Page()->visibleRect;
    ItemExtent item;
    item.himetric = PixelsToHimetric(QSize(v.right - v.left, v.bottom - v.top), dpi, dpi);
    return item;
  }
};

TEST_F(ItemPictureTest, TheVisibleRectangleFillsTheExtentAtTheDevicesResolution) {
  Use(kPointTool);
  Click({200, 150});
  Use(kMoveArrowTool);
  ASSERT_EQ(Objects(kPointKind).size(), 1u);
  const Rect16 v = Page()->visibleRect;
  ASSERT_FALSE(RectIsEmpty(v));
  const ItemExtent item = ExtentOfVisible(96);
  Sketch* before = CurrentSketch();

  const QImage screen = DrawItemPicture(Page(), item, 96, 96);
  ASSERT_FALSE(screen.isNull());
  EXPECT_EQ(screen.size(), QSize(v.right - v.left, v.bottom - v.top));
  EXPECT_EQ(screen.pixelColor(screen.width() - 3, screen.height() - 3), QColor(Qt::white));
  const QPointF at = DarkCentre(screen);
  EXPECT_NEAR(at.x(), 200 - v.left, 2);
  EXPECT_NEAR(at.y(), 150 - v.top, 2);

  // A device of twice the resolution gets twice the pixels, the point where
  // it was on the page.
  const QImage fine = DrawItemPicture(Page(), item, 192, 192);
  ASSERT_FALSE(fine.isNull());
  EXPECT_NEAR(fine.width(), 2 * screen.width(), 1);
  EXPECT_NEAR(fine.height(), 2 * screen.height(), 1);
  const QPointF fineAt = DarkCentre(fine);
  EXPECT_NEAR(fineAt.x(), 2 * at.x(), 3);
  EXPECT_NEAR(fineAt.y(), 2 * at.y(), 3);
  EXPECT_EQ(CurrentSketch(), before);
}

TEST_F(ItemPictureTest, AnExtentOfAnotherShapeStretchesTheHeight) {
  ItemExtent item = ExtentOfVisible(96);
  item.himetric.setHeight(item.himetric.height() * 2);
  const QImage image = DrawItemPicture(Page(), item, 96, 96);
  ASSERT_FALSE(image.isNull());
  const Rect16 v = Page()->visibleRect;
  EXPECT_EQ(image.width(), v.right - v.left);
  EXPECT_NEAR(image.height(), 2 * (v.bottom - v.top), 1);
}

TEST_F(ItemPictureTest, NoPageNoExtentOrAnExtentTooLargeDrawsNothing) {
  ItemExtent none;
  EXPECT_TRUE(DrawItemPicture(Page(), none, 96, 96).isNull());
  EXPECT_TRUE(DrawItemPicture(nullptr, ExtentOfVisible(96), 96, 96).isNull());
  ItemExtent huge;
  huge.himetric = QSize(10'000'000, 10'000'000);
  EXPECT_TRUE(DrawItemPicture(Page(), huge, 96, 96).isNull());
}

}  // namespace
}  // namespace vgp::testing
