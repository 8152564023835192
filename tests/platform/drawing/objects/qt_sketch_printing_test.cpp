// A sketch two pages wide printed to PDF through the printing model: the file
// has two pages, each point lands on its page where the layout puts it, and
// every metric is back at its screen value afterwards.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "VGPCore/construction/sketch/output_scale_state.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/printing/print_page_layout.h"
#include "VGPCore/interaction/printing/print_scaling.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "platform/drawing/objects/drawn_sketch_fixture.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/qt_picture_layer.h"
#include "platform/drawing/qt_sketch_printing.h"
#include "support/free_picture.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

struct SketchPrintRequest {
  QPageSize pageSize{QPageSize::A4};
  int32_t resolution = 300;  // device pixels per inch
  double scalePercent = 100;
  bool fitToPage = false;
  bool noMargin = false;
};

struct SketchPrintResult {
  int32_t code = 0;
  int32_t pages = 0;
};

// The whole sketch to a PDF file, page by page, as a print job draws it:
// 454 for a sketch with nothing to print, 31 when the file cannot be written.
SketchPrintResult PrintSketchToPdf(Sketch* sketch, const QString& path, const SketchPrintRequest& request) {
  if (!sketch) return {kResultNothingToPrint, 0};
  OutputSketchScope current(sketch);
  PrintPageLayout layout;
  InitPrintPageLayout(layout);
  layout.scale = request.scalePercent;
  layout.fitToPage = request.fitToPage ? 1 : 0;
  layout.noMargin = request.noMargin ? 1 : 0;
  if (!MeasureSketchExtent(layout.extentOption)) return {kResultNothingToPrint, 0};

  QPdfWriter writer(path);
  writer.setResolution(request.resolution);
  writer.setPageSize(request.pageSize);
  // The layout keeps its own margin; the writer's page is the printable area.
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  layout.pageWidth = std::max(writer.width(), 0);
  layout.pageHeight = std::max(writer.height(), 0);
  layout.deviceResolution = request.resolution;

  SketchPagePainter painter(sketch);
  SketchPrintResult result;
  BeginPrintScaling(0, layout, ScaledOutputTarget::kPrinter);
  const int32_t total = TotalPrintPages(sketch, layout);
  if (total < 1) {
    result.code = kResultNothingToPrint;
  } else if (!painter.Begin(&writer)) {
    result.code = kResultFileError;
  } else {
    for (int32_t page = 1; page <= total; ++page) {
      if (page > 1 && !writer.newPage()) {
        result.code = kResultFileError;
        break;
      }
      LayoutPrintPages(layout, sketch);
      painter.DrawPage(layout, page);
      ++result.pages;
    }
    painter.End();
  }
  EndPrintScaling(sketch);
  return result;
}

constexpr int kRasterDpi = 75;
constexpr int kPrintDpi = 300;

QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

bool IsRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90; }

// Whether a red pixel lies within `reach` of the spot.
bool RedNear(const QImage& image, QPointF spot, int reach) {
  for (int y = static_cast<int>(spot.y()) - reach; y <= static_cast<int>(spot.y()) + reach; ++y) {
    for (int x = static_cast<int>(spot.x()) - reach; x <= static_cast<int>(spot.x()) + reach; ++x) {
      if (image.valid(x, y) && IsRed(image.pixel(x, y))) return true;
    }
  }
  return false;
}

// Red pixels farther than `reach` from the spot.
int RedPixelsAwayFrom(const QImage& image, QPointF spot, double reach) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (IsRed(image.pixel(x, y)) && std::hypot(x - spot.x(), y - spot.y()) > reach) ++count;
    }
  }
  return count;
}

// Pixels of the picture within `reach` levels of the colour on each channel.
int PixelsNear(const QImage& image, QRgb colour, int reach) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      count += std::abs(qRed(p) - qRed(colour)) <= reach && std::abs(qGreen(p) - qGreen(colour)) <= reach &&
               std::abs(qBlue(p) - qBlue(colour)) <= reach;
    }
  }
  return count;
}

