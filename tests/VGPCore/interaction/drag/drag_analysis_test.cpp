// The dependency analysis of a drag: the response table, responses between objects, drag records and affected lists.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <random>
#include <set>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/tables/construction_ids.h"
#include "drag_fixture.h"

namespace vgp::testing {
namespace {

using Responses = std::array<int32_t, 15>;

// How objects of each row respond to a moving parent, by mode (move, rotate,
// dilate) and parent position 0..4, written as the groups of rows that share
// the same fifteen responses.
struct ResponseGroup {
  // Five responses for each of the three modes, read at mode * 5 + position. For row 20, mode 1
  // and position 1 give index 6, which holds 3, while mode 0 at the same position gives index 1,
  // which holds 2.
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
        // Has to come before the count below, since a row past the table would write outside seen.
        ASSERT_LT(row, kConstraintRowCount);
        ++seen[static_cast<size_t>(row)];
        // Only the row is filled in and the rest is zero, so the answers below depend on nothing
        // but the row.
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
  // A row listed in two groups would count 2 and a forgotten one 0, so a 1 everywhere shows that
  // the groups cover rows 0 to 122 without gap or overlap.
  for (int32_t row = 0; row < kConstraintRowCount; ++row) EXPECT_EQ(seen[static_cast<size_t>(row)], 1) << row;
  EXPECT_EQ(kConstraintRowCount, 123);
  GObj outside{};
  // Row 123 is the first past the table and has to read as unrelated.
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
      // Leaves out entries without an object, such as the one that closes the list, so expected
      // lists need not spell it out. Tests that care about the closing entry look at back()
      // themselves.
      if (e.object) entries.push_back({e.object, e.flags});
    }
    return entries;
  }
  // Holds just the parts the hand-written expectations name; FullRecord further down compares the
  // remaining fields as well.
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
  // p is parent 0 and line is parent 1. Row 5 holds 2 (carried) at index 1, for moving the line,
  // but 0 (dependent) at index 6, for rotating it.
  GObj* perpendicular = Build(5, {p, line});
  GObj* circle = Circle(a, b);
  GObj* q = OnPath(circle, 0.1);
  struct Case {
    GObj* parent;
    GObj* child;
    int32_t mode;
    int32_t response;
  };
  // Only direct parents count. a reaches the perpendicular through line alone, and circle is the
  // parent of q rather than its child, so both of those pairs are unrelated.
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
  // A point with no tie to a, which must turn up in neither list.
  Point(400, 400);
  DragRecordsPtr records = BuildDragRecords(kDragTranslate, Chain({a}));
  ASSERT_TRUE(records);
  EXPECT_EQ(Records(*records), (std::vector<Record>{{a, -1, 0x3e}}));
  // The dragged point has the flags of its record, and the objects that merely depend on it have
  // 0x1. ab must come before m, which is built from it.
  EXPECT_EQ(Affected(*records), (std::vector<Entry>{{a, 0x3e}, {ab, 0x1}, {m, 0x1}}));
  // Both lists end in an entry without an object. The helpers above skip it, so it is checked
  // here.
  EXPECT_EQ(records->records.back().object, nullptr);
  EXPECT_EQ(records->affected.back().object, nullptr);
}

