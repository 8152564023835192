#pragma once
// Sketches of every look a copied area's pictures must keep, each built on
// an empty page through the shell as a user builds it: points of every
// shape, segments of every style and thickness, circles and polygons with
// interiors, text with labels and measurements, and a pasted picture. The
// preferences and the clipboard are put back after each test.

#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/clipboard/clipboard_commands.h"
#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "VGPCore/interaction/commands/selection_commands.h"
#include "app/clipboard/sketch_picture_copy.h"
#include "app/frame/core_commands.h"
#include "app/shell_fixture.h"
#include "platform/bridge/clipboard_mime_types.h"

namespace vgp::testing {

// Rows of the command table.
inline constexpr int32_t kInteriorRow = 9;
inline constexpr int32_t kLengthRow = 34;
inline constexpr int32_t kShowLabelsRow = 73;

inline constexpr Rect16 kEveryLookArea{20, 20, 660, 500};

class SketchesOfEveryLook : public ShellTest {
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

  // Every object of the page deleted.
  void EmptyPage() {
    {
      SketchScope scope(Page());
      Command_SelectAll(kObjectGenus);
      Command_Delete(0);
    }
    Settle();
  }

 protected:
  PreferencesRecord saved_;
};

struct Sketching {
  const char* name;
  void (SketchesOfEveryLook::*build)();
};
inline constexpr Sketching kSketches[] = {
    {"points of every shape", &SketchesOfEveryLook::PointsOfEveryShape},
    {"segments of every style and thickness", &SketchesOfEveryLook::SegmentsOfEveryStyleAndThickness},
    {"circles and polygons with interiors", &SketchesOfEveryLook::CirclesAndPolygonsWithInteriors},
    {"text, labels and measurements", &SketchesOfEveryLook::TextLabelsAndMeasurements},
    {"a pasted picture beside a point", &SketchesOfEveryLook::APastedPictureBesideAPoint},
};

}  // namespace vgp::testing
