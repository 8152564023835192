// The SVG of a copied area is written by our own writer: rendered, it shows
// what Qt's SVG generator made of the same drawing, for every look a sketch
// has (within the smoothing of edges), and it reads as well-formed XML.

#include "app/clipboard/svg_picture.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <cstdlib>

#include "app/clipboard/sketch_area_rendering.h"
#include "app/clipboard/sketches_of_every_look.h"
#include "support/svg_rendering.h"

namespace vgp::testing {
namespace {

// Smoothing an edge gives its pixels a few levels more or less from one
// writer's shapes to the other's (a circle as a circle or as curves, numbers
// to another precision); a missing or moved shape, a wrong colour or dash
// differs by tens of levels over many pixels.
constexpr int kEdgeTolerance = 6;
constexpr int kEdgePixels = 8;

struct Difference {
  int pixels = 0;
  int worst = 0;
  int inked = 0;  // pixels of the reference that are not white
};

Difference Compare(const QImage& expected, const QImage& got) {
  Difference d;
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      const QRgb p = expected.pixel(x, y);
      const QRgb q = got.pixel(x, y);
      if ((p & 0xFFFFFF) != 0xFFFFFF) ++d.inked;
      const int delta =
          std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
      d.worst = std::max(d.worst, delta);
      if (delta > kEdgeTolerance) ++d.pixels;
    }
  }
  return d;
}

// The elements of a document read through, or the reader's error.
struct Reading {
  int elements = 0;
  QString error;
};

Reading ReadXml(const QByteArray& bytes) {
  Reading reading;
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement) ++reading.elements;
  }
  if (xml.hasError()) reading.error = xml.errorString();
  return reading;
}

using SvgPictureTest = SketchesOfEveryLook;

TEST_F(SvgPictureTest, EveryLookRendersAsQtsGeneratorDrewItAndReadsAsXml) {
  const QSize size = ExportPixelSize(kEveryLookArea, 1);
  for (const Sketching& sketching : kSketches) {
    SCOPED_TRACE(sketching.name);
    EmptyPage();
    (this->*sketching.build)();
    ASSERT_FALSE(Objects().empty());
    SketchScope scope(Page());
    const QByteArray ours = SvgOfSketchArea(Page(), kEveryLookArea, 96, AreaObjects::kAll);
    const QByteArray qts = QtGeneratorSvg(Page(), kEveryLookArea);
    const Reading reading = ReadXml(ours);
    EXPECT_TRUE(reading.error.isEmpty()) << reading.error.toStdString();
    EXPECT_GT(reading.elements, 2);
    const QImage expected = RenderedSvg(qts, size);
    const QImage got = RenderedSvg(ours, size);
    ASSERT_FALSE(expected.isNull());
    ASSERT_FALSE(got.isNull()) << ours.left(2000).toStdString();
    const Difference d = Compare(expected, got);
    EXPECT_GT(d.inked, 100);
    EXPECT_LE(d.pixels, kEdgePixels) << "worst " << d.worst;
  }
}

}  // namespace
}  // namespace vgp::testing