TEST_F(DragAnalysisTest, ADraggedSegmentMovesBothEndsAndIsRebuiltFromThem) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  GObj* ab = Segment(a, b);
  GObj* m = Build(kMidpointRow, {ab});
  // The segment is the only dragged object, yet the records name its two ends: the drag is passed
  // up to the free points that define it.
  DragRecordsPtr records = BuildDragRecords(kDragTranslate, Chain({ab}));
  ASSERT_TRUE(records);
  const std::vector<Record> got = Records(*records);
  ASSERT_EQ(got.size(), 2u);
  // Either end may come first, so the checks accept both orders.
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
  // The segment belongs to the dragged chain, which sets its 0x31 apart from the 0x1 of the
  // midpoint, which only follows.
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
  // q has a parent, but the drag is not passed up to the circle or its points. The flags also
  // differ from the 0x3e of a free point.
  EXPECT_EQ(Records(*onPath), (std::vector<Record>{{q, -1, 0x1e}}));

  GObj* line = Line(a, b);
  GObj* parallel = Build(6, {p, line});
  DragRecordsPtr moved = BuildDragRecords(kDragTranslate, Chain({parallel}));
  ASSERT_TRUE(moved);
  // In row 6 a moving line carries its parallel (2 at index 1), while p, as parent 0, answers 0.
  // Moving p is therefore enough, and a and b stay.
  EXPECT_EQ(Records(*moved), (std::vector<Record>{{p, -1, 0x3e}}));

  // Turning the line turns it about its point only when the line it is
  // parallel to turns too: in rotate mode both parents respond as plain
  // dependents, so both are moved.
  DragRecordsPtr rotated = BuildDragRecords(kDragRotate, Chain({parallel}));
  ASSERT_TRUE(rotated);
  std::vector<GObj*> objects;
  for (const Record& r : Records(*rotated)) objects.push_back(r.object);
  // The order of the records is left open here, so both lists are sorted by address before they
  // are compared.
  std::sort(objects.begin(), objects.end());
  // The line has no record of its own: its points a and b move in its place, as the ends of a
  // dragged segment do.
  std::vector<GObj*> expected{a, b, p};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(objects, expected);
}

TEST_F(DragAnalysisTest, ADraggedMeasurementIsPassiveAndMovesOnlyItself) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  // Row 43 answers 5 in every mode and position. Dragging the measurement leaves a and b alone, so
  // the record and the affected list name only the measurement.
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
  // The modes run from 0 to 2, so 3 is the first invalid one. It gives no records even though the
  // chain holds a free point.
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
  // The chain is given as b, a but the result starts with a: the order comes from the
  // construction, not from the chain.
  ASSERT_TRUE(CollectAffectedObjects(Chain({b, a}), out));
  std::vector<std::pair<GObj*, uint16_t>> got;
  for (const AffectedEntry& e : out) got.push_back({e.object, e.flags});
  // Chain members get 0xc and dependents 0x1. bc is in through b alone, while its other end c
  // neither is dragged nor depends on anything dragged, and so is missing.
  EXPECT_EQ(
      got, (std::vector<std::pair<GObj*, uint16_t>>{{a, 0xc}, {b, 0xc}, {ab, 0x1}, {bc, 0x1}, {m, 0x1}, {nullptr, 0}}));
  // An empty chain succeeds. out still holds the six entries of the call before, and they must be
  // replaced by the closing entry alone.
  ASSERT_TRUE(CollectAffectedObjects(nullptr, out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].object, nullptr);
}

// The analysis finds the work record of each object it reaches through the
// sketch's visit stamps; with a hash table instead (the way without a
// sketch) its answers are the reference.
class DragAnalysisWaysTest : public DragAnalysisTest {
 protected:
  void TearDown() override {
    // The lookup setting lives outside the fixture and would outlast the test, so it goes back to
    // the stamps for whatever runs next.
    SetDragWorkLookup(DragWorkLookup::kStamps);
    DragAnalysisTest::TearDown();
  }

  struct FullRecord {
    GObj* object;
    int16_t reference;
    uint16_t hanging;
    uint16_t flags;
    int32_t groupsDiffer;
    bool operator==(const FullRecord&) const = default;
  };
  struct Outcome {
    // Tells an analysis that gave no records object from one whose lists are empty.
    bool built = false;
    std::vector<FullRecord> records;
    std::vector<Entry> affected;
    bool operator==(const Outcome&) const = default;
  };
  // Links the objects through their work links in this order.
  static GObj* ChainOf(const std::vector<GObj*>& objects) {
    GObj* head = nullptr;
    // Linking from the back makes the first object the head. An object has a single work link, so
    // none may occur twice: a, b, a would link a to b and b to a, a chain without an end.
    for (size_t i = objects.size(); i-- > 0;) {
      objects[i]->workLink = head;
      head = objects[i];
    }
    return head;
  }
  static Outcome Analyse(int32_t mode, const std::vector<GObj*>& dragged, DragWorkLookup lookup) {
    SetDragWorkLookup(lookup);
    Outcome outcome;
    // The chain is linked afresh for each run, so a run does not depend on the work links the one
    // before it left behind.
    DragRecordsPtr records = BuildDragRecords(mode, ChainOf(dragged));
    if (!records) return outcome;
    outcome.built = true;
    // The closing record is kept here, unlike in Records, so the size is one more than the number
    // of moved objects.
    for (const DragRecord& r : records->records) {
      outcome.records.push_back({r.object, r.reference, r.hanging, r.flags, r.groupsDiffer});
    }
    outcome.affected = Affected(*records);
    return outcome;
  }

