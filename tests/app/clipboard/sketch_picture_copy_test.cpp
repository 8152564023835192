// A copy in the running shell puts the area's pictures on the clipboard
// beside the copied objects: a PNG at the bitmap scale that carries the
// desktop's resolution, and SVG unless the preferences ask for the bitmap
// only; the clipboard watch reads the picture types and genus markers.

#include "app/clipboard/sketch_picture_copy.h"

#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/preferences/pref_group_table.h"
#include "VGPCore/interaction/clipboard/clipboard_commands.h"
#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "VGPCore/interaction/commands/selection_commands.h"
#include "VGPCore/interaction/commands/text_format.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "app/clipboard/sketch_area_rendering.h"
#include "app/clipboard/sketches_of_every_look.h"
#include "app/frame/bars/mfs_edit_bar.h"
#include "app/shell_fixture.h"
#include "platform/bridge/clipboard_mime_types.h"
#include "support/svg_rendering.h"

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
  Command_SelectAll(kObjectGenus);
  const Rect16 area{40, 40, 560, 440};
  QMimeData both;
  AddSketchPictureFormats(both, Page(), area, GlobalPreferences(), 96);
  ASSERT_EQ(both.formats(), (QStringList{kSvgMimeType, kPngMimeType}));
  EXPECT_EQ(both.data(kPngMimeType), PngWithResolution(RenderSketchToDib(Page(), 2, area, AreaObjects::kSelected), 96));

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

// Copy pictures what is selected: a segment selected alone, with a circle
// and the segment's own points lying in its rectangle, gives a PNG and an
// SVG that show the segment and nothing else. Every inked pixel of either
// picture lies on the segment, and the segment is there.
TEST_F(SketchPictureCopyTest, CopyPicturesOnlyTheSelectedObjects) {
  constexpr int32_t kCopyRow = 112;
  GlobalPreferences().clipboardBitmapScale = 1;
  GlobalPreferences().clipboardBitmapOnly = 0;
  Use(kSegmentTool);
  Click({100, 100});
  Click({400, 300});
  // The circle lies wholly inside the segment's rectangle, clear of its line.
  Use(kCompassTool);
  Click({330, 140});
  Click({370, 140});
  ASSERT_EQ(Objects(kCircleKind).size(), 1u);
  SelectAt({250, 200});
  Rect16 copied;
  PointD ends[2];
  {
    SketchScope current(Page());
    ASSERT_EQ(Selection_Count(), 1u);
    ASSERT_EQ(Page()->selectionHead->kind, kStraightKind);
    copied = ComputeSelectionExtent(true);
    const std::vector<GObj*> points = Objects(kPointKind);
    ends[0] = PointPosition(points[0]);
    ends[1] = PointPosition(points[1]);
  }
  Row(kCopyRow);
  const QImage png = ClipboardPng();
  ASSERT_FALSE(png.isNull());
  ASSERT_EQ(png.width(), copied.right - copied.left + 20);
  const QImage svg = RenderedSvg(Clipboard()->data(kSvgMimeType), png.size());
  ASSERT_FALSE(svg.isNull());
  // The picture's corner is the extent's, widened by 10.
  const double left = copied.left - 10;
  const double top = copied.top - 10;
  const double dx = ends[1].x - ends[0].x;
  const double dy = ends[1].y - ends[0].y;
  const double length = std::hypot(dx, dy);
  for (const auto& [name, image] : {std::pair{"png", png}, std::pair{"svg", svg}}) {
    SCOPED_TRACE(name);
    int onSegment = 0;
    int elsewhere = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) > 200) continue;
        const double px = left + x + 0.5 - ends[0].x;
        const double py = top + y + 0.5 - ends[0].y;
        const double along = (px * dx + py * dy) / length;
        const double across = std::abs(px * dy - py * dx) / length;
        // The segment's line, not its end points' dots beyond or beside it.
        if (across <= 2.5 && along >= -1 && along <= length + 1) {
          ++onSegment;
        } else {
          ++elsewhere;
        }
      }
    }
    EXPECT_GT(onSegment, static_cast<int>(length) / 2);
    EXPECT_EQ(elsewhere, 0);
  }
}

