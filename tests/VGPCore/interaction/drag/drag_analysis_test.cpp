// The dependency analysis of a drag: the response table, responses between objects, drag records and affected lists.

#include <gtest/gtest.h>

#include <array>

#include "VGPCore/construction/tables/construction_ids.h"
#include "drag_fixture.h"

namespace vgp::testing {
namespace {

using Responses = std::array<int32_t, 15>;

// How objects of each row respond to a moving parent, by mode (move, rotate,
// dilate) and parent position 0..4, written as the groups of rows that share
// the same fifteen responses.
struct ResponseGroup {
  Responses responses;
  std::vector<std::pair<int32_t, int32_t>> rows;  // inclusive ranges
};

const std::vector<ResponseGroup>& ResponseGroups() {
  static const std::vector<ResponseGroup> groups = {
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {{0, 3},
        {7, 14},
        {18, 19},
        {66, 66},
        {68, 69},
        {71, 72},
        {77, 77},
        {81, 81},
        {91, 100},
        {107, 107},
        {111, 112},
        {116, 120}}},
      {{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
       {{16, 17}, {43, 59}, {73, 76}, {85, 85}, {87, 88}, {90, 90}, {101, 103}, {105, 106}, {109, 109}}},
      {{4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 4, 0, 0, 0, 0}, {{78, 79}, {82, 83}, {86, 86}, {110, 110}}},
      {{1, 4, 0, 0, 0, 1, 4, 0, 0, 0, 1, 4, 0, 0, 0}, {{22, 23}, {27, 29}}},
      {{2, 4, 4, 4, 4, 2, 4, 4, 4, 4, 2, 4, 4, 4, 4}, {{60, 61}, {63, 63}, {65, 65}}},
      {{4, 4, 0, 0, 0, 4, 4, 0, 0, 0, 4, 4, 0, 0, 0}, {{80, 80}, {84, 84}, {121, 122}}},
      {{1, 4, 4, 0, 0, 1, 4, 4, 0, 0, 1, 4, 4, 0, 0}, {{24, 24}, {31, 32}}},
      {{1, 3, 0, 0, 0, 1, 3, 0, 0, 0, 1, 3, 0, 0, 0}, {{33, 33}, {37, 37}, {41, 41}}},
      {{2, 0, 2, 2, 2, 2, 0, 2, 2, 2, 2, 0, 2, 2, 2}, {{113, 115}}},
      {{0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}, {{5, 6}}},
      {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0}, {{21, 21}, {25, 25}}},
      {{1, 3, 2, 2, 2, 1, 3, 2, 2, 2, 1, 3, 2, 2, 2}, {{34, 34}, {39, 39}}},
      {{1, 3, 4, 0, 0, 1, 3, 4, 0, 0, 1, 3, 4, 0, 0}, {{35, 35}, {40, 40}}},
      {{0, 2, 2, 2, 2, 0, 2, 2, 2, 2, 0, 2, 2, 2, 2}, {{42, 42}, {108, 108}}},
      {{0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}, {{4, 4}}},
      {{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0}, {{15, 15}}},
      {{1, 2, 2, 0, 0, 1, 3, 3, 0, 0, 1, 3, 3, 0, 0}, {{20, 20}}},
      {{1, 2, 2, 2, 0, 1, 2, 2, 2, 0, 1, 2, 2, 2, 0}, {{26, 26}}},
      {{1, 2, 2, 2, 4, 1, 2, 2, 2, 4, 1, 2, 2, 2, 4}, {{30, 30}}},
      {{1, 3, 3, 0, 0, 1, 3, 3, 0, 0, 1, 3, 3, 0, 0}, {{36, 36}}},
      {{1, 3, 4, 4, 0, 1, 3, 4, 4, 0, 1, 3, 4, 4, 0}, {{38, 38}}},
      {{1, 4, 4, 4, 4, 1, 4, 4, 4, 4, 1, 4, 4, 4, 4}, {{62, 62}}},
      {{0, 4, 4, 4, 4, 0, 4, 4, 4, 4, 0, 4, 4, 4, 4}, {{64, 64}}},
      {{0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {{67, 67}}},
      {{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, {{70, 70}}},
      {{0, 6, 6, 6, 6, 0, 6, 6, 6, 6, 0, 6, 6, 6, 6}, {{89, 89}}},
      {{0, 2, 5, 5, 5, 0, 2, 5, 5, 5, 0, 2, 5, 5, 5}, {{104, 104}}},
  };
  return groups;
}

TEST(DragResponseTable, EveryRowRespondsAsItsGroupSaysInEveryModeAndPosition) {
  std::array<int, kConstraintRowCount> seen{};
  for (const ResponseGroup& group : ResponseGroups()) {
    for (const auto& [first, last] : group.rows) {
      for (int32_t row = first; row <= last; ++row) {
        SCOPED_TRACE(row);
        ASSERT_LT(row, kConstraintRowCount);
        ++seen[static_cast<size_t>(row)];
        GObj object{};
        object.constraint = row;
        for (int32_t mode = 0; mode < 3; ++mode) {
          for (int32_t position = 0; position < 5; ++position) {
            EXPECT_EQ(DragResponse(&object, mode, position), group.responses[static_cast<size_t>(mode * 5 + position)])
                << "mode " << mode << " position " << position;
          }
          // Every position from 4 on reads as position 4.
          EXPECT_EQ(DragResponse(&object, mode, 9), DragResponse(&object, mode, 4));
        }
      }
    }
  }
  for (int32_t row = 0; row < kConstraintRowCount; ++row) EXPECT_EQ(seen[static_cast<size_t>(row)], 1) << row;
  EXPECT_EQ(kConstraintRowCount, 123);
  GObj outside{};
  outside.constraint = kConstraintRowCount;
  EXPECT_EQ(DragResponse(&outside, 0, 0), kDragUnrelated);
}

class DragAnalysisTest : public DragTest {
 protected:
  struct Entry {
    GObj* object;
    uint16_t flags;
    bool operator==(const Entry&) const = default;
  };
  static std::vector<Entry> Affected(const DragRecords& records) {
    std::vector<Entry> entries;
    for (const AffectedEntry& e : records.affected) {
      if (e.object) entries.push_back({e.object, e.flags});
    }
    return entries;
  }
  struct Record {
    GObj* object;
    int16_t reference;
    uint16_t flags;
    bool operator==(const Record&) const = default;
  };
  static std::vector<Record> Records(const DragRecords& records) {
    std::vector<Record> out;
    for (const DragRecord& r : records.records) {
      if (r.object) out.push_back({r.object, r.reference, r.flags});
    }
    return out;
  }
};

TEST_F(DragAnalysisTest, ResponsesBetweenObjectsFollowTheChildsRowAndTheParentsPosition) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  GObj* p = Point(150, 200);
  GObj* line = Line(a, b);
  GObj* perpendicular = Build(5, {p, line});
  GObj* circle = Circle(a, b);
  GObj* q = OnPath(circle, 0.1);
  struct Case {
    GObj* parent;
    GObj* child;
    int32_t mode;
    int32_t response;
  };
  const Case cases[] = {
      {line, perpendicular, kDragTranslate, kDragCarried},  // moving carries it
      {line, perpendicular, kDragRotate, kDragDependent},   // rotating recomputes it
      {line, perpendicular, kDragDilate, kDragCarried},
      {p, perpendicular, kDragTranslate, kDragDependent},
      {circle, q, kDragRotate, kDragCarried},
      {a, line, kDragTranslate, kDragDependent},
      {a, perpendicular, kDragTranslate, kDragUnrelated},  // no parent of it
      {q, circle, kDragTranslate, kDragUnrelated},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DragResponseOf(c.parent, c.child, c.mode), c.response)
        << c.parent->constraint << " -> " << c.child->constraint << " mode " << c.mode;
  }
}

TEST_F(DragAnalysisTest, ADraggedFreePointLeadsAndItsDependentsFollowInOrder) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  GObj* ab = Segment(a, b);
  GObj* m = Build(kMidpointRow, {ab});
  Point(400, 400);
  DragRecordsPtr records = BuildDragRecords(kDragTranslate, Chain({a}));
  ASSERT_TRUE(records);
  EXPECT_EQ(Records(*records), (std::vector<Record>{{a, -1, 0x3e}}));
  EXPECT_EQ(Affected(*records), (std::vector<Entry>{{a, 0x3e}, {ab, 0x1}, {m, 0x1}}));
  EXPECT_EQ(records->records.back().object, nullptr);
  EXPECT_EQ(records->affected.back().object, nullptr);
}

