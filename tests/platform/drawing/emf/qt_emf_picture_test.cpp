// A QPainter drawing on our metafile device: each kind of drawing becomes
// the records a reader draws it by, the object comments stay in drawing
// order, and emf2svg-conv (where installed) reads the result.

#include "platform/drawing/emf/qt_emf_picture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <cstring>

#include "platform/drawing/gdi_comment_sink.h"
#include "support/emf_record_walk.h"
#include "support/qt_test_application.h"

namespace vgp::testing {
namespace {

// Runs drawings through a real QPainter on the metafile device and checks the finished bytes as a
// list of records. Record hands the painter and the picture to the test's lambda, ends the
// painter, finishes the picture and walks the result; tests that look inside a record also take
// the bytes and index them by the record's offset. Colours in the walk have blue in the high byte
// and red in the low one, so pure red reads 0x0000FF.
class QtEmfPictureTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureGuiApplication(); }

  // Draws with a painter on a 200 x 100 picture at 96 dpi and walks the result.
  template <typename Draw>
  static EmfWalk Record(Draw draw, std::vector<uint8_t>* bytes = nullptr) {
    QtEmfPicture picture(QSize(200, 100), 96);
    {
      // The inner block ends the painter before Finish, which gives no bytes while a painter is
      // active.
      QPainter painter(&picture);
      draw(painter, picture);
    }
    std::vector<uint8_t> made = picture.Finish();
    // Walked before the bytes are moved out; the record offsets fit the vector the caller
    // receives.
    EmfWalk walk = WalkEmf(made);
    if (bytes) *bytes = std::move(made);
    return walk;
  }
  static std::vector<uint32_t> Types(const EmfWalk& walk) {
    std::vector<uint32_t> types;
    for (const EmfRecordSeen& r : walk.records) types.push_back(r.type);
    return types;
  }
};

TEST_F(QtEmfPictureTest, TheHeaderCarriesTheDescriptionAndTheFrameInHundredthsOfAMillimetre) {
  QtEmfPicture picture(QSize(200, 100), 96);
  EXPECT_EQ(picture.FrameHundredthsOfMillimetre(), QSize(5292, 2646));  // 200 px at 96 dpi = 52.92 mm
  EXPECT_EQ(picture.width(), 200);
  EXPECT_EQ(picture.logicalDpiX(), 96);
  const EmfWalk walk = Record([](QPainter&, QtEmfPicture&) {});
  ASSERT_TRUE(walk.ok) << walk.error;
  EXPECT_EQ(walk.description, u"Quillory");
  // The header stores the last position, so a width of 5292 appears as 5291 and a height of 2646
  // as 2645.
  EXPECT_EQ(walk.frame[2], 5291);
  EXPECT_EQ(walk.frame[3], 2645);
}

