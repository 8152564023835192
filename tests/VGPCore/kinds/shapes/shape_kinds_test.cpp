// The shape records: their data, sample layouts, which can be traced, default sample counts, allocation and visits.

#include "VGPCore/kinds/shapes/shape_kinds.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "VGPCore/base/core_allocator.h"

namespace vgp {
namespace {

// Checks the table of shape records, indexed 0 to 8, and the helpers around it. The record data
// feeds the later answers: the trace rule decides which kinds can be traced, and the weight sets
// the default number of samples. The remaining tests cover the byte layout of samples, their
// allocation, and the walk over a sample array, where the callback's answer decides whether to go
// on.
TEST(ShapeKinds, RecordData) {
  struct Case {
    int shape;
    uint16_t weight;
    int32_t reduced;
    ShapeTraceRule rule;
    bool shared, rect;
  };
  const Case cases[] = {
      {0, 16, 59, ShapeTraceRule::kAlways, true, true},     {1, 8, 59, ShapeTraceRule::kAlways, true, true},
      {2, 8, 16, ShapeTraceRule::kAlways, true, false},     {3, 4, 59, ShapeTraceRule::kAlways, true, false},
      {4, 8, 25, ShapeTraceRule::kAlways, true, false},     {5, 1, 59, ShapeTraceRule::kKindAbove4, false, false},
      {6, 1, 59, ShapeTraceRule::kKindAbove4, true, false}, {7, 4, 59, ShapeTraceRule::kKindAbove4, true, true},
      {8, 1, 17, ShapeTraceRule::kKindAbove4, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    const ShapeKindData* record = ShapeKindAt(c.shape);
    // Ends the test on a missing record, before the pointer is used below.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->weight, c.weight);
    EXPECT_EQ(RawValue(record->reducedGenus), c.reduced);
    EXPECT_EQ(record->traceRule, c.rule);
    EXPECT_EQ(record->sharedAllocation, c.shared);
    EXPECT_EQ(record->hasRectTest, c.rect);
  }
  // One past the last record gives null, so a lookup result must be checked before use.
  EXPECT_EQ(ShapeKindAt(9), nullptr);
  EXPECT_EQ(ShapeKindAt(kNoShapeKind), nullptr);
}

TEST(ShapeKinds, DescribeSample) {
  struct Case {
    int shape, variant, vertices;
    uint16_t alignment, size;
  };
  // A polygon's size follows its vertex count: 4 bytes of flag and 4 per vertex, so 5 vertices
  // take 24 and 3 take 16. For points the variant picks the 24-byte or the 32-byte layout. Shapes
  // 5 and 8 describe no sample and give zeros.
  const Case cases[] = {
      {0, 1, 0, 0, 24}, {0, 0, 0, 0, 32},  {1, 0, 0, 4, 48}, {2, 1, 0, 8, 40}, {3, 0, 5, 2, 24},
      {3, 1, 3, 2, 16}, {4, 0, 0, 8, 112}, {5, 0, 0, 0, 0},  {8, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const SampleDescription d = ShapeKind_DescribeSample(c.shape, c.variant, c.vertices);
    EXPECT_EQ(d.alignment, c.alignment) << c.shape;
    EXPECT_EQ(d.size, c.size) << c.shape;
  }
}

TEST(ShapeKinds, TextsCannotBeTracedPointArraysPicturesAndMeshesCan) {
  constexpr int32_t kText = 0, kPoint = 1, kPointArray = 6, kPicture = 16;
  EXPECT_FALSE(ShapeKind_CanBeTraced(kShapeTexts, kText));
  EXPECT_TRUE(ShapeKind_CanBeTraced(kShapePointArrays, kPointArray));
  EXPECT_TRUE(ShapeKind_CanBeTraced(kShapePictures, kPicture));
  EXPECT_TRUE(ShapeKind_CanBeTraced(kShapePictureMeshes, kPicture));
  EXPECT_TRUE(ShapeKind_CanBeTraced(kShapePoints, kPoint));
  // The rule is strictly above 4: kind 4 itself is refused, while kind 6 passed above. Points are
  // traced even for kind 1, as their rule is kAlways.
  EXPECT_FALSE(ShapeKind_CanBeTraced(kShapePointArrays, 4));
  EXPECT_FALSE(ShapeKind_CanBeTraced(kNoShapeKind, kPoint));
}

TEST(ShapeKinds, DefaultSampleCounts) {
  struct Case {
    const char* name;
    int shape;
    int32_t genus;
    int32_t locus;
    int32_t want;
  };
  // The results match locus count * weight / 16, rounded down: a segment of weight 8 gives 100 * 8
  // / 16 = 50 and a point array of weight 1 gives 500 / 16 = 31. Interiors take a further quarter,
  // 50 / 4 = 12. A locus count of 8 would give 4 and is raised to 5.
  const Case cases[] = {
      {"segment", kShapeStraight, 14, 100, 50},
      {"circle interior: a quarter", kShapeCircles, 16, 100, 12},
      {"circle", kShapeCircles, 22, 100, 50},
      {"polygon", kShapePolygons, 15, 100, 25},
      {"arc interior: a quarter", kShapeArcs, 25, 100, 12},
      {"sector descends from arc interior", kShapeArcs, 26, 100, 12},
      {"arc", kShapeArcs, 24, 100, 50},
      {"never below five", kShapeStraight, 14, 8, 5},
      {"point array", kShapePointArrays, 37, 500, 31},
  };
  // The plot count 750 differs from the locus counts, so using the wrong one would show.
  for (const Case& c : cases) EXPECT_EQ(ShapeSizeForGenus(c.shape, GenusRow{c.genus}, c.locus, 750), c.want) << c.name;
  // Points: plots (genus 55 and below it) take the plot count, others the locus count.
  EXPECT_EQ(ShapeSizeForGenus(kShapePoints, GenusRow{55}, 500, 750), 750);
  EXPECT_EQ(ShapeSizeForGenus(kShapePoints, GenusRow{4}, 500, 750), 500);
}

TEST(ShapeKinds, AllocationFromTheCoreAllocator) {
  // The live count is shared by the whole process, so the test compares against its starting value
  // instead of zero.
  const int64_t before = CoreLiveBlocks();
  void* samples = ShapeKind_Alloc(40, 100);
  ASSERT_NE(samples, nullptr);
  EXPECT_EQ(CoreLiveBlocks(), before + 1);
  ShapeKind_Free(samples);
  EXPECT_EQ(CoreLiveBlocks(), before);
  // The product of size and count does not fit in size_t. The call must return null and leave the
  // live count unchanged.
  EXPECT_EQ(ShapeKind_Alloc(std::numeric_limits<size_t>::max() / 2, 3), nullptr);
  EXPECT_EQ(CoreLiveBlocks(), before);
}

TEST(ShapeKinds, VisitStopsAtTheFirstRefusal) {
  const std::vector<int32_t> values = {1, 2, 3, 4};
  const SampleArray array{reinterpret_cast<const uint8_t*>(values.data()), sizeof(int32_t), values.size()};
  std::vector<size_t> visited;
  // Returning true continues the walk. The index is recorded before the answer, so the refused
  // value 2 at index 1 is still listed.
  EXPECT_FALSE(VisitSamples(array, [&](const uint8_t* sample, size_t index) {
    visited.push_back(index);
    return *reinterpret_cast<const int32_t*>(sample) != 2;
  }));
  EXPECT_EQ(visited, (std::vector<size_t>{0, 1}));
  int tested = 0;
  // The sense is reversed here: true means a hit and ends the walk.
  EXPECT_TRUE(AnySample(array, [&](const uint8_t*) { return ++tested == 1; }));
  EXPECT_EQ(tested, 1);  // a hit on the first sample ends the walk
  // The callback would refuse, but with no samples it is not called, and a walk that was not
  // stopped returns true.
  EXPECT_TRUE(VisitSamples(SampleArray{}, [](const uint8_t*, size_t) { return false; }));
  EXPECT_FALSE(AnySample(SampleArray{}, [](const uint8_t*) { return true; }));  // an empty array is never hit
}

}  // namespace
}  // namespace vgp
