// A copy in the running shell puts the area's pictures on the clipboard
// beside the copied objects: a PNG at the bitmap scale that carries the
// desktop's resolution, and SVG unless the preferences ask for the bitmap
// only; the clipboard watch reads the picture types and genus markers.

#include "app/clipboard/sketch_picture_copy.h"

#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QScreen>
#include <cmath>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/clipboard/clipboard_commands.h"
#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "VGPCore/interaction/commands/selection_commands.h"
#include "app/clipboard/sketch_area_rendering.h"
#include "app/clipboard/sketches_of_every_look.h"
#include "app/shell_fixture.h"
#include "platform/bridge/clipboard_mime_types.h"

namespace vgp::testing {
namespace {

// The preferences and the clipboard are put back after each test, as the
// fixture of the sketches of every look does.
class SketchPictureCopyTest : public SketchesOfEveryLook {
 protected:
  // Two points 200 pixels apart, both selected, copied.
  void CopyTwoPoints() {
    Use(kPointTool);
    Click({200, 200});
    Click({400, 200});
    Use(kMoveArrowTool);
    ASSERT_EQ(Objects(kPointKind).size(), 2u);
    SketchScope current(Page());
    Command_SelectAll(kObjectGenus);
    CopySelection(false);
    Settle();
  }
  static const QMimeData* Clipboard() { return QGuiApplication::clipboard()->mimeData(); }
  static QImage ClipboardPng() { return QImage::fromData(Clipboard()->data(kPngMimeType), "PNG"); }
  static int DarkPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return count;
  }
};

TEST_F(SketchPictureCopyTest, ACopyCarriesTheObjectsAPngAtTheDesktopResolutionAndSvg) {
  GlobalPreferences().clipboardBitmapScale = 1;
  GlobalPreferences().clipboardBitmapOnly = 0;
  CopyTwoPoints();
  const QMimeData* data = Clipboard();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasFormat(kScriptMimeType));
  ASSERT_TRUE(data->hasFormat(kPngMimeType));
  ASSERT_TRUE(data->hasFormat(kSvgMimeType));

  const QImage png = ClipboardPng();
  ASSERT_FALSE(png.isNull());
  // Both points and the room around them, but not the whole window.
  EXPECT_GT(png.width(), 200);
  EXPECT_LT(png.width(), 400);
  EXPECT_GT(DarkPixels(png), 0);
  EXPECT_EQ(png.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
  EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, dpi, 0.1);

  const QByteArray svg = data->data(kSvgMimeType);
  EXPECT_TRUE(svg.contains("<svg"));
  // The vector picture covers the same area, one unit a screen pixel.
  EXPECT_TRUE(svg.contains(QByteArray("viewBox=\"0 0 ") + QByteArray::number(png.width()) + ' ' +
                           QByteArray::number(png.height()) + '"'))
      << svg.left(400).toStdString();
  // The points are drawn as shapes, not only the background.
  EXPECT_TRUE(svg.contains("<path") || svg.contains("<ellipse") || svg.contains("<circle")) << svg.toStdString();
  // The clipboard watch has seen a picture.
  EXPECT_EQ(CurrentClipboardState().flags.picture, 1);
  EXPECT_EQ(CurrentClipboardState().flags.constructionData, 1);
}

// What lies beyond the window's edge was copied too: the pictures hold the
// whole of the copied objects with the margin around them.
TEST_F(SketchPictureCopyTest, ThePicturesHoldTheWholeCopyAlsoBeyondTheWindowsEdge) {
  GlobalPreferences().clipboardBitmapScale = 1;
  GlobalPreferences().clipboardBitmapOnly = 0;
  Use(kPointTool);
  Click({200, 200});
  Click({400, 200});
  Use(kMoveArrowTool);
  const std::vector<GObj*> points = Objects(kPointKind);
  ASSERT_EQ(points.size(), 2u);
  const double beyondX = view_->width() + 300.0;
  const double beyondY = view_->height() + 200.0;
  Rect16 copied;
  {
    SketchScope current(Page());
    ObjectKindServicesInUse().SetPointPosition(points[1], PointD{beyondX, beyondY});
    RecomputeDependents(points[1]);
    Command_SelectAll(kObjectGenus);
    copied = ComputeSelectionExtent(true);
    ASSERT_GT(copied.right, view_->width());
    CopySelection(false);
  }
  Settle();
  const QImage png = ClipboardPng();
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.width(), copied.right - copied.left + 20);
  EXPECT_EQ(png.height(), copied.bottom - copied.top + 20);
  // The far point is drawn near the picture's far corner.
  int darkNearCorner = 0;
  for (int y = png.height() - 30; y < png.height(); ++y) {
    for (int x = png.width() - 30; x < png.width(); ++x) darkNearCorner += qGray(png.pixel(x, y)) < 128 ? 1 : 0;
  }
  EXPECT_GT(darkNearCorner, 0);
  const QByteArray svg = Clipboard()->data(kSvgMimeType);
  EXPECT_TRUE(svg.contains(QByteArray("viewBox=\"0 0 ") + QByteArray::number(png.width()) + ' ' +
                           QByteArray::number(png.height()) + '"'));
}

