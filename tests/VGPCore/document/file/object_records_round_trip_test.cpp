// Object records written and read back: every kind of a small construction
// (points, segments, circles, polygons, arcs, points on paths, transformed
// images, unit points, axes and a coordinate system with their class data,
// hidden objects and labels) comes back as the same object, and writing the read sketch again gives the
// same bytes, in each save type.

#include <gtest/gtest.h>

#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/document/file/object_style_record.h"
#include "VGPCore/kinds/circles/circle_kinds.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"
#include "VGPCore/kinds/transforms/transform_layouts.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "support/recording_platform.h"

namespace vgp::testing {
namespace {

constexpr int32_t kRotateByFixedAngleRow = 33;
constexpr int32_t kDilateByFixedRatioRow = 37;
constexpr int32_t kArcRow = 93;

class ObjectRecordsRoundTrip : public ObjectRecordsTest {
 protected:
  // Points, a segment, a circle, a polygon, an arc, a point on the segment,
  // rotated and dilated images, a hidden object and labels.
  void BuildConstruction() {
    a_ = FreePoint(100, 100);
    b_ = FreePoint(200, 120);
    c_ = FreePoint(150, 220);
    segment_ = Segment(a_, b_);
    circle_ = Circle(a_, b_);
    polygon_ = Polygon({a_, b_, c_});
    arc_ = Build(kArcRow, {a_, b_, c_});
    onSegment_ = OnPath(segment_, 0.25);
    TransformBlock quarter;
    quarter.angle.sin = 1;
    quarter.angle.cos = 0;
    quarter.angle.angle = 1.5707963267948966;
    rotated_ = Image(kRotateByFixedAngleRow, {segment_, a_}, quarter);
    TransformBlock twice;
    twice.ratio = 2;
    dilated_ = Image(kDilateByFixedRatioRow, {c_, a_}, twice);
    // An image that offers no handles keeps that through record 9006.
    dilated_->handlesFlag = 0;
    Label(dilated_, u"C'");
    dilated_->label.anchorOffset = SketchPoint{9, -14};
    frame_ = MakeFrame(400, 300, 50);
    SetObjectHidden(circle_, kObjectHiddenByUser, false);
    Label(a_, u"A");
    a_->label.anchorOffset = SketchPoint{-28, -24};  // placed up and to the left
    Label(polygon_, u"Triangle one", 7);
  }

  GObj* Image(int32_t row, std::initializer_list<GObj*> parents, const TransformBlock& block) {
    ListHandle list = 0;
    const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{row});
    EXPECT_TRUE(TransformBlock_MakeList(RawValue(record->namingClass), block, &list));
    return Build(row, parents, list);
  }