// The ink across the longest horizontal stroke of a picture, in pixels: the
// stroke's width, however its edges are smoothed. The column is three
// quarters along the stroke, and the ink is summed over the rows that touch
// it without a white row between.
double WidestStrokesWidth(const QImage& image) {
  int bestRow = -1, bestLeft = 0, bestLength = 0;
  for (int y = 0; y < image.height(); ++y) {
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
      run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
      if (run > bestLength) bestRow = y, bestLength = run, bestLeft = x - run + 1;
    }
  }
  if (bestRow < 0) return 0;
  const int x = bestLeft + 3 * bestLength / 4;
  const auto ink = [&](int y) { return (255 - qGray(image.pixel(x, y))) / 255.0; };
  double width = ink(bestRow);
  for (int y = bestRow - 1; y >= 0 && ink(y) > 0.02; --y) width += ink(y);
  for (int y = bestRow + 1; y < image.height() && ink(y) > 0.02; ++y) width += ink(y);
  return width;
}

// A bitmap copied at a scale widens the thin pens of styled text to
// floor(scale / 3 + 1) pixels: the radical sign of a small formula, typed
// with the notation bar's root, keeps a stroke that shows once the copy is
// blown up, rather than the one its height gives on the screen.
TEST_F(SketchPictureCopyTest, ARadicalCopiedAtABitmapScaleIsStrokedFloorOfAThirdOfTheScalePlusOneWide) {
  constexpr int32_t kCopyRow = 112;
  constexpr int32_t kRootButton = 32805;
  CMfsEditBar* bar = MathBarOf(frame_.get());
  ASSERT_NE(bar, nullptr);
  Use(kTextTool);
  Click({200, 200});
  bar->RefreshStates();
  QToolButton* root = bar->ButtonOf(kRootButton);
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(root->isEnabled());
  QTest::mouseClick(root, Qt::LeftButton);
  Settle();
  QTest::keyClick(view_, Qt::Key_X);
  QTest::keyClick(view_, Qt::Key_Escape);
  Use(kMoveArrowTool);
  Settle();
  ASSERT_EQ(Objects(kTextKind).size(), 1u);
  {
    SketchScope current(Page());
    Command_SelectAll(kObjectGenus);
    // Small print: its sign's own stroke is one pixel up to a scale of 4.
    MfsStyle change;
    change[kStyleSize] = 8;
    ASSERT_TRUE(ApplyTextFont(change, 0, true));
  }
  Settle();
  GlobalPreferences().clipboardBitmapOnly = 1;
  for (const int scale : kBitmapScaleChoices) {
    SCOPED_TRACE(scale);
    GlobalPreferences().clipboardBitmapScale = scale;
    Row(kCopyRow);
    const QImage png = ClipboardPng();
    ASSERT_FALSE(png.isNull());
    EXPECT_NEAR(WidestStrokesWidth(png), std::floor(scale / 3.0 + 1), 0.5);
  }
}

TEST_F(SketchPictureCopyTest, AnEmptyAreaOrNoSketchRendersNothing) {
  QMimeData data;
  AddSketchPictureFormats(data, Page(), Rect16{10, 10, 10, 50}, GlobalPreferences(), 96);
  AddSketchPictureFormats(data, nullptr, Rect16{0, 0, 50, 50}, GlobalPreferences(), 96);
  EXPECT_TRUE(data.formats().isEmpty());
  EXPECT_TRUE(RenderSketchToDib(Page(), 1, Rect16{0, 0, 0, 0}, AreaObjects::kAll).isNull());
  // The current sketch is left as it was.
  Sketch* before = CurrentSketch();
  EXPECT_FALSE(RenderSketchToDib(Page(), 3, Rect16{0, 0, 20, 10}, AreaObjects::kAll).isNull());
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