class QtSketchPrintingTest : public testing::DrawnSketchTest {
 protected:
  void SetUp() override {
    DrawnSketchTest::SetUp();
    vgp::testing::EnsureGuiApplication();
    savedResolution_ = GlobalPreferences().screenResolution;
    GlobalPreferences().screenResolution = 96;
    SetDefaultViewMetrics();
  }
  void TearDown() override {
    GlobalPreferences().screenResolution = savedResolution_;
    if (pictureTable_) {
      // The sketch first: its pictures give their entries back to the table.
      Sketch_Destroy(sketch_);
      sketch_ = Sketch_Create(nullptr);
      SetCurrentSketch(sketch_);
      InstallPictureTable(nullptr);
      InstallPictureLayer(nullptr);
      PictureTable_DestroyTable(pictureTable_);
    }
    DrawnSketchTest::TearDown();
  }
  int32_t savedResolution_ = 0;
  SharedDataTable* pictureTable_ = nullptr;
};

TEST_F(QtSketchPrintingTest, ASketchTwoPagesWidePrintsTwoPagesWithEachPointOnItsOwn) {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty() || QStandardPaths::findExecutable("pdftoppm").isEmpty()) {
    GTEST_SKIP() << "poppler-utils is not installed";
  }
  GObj* left = PointWithSegment(50, 120);
  GObj* right = FreePoint(1150, 120);
  left->style[2] = 3;  // the largest points, some pixels across at the raster's resolution
  right->style[2] = 3;
  right->color = 0x0000FF;
  right->opacity = 1.0f;
  const PointStyleRow screenPoint = PointStyleMetrics(1);
  const LineStyleRow screenLine = LineStyleMetrics(1);
  const ViewMetrics screenView = CurrentViewMetrics();

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath("sketch.pdf");
  SketchPrintRequest request;
  request.resolution = kPrintDpi;
  const SketchPrintResult result = PrintSketchToPdf(CurrentSketch(), pdf, request);
  ASSERT_EQ(result.code, 0);
  EXPECT_EQ(result.pages, 2);

  // Every metric is its screen value again.
  EXPECT_DOUBLE_EQ(CurrentOutputScale().scale, 1.0);
  EXPECT_FALSE(CurrentOutputScale().printing);
  EXPECT_FALSE(GetMfsPrintScale().active);
  EXPECT_EQ(PointStyleMetrics(1).radius, screenPoint.radius);
  EXPECT_EQ(PointStyleMetrics(1).ringWidth, screenPoint.ringWidth);
  EXPECT_EQ(LineStyleMetrics(1).width, screenLine.width);
  EXPECT_EQ(LineStyleMetrics(1).outlineDistance, screenLine.outlineDistance);
  EXPECT_EQ(CurrentViewMetrics().gridStep, screenView.gridStep);
  EXPECT_EQ(CurrentViewMetrics().buttonFace[4], screenView.buttonFace[4]);

  const QString info = RunTool("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\b"))) << info.toStdString();

  RunTool("pdftoppm", {"-r", QString::number(kRasterDpi), "-png", pdf, dir.filePath("page")});
  const QImage first(dir.filePath("page-1.png"));
  const QImage second(dir.filePath("page-2.png"));
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull());

  // Where the layout puts each point: its page's corner at the page's origin,
  // at 300 / 96 device pixels a unit.
  PrintPageLayout layout;
  InitPrintPageLayout(layout);
  const QSize page = QPageSize(QPageSize::A4).sizePixels(kPrintDpi);
  layout.pageWidth = page.width();
  layout.pageHeight = page.height();
  layout.deviceResolution = kPrintDpi;
  ASSERT_TRUE(MeasureSketchExtent(layout.extentOption));
  LayoutPrintPages(layout, CurrentSketch());
  const double toRaster = CurrentOutputScale().scale * kRasterDpi / kPrintDpi;
  auto spot = [&](int32_t page, const GObj* point) {
    layout.pageNumber = page;
    const SketchPoint corner = PrintPageCorner(CurrentSketch(), layout);
    const PointObject* p = AsPoint(point);
    return QPointF((p->x - corner.x) * toRaster, (p->y - corner.y) * toRaster);
  };
  const QPointF leftSpot = spot(1, left);
  const QPointF rightSpot = spot(2, right);
  EndPrintScaling(CurrentSketch());

  EXPECT_TRUE(RedNear(first, leftSpot, 2)) << leftSpot.x() << "," << leftSpot.y();
  EXPECT_TRUE(RedNear(second, rightSpot, 2)) << rightSpot.x() << "," << rightSpot.y();
  // Each page shows its point and nothing red anywhere else.
  EXPECT_EQ(RedPixelsAwayFrom(first, leftSpot, 8), 0);
  EXPECT_EQ(RedPixelsAwayFrom(second, rightSpot, 8), 0);
}

