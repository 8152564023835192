// A copy does not wait for its PNG, which compresses beside it: the formats
// offered, their order and every byte a receiver gets (whether it asks while
// the PNG is still compressing or later) are those made at once for every
// kind of drawing, and stay so after the sketch is edited or its document
// closed.

#include "app/clipboard/deferred_sketch_pictures.h"

#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <functional>
#include <memory>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/clipboard/clipboard_commands.h"
#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "VGPCore/interaction/commands/selection_commands.h"
#include "app/clipboard/sketch_picture_copy.h"
#include "app/document/sketch_document.h"
#include "app/frame/core_commands.h"
#include "app/shell_fixture.h"
#include "platform/bridge/clipboard_mime_types.h"

namespace vgp::testing {
namespace {

// Rows of the command table.
constexpr int32_t kInteriorRow = 9;
constexpr int32_t kLengthRow = 34;
constexpr int32_t kShowLabelsRow = 73;

constexpr Rect16 kArea{20, 20, 660, 500};

class DeferredSketchPicturesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    saved_ = GlobalPreferences();
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override {
    GlobalPreferences() = saved_;
    QGuiApplication::clipboard()->clear();
    Settle();
    ShellTest::TearDown();
  }

  void Row(int32_t row) {
    ExecuteCoreCommandRow(row);
    Settle();
  }
  void SelectAt(QPoint at) {
    Use(kMoveArrowTool);
    Click(QPoint(5, 5));
    Click(at);
  }
  void Type(const QString& text) {
    for (const QChar c : text) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(view_, &key);
    }
    Settle();
  }

 public:
  // The sketches of the table, each built on an empty page.
  void PointsOfEveryShape() {
    Use(kPointTool);
    for (int i = 0; i < 12; ++i) Click({60 + (i % 6) * 90, 80 + (i / 6) * 120});
    int shape = 0;
    for (GObj* point : Objects(kPointKind)) point->style[2] = shape++ % 4;
  }
  void SegmentsOfEveryStyleAndThickness() {
    Use(kSegmentTool);
    for (int i = 0; i < 9; ++i) {
      Click({50 + i * 60, 60});
      Click({90 + i * 50, 420 - i * 20});
    }
    int n = 0;
    for (GObj* segment : Objects(kStraightKind)) {
      segment->style[1] = n % 3;  // dashed, dotted, solid
      segment->style[0] = n / 3;  // thin to thick
      ++n;
    }
  }
  void CirclesAndPolygonsWithInteriors() {
    Use(kCompassTool);
    Click({250, 250});
    Click({330, 250});
    SelectAt({250, 330});
    Row(kInteriorRow);
    Use(kPolygonTool);
    Click({450, 100});
    Click({600, 140});
    Click({520, 300});
    Click({450, 100});
    Use(kCompassTool);
    Click({150, 400});
    Click({190, 430});
  }
  void TextLabelsAndMeasurements() {
    Use(kSegmentTool);
    Click({120, 300});
    Click({380, 340});
    SelectAt({250, 320});
    Row(kLengthRow);
    SelectAt({250, 320});
    Row(kShowLabelsRow);
    Use(kTextTool);
    Click({300, 120});
    Type(QStringLiteral("Quillory 课 x²"));
    Use(kMoveArrowTool);
    Settle();
  }
  void APastedPictureBesideAPoint() {
    QImage image(60, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 30; ++x) image.setPixelColor(x, y, QColor(200, 40 + x * 5, 90, 120 + y * 3));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto* data = new QMimeData;
    data->setData(kPngMimeType, png);
    QGuiApplication::clipboard()->setMimeData(data);
    Settle();
    {
      SketchScope scope(Page());
      Command_Paste(kPasteWithoutShiftBit);
    }
    Settle();
    Use(kPointTool);
    Click({400, 300});
    Use(kMoveArrowTool);
    Settle();
  }

 protected:
  // What the copy made at once, format by format, in its order.
  static std::vector<std::pair<QString, QByteArray>> Contents(const QMimeData& data) {
    std::vector<std::pair<QString, QByteArray>> out;
    for (const QString& format : data.formats()) out.emplace_back(format, data.data(format));
    return out;
  }
  std::vector<std::pair<QString, QByteArray>> MadeAtOnce() {
    SketchScope scope(Page());
    QMimeData data;
    AddSketchPictureFormats(data, Page(), kArea, GlobalPreferences(), 96);
    return Contents(data);
  }
  std::unique_ptr<DeferredSketchPictures> Deferred() {
    SketchScope scope(Page());
    auto data = std::make_unique<DeferredSketchPictures>();
    data->DrawSketchArea(Page(), kArea, GlobalPreferences(), 96);
    return data;
  }

