// Whole documents of both older generations, written by the fixture
// generator: every mappable kind opens, recomputes and lands where it was;
// the header goes to the sketch and the document; damaged files (cut short,
// counts too large, unknown codes) give their codes and never crash.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VGPCore/base/diagnostic_sink.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/document/legacy/legacy_fixture.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/shapes/shape_samples.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "VGPCore/values/records/value_records.h"
#include "platform/bridge/long_operation.h"
#include "support/recording_port.h"
#include "tests_source_dir.h"

namespace vgp::testing {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes low byte first, as the native files store their words. There is no range check: both at
// and at + 1 must lie inside the bytes.
void PutU16(Bytes& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Reads low byte first. The top byte is widened to unsigned before the shift, because a promoted
// int shifted by 24 could run into its sign bit.
uint32_t U32At(const Bytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Where each object of a native fixture begins, by its byte count.
std::vector<size_t> NativeObjectStarts(const Bytes& file) {
  std::vector<size_t> starts;
  // The object count stands at offset 4. The result has one entry more than there are objects: the
  // last is the end of the list, so starts[i + 1] also gives the end of object i.
  const uint32_t count = U32At(file, 4);
  size_t at = kNativeFirstObject;
  // A fixed record of 116 bytes must still fit before its byte count is read, so a short file ends
  // the walk early.
  for (uint32_t i = 0; i < count && at + 116 <= file.size(); ++i) {
    starts.push_back(at);
    // The byte count at offset 2 covers the record and the data behind it, so adding it leads to
    // the next object.
    at += U32At(file, at + 2);
  }
  starts.push_back(at);  // the trailer
  return starts;
}

// The cast is made only after the kind is checked. Null and objects of other kinds give null,
// which the callers assert on.
const PointObject* PointOf(const GObj* o) {
  return o && o->kind == kPointKind ? reinterpret_cast<const PointObject*>(o) : nullptr;
}

double ValueOf(const GObj* o) {
  const ValuePart* part = ValuePartOf(const_cast<GObj*>(o));
  // An object without a value gives NAN, which fails the equality, nearness and greater-than
  // checks made on it, so a missing value cannot pass as a number.
  return part ? part->value : NAN;
}

class LegacyKindsTest : public LegacyDocumentTest {
 protected:
  // Checks shared by the native and the big-endian file, which hold the same objects. The byte
  // order changes only the label size expected here; the header values differ and are left to the
  // callers.
  void ExpectKinds(bool big) {
    // Parent lists live in the page's own arena.
    SetCurrentSketch(OpenedPage());
    const std::vector<GObj*> objects = OpenedObjects();
    ASSERT_EQ(objects.size(), 11u);
    // Rows and kinds run parallel to the objects in file order: points A and B, the segment, its
    // midpoint, the circle, a point on it, a text, a calculation, the segment's length, a
    // calculation from that length, and the polygon.
    const std::vector<int32_t> rows = {0, 0, 2, 1, 3, 15, 0, 0, 43, 56, 8};
    const std::vector<int32_t> kinds = {1, 1, 2, 1, 3, 1, 0, 11, 7, 11, 4};
    for (size_t i = 0; i < objects.size(); ++i) {
      EXPECT_EQ(objects[i]->constraint, rows[i]) << i;
      EXPECT_EQ(objects[i]->kind, kinds[i]) << i;
      EXPECT_EQ(objects[i]->defined, 1) << i;
    }
    const PointObject* a = PointOf(objects[0]);
    const PointObject* middle = PointOf(objects[3]);
    const PointObject* onCircle = PointOf(objects[5]);
    ASSERT_TRUE(a && middle && onCircle);
    EXPECT_EQ(a->x, 100);
    EXPECT_EQ(a->y, 150);
    // A is (100, 150) and the midpoint of AB is (200, 150), which puts B at (300, 150). That gives
    // the circle about A through B the radius 200 used below.
    EXPECT_DOUBLE_EQ(middle->x, 200);
    EXPECT_DOUBLE_EQ(middle->y, 150);
    EXPECT_NEAR(std::hypot(onCircle->x - 100, onCircle->y - 150), 200, 1e-9) << "on the circle through B";
    // The segment's parents were stored in the reverse order of today's.
    EXPECT_EQ(PointerList_At(objects[2]->parents, 0), objects[1]);
    EXPECT_EQ(objects[0]->color, 0x0000FFu);
    EXPECT_EQ(objects[2]->color, 0x00C000u);
    EXPECT_EQ(objects[2]->style[0], 2) << "line style byte 1";
    EXPECT_EQ(objects[0]->label.shown, 1);
    EXPECT_EQ(objects[0]->appearance.fields[kStyleWeight], 2) << "bold";
    EXPECT_EQ(objects[0]->appearance.fields[kStyleSize], big ? 9 : 12) << "native sizes are converted";
    const std::u16string text = PrintMfs(TextObjectOf(objects[6])->caption);
    EXPECT_NE(text.find(u"Caf\u00e9"), std::u16string::npos) << "decoded from the file's own code page";
    EXPECT_DOUBLE_EQ(ValueOf(objects[7]), 8.0) << "2 + 1.5 x 4";
    // Compared with the opened length and not with a fixed number: the calculation must follow
    // from its parent as computed now.
    EXPECT_NEAR(ValueOf(objects[9]), 2 * ValueOf(objects[8]), 1e-9);
    EXPECT_EQ(PointerList_At(objects[9]->parents, 0), objects[8]);
    EXPECT_TRUE(opened_->fromOlderGeneration);
    // A document from an older generation counts as modified as soon as it is opened, before
    // anything is edited.
    EXPECT_TRUE(IsDocumentModified(opened_));
  }
};

TEST_F(LegacyKindsTest, ANativeFileOpensWithEveryMappableKind) {
  EXPECT_EQ(Open(LegacyFixture("native_kinds.bin")), 0);
  ASSERT_NE(opened_, nullptr);
  ExpectKinds(false);
  const Sketch* page = OpenedPage();
  EXPECT_EQ(opened_->windowWidth, 640);
  EXPECT_EQ(opened_->windowHeight, 480);
  // The visible rectangle is the window placed at its scroll position: 10 + 640 = 650 and 20 + 480
  // = 500.
  EXPECT_EQ(page->visibleRect, (Rect16{10, 20, 650, 500}));
  EXPECT_EQ(page->preferences.angleUnit, 1);
  EXPECT_EQ(page->preferences.distanceUnit, 1);
  EXPECT_EQ(page->preferences.precisions[0], 2);
  EXPECT_EQ(page->preferences.precisions[1], 1);
  EXPECT_EQ(page->preferences.precisions[2], 3);
  EXPECT_EQ(page->preferences.colorScheme[7], 0xFFFFFFu);
  EXPECT_NE(OpenedObjects()[0]->appearance.fields[kStyleFont], 0);
}

TEST_F(LegacyKindsTest, ABigEndianFileOpensWithTheSameObjects) {
  EXPECT_EQ(Open(LegacyFixture("bigendian_kinds.bin")), 0);
  ASSERT_NE(opened_, nullptr);
  ExpectKinds(true);
  const Sketch* page = OpenedPage();
  // The frame (10, 20)-(710, 520) less its border; the position apart.
  EXPECT_EQ(opened_->windowWidth, 684);
  EXPECT_EQ(opened_->windowHeight, 484);
  // The size agrees with the window's again: 714 - 30 = 684 and 524 - 40 = 484.
  EXPECT_EQ(page->visibleRect, (Rect16{30, 40, 714, 524}));
  EXPECT_EQ(page->preferences.angleUnit, 0);
  EXPECT_EQ(page->preferences.distanceUnit, 0);
  EXPECT_EQ(page->preferences.precisions[0], 1);
  EXPECT_EQ(OpenedObjects()[0]->appearance.fields[kStyleFont], 1);
}

TEST_F(LegacyKindsTest, TheOldDocumentCodePagePreferenceDecidesTheTexts) {
  GlobalPreferences().useOldDocumentCodePage = 1;
  GlobalPreferences().oldDocumentCodePage = 2;
  ASSERT_EQ(Open(LegacyFixture("native_kinds.bin")), 0);
  const std::u16string text = PrintMfs(TextObjectOf(OpenedObjects()[6])->caption);
  EXPECT_NE(text.find(u"Caf\u00c8"), std::u16string::npos) << "byte 0xE9 read as the older platform's";
}

TEST_F(LegacyKindsTest, ProgressReportsTheStreamPositionBySixteenOncePerObject) {
  Sketch* sketch = Sketch_Create(nullptr);
  extra_.push_back(sketch);
  // The reader is called directly here, without the document file around it, so the test itself
  // makes the target sketch current.
  SetCurrentSketch(sketch);
  std::vector<uint32_t> steps;
  const SketchProgress progress = [&steps](uint32_t step) { steps.push_back(step); };
  const Bytes file = LegacyFixture("native_kinds.bin");
  EXPECT_EQ(LegacyDoc_ReadBytes(&progress, sketch, file, nullptr), 0);
  const std::vector<size_t> starts = NativeObjectStarts(file);
  ASSERT_EQ(steps.size(), 11u);
  // One report comes for each of the 11 objects, at its start: an object beginning at byte 320
  // would report 320 / 16 = 20. The extra last entry of starts has no report.
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], starts[i] / 16) << i;
}

// Keeps every reported position in order, the range of the latest report and the number of ends,
// so that a missing or doubled end shows up as well as a wrong step.
class RecordingOperations final : public LongOperationHost {
 public:
  bool Progress(LongOperation& operation) override {
    positions.push_back(operation.position);
    range = operation.range;
    return true;
  }
  void End(LongOperation&) override { ++ends; }
  std::vector<int32_t> positions;
  int32_t range = -1;
  int ends = 0;
};

TEST_F(LegacyKindsTest, OpeningReportsItsProgressToTheLongOperation) {
  RecordingOperations operations;
  InstallLongOperationHost(&operations);
  const Bytes file = LegacyFixture("native_kinds.bin");
  EXPECT_EQ(Open(file), 0);
  // The host is a local object, so it is taken out again before it goes out of scope; otherwise
  // the installed pointer would outlive it.
  InstallLongOperationHost(nullptr);
  EXPECT_EQ(operations.ends, 1);
  // The range is the file size in the same units of 16 bytes as the positions, so the two can be
  // compared directly.
  EXPECT_EQ(operations.range, static_cast<int32_t>(file.size() / 16));
  const std::vector<size_t> starts = NativeObjectStarts(file);
  std::vector<int32_t> expected;
  // Stops one short of the end, because the last entry is the trailer's place and not an object's.
  for (size_t i = 0; i + 1 < starts.size(); ++i) expected.push_back(static_cast<int32_t>(starts[i] / 16));
  EXPECT_EQ(operations.positions, expected);
}

TEST_F(LegacyKindsTest, TheEndMarkerEndsTheObjectList) {
  // Reaching the marker is a normal end of the list: the code is 0 and not the note for dropped
  // objects.
  EXPECT_EQ(Open(LegacyFixture("native_end_marker.bin")), 0);
  EXPECT_EQ(OpenedObjects().size(), 2u);
  EXPECT_EQ(OpenedPage()->objectCount, 2);
}

TEST_F(LegacyKindsTest, AnObjectWithoutCounterpartAndItsChildAreDropped) {
  // Dropping is a note and not a failure. The document opens with what remains, and the child goes
  // because it cannot stand without its parent.
  EXPECT_EQ(Open(LegacyFixture("native_dropped.bin")), kResultObjectsDropped);
  ASSERT_EQ(OpenedObjects().size(), 1u);
  EXPECT_EQ(OpenedObjects()[0]->kind, kPointKind);
}

TEST_F(LegacyKindsTest, ACoordinateSystemIsBuiltOverItsOriginAndUnitPointAndStandsForItsAxes) {
  for (const char* name : {"native_coordinates.bin", "bigendian_coordinates.bin"}) {
    // Codes below the first failure are notes, so the document must open but may report something
    // on the way.
    ASSERT_LT(Open(LegacyFixture(name)), kResultFirstFailure) << name;
    SetCurrentSketch(OpenedPage());
    GObj* system = nullptr;
    GObj* origin = nullptr;
    GObj* other = nullptr;
    GObj* coordinate = nullptr;
    GObj* calculation = nullptr;
    for (GObj* o : OpenedObjects()) {
      if (o->kind == kCoordinateSystemKind) system = o;
      // The first free point in file order is taken as the origin and the last one after it as the
      // other point. The next test needs o != origin, because this line may have set origin to
      // this very object.
      if (o->kind == kPointKind && o->constraint == kFreeRow && !origin) origin = o;
      if (o->kind == kPointKind && o->constraint == kFreeRow && o != origin) other = o;
      // Row 74 is the coordinate measured from a point in a system. The file stores no such object
      // of its own; it is made when a calculation asks for a coordinate.
      if (o->constraint == 74) coordinate = o;
      if (o->kind == kValueKind) calculation = o;
    }
    ASSERT_TRUE(system && origin && other && coordinate && calculation) << name;
    // The system stands on its two axes, x first and y second, and the x axis in turn on the
    // origin.
    const auto* x = static_cast<GObj*>(PointerList_At(system->parents, 0));
    const auto* y = static_cast<GObj*>(PointerList_At(system->parents, 1));
    ASSERT_TRUE(x && y) << name;
    EXPECT_EQ(x->visibility, kObjectShown) << name;
    EXPECT_EQ(y->visibility, kObjectHiddenByUser) << name << ": the second axis record was hidden";
    EXPECT_EQ(PointerList_At(x->parents, 0), origin) << name;
    // The x-coordinate of the other point: a hidden object over (point, system).
    EXPECT_EQ(coordinate->visibility, kObjectHiddenBySystem) << name;
    EXPECT_EQ(PointerList_At(coordinate->parents, 0), other) << name;
    EXPECT_EQ(PointerList_At(coordinate->parents, 1), system) << name;
    EXPECT_EQ(PointerList_At(calculation->parents, 0), coordinate) << name;
    EXPECT_EQ(calculation->defined, 1) << name;
    EXPECT_GT(ValueOf(calculation), 0) << name << ": the point lies right of the origin";
    // A crossing of the vertical axis counts the other way round; one of the
    // horizontal axis keeps its row.
    const std::vector<GObj*> objects = OpenedObjects();
    ASSERT_GE(objects.size(), 2u) << name;
    // The two crossings are the last two objects, the one with the vertical axis before the one
    // with the horizontal axis.
    EXPECT_EQ(objects[objects.size() - 2]->constraint, kLineCircleSecondRow) << name;
    EXPECT_EQ(objects.back()->constraint, kLineCircleFirstRow) << name;
    // The current sketch is still a page of the document opened in this pass, so the fixture's
    // sketch is put back before the next file is opened.
    SetCurrentSketch(sketch_);
  }
}

// The old axes kept their labels' places measured from the middle; the
// second one counted the other way round.
TEST_F(LegacyKindsTest, TheAxesTakeTheirLabelPlacesFromTheAxisRecords) {
  for (const char* name : {"native_coordinates.bin", "bigendian_coordinates.bin"}) {
    ASSERT_LT(Open(LegacyFixture(name)), kResultFirstFailure) << name;
    // Parent lists live in the page's own arena.
    SetCurrentSketch(OpenedPage());
    GObj* system = nullptr;
    for (GObj* o : OpenedObjects()) {
      if (o->kind == kCoordinateSystemKind) system = o;
    }
    ASSERT_NE(system, nullptr) << name;
    const auto* x = static_cast<GObj*>(PointerList_At(system->parents, 0));
    const auto* y = static_cast<GObj*>(PointerList_At(system->parents, 1));
    ASSERT_TRUE(x && y) << name;
    // A stored place is measured from the middle and doubled: (0.75 - 0.5) x 2 + 0.5 gives 1.0.
    // For the second axis the sign turns, so 0.4 gives 0.7 and not 0.3.
    EXPECT_DOUBLE_EQ(x->label.parameter, (0.75 - 0.5) * 2 + 0.5) << name;
    EXPECT_DOUBLE_EQ(y->label.parameter, (0.4 - 0.5) * -2 + 0.5) << name;
    SetCurrentSketch(sketch_);
  }
}

// Circles and interiors place their labels by a stored direction from the
// centre, polygons along their boundary by the direction's x over the count.
TEST_F(LegacyKindsTest, PathLabelsArePlacedByTheirStoredDirections) {
  constexpr double kPi = 3.14159265358979323846;
  for (const char* name : {"native_labels.bin", "bigendian_labels.bin"}) {
    ASSERT_LT(Open(LegacyFixture(name)), kResultFirstFailure) << name;
    GObj* circle = nullptr;
    GObj* polygon = nullptr;
    GObj* interior = nullptr;
    for (GObj* o : OpenedObjects()) {
      // The objects are found by their label texts, so the test does not depend on their order in
      // the file.
      const std::u16string label(LabelTextOf(o));
      if (label == u"c") circle = o;
      if (label == u"p") polygon = o;
      if (label == u"q") interior = o;
    }
    ASSERT_TRUE(circle && polygon && interior) << name;
    EXPECT_EQ(circle->kind, kCircleKind) << name;
    EXPECT_EQ(polygon->kind, kPolygonKind) << name;
    // (vx, vy) = (-1.5, -2): up and to the left of the centre.
    EXPECT_NEAR(circle->label.parameter, kPi - std::atan(2.0 / 1.5), 1e-9) << name;
    // The offset is the stored direction times 16 across and 10 down: -1.5 x 16 = -24 and -2 x 10
    // = -20. Sketch y grows downwards while the angle above grows upwards, hence a parameter
    // between a quarter and a half turn.
    EXPECT_EQ(circle->label.anchorOffset, (SketchPoint{-24, -20})) << name;
    EXPECT_EQ(circle->label.shown, 1) << name;
    // The direction's x of 0.5 over a count of 3 gives about 0.167 of the way round the boundary.
    EXPECT_NEAR(polygon->label.parameter, 0.5 / 3, 1e-9) << name;
    // (2, 1): below the centre line, on the right.
    EXPECT_EQ(interior->label.anchorOffset, (SketchPoint{32, 10})) << name;
  }
}

TEST_F(LegacyKindsTest, ButtonsOfTheFourKindsThatHaveACounterpartAreRebuilt) {
  for (const char* name : {"native_buttons.bin", "bigendian_buttons.bin"}) {
    EXPECT_EQ(Open(LegacyFixture(name)), 0) << name << ": the animate button is kept too";
    SetCurrentSketch(OpenedPage());
    std::vector<const ButtonObject*> buttons;
    std::vector<GObj*> points;
    for (GObj* o : OpenedObjects()) {
      // ButtonOf gives null for other kinds, so this also picks the buttons out. They stay in file
      // order, which the indices below rely on.
      if (const ButtonObject* b = ButtonOf(o)) buttons.push_back(b);
      if (o->kind == kPointKind) points.push_back(o);
    }
    ASSERT_EQ(buttons.size(), 4u) << name;
    ASSERT_EQ(points.size(), 2u) << name;
    EXPECT_EQ(buttons[0]->type, kShowButton) << name;
    EXPECT_EQ(buttons[0]->options, 1) << name;
    EXPECT_EQ(buttons[1]->type, kHideButton) << name;
    EXPECT_EQ(buttons[2]->type, kMoveButton) << name;
    EXPECT_EQ(buttons[2]->options, 2) << name << ": the further byte";
    EXPECT_EQ(buttons[3]->type, kAnimateButton) << name;
    // The stored targets come in the reverse of today's order.
    const GObj* show = reinterpret_cast<const GObj*>(buttons[0]);
    // The parents are read through the object, so the button found above is first taken back to
    // its GObj. The second point stored comes first.
    EXPECT_EQ(PointerList_At(show->parents, 0), points[1]) << name;
    EXPECT_EQ(PointerList_At(show->parents, 1), points[0]) << name;
    SetCurrentSketch(sketch_);
  }
}

// Buttons with their captions laid out as the program lays them out: the
// captions registered and measured through a recording port, and the
// window's metrics of faces.
class LegacyButtonFacesTest : public LegacyKindsTest {
 protected:
  // The base fixture makes the sketch first. The port must be in place before the source that
  // hands it out, and the source before the captions that are measured through it.
  void SetUp() override {
    LegacyKindsTest::SetUp();
    SetDefaultViewMetrics();
    Port() = &measuring_;
    SetMeasuringPortSource({[] { return static_cast<GraphicsPort*>(Port()); }, nullptr});
    RegisterObjectCaptions();
  }
  // Undoes the set-up in reverse. The captions and the port source go first, because measuring_
  // ends with the fixture and nothing may measure through it later.
  void TearDown() override {
    UnregisterObjectCaptions();
    SetMeasuringPortSource({});
    LegacyKindsTest::TearDown();
  }
  // The port source is a lambda without captures, so it cannot reach the fixture. This static
  // pointer passes the fixture's port to it, and SetUp sets it anew for each test.
  static RecordingPort*& Port() {
    static RecordingPort* port = nullptr;
    return port;
  }
  RecordingPort measuring_;
};

// A button whose caption was typed is that caption on a face of its size,
// not a face without text beside a label of its own, and a press on the
// caption presses the button.
TEST_F(LegacyButtonFacesTest, AButtonWithATypedCaptionShowsItOnItsFace) {
  for (const char* name : {"native_buttons.bin", "bigendian_buttons.bin"}) {
    ASSERT_EQ(Open(LegacyFixture(name)), 0) << name;
    SetCurrentSketch(OpenedPage());
    GObj* show = nullptr;
    for (GObj* o : OpenedObjects()) {
      if (const ButtonObject* b = ButtonOf(o); b && b->type == kShowButton) show = o;
    }
    ASSERT_NE(show, nullptr) << name;
    EXPECT_EQ(LabelTextOf(show), u"Show") << name;
    EXPECT_EQ(show->label.shown, 0) << name << ": the caption is the face's, not a label beside it";
    const ButtonObject* face = ButtonOf(show);
    EXPECT_GT(show->labelWidth, 0) << name;
    // The face is stored relative to the top left of the bounds. With bounds.left at 100 and a
    // face from 0 to 40, the middle is 100 + 20 = 120.
    const SketchPoint middle{static_cast<int16_t>(show->bounds.left + (face->face[0] + face->face[2]) / 2),
                             static_cast<int16_t>(show->bounds.top + (face->face[1] + face->face[3]) / 2)};
    EXPECT_TRUE(Button_HitTestFace(show, middle)) << name;
    // A face without text would pass the hit test too, so the width is checked to show that the
    // caption was measured and laid out on it.
    EXPECT_GT(face->face[2] - face->face[0], 20) << name << ": the caption's width";
    SetCurrentSketch(sketch_);
  }
}

TEST_F(LegacyKindsTest, ButtonTypesWithoutCounterpartAndRecordsPastTheBlockAreRefused) {
  const Bytes whole = LegacyFixture("native_buttons.bin");
  // Object 3 is the hide button, after the two points and the show button.
  const size_t hide = NativeObjectStarts(whole)[3];
  Bytes unknown = whole;
  // The button's own data begins behind the fixed 116 bytes, with its type at offset 4. A type of
  // 5 has no counterpart, so only this button is dropped and the document still opens.
  unknown[hide + 116 + 4] = 5;
  EXPECT_EQ(Open(unknown), kResultObjectsDropped);
  ASSERT_NE(opened_, nullptr);
  EXPECT_EQ(OpenedObjects().size(), 5u) << "two points and three buttons";
  Bytes records = whole;
  // Claims 200 records where the object's block has no room for them. Unlike an unknown type this
  // is damage, so the whole document is refused.
  records[hide + 116 + 4 + 2] = 200;
  EXPECT_EQ(Open(records), kResultDamaged);
  EXPECT_EQ(opened_, nullptr);
}

TEST_F(LegacyKindsTest, ALocusIsRebuiltFromItsPathDriverAndTracedPoint) {
  for (const char* name : {"native_locus.bin", "bigendian_locus.bin"}) {
    EXPECT_EQ(Open(LegacyFixture(name)), 0) << name;
    SetCurrentSketch(OpenedPage());
    const std::vector<GObj*> objects = OpenedObjects();
    ASSERT_EQ(objects.size(), 7u) << name;
    // A child is stored behind its parents, and the locus is the last object, after its path,
    // driver and traced point.
    GObj* locus = objects.back();
    EXPECT_EQ(locus->kind, kPointArrayKind) << name;
    EXPECT_EQ(locus->constraint, kPathLocusRow) << name;
    EXPECT_EQ(locus->defined, 1) << name;
    EXPECT_EQ(reinterpret_cast<const PointArrayObject*>(locus)->sampleCount, 300)
        << name << ": a flagged count of 40..99";
    SetCurrentSketch(sketch_);
  }
  // A stored count past the preferences' limit is held to it.
  Bytes many = LegacyFixture("native_locus.bin");
  const size_t locus = NativeObjectStarts(many)[6];
  // The two bytes of the stored sample count become 0xFFFF, that is 65535, far above the limit of
  // 250 set below.
  many[locus + 116 + 2] = 0xFF;
  many[locus + 116 + 3] = 0xFF;
  many[locus + 116 + 5] = 0;
  // Set before the file is opened, because the count is held to the limit during the read.
  GlobalPreferences().maximumSamples = 250;
  ASSERT_EQ(Open(many), 0);
  EXPECT_EQ(reinterpret_cast<const PointArrayObject*>(OpenedObjects().back())->sampleCount, 250);
  // Fewer than three parents cannot name a path, a driver and a traced point.
  Bytes two = LegacyFixture("native_locus.bin");
  // The parent count stands at offset 16 of the record. Only the count is lowered; the three
  // parent numbers are still there, so the refusal comes from the count.
  two[locus + 16] = 2;
  EXPECT_EQ(Open(two), kResultDamaged);
}

// A damaged locus document (found by the fuzzer; kept in its seeds) whose
// traced point comes out as not a number: the document opens, and no sample
// of the locus is drawn at a place that is not a number.
TEST_F(LegacyKindsTest, ALocusTracingAPointThatIsNotANumberDrawsNoSuchSample) {
  std::ifstream in(std::string(VGP_TESTS_SOURCE_DIR) + "/../fuzz/corpus/legacy_document/locus_nan.bin",
                   std::ios::binary);
  ASSERT_TRUE(in);
  const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Notes are accepted here. The file is damaged, but it must open, or the samples could not be
  // checked.
  ASSERT_FALSE(IsFailure(Open(bytes)));
  SetCurrentSketch(OpenedPage());
  const PointArrayObject* locus = PointArrayOf(OpenedObjects().back());
  ASSERT_NE(locus, nullptr);
  const SampleArray samples = PointArray_Samples(*locus);
  // Without samples the loop below would pass without having checked anything.
  ASSERT_GT(samples.count, 0u);
  for (size_t i = 0; i < samples.count; ++i) {
    PointLocusSample sample;
    // Samples lie stride bytes apart in raw storage, so each is copied into a proper object and
    // not read through a cast pointer.
    std::memcpy(&sample, samples.data + i * samples.stride, sizeof sample);
    // Analysed, a defined sample starts, continues or lies on a straight run.
    if (sample.state == kSampleUndefined) continue;
    EXPECT_TRUE(std::isfinite(sample.x) && std::isfinite(sample.y)) << "sample " << i;
  }
  SetCurrentSketch(sketch_);
}

TEST_F(LegacyKindsTest, TablesKeepTheirEntriesWhenTheirColumnsAreInOrder) {
  // Collects the captions row by row, leaving out the first two rows and the first column, and
  // adds one mark per table. An empty cell adds an empty string, so a table without entries still
  // differs from no table at all.
  const auto entries = [this]() -> std::vector<std::u16string> {
    std::vector<std::u16string> out;
    for (GObj* o : OpenedObjects()) {
      const TableObject* table = TableObjectOf(o);
      if (!table) continue;
      for (int32_t r = 2; r < table->rows; ++r) {
        for (int32_t c = 1; c < table->columns; ++c) {
          const MfsNode* caption = table->Cell(r, c).caption;
          out.push_back(caption ? PrintMfs(caption) : u"");
        }
      }
      out.push_back(u"|");
    }
    return out;
  };
  for (const char* name : {"native_table.bin", "bigendian_table.bin"}) {
    EXPECT_EQ(Open(LegacyFixture(name)), 0) << name;
    const std::vector<std::u16string> cells = entries();
    // Six cells and the mark make 7. Cells 0, 2 and 5 are the first row's first, the second row's
    // first and the third row's second entry.
    ASSERT_EQ(cells.size(), 7u) << name << ": three rows of two and the end mark";
    EXPECT_NE(cells[0].find(u"0"), std::u16string::npos) << name;
    EXPECT_NE(cells[2].find(u"1.5"), std::u16string::npos) << name;
    EXPECT_NE(cells[5].find(u"12"), std::u16string::npos) << name;
  }
  // Columns out of order are no error: the table itself opens with code 0, and only its stored
  // entries are given up.
  EXPECT_EQ(Open(LegacyFixture("native_table_unordered.bin")), 0);
  for (const std::u16string& cell : entries()) {
    EXPECT_TRUE(cell.empty() || cell == u"|") << "a table out of order keeps no stored entries";
  }
  EXPECT_EQ(Open(LegacyFixture("native_table_51_rows.bin")), kResultObjectsDropped);
  // Not even the end mark is there, so the table is gone and not merely empty. The five other
  // objects stay.
  EXPECT_EQ(entries(), (std::vector<std::u16string>{})) << "a table of 51 rows is dropped";
  EXPECT_EQ(OpenedObjects().size(), 5u);
}

TEST_F(LegacyKindsTest, ATransformationTakesItsStoredAngle) {
  for (const char* name : {"native_transform.bin", "bigendian_transform.bin"}) {
    EXPECT_EQ(Open(LegacyFixture(name)), 0) << name;
    const std::vector<GObj*> objects = OpenedObjects();
    ASSERT_EQ(objects.size(), 3u) << name;
    const PointObject* turned = PointOf(objects[2]);
    ASSERT_NE(turned, nullptr) << name;
    EXPECT_EQ(objects[2]->constraint, 33) << name;
    // The angle was stored as an f32.
    EXPECT_NEAR(turned->x, 100, 1e-4) << name << ": a quarter turn of B about A";
    // Either direction of turn is accepted: y may be 350 or -50. A quarter turn stored as an f32
    // is off by about 4e-8 radians, which over a radius of 200 moves the point by about 1e-5, well
    // inside the tolerance.
    EXPECT_NEAR(std::fabs(turned->y - 150), 200, 1e-4) << name;
  }
}

// Replaces bytes at one place of a good file and gives two expected codes, because the document
// file looks at the header before the reader does. They differ for the big-endian version 9, where
// the reader gives 38 and the document file 41.
struct HeaderCase {
  const char* name;
  const char* fixture;
  size_t at;
  std::vector<uint8_t> bytes;
  int32_t reader;    // LegacyDoc_ReadBytes
  int32_t document;  // through the document file
};

TEST_F(LegacyKindsTest, HeadersThatCannotBeReadAreRefused) {
  // In a native file the first four bytes are the mark and the object count follows at 4, so 00 40
  // 00 00 is 0x4000 = 16,384. The version stands at 8 and the size mark at 12, where 45 01 is 325.
  const std::vector<HeaderCase> cases = {
      {"a native size mark of 325", "native_kinds.bin", 4 + 8, {0x45, 0x01}, 38, 38},
      {"a native version of 9", "native_kinds.bin", 4 + 4, {9, 0}, 38, 38},
      {"a native version of 13", "native_kinds.bin", 4 + 4, {13, 0}, 38, 38},
      {"16,384 objects", "native_kinds.bin", 4, {0x00, 0x40, 0, 0}, 38, 38},
      {"a tool file", "native_kinds.bin", 3, {'c'}, 38, 38},
      {"a big-endian version of 9", "bigendian_kinds.bin", 4, {0, 9}, 38, 41},
      {"a big-endian version of 13", "bigendian_kinds.bin", 4, {0, 13}, 38, 38},
  };
  for (const HeaderCase& c : cases) {
    Bytes file = LegacyFixture(c.fixture);
    std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + static_cast<ptrdiff_t>(c.at));
    Sketch* sketch = Sketch_Create(nullptr);
    extra_.push_back(sketch);
    SetCurrentSketch(sketch);
    EXPECT_EQ(LegacyDoc_ReadBytes(nullptr, sketch, file, nullptr), c.reader) << c.name;
    // A refused header must leave the sketch empty: the check comes before the first object is
    // made.
    EXPECT_EQ(sketch->firstObject, nullptr) << c.name;
    SetCurrentSketch(sketch_);
    EXPECT_EQ(Open(file), c.document) << c.name;
    EXPECT_EQ(opened_, nullptr) << c.name;
  }
}