  // The chain's objects and what depends on them through a response other
  // than 7, straight from the definition.
  std::vector<std::pair<GObj*, uint16_t>> AffectedByDefinition(const std::vector<GObj*>& chain) const {
    std::set<const GObj*> own(chain.begin(), chain.end());
    std::set<const GObj*> marked = own;
    std::vector<std::pair<GObj*, uint16_t>> out;
    // One pass is enough because parents come before their children in construction order: with a
    // dragged, ab is marked before m is asked about its parent ab.
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      // An object of the chain is listed as such even if it also depends on another one, so this
      // test comes before the look at its parents.
      if (own.count(o)) {
        out.push_back({o, 0xc});
        continue;
      }
      size_t count = 0;
      GObj* const* parents = ParentsOf(o, &count);
      for (size_t n = 0; n < count; ++n) {
        // Translating can stand for all modes: in the table the response 7 occurs only for row 70,
        // and there in every mode and position.
        if (marked.count(parents[n]) && DragResponseOf(parents[n], o, kDragTranslate) != kDragUnrelated) {
          marked.insert(o);
          out.push_back({o, 0x1});
          // One marked parent is enough; going on would list the object again for a second one.
          break;
        }
      }
    }
    out.push_back({nullptr, 0});
    return out;
  }
};

// Random constructions of points, segments, lines, circles, midpoints,
// perpendiculars, parallels, points on paths, reflections and distances,
// dragged in every mode by one to three of their objects: the records and
// the affected list are those the hash table gives, and so is the list of
// affected objects for undo.
TEST_F(DragAnalysisWaysTest, StampsGiveWhatTheHashTableGivesOverRandomConstructions) {
  // The fixed seed gives the same random numbers on each run, so a failing round can be met again.
  std::mt19937 random(93);
  using Objects = std::vector<GObj*>;
  const auto pick = [&](const Objects& from) { return PickFrom(random, from); };
  RandomObjects made;
  // References into made, so that the parallels and reflections added here can also be picked as
  // parents by MakeRandomObject.
  Objects& points = made.points;
  Objects& straights = made.straights;
  Objects all;
  // Gives (100, 80), (137, 133), (174, 186) and (211, 80): the first three lie on one line and the
  // fourth lies off it.
  for (int i = 0; i < 4; ++i) points.push_back(Point(100 + 37 * i, 80 + 53 * (i % 3)));
  all = points;
  size_t withRecords = 0;
  size_t carried = 0;
  // The rounds add to the same figure, so later ones drag objects with longer chains of parents
  // and dependents.
  for (int round = 0; round < 50; ++round) {
    for (int n = 0; n < 5; ++n) {
      GObj* object = nullptr;
      // 6 makes a parallel, 7 a reflection and 8 a distance; 0 to 5 are left to MakeRandomObject.
      // A choice whose parents do not exist yet, or would coincide, makes nothing this time.
      const uint32_t choice = random() % 9;
      switch (choice) {
        case 6:
          if (!straights.empty()) {
            object = Build(6, {pick(points), pick(straights)});
            straights.push_back(object);
          }
          break;
        case 7: {
          if (straights.empty()) break;
          GObj* mirror = pick(straights);
          GObj* source = random() % 3 ? pick(points) : pick(straights);
          if (source == mirror) break;
          // The image goes into the pool that fits its source: the reflection of a point serves as
          // a point, that of a line as a straight.
          object = Build(kReflectionRow, {source, mirror});
          (source->kind == kPointKind ? points : straights).push_back(object);
          break;
        }
        case 8: {
          GObj* a = pick(points);
          GObj* b = pick(points);
          if (a != b) object = Build(43, {a, b});
          break;
        }
        default:
          object = MakeRandomObject(random, made, choice);
          break;
      }
      if (object) all.push_back(object);
    }
    Objects dragged{pick(all)};
    if (round % 3 == 0) dragged.push_back(pick(all));
    if (round % 4 == 0) dragged.push_back(pick(points));
    // The picks may repeat an object, above all in rounds divisible by 12, which pick three.
    // ChainOf needs distinct objects, and sorting first lets unique find all the repeats.
    std::sort(dragged.begin(), dragged.end());
    dragged.erase(std::unique(dragged.begin(), dragged.end()), dragged.end());
    for (int32_t mode = kDragTranslate; mode <= kDragDilate; ++mode) {
      const Outcome hashed = Analyse(mode, dragged, DragWorkLookup::kHashed);
      const Outcome stamped = Analyse(mode, dragged, DragWorkLookup::kStamps);
      EXPECT_EQ(stamped, hashed) << "round " << round << " mode " << mode;
      // The closing record counts too, so more than 2 means at least two moved objects.
      if (hashed.records.size() > 2) ++withRecords;
      for (const FullRecord& r : hashed.records) carried += (r.flags & drag_flag::kCarried) ? 1 : 0;
    }
    std::vector<AffectedEntry> affected;
    ASSERT_TRUE(CollectAffectedObjects(ChainOf(dragged), affected));
    std::vector<std::pair<GObj*, uint16_t>> got;
    for (const AffectedEntry& e : affected) got.push_back({e.object, e.flags});
    // Checks against a list worked out from parents and responses, which uses neither stamps nor a
    // hash table.
    EXPECT_EQ(got, AffectedByDefinition(dragged)) << "round " << round;
  }
  // The constructions were not trivial: many drags moved several objects,
  // some of them carried along with a parent.
  EXPECT_GT(withRecords, 20u);
  EXPECT_GT(carried, 0u);
}

