// A point, a segment, a circle and a selected arc of a sketch drawn by the
// sketch's paint through the kinds' draw slots on the Qt port, against a small stored image. Set
// VGP_WRITE_REFERENCES=1 to write the image anew (then look at it before
// keeping it). Anti-aliased edges may differ a little between Qt versions,
// hence the tolerance per channel.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <numbers>
#include <string>

#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/recording_sketch_services.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/circles/arc_kinds.h"
#include "VGPCore/kinds/circles/circle_kinds.h"
#include "VGPCore/kinds/lines/straight_kinds.h"
#include "VGPCore/kinds/points/point_object.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/objects/register_object_drawing.h"
#include "platform/drawing/qt_graphics_port.h"
#include "support/qt_port_frame.h"
#include "support/qt_reference_images.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

using testing::ExpectMatchesReference;

// Side of the square page in sketch units. The frame, the drawn rectangle and the bounds of every
// object share it, so a new value also needs a new stored image.
constexpr int kSize = 48;

// Fills the header fields that the test varies: style[0] takes the weight, style[1] the pen,
// style[2] the point style. The kind is narrowed to 16 bits, so it must fit an int16_t.
void Style(GObj& header, int32_t kind, int32_t genus, int32_t weight, int32_t pointStyle, uint32_t color) {
  header.kind = static_cast<int16_t>(kind);
  header.genus = genus;
  header.style[0] = weight;
  header.style[1] = kPenSolid;
  header.style[2] = pointStyle;
  header.color = color;
  header.opacity = 1.0f;
}

// Gives each test an empty current sketch and a kind table filled from scratch. Add links styled
// records into the sketch without geometry; the test writes the geometry afterwards through the
// kind's own view of the record, then paints the whole sketch.
class QtObjectDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetKindTable();
    RegisterBuiltInKinds();
    RegisterObjectDrawing();
    ScaleObjectStyleMetrics(1.0);
    sketch_ = Sketch_Create(nullptr);
    ASSERT_NE(sketch_, nullptr);
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
  }
  // The sketch goes while the kind table is still filled. The current sketch is cleared next, so
  // that no global keeps pointing at the freed one.
  void TearDown() override {
    Sketch_Destroy(sketch_);
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    ResetKindTable();
  }

  // A defined, shown object at the end of the construction order and of the
  // category's list.
  GObj* Add(int32_t kind, int32_t genus, int32_t category, int32_t weight, int32_t pointStyle, uint32_t color) {
    GObj prototype{};
    GObj* object = CreateObjectRecord(kind, prototype);
    EXPECT_NE(object, nullptr);
    Style(*object, kind, genus, weight, pointStyle, color);
    // The geometry is not known yet, so the bounds take the whole page, the same rectangle that is
    // drawn later.
    object->bounds = {0, 0, kSize, kSize};
    object->extent = object->bounds;
    object->defined = 1;
    // Appends to the construction order. The conditional picks the link to write: the old last
    // object's next pointer, or firstObject in an empty sketch. lastObject may change only after
    // that.
    object->previousInOrder = sketch_->lastObject;
    object->nextInOrder = nullptr;
    (sketch_->lastObject ? sketch_->lastObject->nextInOrder : sketch_->firstObject) = object;
    sketch_->lastObject = object;
    // A category's list is a ring whose first object points back to the last. A lone object points
    // to itself both ways; after the circle and the arc, the circle's previous and next are both
    // the arc.
    GObj*& first = sketch_->categoryLists[category];
    if (!first) {
      first = object->previousInCategory = object->nextInCategory = object;
    } else {
      GObj* last = first->previousInCategory;
      last->nextInCategory = object;
      object->previousInCategory = last;
      object->nextInCategory = first;
      first->previousInCategory = object;
    }
    return object;
  }

  testing::ScopedRecordingSketchServices services_;
  Sketch* sketch_ = nullptr;
};

constexpr int32_t kPathCategory = 5;
constexpr int32_t kPointCategory = 11;

TEST_F(QtObjectDrawingTest, APointASegmentACircleAndASelectedArcDrawAsStored) {
  // The circle spans 10 to 38 on both axes.
  CircleObject* circle = CircleOf(Add(kCircleKind, 0, kPathCategory, 2, 0, 0x00A000));
  circle->centre = {24, 24};
  circle->radius = 14;

  GObj* arcObject = Add(kArcKind, 0, kPathCategory, 1, 0, 0xC00000);
  // A quarter turn about the circle's centre, starting at x = 24 - 20 = 4. Its radius is 6 larger
  // than the circle's, so the two strokes stay apart.
  ArcGeometry& arc = ArcOf(arcObject)->arc;
  arc.centre = {24, 24};
  arc.radius = 20;
  arc.startAngle = std::numbers::pi;
  arc.endAngle = 3 * std::numbers::pi / 2;
  arc.orientation = 1;
  Selection_Add(arcObject);

  // Colours hold red in the low byte, so this segment is red and the arc blue. At x = 24 it passes
  // y = 35, which lies inside the circle but clear of the point at the centre.
  StraightOf(Add(kStraightKind, kSegmentGenus, kPathCategory, 1, 0, 0x0000C0))->line =
      MakeLineRecord({6, 40}, {42, 30});

  PointObject* point = AsPoint(Add(kPointKind, kPointGenus, kPointCategory, 1, 2, 0x0000FF));
  point->x = 24;
  point->y = 24;

  vgp::testing::EnsureGuiApplication();
  const QImage rendered =
      vgp::testing::DrawQtPortFrame(kSize, kSize, vgp::testing::WhitePageColorScheme(), [](QtGraphicsPort& port) {
        RenderContext context(&port);
        DrawSketch(context, Rect16{0, 0, kSize, kSize}, kDrawPassScreen, nullptr);
      });

  ExpectMatchesReference(rendered, "/platform/drawing/objects/reference/point_segment_circle_arc.png");
}

}  // namespace
}  // namespace vgp
