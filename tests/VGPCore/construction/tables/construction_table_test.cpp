// The construction table: usable values in every column, kinds, genera, solvers and parameter streams that agree.

#include "VGPCore/construction/tables/construction_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "VGPCore/construction/tables/class_descriptor_fill.h"
#include "VGPCore/construction/tables/file_codes.h"
#include "VGPCore/construction/tables/genera_templates.h"
#include "VGPCore/construction/tables/genus_table.h"

namespace vgp {
namespace {

// The index is not checked: a negative row cast to size_t becomes a huge number. Callers therefore
// pass only literals or a loop counter below kConstraintRowCount, and the tests for bad rows go
// through ConstraintRecordAt instead.
const ConstraintRecord& Rec(int32_t row) { return ConstraintTable()[static_cast<size_t>(row)]; }

// Every column of every row holds a value its readers can use: codes map back,
// templates, genera, kinds and routine ids exist, sentinels are the documented ones.
TEST(ConstructionTable, EveryRowHoldsUsableValues) {
  // Fatal rather than EXPECT, because the loop below reads rows through Rec, which would index
  // past the end of a shorter table.
  ASSERT_EQ(ConstraintTable().size(), 123u);
  std::set<int32_t> codes;
  for (int32_t r = 0; r < kConstraintRowCount; ++r) {
    // The checks below don't stop the loop, so the trace is what ties each failure to its row.
    SCOPED_TRACE(r);
    const ConstraintRecord& c = Rec(r);
    const int32_t code = RawValue(c.code);
    EXPECT_TRUE(code >= 0 && code < 128);
    // insert reports false in second when the code is already in the set, so a code shared by two
    // rows fails at the later one. Without unique codes the round trip on the next check could not
    // hold for both rows.
    EXPECT_TRUE(codes.insert(code).second) << "code " << code << " twice";
    EXPECT_EQ(ConstraintRowFromCode(c.code), ConstraintRow{r});

    // FixedResultKind yields a value only when the column names a concrete kind. An empty result
    // leaves one legal reading, the first-parent sentinel, so any other unmapped number fails in
    // the else branch.
    if (const auto kind = FixedResultKind(c.resultKind)) {
      EXPECT_TRUE(IsValidKind(*kind));
    } else {
      EXPECT_EQ(c.resultKind, kResultKindOfFirstParent);
    }
    if (const auto genus = FixedResultGenus(c.resultGenus)) {
      EXPECT_FALSE(IsUnionGenus(*genus)) << "a union is never an object's type";
    } else {
      EXPECT_TRUE(c.resultGenus == kResultGenusPictureRule || c.resultGenus == kResultGenusOfFirstParent ||
                  c.resultGenus == kResultGenusLocusRule);
    }
    // An image takes both its kind and its genus from its first parent.
    EXPECT_EQ(c.resultKind == kResultKindOfFirstParent, c.resultGenus == kResultGenusOfFirstParent);

    // A row describes its acceptable parents in exactly one way, by a genera template or by a
    // parent filter. Having neither fails in the first branch, having both fails in the second.
    if (c.generaTemplate == kNoTemplate) {
      EXPECT_NE(ParentFilterForConstraint(ConstraintRow{r}), ParentFilterId::kNone);
    } else {
      EXPECT_LT(RawValue(c.generaTemplate), kGeneraTemplateCount);
      EXPECT_FALSE(GeneraTemplate(c.generaTemplate).empty());
      EXPECT_EQ(ParentFilterForConstraint(ConstraintRow{r}), ParentFilterId::kNone);
    }
    EXPECT_LE(RawValue(c.namingClass), RawValue(kGeneralNamingClass));
    EXPECT_LE(RawValue(c.measurement), 23);  // 22 none, 23 a free calculation
    // The count enumerators act as exclusive upper bounds, so a new routine or stream id has to be
    // placed before them.
    EXPECT_LT(c.solver, SolverId::kSolverCount);
    EXPECT_LT(c.parameterStream, ParamStreamId::kStreamCount);
    EXPECT_TRUE(c.reparentPosition == kNoReparentPosition || c.reparentPosition < 5);
    EXPECT_TRUE(c.captionSize == kNoCaptionSize || c.captionSize == kCaptionSizeByGenus || c.captionSize < 64);
    EXPECT_LT(c.undefinedReason, 32);
    // At most the low eight bits may be set.
    EXPECT_LE(c.parentPositionBits, 0xFF);
    EXPECT_TRUE(c.relationClass >= 0 && c.relationClass <= 4);
    EXPECT_TRUE(c.descriptionTemplate >= 1 && c.descriptionTemplate <= 161);
    for (const auto& mode : c.dragResponses) {
      for (int32_t response : mode) EXPECT_TRUE(response >= 0 && response <= 7);
    }
  }
}

// Expected values are written out by hand so that they don't derive from the table under test;
// {15, 1, 10} means row 15 builds kind 1 with genus 10. Rows not listed, such as the images from
// 20 to 41, are not looked at here.
TEST(ConstructionTable, ResultKindAndGenusAgreeWithTheKindsOwnLists) {
  // (row, kind, genus) as each kind lists the constructions it builds.
  struct Built {
    int32_t row, kind, genus;
  };
  const Built built[] = {
      {1, 1, 11},    {9, 1, 40},   {11, 1, 40},  {12, 1, 40},  {13, 1, 40},  {14, 1, 40},  {15, 1, 10},   {19, 1, 4},
      {60, 1, 35},   {61, 1, 35},  {62, 1, 35},  {63, 1, 35},  {64, 1, 35},  {65, 1, 35},  {107, 1, 40},  {110, 1, 53},
      {111, 1, 53},  {77, 1, 53},  {84, 1, 53},  {114, 1, 70}, {112, 1, 40}, {2, 2, 14},   {71, 2, 12},   {72, 2, 13},
      {5, 2, 42},    {6, 2, 41},   {7, 2, 39},   {66, 9, 33},  {67, 9, 33},  {68, 9, 33},  {3, 3, 22},    {4, 3, 22},
      {10, 5, 16},   {8, 4, 15},   {91, 12, 24}, {92, 12, 24}, {93, 12, 24}, {94, 13, 26}, {95, 13, 27},  {69, 8, 34},
      {87, 0, 56},   {104, 0, 56}, {57, 0, 29},  {88, 0, 29},  {58, 0, 31},  {59, 0, 32},  {101, 11, 60}, {105, 17, 68},
      {106, 17, 69}, {70, 10, 20}, {16, 14, 51}, {17, 14, 51}, {18, 15, 52}, {115, 6, 71}, {113, 6, 72}};
  for (const Built& b : built) {
    SCOPED_TRACE(b.row);
    EXPECT_EQ(Rec(b.row).resultKind, ResultKind{b.kind});
    EXPECT_EQ(Rec(b.row).resultGenus, ResultGenus{b.genus});
  }
}

// The first loop checks one direction only: a genus rule implies its kind. The reverse doesn't
// hold, since rows 113 and 115 are of kind 6 with the fixed genera 72 and 71. The second loop then
// pins down exactly which rows use each rule.
TEST(ConstructionTable, GenusRulesBelongToTheirKinds) {
  for (int32_t r = 0; r < kConstraintRowCount; ++r) {
    const ConstraintRecord& c = Rec(r);
    if (c.resultGenus == kResultGenusPictureRule) {
      EXPECT_EQ(c.resultKind, ResultKind{16}) << r;
    }
    if (c.resultGenus == kResultGenusLocusRule) {
      EXPECT_EQ(c.resultKind, ResultKind{6}) << r;
    }
  }
  std::vector<int32_t> pictures, loci, images;
  for (int32_t r = 0; r < kConstraintRowCount; ++r) {
    if (Rec(r).resultGenus == kResultGenusPictureRule) pictures.push_back(r);
    if (Rec(r).resultGenus == kResultGenusLocusRule) loci.push_back(r);
    if (Rec(r).resultGenus == kResultGenusOfFirstParent) images.push_back(r);
  }
  // Rows are collected in ascending order, so the whole vectors can be compared; an extra, missing
  // or moved row fails.
  EXPECT_EQ(pictures, (std::vector<int32_t>{96, 97, 98, 99, 100}));
  EXPECT_EQ(loci, (std::vector<int32_t>{42, 108}));
  std::vector<int32_t> expectedImages;
  // Rows 20 to 41 give 22 images and row 89 makes 23. It is appended last to match the ascending
  // order of the scan.
  for (int32_t r = 20; r <= 41; ++r) expectedImages.push_back(r);
  expectedImages.push_back(89);
  EXPECT_EQ(images, expectedImages);
}

// The solver column names routines of the kinds; each routine recomputes objects of
// the kind the row builds.
TEST(ConstructionTable, EachSolverBelongsToTheKindItBuilds) {
  using enum SolverId;
  // Each routine maps to a set because one may serve several kinds: ComputeMeasurement is accepted
  // for kinds 7 and 11. A new solver id needs an entry here as well as a row that uses it.
  const std::map<SolverId, std::set<int32_t>> kinds = {
      {ValueObject_Solve, {1}},  // row 0: free objects of any kind, listed as points
      {ValueObject_FunctionSolve, {11}},
      {DataFunction_Solve, {11}},
      {ComputeMeasurement, {7, 11}},
      {EquationText_Solve, {0}},
      {Point_SolveMidpoint, {1}},
      {Point_SolveLineLine, {1}},
      {Point_SolveLineCircle, {1}},
      {Point_SolveCircleCircle, {1}},
      {Point_SolveLinePolygon, {1}},
      {Point_SolveOnPath, {1}},
      {Point_SolveCopy, {1}},
      {Point_SolvePlotted, {1}},
      {Point_SolveAtValue, {1}},
      {UnitPoint_SolveFree, {1}},
      {UnitPoint_SolveTied, {1}},
      {Straight_SolveThroughPoints, {2}},
      {Straight_SolvePerpendicular, {2}},
      {Straight_SolveParallel, {2}},
      {Straight_SolveBisector, {2}},
      {Axis_SolveByUnitPoint, {9}},
      {Axis_SolveByLength, {9}},
      {Axis_SolveByCircle, {9}},
      {Circle_SolveCentrePoint, {3}},
      {Circle_SolveCentreRadius, {3}},
      {CircleInterior_Solve, {5}},
      {Polygon_Solve, {4}},
      {Arc_SolveCentreTwoPoints, {12}},
      {Arc_SolveThreePoints, {12}},
      {ArcInterior_Solve, {13}},
      {TransformObject, {22}},
      {ColorByValue_Solve, {22}},
      {IterationRule_Solve, {14}},
      {IterationRule_SolveWithDepthValue, {14}},
      {IteratedImage_Solve, {15}},
      {Locus_Solve, {6}},
      {TransformedPoint_Solve, {1}},
      {Plot_Solve, {6}},
      {CoordSystem_Recompute, {8}},
      {Button_Solve, {10}},
      {TextRow_SolveReferences, {0}},
      {TextRow_SolveTiedToPoint, {0}},
      {Table_Solve, {17}},
      {Table_SolveIteration, {17}},
      {Picture_SolvePoint, {16}},
      {Picture_SolvePointScaled, {16}},
      {Picture_SolveTwoPoints, {16}},
      {Picture_SolveThreePoints, {16}},
      {Picture_SolveCrop, {16}},
      {PictureLocus_Solve, {6}},
      {PathIntersection_Solve, {1}},
      {AngleMark_Recompute, {18}},
      {TickMark_Recompute, {19}},
  };
  // A map drops repeated keys, so a forgotten or doubled entry makes the size fall short. Being
  // fatal, this also stops the test before kinds.at below could throw for an id with no entry.
  ASSERT_EQ(kinds.size(), static_cast<size_t>(SolverId::kSolverCount));
  std::set<SolverId> used;
  for (int32_t r = 0; r < kConstraintRowCount; ++r) {
    const ConstraintRecord& c = Rec(r);
    used.insert(c.solver);
    EXPECT_TRUE(kinds.at(c.solver).count(RawValue(c.resultKind))) << "row " << r;
  }
  // Every id in used has already been found in kinds, so equal sizes mean equal sets.
  EXPECT_EQ(used.size(), kinds.size()) << "every routine id is some row's solver";
}

TEST(ConstructionTable, ParameterStreamsBelongToTheirRows) {
  for (int32_t r = 0; r < kConstraintRowCount; ++r) {
    SCOPED_TRACE(r);
    const ConstraintRecord& c = Rec(r);
    // Runs one way only: a stream with a transform layout requires the TransformObject solver,
    // while a TransformObject row whose stream has layout 0 is not rejected here.
    if (TransformStreamLayout(c.parameterStream) != 0) {
      EXPECT_EQ(c.solver, SolverId::TransformObject);
    }
    // Each comparison of two bools works as "if and only if": row 15 must have this stream and
    // every other row must not. The next two do the same for rows 70 and 89.
    EXPECT_EQ(c.parameterStream == ParamStreamId::kPathParameter, r == 15);
    EXPECT_EQ(c.parameterStream == ParamStreamId::kButtonParameters, r == 70);
    EXPECT_EQ(c.parameterStream == ParamStreamId::kColorByValueParameters, r == 89);
  }
  // Unit points keep their distance as one number; plotted points by two numbers keep both.
  for (int32_t r : {60, 61, 62, 63, 64, 65, 111}) EXPECT_EQ(Rec(r).parameterStream, ParamStreamId::kNumbers8) << r;
  for (int32_t r : {77, 81}) EXPECT_EQ(Rec(r).parameterStream, ParamStreamId::kNumbers16) << r;
}

TEST(ConstructionTable, StreamIdsTellTheirLayoutOrItemSize) {
  using enum ParamStreamId;
  // Layout and item size exclude each other: kTransform5 gives layout 5 and size 0, kNumbers24
  // gives layout 0 and size 24. Streams that are neither, such as kPathParameter, answer 0 to
  // both, so a zero from one function alone doesn't identify the stream.
  const struct {
    ParamStreamId stream;
    int layout, itemBytes;
  } cases[] = {{kNone, 0, 0},
               {kPathParameter, 0, 0},
               {kTransform1, 1, 0},
               {kTransform2, 2, 0},
               {kTransform3, 3, 0},
               {kTransform5, 5, 0},
               {kTransform6, 6, 0},
               {kTransform8, 8, 0},
               {kTransform9, 9, 0},
               {kTransform10, 10, 0},
               {kTransform15, 15, 0},
               {kTransform20, 20, 0},
               {kNumbers8, 0, 8},
               {kNumbers16, 0, 16},
               {kNumbers24, 0, 24},
               {kBytes4, 0, 4},
               {kBytes12, 0, 12},
               {kButtonParameters, 0, 0},
               {kColorByValueParameters, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(TransformStreamLayout(c.stream), c.layout) << int(c.stream);
    EXPECT_EQ(ListStreamItemBytes(c.stream), c.itemBytes) << int(c.stream);
  }
}

TEST(ConstructionTable, FreeParameterFlagMarksPointsWithAStoredPosition) {
  // A point on a path and the unit points whose distance is stored with them.
  const std::set<int32_t> rows = {15, 60, 61, 63, 65};
  for (int32_t r = 0; r < kConstraintRowCount; ++r) {
    // Fails for a listed row without the flag and equally for an unlisted row that has it.
    EXPECT_EQ((Rec(r).flags & constraint_flag::kFreeParameter) != 0, rows.count(r) == 1) << r;
  }
}

TEST(ConstructionTable, ImagesTakeTheirStyleFromTheSourceAndMayExchangeIt) {
  for (int32_t r = 0; r < kConstraintRowCount; ++r) {
    if (Rec(r).resultKind != kResultKindOfFirstParent) continue;
    EXPECT_TRUE(Rec(r).flags & constraint_flag::kStyleFromFirstParent) << r;
    // Positions count from zero, so 0 is the first parent, the same one that gives the image its
    // kind and style. The value 1 for rows 5 and 6 below is their second parent.
    EXPECT_EQ(Rec(r).reparentPosition, 0) << r;
  }
  // A perpendicular and a parallel exchange their straight parent.
  EXPECT_EQ(Rec(5).reparentPosition, 1);
  EXPECT_EQ(Rec(6).reparentPosition, 1);
  EXPECT_EQ(Rec(2).reparentPosition, kNoReparentPosition);
}

TEST(ConstructionTable, OnlyIterationRulesAndButtonsFilterTheirParentsOneByOne) {
  for (int32_t r = 0; r < kConstraintRowCount; ++r) {
    const ParentFilterId expected = (r == 16 || r == 17) ? ParentFilterId::kIterationRule
                                    : r == 70            ? ParentFilterId::kActionButton
                                                         : ParentFilterId::kNone;
    EXPECT_EQ(ParentFilterForConstraint(ConstraintRow{r}), expected) << r;
  }
  // Rows outside the table answer kNone too, so kNone alone doesn't show that a row is valid.
  EXPECT_EQ(ParentFilterForConstraint(kNoConstraintRow), ParentFilterId::kNone);
  EXPECT_EQ(ParentFilterForConstraint(ConstraintRow{-1}), ParentFilterId::kNone);
}

TEST(ConstructionTable, RecordLookupRefusesSentinels) {
  // Compares addresses, not contents: the lookup must hand out the table's own record, and
  // kFreeObjectRow must be row 0.
  EXPECT_EQ(ConstraintRecordAt(kFreeObjectRow), &ConstraintTable()[0]);
  EXPECT_EQ(ConstraintRecordAt(ConstraintRow{122}), &ConstraintTable()[122]);
  // 123 is the first row past the end, next to the valid 122 above. 1 << 20 is 1048576, whose low
  // 16 bits are zero, so a lookup that narrowed the index to 16 bits would mistake it for row 0.
  for (ConstraintRow bad : {kNoConstraintRow, ConstraintRow{123}, ConstraintRow{-1}, ConstraintRow{1 << 20}}) {
    EXPECT_EQ(ConstraintRecordAt(bad), nullptr) << RawValue(bad);
  }
}

TEST(GeneraTemplates, EveryTemplateEndsOrRepeatsWithinItsCodes) {
  using namespace genera_template;
  for (int32_t t = 0; t < kGeneraTemplateCount; ++t) {
    SCOPED_TRACE(t);
    const auto codes = GeneraTemplate(TemplateIndex{static_cast<uint16_t>(t)});
    ASSERT_FALSE(codes.empty());
    size_t start = 0;
    // A template opening with kCountVariant has its first three entries skipped, as they are not
    // checked as parent codes. The size of at least 4 guarantees that one code remains to scan
    // from index 3.
    if (codes[0] == kCountVariant) {
      ASSERT_GE(codes.size(), 4u);
      start = 3;
    }
    // Set by a kEnd or kRepeat at any index from start on, and never reset. A marker within the
    // skipped entries doesn't count.
    bool closed = false;
    for (size_t i = start; i < codes.size(); ++i) {
      const uint16_t c = codes[i];
      EXPECT_TRUE(c < kGenusRowCount || c == kRepeat || c == kChoice || c == kStop || c == kAny) << "code " << c;
      if (c == kEnd || c == kRepeat) closed = true;
    }
    EXPECT_TRUE(closed) << "a parent list could run past the template";
  }
  // Both the sentinel and an index beyond the last template give an empty result, which no real
  // template does, so callers can test for emptiness.
  EXPECT_TRUE(GeneraTemplate(kNoTemplate).empty());
  EXPECT_TRUE(GeneraTemplate(TemplateIndex{999}).empty());
}

}  // namespace
}  // namespace vgp
