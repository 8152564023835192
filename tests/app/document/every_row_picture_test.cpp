// A document that holds whatever the program can build looks the same after
// it was saved and opened again: each page, drawn whole on a Qt port right
// after the open, equals the page drawn whole before the save, pixel for
// pixel but for the smoothing of edges; and what captions and buttons say
// is the same text.

// The core's fixture comes before Qt's headers, which make "slots" a keyword.
#include "VGPCore/document/file/every_row_document.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "app/clipboard/sketch_picture_copy.h"
#include "platform/drawing/qt_measuring_port.h"
#include "platform/drawing/qt_picture_layer.h"
#include "platform/drawing/render_context.h"
#include "support/qt_port_frame.h"
#include "support/qt_widget_application.h"
#include "support/svg_rendering.h"

namespace vgp::testing {
namespace {

// The area the document's objects lie in, with room to spare.
constexpr int kPageWidth = 900;
constexpr int kPageHeight = 760;

// Smoothing an edge gives its pixels a few levels more or less of their
// colour from one drawing to the next; a missing or moved stroke, or text
// laid out otherwise, differs by tens of levels.
constexpr int kEdgeTolerance = 6;
// Two SVG writers place an edge a thousandth of a pixel apart (their numbers'
// precision differs), which moves its smoothing by a few levels more.
constexpr int kSvgEdgeTolerance = 16;

struct Difference {
  int pixels = 0;
  int worst = 0;
  int left = kPageWidth, top = kPageHeight, right = -1, bottom = -1;
};

Difference Compare(const QImage& before, const QImage& after, int tolerance = kEdgeTolerance) {
  Difference d;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      const QRgb p = before.pixel(x, y);
      const QRgb q = after.pixel(x, y);
      const int delta = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                  std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
      if (delta <= tolerance) continue;
      ++d.pixels;
      d.worst = std::max(d.worst, delta);
      d.left = std::min(d.left, x);
      d.top = std::min(d.top, y);
      d.right = std::max(d.right, x);
      d.bottom = std::max(d.bottom, y);
    }
  }
  return d;
}

class EveryRowPicture : public EveryRowDocumentBase {
 protected:
  PictureLayer& Pictures() override { return layer_; }
  // Captions are made and measured as the program makes them: buttons say
  // what they do, and faces and cells are as large as their text.
  void SetUp() override {
    EnsureWidgetApplication();
    EveryRowDocumentBase::SetUp();
    RegisterObjectCaptions();
    measuring_ = SetMeasuringPortSource({[] { return AcquireMeasuringPort(nullptr); }, &ReleaseMeasuringPort});
  }
  void TearDown() override {
    EveryRowDocumentBase::TearDown();
    SetMeasuringPortSource(measuring_);
    UnregisterObjectCaptions();
  }

  // The page drawn whole, as a view's full repaint draws it.
  static QImage DrawPage(Sketch* page) {
    Sketch* previous = nullptr;
    SetCurrentSketch(page, &previous);
    const QImage image = DrawQtPortFrame(kPageWidth, kPageHeight, WhitePageColorScheme(), [](QtGraphicsPort& port) {
      RenderContext context(&port);
      DrawSketch(context, Rect16{0, 0, kPageWidth, kPageHeight}, kDrawPassScreen, nullptr);
    });
    SetCurrentSketch(previous);
    return image;
  }

  // What each text, caption and button of the page says, in construction order.
  static std::vector<std::string> Captions(Sketch* page) {
    std::vector<std::string> said;
    int index = 0;
    for (GObj* o = page->firstObject; o; o = o->nextInOrder, ++index) {
      std::u16string text;
      if (const TableObject* table = TableObjectOf(o)) {
        for (int32_t r = 0; r < table->rows; ++r) {
          for (int32_t c = 0; c < table->columns; ++c) {
            if (const MfsNode* cell = table->Cell(r, c).caption) text += PrintMfs(cell);
            text += u'|';
          }
        }
      } else if (const TextObject* t = TextObjectOf(o); t && t->caption) {
        text = PrintMfs(t->caption);
      } else if (o->kind == kButtonKind || o->label.shown) {
        text = LabelTextOf(o);
      } else {
        continue;
      }
      said.push_back(std::to_string(index) + ": " + QString::fromStdU16String(text).toStdString());
    }
    return said;
  }

  QtPictureLayer layer_;
  MeasuringPortSource measuring_;
};

TEST_F(EveryRowPicture, EveryPageLooksTheSameAfterSavingAndOpening) {
  EnsureWidgetApplication();
  BuildEveryRow();
  BuildUsedObjects();
  BuildLociOfCurvesAndPictures();
  MakeDocument();
  std::vector<QImage> pictures;
  std::vector<std::vector<std::string>> captions;
  for (int32_t i = 0; i < document_->pageCount; ++i) {
    pictures.push_back(DrawPage(document_->pages[i]));
    captions.push_back(Captions(document_->pages[i]));
  }
  int32_t written = -1;
  const std::vector<uint8_t> bytes = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  ASSERT_LT(Open(bytes), 20);
  ASSERT_NE(opened_, nullptr);
  ASSERT_EQ(opened_->pageCount, document_->pageCount);
  for (int32_t i = 0; i < opened_->pageCount; ++i) {
    SCOPED_TRACE("page " + std::to_string(i));
    EXPECT_EQ(Captions(opened_->pages[i]), captions[static_cast<size_t>(i)]);
    const QImage after = DrawPage(opened_->pages[i]);
    const Difference d = Compare(pictures[static_cast<size_t>(i)], after);
    if (d.pixels != 0) {
      const std::string name = "/tmp/every-row-page-" + std::to_string(i);
      pictures[static_cast<size_t>(i)].save(QString::fromStdString(name + "-saved.png"));
      after.save(QString::fromStdString(name + "-opened.png"));
    }
    EXPECT_EQ(d.pixels, 0) << d.pixels << " pixels differ by up to " << d.worst << " in (" << d.left << ", " << d.top
                           << ") - (" << d.right << ", " << d.bottom << ")";
  }
  SetCurrentSketch(sketch_);
}

// Each page written as SVG by our own writer (the copy's and Save As's)
// shows, rendered, what Qt's SVG generator made of the same drawing.
TEST_F(EveryRowPicture, EveryPageAsSvgShowsWhatQtsGeneratorWrote) {
  EnsureWidgetApplication();
  BuildEveryRow();
  BuildUsedObjects();
  BuildLociOfCurvesAndPictures();
  MakeDocument();
  const Rect16 area{0, 0, kPageWidth, kPageHeight};
  const QSize size(kPageWidth, kPageHeight);
  for (int32_t i = 0; i < document_->pageCount; ++i) {
    SCOPED_TRACE("page " + std::to_string(i));
    Sketch* page = document_->pages[i];
    const QImage expected = RenderedSvg(QtGeneratorSvg(page, area), size);
    const QImage got = RenderedSvg(SvgOfSketchArea(page, area, 96, AreaObjects::kAll), size);
    ASSERT_FALSE(expected.isNull());
    ASSERT_FALSE(got.isNull());
    const Difference d = Compare(expected, got, kSvgEdgeTolerance);
    EXPECT_EQ(d.pixels, 0) << d.pixels << " pixels differ by up to " << d.worst << " in (" << d.left << ", " << d.top
                           << ") - (" << d.right << ", " << d.bottom << ")";
  }
  SetCurrentSketch(sketch_);
}

}  // namespace
}  // namespace vgp::testing
