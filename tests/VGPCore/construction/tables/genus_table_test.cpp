// The genus table: the tree of ordinary rows, union rows, path classes, flags, shape codes and unique codes.

#include "VGPCore/construction/tables/genus_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vgp {
namespace {

// Pins the genus table by comparing its columns with row numbers written out in the tests. Rows 0
// to 76 are ordinary and hang in a tree through their parent; rows 77 to 89 are unions, which use
// the parent and representative fields for their two members. The tests only read the table and
// share no state, so they can run in any order. Plain numbers go through a wrapping helper because
// a number does not convert to a row by itself.
GenusRow Row(int32_t r) { return GenusRow{r}; }

TEST(GenusTable, OrdinaryRowsFormATreeBelowTheirOwnRow) {
  const auto table = GenusTable();
  // A fatal check, because the loop below indexes the table without asking its size.
  ASSERT_EQ(table.size(), 90u);
  // Row 0 is its own parent, which ends a walk up the tree; the strict comparison below would fail
  // for it, so the loop starts at 1.
  EXPECT_EQ(table[0].parent, Row(0));
  for (int32_t r = 1; r < 77; ++r) {
    SCOPED_TRACE(r);
    // Parents always have a smaller number, so following them from an ordinary row cannot cycle
    // and must arrive at row 0.
    EXPECT_LT(RawValue(table[r].parent), r);
    EXPECT_TRUE(IsValidGenusRow(table[r].representative));
    EXPECT_FALSE(IsUnionGenus(table[r].representative));
    EXPECT_FALSE(IsUnionGenus(table[r].parent));
  }
}

TEST(GenusTable, UnionRowsNameTwoLowerMembers) {
  // Members as the union rows list them: "union of a and b".
  const std::map<int32_t, std::pair<int32_t, int32_t>> members = {
      {77, {14, 43}}, {78, {22, 16}}, {79, {22, 9}}, {80, {6, 3}},   {81, {78, 23}}, {82, {79, 25}}, {83, {15, 25}},
      {84, {55, 37}}, {85, {22, 24}}, {86, {85, 7}}, {87, {84, 86}}, {88, {80, 62}}, {89, {13, 14}}};
  for (int32_t r = 77; r < 90; ++r) {
    SCOPED_TRACE(r);
    EXPECT_TRUE(IsUnionGenus(Row(r)));
    const GenusRecord& g = GenusTable()[r];
    // Members may be unions themselves: row 81 names 78 and 23, and 78 names 22 and 16, so 81
    // covers 22, 16 and 23. Both members lie below the union's own row, which makes such an
    // expansion end.
    EXPECT_EQ(g.parent, Row(members.at(r).first));
    EXPECT_EQ(g.representative, Row(members.at(r).second));
    EXPECT_LT(RawValue(g.parent), r);
    EXPECT_LT(RawValue(g.representative), r);
    EXPECT_EQ(g.pathClass, PathClass::kNone);
  }
  // The sentinel's number lies above 77, so a bare "77 or more" comparison would take it for a
  // union.
  EXPECT_FALSE(IsUnionGenus(Row(76)));
  EXPECT_FALSE(IsUnionGenus(kNoGenus));
}

TEST(GenusTable, PathClassesAreTheOnesThePathRecordsServe) {
  // The genera each path-class record names as its users.
  const std::map<int32_t, PathClass> paths = {{14, PathClass::kSegment},
                                              {13, PathClass::kRay},
                                              {39, PathClass::kRay},
                                              {12, PathClass::kLine},
                                              {41, PathClass::kLine},
                                              {42, PathClass::kLine},
                                              {33, PathClass::kAxis},
                                              {15, PathClass::kPolygonPerimeter},
                                              {47, PathClass::kPolygonPerimeter},
                                              {48, PathClass::kPolygonPerimeter},
                                              {49, PathClass::kPolygonPerimeter},
                                              {50, PathClass::kPolygonPerimeter},
                                              {16, PathClass::kCircle},
                                              {22, PathClass::kCircle},
                                              {37, PathClass::kSampledCurve},
                                              {55, PathClass::kSampledCurve},
                                              {71, PathClass::kSampledCurve},
                                              {76, PathClass::kSampledCurve},
                                              {24, PathClass::kArcOutline},
                                              {25, PathClass::kArcOutline},
                                              {26, PathClass::kArcOutline},
                                              {27, PathClass::kArcOutline}};
  // Rows missing from the map must have no path class, so a row that gains one fails here just as
  // a row that loses one does.
  for (int32_t r = 0; r < kGenusRowCount; ++r) {
    const auto it = paths.find(r);
    EXPECT_EQ(GenusTable()[r].pathClass, it == paths.end() ? PathClass::kNone : it->second) << r;
  }
}

TEST(GenusTable, OnlySpecialisedTypesCarryTheGeneraliseFlag) {
  // Points on paths, midpoints, axes, unit points, origins, bisectors,
  // intersections, parallels, perpendiculars, plotted points and tables.
  const std::set<int32_t> specialised = {10, 11, 33, 35, 36, 39, 40, 41, 42, 53, 67, 68, 69};
  for (int32_t r = 0; r < kGenusRowCount; ++r) {
    // Comparing with 1 also fixes the flag's bit value; the next check rejects every other bit.
    EXPECT_EQ(GenusTable()[r].flags & kGenusSpecialised, specialised.count(r) ? 1 : 0) << r;
    EXPECT_EQ(GenusTable()[r].flags & ~kGenusSpecialised, 0) << r;
  }
}

TEST(GenusTable, ShapeCodesAreTheShapeRecords) {
  // This limits the values, with 5 left out; exact codes are checked only for the rows named
  // below.
  const std::set<int32_t> used = {0, 1, 2, 3, 4, 6};
  for (int32_t r = 0; r < kGenusRowCount; ++r) EXPECT_TRUE(used.count(GenusTable()[r].shapeCode)) << r;
  // Straight types name their own shapes; a circle, a curve and the circle-like
  // unions share one.
  EXPECT_EQ(GenusTable()[14].shapeCode, 0);
  EXPECT_EQ(GenusTable()[13].shapeCode, 1);
  EXPECT_EQ(GenusTable()[12].shapeCode, 2);
  for (int32_t r : {8, 22, 78, 79, 81, 82}) EXPECT_EQ(GenusTable()[r].shapeCode, 3) << r;
  EXPECT_EQ(GenusTable()[15].shapeCode, 4);
}

TEST(GenusTable, CodesAreUniqueAndBelowOneHundred) {
  std::set<int32_t> seen;
  for (int32_t r = 0; r < kGenusRowCount; ++r) {
    // Two rows with one code could not both be read back from it. Codes are not row numbers: code
    // 23 belongs to row 20.
    const int32_t code = RawValue(GenusTable()[r].code);
    EXPECT_GE(code, 0);
    EXPECT_LT(code, 100);
    EXPECT_TRUE(seen.insert(code).second) << "code " << code << " twice";
  }
}

TEST(GenusTable, RecordLookupRefusesSentinelsAndRules) {
  // Addresses are compared, so the lookup must return the table's own record and not a copy.
  EXPECT_EQ(GenusRecordAt(Row(0)), &GenusTable()[0]);
  EXPECT_EQ(GenusRecordAt(Row(89)), &GenusTable()[89]);
  // These lie just past the last row, 89, far past it, and below zero, so both bounds are tested.
  for (GenusRow bad : {kNoGenus, Row(90), Row(92), Row(93), Row(-1), Row(1 << 20)}) {
    EXPECT_EQ(GenusRecordAt(bad), nullptr) << RawValue(bad);
  }
}

}  // namespace
}  // namespace vgp
