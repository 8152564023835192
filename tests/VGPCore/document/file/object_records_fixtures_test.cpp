// Object records assembled byte by byte, apart from our writer: well-formed
// objects read into the right objects, and damaged ones (cut short, wrong
// counts, unknown records, parents out of range or of the wrong type) fail
// with the reader's codes or drop the one object, never crash.

#include <gtest/gtest.h>

#include "VGPCore/construction/tables/file_codes.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"
#include "platform/services/code_page_table.h"

namespace vgp::testing {
namespace {

// In the current format an object opens with a kHeaderTag record and closes with a kEndTag record,
// and its parents, construction data, label, geometry and class data lie between them. Objects
// carry no number of their own: the first in the stream is number 1, and parent lists refer to
// those positions.
constexpr uint32_t kHeaderTag = 2000;
constexpr uint32_t kParentsTag = 2002;
constexpr uint32_t kConstructionDataTag = 2003;
constexpr uint32_t kLabelTag = 2005;
constexpr uint32_t kEndTag = 2007;
constexpr uint32_t kPointGeometryTag = 2201;
constexpr uint32_t kPolygonGeometryTag = 2204;
// Class data has one tag per kind: this base plus the in-memory kind id, not the kind's file code
// that the header carries.
constexpr uint32_t kClassDataBase = 2300;

// Construction, kind and genus file codes as files carry them.
constexpr uint16_t kFreeCode = 0;
// These are file codes, a separate numbering from in-memory ids such as kStraightKind and
// kSegmentGenus. Use them to build records, and check objects that were read against the in-memory
// constants.
constexpr uint16_t kMidpointCode = 1;
constexpr uint16_t kSegmentCode = 2;
constexpr uint16_t kCircleCode = 3;
// A header with this construction code gets its object dropped, whereas kUnusedGenusCode below is
// tolerated and replaced by the construction's result genus.
constexpr uint16_t kUnusedConstructionCode = 103;
constexpr uint16_t kPointGenusCode = 4;
constexpr uint16_t kSegmentGenusCode = 14;
constexpr uint16_t kTriangleGenusCode = 52;
constexpr uint16_t kUnusedGenusCode = 25;
constexpr uint16_t kPointKindCode = 1;
constexpr uint16_t kStraightKindCode = 2;
constexpr uint16_t kPolygonKindCode = 4;
constexpr uint16_t kCircleKindCode = 3;

// A version-5 header: style code 0x111, a colour, full opacity, layer order
// unset, no flags.
std::vector<uint8_t> Header(uint16_t construction, uint16_t kind, uint16_t genus, uint16_t visibility = 0) {
  // The order and width of the fields are the format itself: six 16-bit values, the colour, two
  // 16-bit values and two 32-bit ones make 28 bytes. Read back, 0x00336699 gives colour 0x336699,
  // 0xFFFF gives opacity 1.0 and -999999 gives kLayerOrderUnset. Version 4 headers stop after the
  // colour at 16 bytes, and the oldest ones stop before it at 12.
  return Payload{}
      .U16(construction)
      .U16(visibility)
      .U16(0)
      .U16(kind)
      .U16(genus)
      .U16(0x111)
      .U32(0x00336699)
      .U16(0xFFFF)
      .U16(0)
      .U32(static_cast<uint32_t>(-999999))
      .U32(0);
}

// A free point has no parents record, because its place comes from the geometry alone. With the
// 8-byte record heads it takes 36 bytes of header, 24 of geometry and 8 of end, 68 in all.
void FreePointRecords(std::vector<uint8_t>& out, double x, double y) {
  AppendRecord(out, kHeaderTag, Header(kFreeCode, kPointKindCode, kPointGenusCode));
  AppendRecord(out, kPointGeometryTag, Payload{}.F64(x).F64(y));
  AppendRecord(out, kEndTag, {});
}

// The parents arrive as a raw payload, count included, so that a test can pass a malformed list
// unchanged. No geometry is written, since a segment is rebuilt from its two points.
void SegmentRecords(std::vector<uint8_t>& out, std::vector<uint8_t> parents) {
  AppendRecord(out, kHeaderTag, Header(kSegmentCode, kStraightKindCode, kSegmentGenusCode));
  AppendRecord(out, kParentsTag, std::move(parents));
  AppendRecord(out, kEndTag, {});
}

// Each test assembles a stream by hand and passes it to ReadAll with the number of objects it
// holds. ReadAll stops at the first failure but goes on after a dropped object, so the length of
// the results list also shows which of the two happened.
class ObjectRecordFixtures : public ObjectRecordsTest {
 protected:
  const FormatDescriptor format_ = Format(kSaveCurrent);
};

TEST_F(ObjectRecordFixtures, PointsAndASegmentReadIntoTheirObjects) {
  std::vector<uint8_t> bytes;
  FreePointRecords(bytes, 10, 20);
  FreePointRecords(bytes, 30, -40);
  // The first value is the count, and the other two are object numbers: two parents, objects 1 and
  // 2. Parents come earlier in the stream than the objects built on them.
  SegmentRecords(bytes, Payload{}.U32(2).U32(1).U32(2));
  const Read back = ReadAll(bytes, format_, 3);
  EXPECT_EQ(back.results, (std::vector<int32_t>{0, 0, 0}));
  ASSERT_NE(back.objects[3], nullptr);
  EXPECT_POINT_AT(back.objects[1], 10, 20);
  EXPECT_POINT_AT(back.objects[2], 30, -40);
  const GObj* segment = back.objects[3];
  EXPECT_EQ(segment->kind, kStraightKind);
  EXPECT_EQ(segment->genus, kSegmentGenus);
  EXPECT_EQ(segment->color, 0x336699u);
  EXPECT_EQ(segment->opacity, 1.0f);
  EXPECT_EQ(segment->layerOrder, kLayerOrderUnset);
  ASSERT_EQ(PointerList_Count(segment->parents), 2u);
  EXPECT_EQ(PointerList_At(segment->parents, 0), back.objects[1]);
  EXPECT_EQ(PointerList_At(segment->parents, 1), back.objects[2]);
  // The sketch's own list must hold the objects in the order of their numbers, with nothing extra
  // left over from reading.
  EXPECT_EQ(ObjectsOf(back.sketch), (std::vector<GObj*>{back.objects[1], back.objects[2], back.objects[3]}));
}

TEST_F(ObjectRecordFixtures, AFreePolygonIsMadeForTheVertexCountOfItsGeometry) {
  std::vector<uint8_t> bytes;
  AppendRecord(bytes, kHeaderTag, Header(kFreeCode, kPolygonKindCode, kTriangleGenusCode));
  // The payload is a 32-bit count followed by x and y for each vertex: 3 vertices at (0,0), (10,0)
  // and (0,10), so 4 + 3 * 16 = 52 bytes. A free polygon has no parents that could supply the
  // count.
  AppendRecord(bytes, kPolygonGeometryTag, Payload{}.U32(3).F64(0).F64(0).F64(10).F64(0).F64(0).F64(10));
  AppendRecord(bytes, kEndTag, {});
  const Read back = ReadAll(bytes, format_, 1);
  EXPECT_EQ(back.result, kResultOk);
  ASSERT_NE(back.objects[1], nullptr);
  const PolygonObject* polygon = PolygonOf(back.objects[1]);
  ASSERT_EQ(polygon->vertexCount, 3);
  EXPECT_EQ(polygon->vertices[1].x, 10);
  EXPECT_EQ(polygon->vertices[2].y, 10);
}

TEST_F(ObjectRecordFixtures, InteriorsOfOlderFilesTakeTheOlderDefaultOpacityUnlessBlack) {
  GlobalPreferences().oldInteriorOpacity = 0.25f;
  // Black is the exception and stays at opacity 1, while the other colour takes the preference.
  // The value 0.25 differs from full opacity, so the two outcomes cannot be confused.
  for (const uint32_t color : {0x000000u, 0x2080F0u}) {
    std::vector<uint8_t> bytes;
    // A version 4 header ends with the colour and has no opacity field, which is why the reader
    // has to fall back on a default.
    AppendRecord(
        bytes, kHeaderTag,
        Payload{}.U16(kFreeCode).U16(0).U16(0).U16(kPolygonKindCode).U16(kTriangleGenusCode).U16(0).U32(color));
    AppendRecord(bytes, kPolygonGeometryTag, Payload{}.U32(3).F64(0).F64(0).F64(10).F64(0).F64(0).F64(10));
    AppendRecord(bytes, kEndTag, {});
    const Read back = ReadAll(bytes, Format(kSaveVersion4), 1);
    ASSERT_EQ(back.result, kResultOk);
    EXPECT_EQ(back.objects[1]->color, color);
    EXPECT_EQ(back.objects[1]->opacity, color == 0 ? 1.0f : 0.25f) << color;
  }
}

TEST_F(ObjectRecordFixtures, AFreePolygonWithoutAUsableCountIsDropped) {
  // Three vertices need 52 bytes, but the second case has 4 + 16 = 20, and the third has 2 bytes
  // where the count alone takes 4. The payload sizes 4, 20 and 2 all differ, so the size printed
  // on a mismatch identifies the case.
  const std::vector<std::vector<uint8_t>> geometries = {
      Payload{}.U32(0),                // no vertices
      Payload{}.U32(3).F64(0).F64(0),  // fewer vertices than it announces
      Payload{}.U16(3),                // no whole count
  };
  for (const auto& geometry : geometries) {
    std::vector<uint8_t> bytes;
    AppendRecord(bytes, kHeaderTag, Header(kFreeCode, kPolygonKindCode, kTriangleGenusCode));
    AppendRecord(bytes, kPolygonGeometryTag, geometry);
    AppendRecord(bytes, kEndTag, {});
    FreePointRecords(bytes, 1, 2);
    const Read back = ReadAll(bytes, format_, 2);
    // Two results prove that the drop is not a failure, since ReadAll would have stopped after the
    // first. The dropped object still uses up number 1, and the point after it remains number 2.
    EXPECT_EQ(back.results, (std::vector<int32_t>{kResultObjectsDropped, kResultOk})) << geometry.size();
    EXPECT_EQ(back.objects[1], nullptr);
    EXPECT_NE(back.objects[2], nullptr) << "the next object reads from its own header";
  }
}

TEST_F(ObjectRecordFixtures, DamagedParentListsFailTheStream) {
  // With three objects the table has entries 0 to 3, so number 4 is the first one outside it. The
  // two huge counts target 32-bit arithmetic: 0x40000001 * 4 + 4 wraps to 8, which would seem to
  // fit the 12 bytes present, and 0xFFFFFFFF * 4 + 4 wraps to 0. The next case has 10 bytes where
  // two parents need 12.
  const struct {
    const char* what;
    std::vector<uint8_t> parents;
  } cases[] = {
      {"a number beyond the object count", Payload{}.U32(2).U32(1).U32(4)},
      {"number 0", Payload{}.U32(2).U32(0).U32(1)},
      {"a count the record cannot hold", Payload{}.U32(0x40000001).U32(1).U32(2)},
      {"a count past 32 bits of bytes", Payload{}.U32(0xFFFFFFFF).U32(1).U32(2)},
      {"a length that is no multiple of 4", Payload{}.U32(2).U32(1).U16(2)},
      {"no count at all", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes;
    FreePointRecords(bytes, 1, 1);
    FreePointRecords(bytes, 2, 2);
    SegmentRecords(bytes, c.parents);
    const Read back = ReadAll(bytes, format_, 3);
    // A damaged list ends the reading, so the last result belongs to the segment. The object table
    // was sized before reading began, so entry 3 exists even then.
    EXPECT_EQ(back.results.back(), kResultDamaged);
    EXPECT_EQ(back.objects[3], nullptr);
  }
}

TEST_F(ObjectRecordFixtures, ObjectsThatCannotBeRebuiltAreDroppedWithTheirRecords) {
  // Each case is one complete object, end record included, that takes number 3 between two good
  // points and two further objects. Its records are well formed and only their meaning is
  // unusable, so the expected answer is a drop and not kResultDamaged.
  const struct {
    const char* what;
    std::vector<uint8_t> records;
  } cases[] = {
      {"an unused construction code",
       [] {
         std::vector<uint8_t> r;
         AppendRecord(r, kHeaderTag, Header(kUnusedConstructionCode, kStraightKindCode, kSegmentGenusCode));
         AppendRecord(r, kParentsTag, Payload{}.U32(2).U32(1).U32(2));
         AppendRecord(r, kEndTag, {});
         return r;
       }()},
      {"a kind past the table",
       [] {
         std::vector<uint8_t> r;
         AppendRecord(r, kHeaderTag, Header(kFreeCode, 20, kPointGenusCode));
         AppendRecord(r, kPointGeometryTag, Payload{}.F64(0).F64(0));
         AppendRecord(r, kEndTag, {});
         return r;
       }()},
      {"a kind the construction does not build",
       [] {
         std::vector<uint8_t> r;
         AppendRecord(r, kHeaderTag, Header(kSegmentCode, kCircleKindCode, kSegmentGenusCode));
         AppendRecord(r, kParentsTag, Payload{}.U32(2).U32(1).U32(2));
         AppendRecord(r, kEndTag, {});
         return r;
       }()},
      {"its own number among its parents",
       [] {
         std::vector<uint8_t> r;
         AppendRecord(r, kHeaderTag, Header(kCircleCode, kCircleKindCode, 22));
         // Number 3 is the circle itself. It lies within the table of five, so it is not out of
         // range like the numbers in DamagedParentListsFailTheStream, but no object stands there
         // yet.
         AppendRecord(r, kParentsTag, Payload{}.U32(2).U32(1).U32(3));
         AppendRecord(r, kEndTag, {});
         return r;
       }()},
      {"construction data naming another construction",
       [] {
         std::vector<uint8_t> r;
         AppendRecord(r, kHeaderTag, Header(kSegmentCode, kStraightKindCode, kSegmentGenusCode));
         AppendRecord(r, kParentsTag, Payload{}.U32(2).U32(1).U32(2));
         // The block begins with a construction code. Written as a 32-bit 15 it reads as code 15
         // followed by a 16-bit 0, which disagrees with the segment code 2 in the header.
         AppendRecord(r, kConstructionDataTag, Payload{}.U32(15).F64(0.5));
         AppendRecord(r, kEndTag, {});
         return r;
       }()},
      {"a label level above 8",
       [] {
         std::vector<uint8_t> r;
         AppendRecord(r, kHeaderTag, Header(kFreeCode, kPointKindCode, kPointGenusCode));
         // The first field is the label's level: 9 is just past the highest level accepted, and it
         // costs the whole object, not only the label.
         AppendRecord(r, kLabelTag, Payload{}.U16(9).U16(1).U16(0).U16(0).U16(0).U16(0).U16(0).F64(0).U16(0).U16(0));
         AppendRecord(r, kPointGeometryTag, Payload{}.F64(0).F64(0));
         AppendRecord(r, kEndTag, {});
         return r;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes;
    FreePointRecords(bytes, 1, 1);
    FreePointRecords(bytes, 2, 2);
    bytes.insert(bytes.end(), c.records.begin(), c.records.end());
    // Objects built on a dropped object are dropped in turn.
    SegmentRecords(bytes, Payload{}.U32(2).U32(1).U32(3));
    // An independent point at the end shows that reading is back in step after two drops in a row.
    FreePointRecords(bytes, 5, 5);
    const Read back = ReadAll(bytes, format_, 5);
    // Number 4 is sound in itself but names the dropped number 3 as a parent, so it goes too. Both
    // count in droppedObjects, and the sketch keeps the three points 1, 2 and 5.
    EXPECT_EQ(back.results, (std::vector<int32_t>{0, 0, kResultObjectsDropped, kResultObjectsDropped, 0}));
    EXPECT_EQ(back.notes.droppedObjects, 2);
    EXPECT_POINT_AT(back.objects[5], 5, 5);
    EXPECT_EQ(ObjectsOf(back.sketch).size(), 3u);
  }
}

// A point on a path is placed by its parameter block: without its
// construction data it cannot be rebuilt, and the stream fails with 101.
TEST_F(ObjectRecordFixtures, AConstructionWithoutTheBlockItNeedsFailsTheStream) {
  constexpr uint16_t kPointOnPathCode = 15;
  constexpr uint16_t kPointOnPathGenusCode = 10;
  for (const bool withData : {true, false}) {
    SCOPED_TRACE(withData ? "with its construction data" : "without it");
    std::vector<uint8_t> bytes;
    FreePointRecords(bytes, 1, 1);
    FreePointRecords(bytes, 3, 3);
    SegmentRecords(bytes, Payload{}.U32(2).U32(1).U32(2));
    AppendRecord(bytes, kHeaderTag, Header(kPointOnPathCode, kPointKindCode, kPointOnPathGenusCode));
    AppendRecord(bytes, kParentsTag, Payload{}.U32(1).U32(3));
    // The block repeats the construction code, names the genus of the path and gives the position
    // along it. Halfway from (1,1) to (3,3) is the (2,2) expected below.
    if (withData)
      AppendRecord(bytes, kConstructionDataTag, Payload{}.U16(kPointOnPathCode).U16(kSegmentGenusCode).F64(0.5));
    AppendRecord(bytes, kEndTag, {});
    const Read back = ReadAll(bytes, format_, 4);
    if (withData) {
      EXPECT_EQ(back.results, (std::vector<int32_t>{0, 0, 0, 0}));
      EXPECT_POINT_AT(back.objects[4], 2, 2);
    } else {
      EXPECT_EQ(back.results, (std::vector<int32_t>{0, 0, 0, kResultInternal}));
      EXPECT_EQ(back.objects[4], nullptr);
      // The failed object must leave nothing behind in the sketch: the two points and the segment
      // stay, and no half-built fourth object is linked in.
      EXPECT_EQ(ObjectsOf(back.sketch).size(), 3u);
    }
  }
}

// Both parents of the last segment exist and are in range, so only the kind of object 3 can cause
// the drop.
TEST_F(ObjectRecordFixtures, ParentsOfTheWrongTypeDropTheObject) {
  std::vector<uint8_t> bytes;
  FreePointRecords(bytes, 1, 1);
  FreePointRecords(bytes, 2, 2);
  SegmentRecords(bytes, Payload{}.U32(2).U32(1).U32(2));
  // A segment between a segment and a point.
  SegmentRecords(bytes, Payload{}.U32(2).U32(3).U32(1));
  const Read back = ReadAll(bytes, format_, 4);
  EXPECT_EQ(back.results, (std::vector<int32_t>{0, 0, 0, kResultObjectsDropped}));
  EXPECT_EQ(back.objects[4], nullptr);
  EXPECT_EQ(ObjectsOf(back.sketch).size(), 3u);
}

// Iteration rules and action buttons take their parents one by one: what
// each must be follows from the rule's counts or the button's type, which only
// the class data gives. A parent that is not what its place asks drops the
// object as a template mismatch does.
TEST_F(ObjectRecordFixtures, RulesAndButtonsWithParentsOfTheWrongTypeDropTheObject) {
  // The parents of a rule are its pre-images followed by one group of images per map, so it needs
  // preImages * (1 + maps) of them: 2 for rule(1, 1, 3), 3 for rule(1, 2, 3) and 4 for rule(2, 1,
  // 3), which is given only 2. The row with a depth value takes that value as an extra parent in
  // front.
  const auto rule = [](uint16_t preImages, uint16_t maps, uint32_t depth) {
    return Payload{}.U16(0).U16(0).U16(0).U16(preImages).U16(maps).U16(0).U32(7).U32(depth).U32(0);
  };
  const auto button = [](uint16_t type) { return Payload{}.U16(type).U16(0).U16(0).U16(0).U16(40).U16(60); };
  const struct {
    const char* what;
    int32_t row;
    int32_t kind;
    std::vector<uint32_t> parents;  // 1 and 2 points, 3 the segment between them, 4 its midpoint
    std::vector<uint8_t> classData;
    // The kept rule has the same class data as the dropped ones with a segment as image or
    // pre-image, and the kept scroll button the same as the dropped one. Those pairs differ only
    // in a parent, which ties the drop to its type.
    bool kept;
  } cases[] = {
      {"a rule carrying a point to its midpoint", kIterationRuleRow, kIterationRuleKind, {1, 4}, rule(1, 1, 3), true},
      {"a rule whose image is a segment", kIterationRuleRow, kIterationRuleKind, {1, 3}, rule(1, 1, 3), false},
      {"a rule whose pre-image is a segment", kIterationRuleRow, kIterationRuleKind, {3, 4}, rule(1, 1, 3), false},
      {"a rule of two maps with a segment for the second image",
       kIterationRuleRow,
       kIterationRuleKind,
       {1, 4, 3},
       rule(1, 2, 3),
       false},
      {"a rule whose depth is read from a point",
       kIterationRuleWithDepthValueRow,
       kIterationRuleKind,
       {2, 1, 4},
       rule(1, 1, 3),
       false},
      {"a rule with more pre-images than its parents hold",
       kIterationRuleRow,
       kIterationRuleKind,
       {1, 4},
       rule(2, 1, 3),
       false},
      {"a hide button on a segment", kButtonRow, kButtonKind, {3}, button(kHideButton), true},
      {"a scroll button on a point", kButtonRow, kButtonKind, {1}, button(kScrollButton), true},
      {"a scroll button on a segment", kButtonRow, kButtonKind, {3}, button(kScrollButton), false},
      {"a presentation running a point", kButtonRow, kButtonKind, {1}, button(kPresentationButton), false},
      {"a sound button playing a segment", kButtonRow, kButtonKind, {3}, button(kSoundButton), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes;
    FreePointRecords(bytes, 0, 0);
    FreePointRecords(bytes, 10, 0);
    SegmentRecords(bytes, Payload{}.U32(2).U32(1).U32(2));
    AppendRecord(bytes, kHeaderTag, Header(kMidpointCode, kPointKindCode, kPointGenusCode));
    AppendRecord(bytes, kParentsTag, Payload{}.U32(1).U32(3));
    AppendRecord(bytes, kEndTag, {});
    const ConstraintRow row{c.row};
    Payload parents;
    parents.U32(static_cast<uint32_t>(c.parents.size()));
    for (uint32_t p : c.parents) parents.U32(p);
    // The header codes are looked up from the in-memory row and kind. The lookups are dereferenced
    // unchecked, so a row added to the cases must have a construction code and a fixed result
    // genus.
    AppendRecord(bytes, kHeaderTag,
                 Header(RawValue(*ConstraintCodeOf(row)), RawValue(*KindCodeOf(KindId{c.kind})),
                        RawValue(*GenusCodeOf(*FixedResultGenus(ConstraintRecordAt(row)->resultGenus)))));
    AppendRecord(bytes, kParentsTag, parents);
    AppendRecord(bytes, kClassDataBase + static_cast<uint32_t>(c.kind), c.classData);
    AppendRecord(bytes, kEndTag, {});
    // A point read after the object keeps its number whether or not the object was kept.
    FreePointRecords(bytes, 5, 5);
    const Read back = ReadAll(bytes, format_, 6);
    ASSERT_EQ(back.results.size(), 6u);
    // Results are counted from 0 and objects from 1, so results[4] and objects[5] describe the
    // same object.
    EXPECT_EQ(back.results[4], c.kept ? kResultOk : kResultObjectsDropped);
    EXPECT_EQ(back.objects[5] != nullptr, c.kept);
    EXPECT_POINT_AT(back.objects[6], 5, 5);
    EXPECT_EQ(ObjectsOf(back.sketch).size(), c.kept ? 6u : 5u);
  }
}

TEST_F(ObjectRecordFixtures, AnUnusedGenusTakesTheConstructionsResultGenus) {
  std::vector<uint8_t> bytes;
  FreePointRecords(bytes, 1, 1);
  FreePointRecords(bytes, 2, 2);
  // Construction and kind are valid here and only the genus code is unusable, which the reader can
  // make good because a segment construction fixes its result genus.
  AppendRecord(bytes, kHeaderTag, Header(kSegmentCode, kStraightKindCode, kUnusedGenusCode));
  AppendRecord(bytes, kParentsTag, Payload{}.U32(2).U32(1).U32(2));
  AppendRecord(bytes, kEndTag, {});
  const Read back = ReadAll(bytes, format_, 3);
  EXPECT_EQ(back.result, kResultOk);
  ASSERT_NE(back.objects[3], nullptr);
  EXPECT_EQ(back.objects[3]->genus, kSegmentGenus);
}

// The extra record sits between the geometry and the end record. The object is kept in all four
// cases, and only the reported result depends on the tag: 8001 and 8500 are noted as
// kResultRecordLonger, while 9500 and 12000 pass silently. Tag 2100 in the next test, by contrast,
// is damage.
TEST_F(ObjectRecordFixtures, RecordsAfterTheObjectAreSkippedByTheirTag) {
  const struct {
    uint32_t tag;
    int32_t result;
  } cases[] = {{8001, kResultRecordLonger}, {8500, kResultRecordLonger}, {9500, kResultOk}, {12000, kResultOk}};
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes;
    AppendRecord(bytes, kHeaderTag, Header(kFreeCode, kPointKindCode, kPointGenusCode));
    AppendRecord(bytes, kPointGeometryTag, Payload{}.F64(7).F64(8));
    AppendRecord(bytes, c.tag, Payload{}.U32(1).U16(2));
    AppendRecord(bytes, kEndTag, {});
    const Read back = ReadAll(bytes, format_, 1);
    EXPECT_EQ(back.result, c.result) << c.tag;
    EXPECT_POINT_AT(back.objects[1], 7, 8);
  }
}

TEST_F(ObjectRecordFixtures, RecordsOutOfPlaceOrCutShortFailWithoutACrash) {
  std::vector<uint8_t> whole;
  FreePointRecords(whole, 1, 1);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    int32_t result;
  } cases[] = {
      {"an unknown tag before the end",
       [] {
         std::vector<uint8_t> r;
         AppendRecord(r, kHeaderTag, Header(kFreeCode, kPointKindCode, kPointGenusCode));
         AppendRecord(r, kPointGeometryTag, Payload{}.F64(0).F64(0));
         AppendRecord(r, 2100, {});
         AppendRecord(r, kEndTag, {});
         return r;
       }(),
       kResultDamaged},
      {"no object header first",
       [] {
         std::vector<uint8_t> r;
         AppendRecord(r, kPointGeometryTag, Payload{}.F64(0).F64(0));
         return r;
       }(),
       kResultDamaged},
      {"a header of 8 bytes",
       [] {
         std::vector<uint8_t> r;
         // Eight bytes are fewer than even the 12 of the oldest header, so construction, kind and
         // genus cannot all be read.
         AppendRecord(r, kHeaderTag, Payload{}.U32(0).U32(0));
         return r;
       }(),
       kResultDamaged},
      {"a free point without its geometry",
       [] {
         std::vector<uint8_t> r;
         AppendRecord(r, kHeaderTag, Header(kFreeCode, kPointKindCode, kPointGenusCode));
         // Missing geometry only drops a free object, whereas the missing parents list in the last
         // case counts as damage to the stream.
         AppendRecord(r, kEndTag, {});
         return r;
       }(),
       kResultObjectsDropped},
      {"a constructed object without its parents",
       [] {
         std::vector<uint8_t> r;
         AppendRecord(r, kHeaderTag, Header(kSegmentCode, kStraightKindCode, kSegmentGenusCode));
         AppendRecord(r, kEndTag, {});
         return r;
       }(),
       kResultDamaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Read back = ReadAll(c.bytes, format_, 1);
    EXPECT_EQ(back.results.front(), c.result);
    EXPECT_EQ(back.objects[1], nullptr);
  }
  // Every cut of a well-formed object fails or drops it, and none reads past the data.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    const Read back = ReadAll(std::vector<uint8_t>(whole.begin(), whole.begin() + cut), format_, 1);
    EXPECT_TRUE(IsFailure(back.result) || back.result == kResultObjectsDropped) << cut;
    EXPECT_EQ(back.objects[1], nullptr) << cut;
  }
}

TEST_F(ObjectRecordFixtures, NumbersOutsideTheTableAreRefusedBeforeUse) {
  std::vector<uint8_t> bytes;
  FreePointRecords(bytes, 1, 1);
  StreamHandle stream = 0;
  ASSERT_EQ(Stream_OpenReadBuffer(std::vector<uint8_t>(bytes), stream), 0);
  ObjectRecordContext context;
  context.stream = stream;
  context.format = format_;
  // Two entries make 1 the only valid number. 0 is the unused entry, 2 is the first past the end,
  // and 0xFFFFFFFF would wrap to 0 if a check added 1 to it.
  context.objects.assign(2, nullptr);
  for (uint32_t number : {0u, 2u, 0xFFFFFFFFu}) EXPECT_EQ(ReadObjectRecords(context, number), kResultDamaged);
  // The number has to be checked before any record is read. Otherwise a refused call would move
  // the stream on, and this read would no longer find the point's header.
  EXPECT_EQ(ReadObjectRecords(context, 1), kResultOk) << "nothing was consumed by the refusals";
  Stream_CloseMemory(stream);
}

// No end records are written here. After a drop the reader therefore has to recognise the next
// header as the start of another object without consuming it, and the last object ends with the
// stream.
TEST_F(ObjectRecordFixtures, TheOldestFormatSkipsADroppedObjectUpToTheNextHeader) {
  const FormatDescriptor oldest = Format(kSaveOldest);
  auto header = [](uint16_t construction, uint16_t kind, uint16_t genus) {
    return Payload{}.U16(construction).U16(0).U16(0).U16(kind).U16(genus).U16(0);
  };
  std::vector<uint8_t> bytes;
  AppendRecord(bytes, kHeaderTag, header(kUnusedConstructionCode, kStraightKindCode, kSegmentGenusCode));
  AppendRecord(bytes, kParentsTag, Payload{}.U32(0));
  AppendRecord(bytes, kHeaderTag, header(kFreeCode, kPointKindCode, kPointGenusCode));
  AppendRecord(bytes, kPointGeometryTag, Payload{}.F64(3).F64(4));
  const Read back = ReadAll(bytes, oldest, 2);
  EXPECT_EQ(back.results, (std::vector<int32_t>{kResultObjectsDropped, kResultOk}));
  EXPECT_POINT_AT(back.objects[2], 3, 4);
}

// The first encoding whose code page this machine cannot convert, or -1.
int UnconvertibleEncoding() {
  for (int e = 0; e < kCodePageRowCount; ++e) {
    const uint32_t codePage = CodePageOfEncoding(e);
    // Only the listed code pages are considered. An encoding with any other code page is passed
    // over even if it is unavailable.
    if (((codePage >= 10001 && codePage <= 10028) || codePage == 52936) && !IsCodePageAvailable(e)) return e;
  }
  return -1;
}

TEST_F(ObjectRecordFixtures, ALabelInACodePageWithoutAConverterIsReportedLost) {
  const int encoding = UnconvertibleEncoding();
  if (encoding < 0) GTEST_SKIP() << "every listed code page converts on this machine";
  FormatDescriptor format = format_;
  format.textEncoding = encoding;
  std::vector<uint8_t> bytes;
  AppendRecord(bytes, kHeaderTag, Header(kFreeCode, kPointKindCode, kPointGenusCode));
  // The label has level 7 and a text of 2 bytes; 'a' | ('b' << 8) is stored low byte first and so
  // lies in the stream as "ab". Even plain letters count as lost, because without a converter none
  // of the text can be decoded.
  AppendRecord(bytes, kLabelTag,
               Payload{}.U16(7).U16(1).U16(0).U16(0).U16(0).U16(0).U16(0).F64(0).U16(2).U16('a' | ('b' << 8)).U16(0));
  AppendRecord(bytes, kPointGeometryTag, Payload{}.F64(0).F64(0));
  AppendRecord(bytes, kEndTag, {});
  const Read back = ReadAll(bytes, format, 1);
  EXPECT_EQ(back.result, kResultTextLost);
  EXPECT_EQ(back.notes.lostTexts, 1);
  // A lost text costs the label's wording but not the object, which is still built and entered
  // under its number.
  ASSERT_NE(back.objects[1], nullptr);

  // ReadAll left its new sketch current, and WriteAll writes whichever sketch is current. Without
  // the switch back, the point that was just read would be written as well and add a second
  // result.
  SetCurrentSketch(sketch_);
  Label(FreePoint(1, 1), u"ab");
  const Written written = WriteAll(format);
  EXPECT_EQ(written.results, (std::vector<int32_t>{kResultTextLost}));
}

}  // namespace
}  // namespace vgp::testing