TEST_F(QtSketchPrintingTest, AnEmptySketchReportsNothingToPrintAndWritesNoPage) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("empty.pdf");
  const SketchPrintResult result = PrintSketchToPdf(CurrentSketch(), pdf, {});
  EXPECT_EQ(result.code, kResultNothingToPrint);
  EXPECT_EQ(result.pages, 0);
  EXPECT_DOUBLE_EQ(CurrentOutputScale().scale, 1.0);
}

// A picture cropped to a triangle prints in its own colours over the
// translucent triangle under it, as the window shows it: inside the triangle
// its red and green as they are, outside it the white of the page. (A PDF
// page paints an image with the constant alpha of the fill before it, and
// the interior's would leave the picture at half strength over it.)
TEST_F(QtSketchPrintingTest, APictureCroppedToATrianglePrintsInItsOwnColours) {
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  InstallPictureLayer(&QtPictures());
  pictureTable_ = PictureTable_CreateTable();
  InstallPictureTable(pictureTable_);
  // 40 x 20 pixels: the left half red, the right half green.
  QImage halves(40, 20, QImage::Format_ARGB32);
  for (int y = 0; y < halves.height(); ++y) {
    for (int x = 0; x < halves.width(); ++x) halves.setPixel(x, y, x < 20 ? qRgb(255, 0, 0) : qRgb(0, 128, 0));
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(halves.save(&buffer, "PNG"));
  PictureImage* source = QtPictures().DecodeImageBytes(std::vector<uint8_t>(png.begin(), png.end()), DecodeOptions{});
  ASSERT_NE(source, nullptr);
  // The triangle takes three quarters of its area from the red half.
  PictureImage* crop = nullptr;
  const PicturePoint triangle[3] = {{0, 0}, {40, 0}, {0, 20}};
  int32_t origin[2] = {0, 0};
  ASSERT_TRUE(QtPictures().CropToPolygon(source, crop, triangle, origin));
  delete source;
  const int32_t cropped = PictureTable_Intern(PictureData_Create(crop), true);
  // The crop's triangle as an interior, black at half strength, under the
  // picture as the polygon a crop is made with lies under it.
  GObj* triangleInterior = Polygon({FreePoint(100, 100), FreePoint(260, 100), FreePoint(100, 180)});
  ASSERT_NE(triangleInterior, nullptr);
  triangleInterior->color = 0;
  triangleInterior->opacity = 0.5f;
  const double transform[6] = {4, 0, 100, 0, 4, 100};
  ASSERT_NE(testing::CreateFreePicture(cropped, transform), nullptr);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath("cropped.pdf");
  SketchPrintRequest request;
  request.resolution = kPrintDpi;
  EXPECT_EQ(PrintSketchToPdf(CurrentSketch(), pdf, request).code, 0);
  RunTool("pdftoppm", {"-r", QString::number(kRasterDpi), "-png", "-singlefile", pdf, dir.filePath("page")});
  const QImage page(dir.filePath("page.png"));
  ASSERT_FALSE(page.isNull());

  // Pixels of the picture's own colours, the red half the larger part:
  // at the interior's strength over it, neither is left anywhere.
  const int red = PixelsNear(page, qRgb(255, 0, 0), 8);
  const int green = PixelsNear(page, qRgb(0, 128, 0), 8);
  EXPECT_GT(red, 500) << "the red of the triangle";
  EXPECT_GT(green, 150) << "the green of the triangle";
  EXPECT_GT(red, green);
}

// The export preference "arrows on lines and rays" puts a head at each end of
// a printed line where it leaves the page, and none on a segment; off, or on
// the screen, lines end plain. Read from the printed page: red pixels off the
// line's own row are the heads' wings, and they lie at the line's two ends.
TEST_F(QtSketchPrintingTest, PrintedLinesCarryArrowheadsAtThePagesEdgeOnlyWhileTheExportSettingIsOn) {
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  struct Case {
    const char* what;
    bool line;
  } cases[] = {{"a line", true}, {"a segment", false}};
  const int32_t savedArrows = GlobalPreferences().exportArrowheads;
  for (const Case& c : cases) {
    Sketch_Destroy(sketch_);
    sketch_ = Sketch_Create(nullptr);
    SetCurrentSketch(sketch_);
    GObj* a = FreePoint(200, 120);
    GObj* b = FreePoint(400, 120);
    GObj* straight = c.line ? Line(a, b) : Segment(a, b);
    ASSERT_NE(straight, nullptr);
    for (GObj* p : {a, b}) p->visibility = 1;
    straight->style[0] = 1;
    straight->style[1] = kPenSolid;
    straight->color = 0x0000FF;
    straight->opacity = 1.0f;

    struct Printed {
      int wings = 0;  // red pixels off the line's row
      int minWingX = 1 << 30, maxWingX = -1;
      int minX = 1 << 30, maxX = -1;
    };
    auto print = [&](int32_t arrows) {
      GlobalPreferences().exportArrowheads = arrows;
      QTemporaryDir dir;
      const QString pdf = dir.filePath("lines.pdf");
      SketchPrintRequest request;
      request.resolution = kPrintDpi;
      EXPECT_EQ(PrintSketchToPdf(CurrentSketch(), pdf, request).code, 0);
      RunTool("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, dir.filePath("page")});
      const QImage page(dir.filePath("page.png"));
      Printed printed;
      if (page.isNull()) return printed;
      // The line's row: where most of its red lies.
      std::vector<int> perRow(page.height());
      for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) perRow[y] += IsRed(page.pixel(x, y));
      }
      const int row = static_cast<int>(std::max_element(perRow.begin(), perRow.end()) - perRow.begin());
      for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
          if (!IsRed(page.pixel(x, y))) continue;
          printed.minX = std::min(printed.minX, x);
          printed.maxX = std::max(printed.maxX, x);
          if (std::abs(y - row) <= 2) continue;
          ++printed.wings;
          printed.minWingX = std::min(printed.minWingX, x);
          printed.maxWingX = std::max(printed.maxWingX, x);
        }
      }
      return printed;
    };
    const Printed plain = print(0);
    const Printed headed = print(1);
    EXPECT_EQ(plain.wings, 0) << c.what;
    if (c.line) {
      EXPECT_GT(headed.wings, 8) << c.what;
      // A wing at each end of the line, and none along its middle.
      EXPECT_LE(headed.minWingX - headed.minX, 15) << c.what;
      EXPECT_LE(headed.maxX - headed.maxWingX, 15) << c.what;
      EXPECT_LT(headed.minWingX + 30, headed.maxWingX) << c.what;
    } else {
      EXPECT_EQ(headed.wings, 0) << c.what;
    }
  }
  GlobalPreferences().exportArrowheads = savedArrows;
}

}  // namespace
}  // namespace vgp