TEST_F(QtEmfPictureTest, LinesRectanglesAndPathsBecomePolygonsAndPolylinesWithTheirColours) {
  const EmfWalk walk = Record([](QPainter& p, QtEmfPicture&) {
    p.setPen(QPen(QColor(255, 0, 0), 2));
    p.drawLine(QPointF(10, 10), QPointF(190, 90));
    p.setBrush(QColor(0, 0, 255));
    p.drawRect(QRectF(20, 20, 40, 30));
    QPainterPath path;
    path.moveTo(100, 50);
    path.cubicTo(120, 10, 150, 90, 180, 50);
    // With the blue brush still set, the curve would be filled too and add a polygon to the one
    // expected for the rectangle.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  });
  ASSERT_TRUE(walk.ok) << walk.error;
  EXPECT_GE(walk.Count(kEmrPolyline16), 2u) << "the line, the rectangle's outline and the curve";
  EXPECT_EQ(walk.Count(kEmrPolygon16), 1u) << "the rectangle's interior";
  // The three drawings share the pen although the brush changes between them; a pen made per
  // drawing would list red three times.
  EXPECT_EQ(walk.penColours, std::vector<uint32_t>{0x0000FF}) << "one red pen, made once";
  EXPECT_EQ(walk.brushColours, std::vector<uint32_t>{0xFF0000});
  // Every object made is deleted again before the end.
  EXPECT_EQ(walk.Count(kEmrDeleteObject), walk.Count(kEmrExtCreatePen) + walk.Count(kEmrCreateBrushIndirect));
}

// A circle is one ellipse record, drawn round by the reader at any zoom, not
// a polygon of whole-pixel corners; a turned ellipse still goes as its outline.
TEST_F(QtEmfPictureTest, AnUprightCircleIsOneEllipseRecord) {
  constexpr uint32_t kEmrEllipse = 42;
  std::vector<uint8_t> bytes;
  const EmfWalk walk = Record(
      [](QPainter& p, QtEmfPicture&) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(0, 255, 0));
        // Moves the box from 20..80 to 30..90 across and leaves it at 10..70 down, the numbers
        // checked in the record.
        p.translate(10, 0);
        p.drawEllipse(QRectF(20, 10, 60, 60));
      },
      &bytes);
  ASSERT_TRUE(walk.ok) << walk.error;
  ASSERT_EQ(walk.Count(kEmrEllipse), 1u);
  EXPECT_EQ(walk.Count(kEmrPolygon16) + walk.Count(kEmrPolyline16) + walk.Count(kEmrPolyPolygon16) +
                walk.Count(kEmrPolyPolyline16),
            0u);
  EXPECT_EQ(walk.brushColours, std::vector<uint32_t>{0x00FF00});
  for (const EmfRecordSeen& r : walk.records) {
    if (r.type != kEmrEllipse) continue;
    int32_t box[4];
    // The box follows the record's type and size, four bytes apiece. It is copied out because a
    // byte vector gives no right to read int32_t values in place.
    std::memcpy(box, &bytes[r.offset + 8], sizeof box);
    EXPECT_EQ(box[0], 30);
    EXPECT_EQ(box[1], 10);
    EXPECT_EQ(box[2], 90);
    EXPECT_EQ(box[3], 70);
  }
  const EmfWalk turned = Record([](QPainter& p, QtEmfPicture&) {
    p.setPen(QPen(Qt::black, 1));
    // An ellipse record holds an upright box and no angle, so the turned shape has to go out as
    // points.
    p.rotate(30);
    p.drawEllipse(QRectF(20, 10, 60, 30));
  });
  ASSERT_TRUE(turned.ok) << turned.error;
  EXPECT_EQ(turned.Count(kEmrEllipse), 0u);
  EXPECT_GE(turned.Count(kEmrPolyline16) + turned.Count(kEmrPolyPolyline16), 1u);
}

TEST_F(QtEmfPictureTest, AColourBelowFullOpacityIsSeenOverWhite) {
  const EmfWalk walk = Record([](QPainter& p, QtEmfPicture&) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 128));
    p.drawRect(QRectF(0, 0, 10, 10));
    p.setBrush(QColor(0, 255, 0, 0));  // invisible: nothing drawn
    p.drawRect(QRectF(20, 0, 10, 10));
  });
  ASSERT_TRUE(walk.ok) << walk.error;
  // Black at opacity 128 lets 255 - 128 = 127 of the white through in each channel, hence 0x7F.
  // The brush record's colour carries no opacity, so the mixing has to be done before it is
  // written.
  EXPECT_EQ(walk.brushColours, std::vector<uint32_t>{0x7F7F7F});
  EXPECT_EQ(walk.Count(kEmrPolygon16), 1u);
  EXPECT_EQ(walk.Count(kEmrExtCreatePen), 0u) << "no pen: no outline";
}