  // Every object selected and copied through the shell, as Ctrl+C does.
  void CopyAll() {
    {
      SketchScope scope(Page());
      Command_SelectAll(kObjectGenus);
      CopySelection(false);
    }
    Settle();
  }
  static const QMimeData* Clipboard() { return QGuiApplication::clipboard()->mimeData(); }

  PreferencesRecord saved_;
};

struct Sketching {
  const char* name;
  void (DeferredSketchPicturesTest::*build)();
};
constexpr Sketching kSketches[] = {
    {"points of every shape", &DeferredSketchPicturesTest::PointsOfEveryShape},
    {"segments of every style and thickness", &DeferredSketchPicturesTest::SegmentsOfEveryStyleAndThickness},
    {"circles and polygons with interiors", &DeferredSketchPicturesTest::CirclesAndPolygonsWithInteriors},
    {"text, labels and measurements", &DeferredSketchPicturesTest::TextLabelsAndMeasurements},
    {"a pasted picture beside a point", &DeferredSketchPicturesTest::APastedPictureBesideAPoint},
};

TEST_F(DeferredSketchPicturesTest, EveryDrawingGivesTheBytesTheCopyWouldHaveMadeAtOnce) {
  for (const Sketching& sketching : kSketches) {
    SCOPED_TRACE(sketching.name);
    {
      SketchScope scope(Page());
      Command_SelectAll(kObjectGenus);
      Command_Delete(0);
    }
    Settle();
    (this->*sketching.build)();
    ASSERT_FALSE(Objects().empty());
    for (int scale : {1, 2}) {
      for (int bitmapOnly : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "scale " << scale << ", bitmap only " << bitmapOnly);
        GlobalPreferences().clipboardBitmapScale = scale;
        GlobalPreferences().clipboardBitmapOnly = bitmapOnly;
        const auto expected = MadeAtOnce();
        ASSERT_EQ(expected.size(), bitmapOnly ? 1u : 2u);
        const auto deferred = Deferred();
        const auto got = Contents(*deferred);
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
          EXPECT_EQ(got[i].first, expected[i].first);
          EXPECT_TRUE(got[i].second == expected[i].second) << got[i].first.toStdString() << ": " << got[i].second.size()
                                                           << " bytes against " << expected[i].second.size();
        }
      }
    }
  }
}

// What a copy put on the clipboard does not follow the sketch: a receiver
// asking after an edit, or after the document was closed, gets the bytes of
// the sketch as it was at the copy (those a receiver asking at once got from
// the same copy made before).
TEST_F(DeferredSketchPicturesTest, WhatWasCopiedStaysAsItWasAfterAnEditOrTheDocumentClosing) {
  GlobalPreferences().clipboardBitmapScale = 1;
  GlobalPreferences().clipboardBitmapOnly = 0;
  CirclesAndPolygonsWithInteriors();
  CopyAll();
  ASSERT_NE(qobject_cast<const DeferredSketchPictures*>(Clipboard()), nullptr);
  const auto atOnce = Contents(*Clipboard());
  ASSERT_EQ(atOnce.size(), 3u);
  EXPECT_EQ(atOnce[0].first, QString::fromLatin1(kScriptMimeType));
  EXPECT_EQ(atOnce[1].first, QString::fromLatin1(kSvgMimeType));
  EXPECT_EQ(atOnce[2].first, QString::fromLatin1(kPngMimeType));

  // Copied again, then the sketch changes: the circles go, points come.
  CopyAll();
  {
    SketchScope scope(Page());
    Command_Delete(0);
  }
  Settle();
  PointsOfEveryShape();
  EXPECT_EQ(Contents(*Clipboard()), atOnce);

  // The points copied twice, then the document is closed unsaved.
  CopyAll();
  const auto points = Contents(*Clipboard());
  ASSERT_EQ(points.size(), 3u);
  EXPECT_NE(points, atOnce);
  CopyAll();
  Document()->SetModifiedFlag(false);
  ASSERT_TRUE(child_->parentWidget()->close());
  child_ = nullptr;
  Settle();
  EXPECT_EQ(Contents(*Clipboard()), points);
}

}  // namespace
}  // namespace vgp::testing