// An analysis that starts close to where the stamps wrap gives the answers
// it gives anywhere else, and the traversals after it find what they should.
TEST_F(DragAnalysisWaysTest, AnAnalysisNearTheWrapOfTheStampsGivesTheSameAnswers) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  GObj* ab = Segment(a, b);
  GObj* m = Build(kMidpointRow, {ab});
  GObj* p = Point(150, 200);
  GObj* perpendicular = Build(5, {m, ab});
  GObj* q = OnPath(perpendicular, 0.3);
  GObj* mirrored = Build(kReflectionRow, {p, perpendicular});
  // The hash table does not depend on the sketch's stamps, so one reference serves all three
  // starts.
  const Outcome reference = Analyse(kDragTranslate, {ab, mirrored}, DragWorkLookup::kHashed);
  ASSERT_TRUE(reference.built);
  // The first start leaves three stamps before the largest int32_t, the second is 1073741824, just
  // past half of it, and the third is 0.
  for (const int32_t start : {INT32_MAX - 3, INT32_MAX / 2 + 1, 0}) {
    // Only the sketch's counter is moved. The objects keep the stamps of earlier runs, so with 0
    // they may start out ahead of it.
    sketch_->visitStamp = start;
    EXPECT_EQ(Analyse(kDragTranslate, {ab, mirrored}, DragWorkLookup::kStamps), reference) << start;
    // Every stamp the analysis gave is behind the sketch's, so a traversal
    // after it counts each object once.
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) EXPECT_LE(o->visitStamp, sketch_->visitStamp);
    GObj* head = a;
    // b and p do not depend on a and stay out of the count. A wrong stamp left by the analysis
    // could make the traversal skip an object or count it twice.
    EXPECT_EQ(CollectDependents(&head, true), 6u);  // a, ab, m, the perpendicular, q, the reflection
  }
  (void)q;
}

}  // namespace
}  // namespace vgp::testing