TEST_F(QtEmfPictureTest, TheTransformMovesThePointsAndWidensTheStroke) {
  std::vector<uint8_t> bytes;
  const EmfWalk walk = Record(
      [](QPainter& p, QtEmfPicture&) {
        p.translate(100, 0);
        // Set after the translation, so the offset itself is not scaled: x becomes 3x + 100 and y
        // becomes 3y, which takes (0, 10) to (100, 30) and (10, 10) to (130, 30).
        p.scale(3, 3);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(0, 10), QPointF(10, 10));
      },
      &bytes);
  ASSERT_TRUE(walk.ok) << walk.error;
  ASSERT_EQ(walk.Count(kEmrPolyline16), 1u);
  for (const EmfRecordSeen& r : walk.records) {
    if (r.type == kEmrExtCreatePen) {
      EXPECT_EQ(bytes[r.offset + 32], 6) << "width 2 at scale 3";
    }
    if (r.type != kEmrPolyline16) continue;
    // bounds (16), count, then the points as 16-bit pairs
    EXPECT_EQ(bytes[r.offset + 8], 100);
    // 28 is the type and size (8), the bounds (16) and the count (4). Coordinates are stored low
    // byte first, and the shift below binds tighter than the or.
    const size_t points = r.offset + 28;
    EXPECT_EQ(bytes[points] | bytes[points + 1] << 8, 100);
    EXPECT_EQ(bytes[points + 2] | bytes[points + 3] << 8, 30);
    EXPECT_EQ(bytes[points + 4] | bytes[points + 5] << 8, 130);
  }
}

TEST_F(QtEmfPictureTest, CommentsLieBetweenTheShapesTheyWereWrittenBetween) {
  const std::array<uint8_t, 8> marker{'G', 'D', 'I', 'C', 3, 0, 0, 0};
  const EmfWalk walk = Record([&marker](QPainter& p, QtEmfPicture& picture) {
    p.setPen(Qt::black);
    p.drawLine(0, 0, 10, 10);
    picture.Comments()->WriteGdiComment(marker);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::red);
    p.drawRect(20, 20, 5, 5);
  });
  ASSERT_TRUE(walk.ok) << walk.error;
  const std::vector<uint32_t> types = Types(walk);
  // The line yields no polygon and the rectangle without a pen no polyline, so the first record of
  // each type tells where its shape lies in the order.
  const auto line = std::find(types.begin(), types.end(), kEmrPolyline16);
  const auto comment = std::find(types.begin(), types.end(), kEmrComment);
  const auto rect = std::find(types.begin(), types.end(), kEmrPolygon16);
  ASSERT_NE(comment, types.end());
  EXPECT_LT(line, comment);
  EXPECT_LT(comment, rect);
  ASSERT_EQ(walk.comments.size(), 1u);
  EXPECT_EQ(walk.comments[0], std::vector<uint8_t>(marker.begin(), marker.end()));
}

TEST_F(QtEmfPictureTest, ImagesBecomeBitmapsAndATurnedOneIsClippedToItsOutline) {
  QImage image(8, 4, QImage::Format_ARGB32);
  image.fill(QColor(255, 0, 0));
  std::vector<uint8_t> bytes;
  // Upright, the stretch alone places and scales the bitmap, so no clip is expected.
  const EmfWalk upright =
      Record([&image](QPainter& p, QtEmfPicture&) { p.drawImage(QRectF(10, 10, 16, 8), image); }, &bytes);
  ASSERT_TRUE(upright.ok) << upright.error;
  ASSERT_EQ(upright.Count(kEmrStretchDiBits), 1u);
  EXPECT_EQ(upright.Count(kEmrExtSelectClipRgn), 0u);

  const EmfWalk turned = Record([&image](QPainter& p, QtEmfPicture&) {
    p.translate(50, 50);
    p.rotate(30);
    p.drawImage(QRectF(0, 0, 16, 8), image);
  });
  ASSERT_TRUE(turned.ok) << turned.error;
  EXPECT_EQ(turned.Count(kEmrStretchDiBits), 1u);
  EXPECT_EQ(turned.Count(/*EMR_SELECTCLIPPATH*/ 67), 1u);
  // Saves and restores must pair up, or a clip path set for the image would go on cutting later
  // drawings.
  EXPECT_EQ(turned.Count(/*EMR_SAVEDC*/ 33), turned.Count(/*EMR_RESTOREDC*/ 34));
}