TEST_F(LegacyKindsTest, AFileCutShortKeepsTheObjectsReadBeforeTheCut) {
  for (const char* name : {"native_kinds.bin", "bigendian_kinds.bin"}) {
    const Bytes whole = LegacyFixture(name);
    const bool big = name[0] == 'b';
    // A big-endian cut is treated as inside the page up to the last byte, so the section cases
    // below concern the native file alone. There the trailer starts at listEnd, and a first
    // section of 6 + 34 bytes ends at listEnd + 40, the other place where a file may stop without
    // a note.
    const size_t listEnd = big ? whole.size() : NativeObjectStarts(whole).back();
    size_t kept = 0;
    // Tries every length from the empty file to one byte short of the whole, so each field is cut
    // at each of its bytes at least once.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
      const int32_t result = Open(Bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(cut)));
      if (cut < listEnd) {
        // An end of data inside the page: the objects read before it open as
        // a copy (12); with none read the file is damaged and nothing opens.
        if (IsFailure(result)) {
          EXPECT_EQ(opened_, nullptr) << name << " cut at " << cut;
          // The plain end-of-data code stays inside the reader. A caller sees another failure
          // code, or the note for dropped objects.
          EXPECT_NE(result, kResultEndOfData) << name << " cut at " << cut;
          continue;
        }
        EXPECT_EQ(result, kResultObjectsDropped) << name << " cut at " << cut;
        ASSERT_NE(opened_, nullptr) << name << " cut at " << cut;
        const size_t count = OpenedObjects().size();
        EXPECT_GT(count, 0u) << name << " cut at " << cut;
        EXPECT_GE(count, kept) << name << " cut at " << cut;
        // A longer piece of the file may never open with fewer objects than a shorter one did.
        kept = std::max(kept, count);
      } else if (cut == listEnd || cut == listEnd + 6 + 34) {
        // Between sections the file may simply end.
        EXPECT_EQ(result, 0) << name << " cut at " << cut;
      } else {
        // Inside a section: the objects stand, the fonts are reset.
        EXPECT_EQ(result, kResultRecordLonger) << name << " cut at " << cut;
        ASSERT_NE(opened_, nullptr);
        // With the font section incomplete, the stored font number cannot be looked up, so the
        // label falls back to font 1.
        EXPECT_EQ(OpenedObjects()[0]->appearance.fields[kStyleFont], 1);
      }
    }
  }
}