  GObj *a_ = nullptr, *b_ = nullptr, *c_ = nullptr, *segment_ = nullptr, *circle_ = nullptr, *polygon_ = nullptr,
       *arc_ = nullptr, *onSegment_ = nullptr, *rotated_ = nullptr, *dilated_ = nullptr;
  Frame frame_{};
};

TEST_F(ObjectRecordsRoundTrip, EveryKindReadsBackAndWritesTheSameBytes) {
  BuildConstruction();
  const size_t total = ObjectsOf(sketch_).size();
  for (int32_t saveType : {kSaveCurrent, kSaveVersion4}) {
    SCOPED_TRACE(saveType);
    SetCurrentSketch(sketch_);
    const FormatDescriptor format = Format(saveType);
    const Written first = WriteAll(format);
    ASSERT_EQ(first.count, total);
    const Read back = ReadAll(first.bytes, format, first.count);
    EXPECT_EQ(back.result, kResultOk);
    ASSERT_EQ(ObjectsOf(back.sketch).size(), total);
    // An object is written whole, with a note exactly when it comes back
    // drawn with another line width, line pattern or point size than it had.
    const std::vector<GObj*> written = ObjectsOf(sketch_);
    for (size_t i = 0; i < written.size(); ++i) {
      const GObj* before = written[i];
      const GObj* after = back.objects[i + 1];
      ASSERT_NE(after, nullptr);
      const uint32_t traits = ObjectStyleTraits(before);
      const bool kept = (!(traits & style_trait::kThickness) || after->style[0] == before->style[0]) &&
                        (!(traits & style_trait::kLineStyle) || after->style[1] == before->style[1]) &&
                        (!(traits & style_trait::kPointShape) || after->style[2] == before->style[2]);
      EXPECT_EQ(first.results[i], kept ? kResultOk : kResultValueChanged) << "object " << i + 1;
      if (saveType == kSaveCurrent) {
        EXPECT_TRUE(kept) << "object " << i + 1;
      }
    }
    const Written second = WriteAll(format);
    EXPECT_EQ(second.bytes, first.bytes);
  }
}

TEST_F(ObjectRecordsRoundTrip, ObjectsComeBackWithTheirGeometryParentsAndHeader) {
  BuildConstruction();
  const std::vector<GObj*> original = ObjectsOf(sketch_);
  const FormatDescriptor format = Format(kSaveCurrent);
  const Written written = WriteAll(format);
  // The lists live in each sketch's own arena: the original's parents are
  // taken as numbers while it is current.
  std::vector<std::vector<int32_t>> parentNumbers;
  for (const GObj* was : original) {
    parentNumbers.emplace_back();
    for (size_t p = 0; p < PointerList_Count(was->parents); ++p) {
      parentNumbers.back().push_back(static_cast<const GObj*>(PointerList_At(was->parents, p))->visitStamp);
    }
  }
  const Read back = ReadAll(written.bytes, format, written.count);
  ASSERT_EQ(back.result, kResultOk);
  const std::vector<GObj*> objects = ObjectsOf(back.sketch);
  ASSERT_EQ(objects.size(), original.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    SCOPED_TRACE(i);
    const GObj* was = original[i];
    const GObj* is = objects[i];
    EXPECT_EQ(is, back.objects[i + 1]) << "entered under its number";
    EXPECT_EQ(is->constraint, was->constraint);
    EXPECT_EQ(is->kind, was->kind);
    EXPECT_EQ(is->genus, was->genus);
    EXPECT_EQ(is->visibility, was->visibility);
    EXPECT_EQ(is->color, was->color);
    EXPECT_EQ(is->layerOrder, was->layerOrder);
    ASSERT_EQ(PointerList_Count(is->parents), parentNumbers[i].size());
    for (size_t p = 0; p < parentNumbers[i].size(); ++p) {
      EXPECT_EQ(PointerList_At(is->parents, p), back.objects[static_cast<size_t>(parentNumbers[i][p])]);
    }
  }
  // Free geometry and labels come from the records; the rest from recompute.
  EXPECT_POINT_AT(objects[1], 200, 120);
  EXPECT_EQ(LabelTextOf(objects[0]), u"A");
  EXPECT_EQ(objects[0]->label.level, 7);
  EXPECT_EQ(objects[0]->label.parameter, 0.0);
  EXPECT_EQ(objects[0]->label.anchorOffset, (SketchPoint{-28, -24}));
  // Labels stand at their offsets from their points as soon as they are
  // read, free and constructed alike, not on the point until it next moves.
  for (const GObj* point : {objects[0], objects[9]}) {
    ASSERT_EQ(point->kind, kPointKind);
    const SketchPoint at{RoundToSketch(PointPosition(point).x), RoundToSketch(PointPosition(point).y)};
    EXPECT_EQ(point->labelPosition.x, point->label.anchorOffset.x + at.x - point->bounds.left);
    EXPECT_EQ(point->labelPosition.y, point->label.anchorOffset.y + at.y - point->bounds.top);
    EXPECT_NE(point->labelPosition, (SketchPoint{0, 0}));
  }
  EXPECT_EQ(objects[9]->label.anchorOffset, (SketchPoint{9, -14}));
  const GObj* polygon = objects[5];
  ASSERT_EQ(polygon->kind, kPolygonKind);
  EXPECT_EQ(PolygonOf(polygon)->vertexCount, 3);
  EXPECT_EQ(LabelTextOf(polygon), u"Triangle one");
  EXPECT_EQ(objects[4]->visibility, kObjectHiddenByUser);
  EXPECT_EQ(objects[9]->handlesFlag, 0);
  EXPECT_EQ(objects[8]->handlesFlag, 1);
  // Constructed objects are recomputed as they are read.
  EXPECT_POINT_AT(objects[7], 125, 105);
  EXPECT_EQ(objects[7]->constraint, kPointOnPathRow);
  // The frame: a unit point from its number list, axes and the system from their class data.
  const size_t frame = 10;
  ASSERT_EQ(objects[frame + 1]->constraint, kUnitPointXRow);
  EXPECT_POINT_AT(objects[frame + 1], 450, 300);
  ASSERT_EQ(objects[frame + 2]->kind, kAxisKind);
  EXPECT_EQ(AxisOf(objects[frame + 2])->horizontal, 1);
  EXPECT_EQ(AxisOf(objects[frame + 4])->horizontal, 0);
  ASSERT_EQ(objects[frame + 5]->kind, kCoordinateSystemKind);
  EXPECT_EQ(CoordinateSystemOf(objects[frame + 5])->gridForm, kGridSquare);
}

TEST_F(ObjectRecordsRoundTrip, TheOldestFormatLeavesOutWhatItCannotCarryAndItsChildren) {
  BuildConstruction();
  const FormatDescriptor format = Format(kSaveOldest);
  const Written first = WriteAll(format);
  const std::vector<GObj*> objects = ObjectsOf(sketch_);
  // The arc's construction has a file code past 74: it and nothing built on it
  // can be written; the others keep dense numbers.
  size_t leftOut = 0;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (objects[i] == arc_) {
      EXPECT_EQ(first.results[i], kResultNotSaveable);
    }
    if (first.results[i] == kResultNotSaveable) ++leftOut;
  }
  EXPECT_GE(leftOut, 1u);
  EXPECT_EQ(first.count + leftOut, objects.size());
  const Read back = ReadAll(first.bytes, format, first.count);
  EXPECT_LT(back.result, kResultFirstFailure);
  EXPECT_EQ(ObjectsOf(back.sketch).size(), first.count);
  const Written second = WriteAll(format);
  EXPECT_EQ(second.bytes, first.bytes);
}

