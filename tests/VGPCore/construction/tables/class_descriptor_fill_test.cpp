// Filling the kind table: each row agrees with what its kind says of itself, shape records, images and box placement.

#include "VGPCore/construction/tables/class_descriptor_fill.h"

#include <gtest/gtest.h>

#include <map>

namespace vgp {
namespace {

constexpr int kUnstated = -99;

// What each kind says about its own row of the kind table; kUnstated where a kind
// leaves a column to the table.
struct KindStatement {
  int32_t kind;
  int32_t shape, constructionKind, category, box, unbounded, appearance, holds, position, flags;
};

const KindStatement kStatements[] = {
    // kind shape constr. category box unbounded appearance holds position flags
    {0, 8, 0, 8, 1, kUnstated, 1, kUnstated, 0, 4},
    {1, 0, 1, 11, 0, 0, 0, 0, 3, 4},
    {2, 1, 2, 5, kUnstated, 1, kUnstated, -1, 3, 4},
    {3, 2, 3, 5, kUnstated, kUnstated, kUnstated, -1, 3, 4},
    {4, 3, 4, 1, kUnstated, kUnstated, kUnstated, -1, 3, 4},
    {5, 2, 5, 1, kUnstated, kUnstated, kUnstated, 0, 3, 4},
    {6, 5, kUnstated, 13, kUnstated, 1, kUnstated, 1, 3, kUnstated},
    {8, 10, 8, 3, kUnstated, kUnstated, kUnstated, kUnstated, 3, 1},
    {9, kUnstated, 2, 4, kUnstated, 1, 5, kUnstated, kUnstated, 5},
    {10, 10, 10, 9, 1, kUnstated, 3, kUnstated, 1, 4},
    {12, 4, 12, 5, kUnstated, kUnstated, kUnstated, -1, 3, 4},
    {13, 4, 13, 1, kUnstated, kUnstated, kUnstated, 0, 3, 4},
    {14, 10, kUnstated, kUnstated, kUnstated, kUnstated, 8, kUnstated, 3, kUnstated},
    {15, 10, kUnstated, 13, kUnstated, 1, 8, kUnstated, 3, kUnstated},
    {16, 6, 16, 1, 0, 0, 8, 0, 1, 0},
    {17, 10, 17, 7, 1, kUnstated, 4, kUnstated, 0, kUnstated},
    {18, 10, 18, 2, kUnstated, kUnstated, kUnstated, kUnstated, 3, 2},
    {19, 10, 19, 6, kUnstated, kUnstated, kUnstated, kUnstated, 3, 10},
};

void ExpectStated(int32_t stated, int32_t actual, const char* column) {
  if (stated != kUnstated) {
    EXPECT_EQ(actual, stated) << column;
  }
}

TEST(ClassDescriptorFill, AgreesWithWhatEachKindSaysOfItself) {
  for (const KindStatement& s : kStatements) {
    SCOPED_TRACE(s.kind);
    ASSERT_TRUE(IsValidKind(KindId{s.kind}));
    const ClassDescriptorFill* fill = &ClassDescriptorFillTable()[static_cast<size_t>(s.kind)];
    EXPECT_EQ(fill->kind, KindId{s.kind});
    ExpectStated(s.shape, RawValue(fill->shape), "shape");
    ExpectStated(s.constructionKind, RawValue(fill->constructionKind), "construction kind");
    ExpectStated(s.category, fill->category, "category");
    ExpectStated(s.box, fill->isBoxObject, "box");
    ExpectStated(s.unbounded, fill->isUnbounded, "unbounded");
    ExpectStated(s.appearance, fill->appearanceClass, "appearance");
    ExpectStated(s.holds, RawValue(fill->holdsPoint), "holds point");
    ExpectStated(s.position, fill->positionClass, "position");
    ExpectStated(s.flags, static_cast<int32_t>(fill->creationFlags), "creation flags");
  }
}

TEST(ClassDescriptorFill, ShapeRecordsServeTheKindsTheyList) {
  // The kinds each shape record lists as its templates; every other kind has none.
  const std::map<int32_t, ShapeIndex> shapes = {
      {1, ShapeIndex::kPoint},    {2, ShapeIndex::kStraight}, {3, ShapeIndex::kCircle}, {5, ShapeIndex::kCircle},
      {4, ShapeIndex::kPolygon},  {12, ShapeIndex::kArc},     {13, ShapeIndex::kArc},   {6, ShapeIndex::kPointArray},
      {16, ShapeIndex::kPicture}, {0, ShapeIndex::kText}};
  for (int32_t k = 0; k < kKindCount; ++k) {
    const auto it = shapes.find(k);
    EXPECT_EQ(ClassDescriptorFillTable()[k].shape, it == shapes.end() ? ShapeIndex::kNone : it->second) << k;
  }
}

TEST(ClassDescriptorFill, ImagesAreBuiltAsTheirOwnKindExceptAxes) {
  for (int32_t k = 0; k < kKindCount; ++k) {
    const KindId expected = k == 9 ? KindId{2} : KindId{k};
    EXPECT_EQ(ClassDescriptorFillTable()[k].constructionKind, expected) << k;
  }
}

TEST(ClassDescriptorFill, BoxObjectsArePlacedAsBoxes) {
  // Texts, measurements, values and tables stack at the top left; buttons and
  // pictures have their own placement; everything else is geometric.
  for (int32_t k = 0; k < kKindCount; ++k) {
    const ClassDescriptorFill& f = ClassDescriptorFillTable()[k];
    SCOPED_TRACE(k);
    if (f.isBoxObject) {
      EXPECT_TRUE(f.positionClass == 0 || f.positionClass == 1);
      EXPECT_FALSE(f.isUnbounded);
    } else if (k != 16) {
      EXPECT_EQ(f.positionClass, 3);
    }
  }
}

}  // namespace
}  // namespace vgp