TEST_F(QtEmfPictureTest, AClipBecomesAClipRegionAndLiftingItGivesTheWholePictureBack) {
  const EmfWalk walk = Record([](QPainter& p, QtEmfPicture&) {
    p.setClipRect(QRect(10, 10, 50, 50));
    p.fillRect(QRect(0, 0, 100, 100), Qt::blue);
    // Lifting the clip needs a region record of its own, or a reader would keep cutting to the 50
    // x 50 box; hence at least two.
    p.setClipping(false);
  });
  ASSERT_TRUE(walk.ok) << walk.error;
  EXPECT_GE(walk.Count(kEmrExtSelectClipRgn), 2u);
}

TEST_F(QtEmfPictureTest, TextIsDrawnAsItsOutlineInThePensColour) {
  const EmfWalk walk = Record([](QPainter& p, QtEmfPicture&) {
    p.setPen(QColor(0, 128, 0));
    QFont font;
    font.setPixelSize(20);
    p.setFont(font);
    p.drawText(QPointF(10, 50), QStringLiteral("AB"));
  });
  ASSERT_TRUE(walk.ok) << walk.error;
  EXPECT_GE(walk.Count(kEmrPolygon16) + walk.Count(kEmrPolyPolygon16), 1u);
  // Glyph outlines are filled shapes, so the pen's colour turns up among the brushes. Both letters
  // have holes, which is why either polygon type counts above.
  EXPECT_EQ(walk.brushColours, std::vector<uint32_t>{0x008000});
}

TEST_F(QtEmfPictureTest, FinishingWhileThePainterIsActiveGivesNothing) {
  QtEmfPicture picture(QSize(10, 10), 96);
  QPainter painter(&picture);
  // The refusal must leave the picture usable: the same object gives a well-formed metafile once
  // the painter has ended.
  EXPECT_TRUE(picture.Finish().empty());
  painter.end();
  EXPECT_TRUE(WalkEmf(picture.Finish()).ok);
}

// Another program's reader: emf2svg-conv turns the picture into SVG with the
// shapes in their colours.
TEST_F(QtEmfPictureTest, Emf2SvgReadsThePicture) {
  const QString converter = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
  if (converter.isEmpty()) GTEST_SKIP() << "emf2svg-conv is not installed";
  std::vector<uint8_t> bytes;
  const EmfWalk walk = Record(
      [](QPainter& p, QtEmfPicture&) {
        p.setPen(QPen(QColor(255, 0, 0), 3));
        p.setBrush(QColor(0, 0, 255));
        p.drawEllipse(QRectF(20, 20, 60, 60));
      },
      &bytes);
  ASSERT_TRUE(walk.ok) << walk.error;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString emf = dir.filePath(QStringLiteral("p.emf"));
  const QString svg = dir.filePath(QStringLiteral("p.svg"));
  QFile out(emf);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  // QFile buffers its writes, so the file is closed before another process reads it.
  out.close();
  QProcess process;
  process.start(converter, {QStringLiteral("-i"), emf, QStringLiteral("-o"), svg});
  ASSERT_TRUE(process.waitForFinished(20000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  QFile in(svg);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  // Lower case throughout, so the colours match whichever case the converter writes its hex digits
  // in.
  const QString text = QString::fromUtf8(in.readAll()).toLower();
  EXPECT_TRUE(text.contains(QStringLiteral("#0000ff"))) << text.left(2000).toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("#ff0000"))) << text.left(2000).toStdString();
}

}  // namespace
}  // namespace vgp::testing