TEST_F(ObjectRecordsRoundTrip, AnAxisStyleFromAnOlderFileTakesArialAndTheAxisColour) {
  ScopedRecordingPlatform platform;
  platform.fonts = {u"Courier", u"Arial"};
  const Frame frame = MakeFrame(400, 300, 50);
  GObj* axis = frame.xAxis;
  axis->color = 0x00336699;
  ObjectAppearance style = axis->appearance;
  style.fields[0] = 2;  // Courier
  ApplyObjectStyle(axis, style, Format(kSaveVersion4));
  EXPECT_EQ(axis->appearance.fields[0], 3);  // Arial, index 2
  EXPECT_EQ(axis->appearance.fields[7], 0x99 + 1);
  EXPECT_EQ(axis->appearance.fields[9], 0x33 + 1);
  // The current format keeps the stored font.
  ApplyObjectStyle(axis, style, Format(kSaveCurrent));
  EXPECT_EQ(axis->appearance.fields[0], 2);
  // Other kinds never change.
  ApplyObjectStyle(frame.origin, style, Format(kSaveVersion4));
  EXPECT_EQ(frame.origin->appearance.fields[0], 2);
}

TEST_F(ObjectRecordsRoundTrip, AnObjectLeftOutLeavesNoByteBehind) {
  GObj* a = FreePoint(1, 2);
  GObj* b = FreePoint(3, 4);
  const FormatDescriptor format = Format(kSaveCurrent);
  const Written both = WriteAll(format);
  // A construction row without a file code cannot be written: reading its
  // "none" code back would name construction 75.
  b->constraint = RawValue(kNoConstraintRow);
  const Written one = WriteAll(format);
  EXPECT_EQ(one.results, (std::vector<int32_t>{kResultOk, kResultNotSaveable}));
  EXPECT_EQ(one.count, 1u);
  b->constraint = kFreeRow;
  b->genus = RawValue(kNoGenus);
  const Written again = WriteAll(format);
  EXPECT_EQ(again.results, (std::vector<int32_t>{kResultOk, kResultNotSaveable}));
  b->genus = a->genus;
  ASSERT_LT(one.bytes.size(), both.bytes.size());
  EXPECT_EQ(one.bytes, std::vector<uint8_t>(both.bytes.begin(), both.bytes.begin() + one.bytes.size()));
  EXPECT_EQ(again.bytes, one.bytes);
}

std::vector<int32_t> g_hookPhases;

TEST_F(ObjectRecordsRoundTrip, AWriteHookThatRefusesAfterTheRecordsTakesThemBack) {
  FreePoint(1, 2);
  KindOperations hook;
  hook.writeHook = [](GObj*, int32_t phase) {
    g_hookPhases.push_back(phase);
    return phase == 1 ? int32_t{kResultNotSaveable} : int32_t{kResultOk};
  };
  RegisterKindOperations(KindId{kPointKind}, hook);
  g_hookPhases.clear();
  const Written written = WriteAll(Format(kSaveCurrent));
  EXPECT_EQ(written.results, (std::vector<int32_t>{kResultNotSaveable}));
  EXPECT_TRUE(written.bytes.empty()) << "the header and geometry already written are taken back";
  EXPECT_EQ(g_hookPhases, (std::vector<int32_t>{0, 1, 2}));
}

}  // namespace
}  // namespace vgp::testing