// The PNG is compressed on a thread of its own while the SVG is drawn: its
// bytes are those of the image compressed alone, the SVG does not depend on
// the bitmap drawn beside it, and the formats keep their order.
TEST_F(SketchPictureCopyTest, ThePicturesBytesDoNotDependOnTheBitmapBeingCompressedBesideTheSvg) {
  Use(kPointTool);
  for (int i = 0; i < 40; ++i) Click({60 + (i * 37) % 500, 60 + (i * 53) % 360});
  Use(kSegmentTool);
  Click({70, 400});
  Click({520, 90});
  Settle();
  GlobalPreferences().clipboardBitmapScale = 2;
  GlobalPreferences().clipboardBitmapOnly = 0;
  SketchScope current(Page());
  const Rect16 area{40, 40, 560, 440};
  QMimeData both;
  AddSketchPictureFormats(both, Page(), area, GlobalPreferences(), 96);
  ASSERT_EQ(both.formats(), (QStringList{kSvgMimeType, kPngMimeType}));
  EXPECT_EQ(both.data(kPngMimeType), PngWithResolution(RenderSketchToDib(Page(), 2, area), 96));

  // Beside a bitmap of another scale, the same SVG.
  GlobalPreferences().clipboardBitmapScale = 1;
  QMimeData again;
  AddSketchPictureFormats(again, Page(), area, GlobalPreferences(), 96);
  EXPECT_EQ(again.data(kSvgMimeType), both.data(kSvgMimeType));
}

TEST_F(SketchPictureCopyTest, BitmapOnlyAtScaleTwoOffersNoSvgAndTwiceThePixels) {
  GlobalPreferences().clipboardBitmapScale = 1;
  GlobalPreferences().clipboardBitmapOnly = 0;
  CopyTwoPoints();
  const QImage single = ClipboardPng();
  ASSERT_FALSE(single.isNull());

  GlobalPreferences().clipboardBitmapScale = 2;
  GlobalPreferences().clipboardBitmapOnly = 1;
  {
    SketchScope current(Page());
    CopySelection(false);
  }
  Settle();
  const QMimeData* data = Clipboard();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasFormat(kScriptMimeType));
  EXPECT_FALSE(data->hasFormat(kSvgMimeType));
  const QImage doubled = ClipboardPng();
  ASSERT_FALSE(doubled.isNull());
  EXPECT_EQ(doubled.size(), single.size() * 2);
  // The same resolution: at the desktop's it measures twice the area.
  EXPECT_EQ(doubled.dotsPerMeterX(), single.dotsPerMeterX());
  EXPECT_GT(DarkPixels(doubled), DarkPixels(single));
}

TEST_F(SketchPictureCopyTest, AnEmptyAreaOrNoSketchRendersNothing) {
  QMimeData data;
  AddSketchPictureFormats(data, Page(), Rect16{10, 10, 10, 50}, GlobalPreferences(), 96);
  AddSketchPictureFormats(data, nullptr, Rect16{0, 0, 50, 50}, GlobalPreferences(), 96);
  EXPECT_TRUE(data.formats().isEmpty());
  EXPECT_TRUE(RenderSketchToDib(Page(), 1, Rect16{0, 0, 0, 0}).isNull());
  // The current sketch is left as it was.
  Sketch* before = CurrentSketch();
  EXPECT_FALSE(RenderSketchToDib(Page(), 3, Rect16{0, 0, 20, 10}).isNull());
  EXPECT_EQ(CurrentSketch(), before);
}

TEST(ExportPixelSize, RoundsEachSideAtTheFactor) {
  struct Case {
    Rect16 area;
    double factor;
    QSize size;
  } cases[] = {
      {{0, 0, 100, 50}, 1, {100, 50}}, {{-10, -10, 10, 10}, 2, {40, 40}},
      {{0, 0, 3, 3}, 0.5, {2, 2}},     {{0, 0, 1, 1}, 0.1, {1, 1}},
      {{5, 5, 5, 9}, 1, {}},           {{0, 0, 10, 10}, 0, {}},
      {{0, 0, 10, 10}, -1, {}},        {{-30000, 0, 30000, 1}, 1, {60000, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExportPixelSize(c.area, c.factor), c.size)
        << c.area.left << "," << c.area.top << "," << c.area.right << "," << c.area.bottom << " x" << c.factor;
  }
}

}  // namespace
}  // namespace vgp::testing