TEST_F(DragAnalysisTest, ADraggedSegmentMovesBothEndsAndIsRebuiltFromThem) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  GObj* ab = Segment(a, b);
  GObj* m = Build(kMidpointRow, {ab});
  DragRecordsPtr records = BuildDragRecords(kDragTranslate, Chain({ab}));
  ASSERT_TRUE(records);
  const std::vector<Record> got = Records(*records);
  ASSERT_EQ(got.size(), 2u);
  for (const Record& r : got) {
    EXPECT_TRUE(r.object == a || r.object == b);
    EXPECT_EQ(r.reference, -1);
    EXPECT_EQ(r.flags, 0x3e);
  }
  const std::vector<Entry> affected = Affected(*records);
  // The segment comes after both its ends and before its midpoint; it is
  // rebuilt, not moved.
  ASSERT_EQ(affected.size(), 4u);
  EXPECT_TRUE(affected[0].object == a || affected[0].object == b);
  EXPECT_TRUE(affected[1].object == a || affected[1].object == b);
  EXPECT_EQ(affected[2], (Entry{ab, 0x31}));
  EXPECT_EQ(affected[3], (Entry{m, 0x1}));
}

TEST_F(DragAnalysisTest, APointOnAPathIsDraggedItselfAndAParallelLineByItsPointUnlessRotated) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  GObj* p = Point(150, 200);
  GObj* circle = Circle(a, b);
  GObj* q = OnPath(circle, 0.2);
  DragRecordsPtr onPath = BuildDragRecords(kDragTranslate, Chain({q}));
  ASSERT_TRUE(onPath);
  EXPECT_EQ(Records(*onPath), (std::vector<Record>{{q, -1, 0x1e}}));

  GObj* line = Line(a, b);
  GObj* parallel = Build(6, {p, line});
  DragRecordsPtr moved = BuildDragRecords(kDragTranslate, Chain({parallel}));
  ASSERT_TRUE(moved);
  EXPECT_EQ(Records(*moved), (std::vector<Record>{{p, -1, 0x3e}}));

  // Turning the line turns it about its point only when the line it is
  // parallel to turns too: in rotate mode both parents respond as plain
  // dependents, so both are moved.
  DragRecordsPtr rotated = BuildDragRecords(kDragRotate, Chain({parallel}));
  ASSERT_TRUE(rotated);
  std::vector<GObj*> objects;
  for (const Record& r : Records(*rotated)) objects.push_back(r.object);
  std::sort(objects.begin(), objects.end());
  std::vector<GObj*> expected{a, b, p};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(objects, expected);
}