// Overwrites bytes of one object in a good file. The place is relative to the object's start, so
// an offset of 116 + 4 is the fifth byte of its data. When the result is a failure nothing opens
// and objectsLeft is not checked.
struct DamageCase {
  const char* name;
  size_t object;  // 0-based
  size_t offset;  // in the object, or past its record for its data
  std::vector<uint8_t> bytes;
  int32_t result;
  size_t objectsLeft;  // when the document opens
};

TEST_F(LegacyKindsTest, DamagedObjectsGiveTheirCodes) {
  const Bytes whole = LegacyFixture("native_kinds.bin");
  const std::vector<size_t> starts = NativeObjectStarts(whole);
  // Parent numbers are the last two-byte words of an object, so two of them begin four bytes
  // before the next object. They count from 1: point A is 1 and the segment is 3.
  const size_t parents3 = starts[3] - 4;  // the segment's two parent numbers
  // Three outcomes are told apart. Counts and lengths that contradict the data refuse the file. An
  // unknown code ends the list, so damage in object 2 leaves two objects. A known code without a
  // map entry drops the object with its descendants: without the segment, its midpoint, length and
  // the calculation from it go too, and 11 - 4 = 7 remain.
  const std::vector<DamageCase> cases = {
      {"a parent number ahead of the objects read", 2, parents3 - starts[2], {7, 0}, kResultDamaged, 0},
      {"a parent number of 0", 2, parents3 - starts[2], {0, 0}, kResultDamaged, 0},
      {"a text longer than the object", 6, 116 + 4, {0xFF, 0xFF}, kResultDamaged, 0},
      {"a calculation of 41 tokens", 7, 116 + 7 + 5, {41, 0}, 38, 0},
      {"a calculation token count past its data", 7, 116 + 7 + 5, {30, 0}, kResultDamaged, 0},
      {"more parents than the object holds", 1, 16, {0x88, 0x13}, kResultDamaged, 0},
      {"a byte count smaller than the object read", 0, 2, {120, 0, 0, 0}, kResultDamaged, 0},
      {"a byte count past the file", 0, 2, {0xFF, 0xFF, 0, 0}, kResultDamaged, 0},
      {"an old class code of 16 ends the list", 2, 28, {16}, kResultObjectsDropped, 2},
      {"a construction code of 68 ends the list", 2, 30, {68}, kResultObjectsDropped, 2},
      {"a genus code of 41 ends the list", 2, 0, {41, 0}, kResultObjectsDropped, 2},
      {"a second-word byte of 4 ends the list", 2, 32, {4}, kResultObjectsDropped, 2},
      // No map entry: the object (and what stands on it) is dropped.
      {"a line style of 3 (the circle, its point and the polygon on it)", 4, 34, {3}, kResultObjectsDropped, 8},
      {"a straight type of 3", 2, 116 + 29, {3}, kResultObjectsDropped, 7},
      {"a measure code of 21", 8, 116 + 4, {21}, kResultObjectsDropped, 9},
      {"parent order 2 on one parent", 3, 30, {46}, kResultObjectsDropped, 10},
      {"parent order 3 on one parent", 3, 30, {42}, kResultObjectsDropped, 10},
      {"parent order 6 on one parent", 3, 30, {59}, kResultObjectsDropped, 10},
      {"a colour index of 30 is black", 0, 29, {30}, 0, 11},
  };
  for (const DamageCase& c : cases) {
    Bytes file = whole;
    std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + static_cast<ptrdiff_t>(starts[c.object] + c.offset));
    EXPECT_EQ(Open(file), c.result) << c.name;
    // From the first failure code upwards no document may exist, and reading its objects would go
    // through a null pointer, so the case ends here.
    if (c.result >= kResultFirstFailure) {
      EXPECT_EQ(opened_, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(opened_, nullptr) << c.name;
    EXPECT_EQ(OpenedObjects().size(), c.objectsLeft) << c.name;
  }
  // The table can only show that a colour index of 30 is accepted, so the resulting colour is
  // checked separately.
  Bytes black = whole;
  black[starts[0] + 29] = 30;
  ASSERT_EQ(Open(black), 0);
  EXPECT_EQ(OpenedObjects()[0]->color, 0u);
}

// Objects whose parents do not fit their construction are dropped, each
// noted on the diagnostic output; a damaged file holds thousands of them, so
// a read of the older generations writes one line for them all, whichever
// way it is reached.
TEST_F(LegacyKindsTest, ObjectsWhoseParentsDoNotFitAreReportedInOneLinePerRead) {
  Bytes file = LegacyFixture("native_kinds.bin");
  const std::vector<size_t> starts = NativeObjectStarts(file);
  // The midpoint stands on point A instead of the segment; the circle on the
  // segment and point A instead of two points.
  PutU16(file, starts[4] - 2, 1);
  // Object 4, the circle, ends at starts[5], and its first parent number stands four bytes before
  // that. The value 3 names the segment.
  PutU16(file, starts[5] - 4, 3);
  std::vector<std::string> lines;
  // The sink holds lines by reference, so the former sink must be back before this function is
  // left.
  const DiagnosticSink previous = SetDiagnosticSink([&lines](std::string_view line) { lines.emplace_back(line); });
  const int32_t opened = Open(file);
  const std::vector<std::string> openedLines = lines;
  lines.clear();
  // The second read goes to the reader directly, past the document file, into the fixture's own
  // sketch.
  const int32_t read = LegacyDoc_ReadBytes(nullptr, sketch_, file, document_);
  // Restored before the assertions, because a failing ASSERT returns at once and would leave a
  // sink that refers to a dead vector.
  SetDiagnosticSink(previous);
  EXPECT_EQ(opened, kResultObjectsDropped);
  EXPECT_EQ(read, kResultObjectsDropped);
  ASSERT_EQ(openedLines.size(), 1u);
  // Searching backwards from position 0 finds the text only at the very start, so this tests the
  // line's beginning. The 2 counts both misfit objects in one line.
  EXPECT_EQ(openedLines[0].rfind("2 constrained GObjs", 0), 0u) << openedLines[0];
  ASSERT_EQ(lines.size(), 1u) << "the reader's own entry reports once too";
  EXPECT_EQ(lines[0], openedLines[0]);
}

TEST_F(LegacyKindsTest, AFontNumberMissingFromTheTableTakesTheFirstFont) {
  Bytes file = LegacyFixture("native_kinds.bin");
  // The label's font number stands at offset 24 of the object record, and the file's font table
  // has no font 7.
  PutU16(file, kNativeFirstObject + 24, 7);
  EXPECT_EQ(Open(file), kResultRecordLonger) << "a note, not a refusal";
  ASSERT_NE(opened_, nullptr);
  EXPECT_EQ(OpenedObjects()[0]->appearance.fields[kStyleFont], 1);
  EXPECT_EQ(OpenedObjects().size(), 11u);
}

// Stored sizes grow by 4/3: 9 gives 12, 24 gives 32, and 95 gives 126.7, rounded to 127. A result
// out of range becomes 12: 96 would give 128 and 5 about 7, so neither is kept, and neither is
// 200.
struct SizeCase {
  uint16_t stored;
  int16_t shown;
};

TEST_F(LegacyKindsTest, NativeLabelSizesAreConvertedAndKeptInRange) {
  for (const SizeCase& c : std::vector<SizeCase>{{9, 12}, {24, 32}, {200, 12}, {5, 12}, {95, 127}, {96, 12}}) {
    Bytes file = LegacyFixture("native_kinds.bin");
    // The label size is the word behind the font number, at offset 26 of the first object.
    PutU16(file, kNativeFirstObject + 26, c.stored);
    ASSERT_EQ(Open(file), 0) << c.stored;
    EXPECT_EQ(OpenedObjects()[0]->appearance.fields[kStyleSize], c.shown) << c.stored;
  }
}

}  // namespace
}  // namespace vgp::testing