TEST_F(DragAnalysisTest, ADraggedMeasurementIsPassiveAndMovesOnlyItself) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  GObj* distance = Build(43, {a, b});
  ASSERT_NE(distance, nullptr);
  DragRecordsPtr records = BuildDragRecords(kDragTranslate, Chain({distance}));
  ASSERT_TRUE(records);
  EXPECT_EQ(Records(*records), (std::vector<Record>{{distance, -1, 0x4c}}));
  EXPECT_TRUE(DragRecordMovesObject(records->records[0]));
  EXPECT_EQ(Affected(*records), (std::vector<Entry>{{distance, 0x4c}}));
}

TEST_F(DragAnalysisTest, NothingToMoveGivesNoRecords) {
  EXPECT_FALSE(BuildDragRecords(kDragTranslate, nullptr));
  EXPECT_FALSE(BuildDragRecords(3, Chain({Point(1, 1)})));
}

TEST_F(DragAnalysisTest, AffectedObjectsAreTheChainAndItsDependentsInConstructionOrder) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  GObj* c = Point(300, 300);
  GObj* ab = Segment(a, b);
  GObj* bc = Segment(b, c);
  GObj* m = Build(kMidpointRow, {ab});
  std::vector<AffectedEntry> out;
  ASSERT_TRUE(CollectAffectedObjects(Chain({b, a}), out));
  std::vector<std::pair<GObj*, uint16_t>> got;
  for (const AffectedEntry& e : out) got.push_back({e.object, e.flags});
  EXPECT_EQ(
      got, (std::vector<std::pair<GObj*, uint16_t>>{{a, 0xc}, {b, 0xc}, {ab, 0x1}, {bc, 0x1}, {m, 0x1}, {nullptr, 0}}));
  ASSERT_TRUE(CollectAffectedObjects(nullptr, out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].object, nullptr);
}

}  // namespace
}  // namespace vgp::testing
