// Transformation layouts: naming classes, parent counts, packed blocks and computing transforms from their sources.

#include "VGPCore/kinds/transforms/transform_layouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <numbers>
#include <vector>

#include "VGPCore/base/number_utils.h"
#include "VGPCore/construction/tables/construction_table.h"

namespace vgp {
namespace {

// Checks the table of transformation layouts and the parameters computed from it. A layout's flag
// bits decide how many parents it takes and which parts of a block it stores, so the first tests
// hold the counts against the flags and the block tests pack, unpack and compare by them. The
// compute tests pass a layout, parent inputs, a block and units through Compute, then compare the
// parameters or apply them to a point. On the screen y grows downwards, which is why typed upward
// distances and counter-clockwise angles come out negated.
constexpr double kPi = std::numbers::pi;

// Parents each flag takes after the source.
int ParentsOfFlags(uint32_t flags) {
  // Counts add up over the set bits: 0x8 with 0x1 gives 3 + 1 = 4. Bits that are not listed add no
  // parent.
  const std::pair<uint32_t, int> takes[] = {{0x1, 1},  {0x2, 1},  {0x4, 1},  {0x20000, 1}, {0x8, 3},  {0x10, 1},
                                            {0x20, 3}, {0x40, 2}, {0x80, 1}, {0x100, 1},   {0x200, 2}};
  int n = 0;
  for (const auto& [flag, count] : takes) {
    if (flags & flag) n += count;
  }
  return n;
}

TEST(TransformLayouts, NamingClassesOfTheTransformationRows) {
  // The rows that each layout serves, as the construction table names them.
  const std::map<int, int> rowToLayout = {{20, 0},  {21, 1},  {22, 2},  {23, 3},  {24, 4},  {25, 5},
                                          {26, 6},  {27, 8},  {28, 9},  {29, 10}, {30, 11}, {31, 13},
                                          {32, 14}, {33, 15}, {34, 16}, {35, 18}, {36, 19}, {37, 20},
                                          {38, 21}, {39, 22}, {40, 23}, {41, 24}, {62, 25}, {89, 26}};
  // Layouts 7, 12 and 17 are skipped, so row 27 maps to 8 rather than 7, row 31 to 13 and row 35
  // to 18. A row number therefore can't be turned into a layout by one fixed offset.
  for (const auto& [row, layout] : rowToLayout) {
    const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{row});
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(RawValue(record->namingClass), layout) << "row " << row;
  }
}

TEST(TransformLayouts, CountsAgreeWithTheFlags) {
  for (int i = 0; i < kTransformLayoutCount; ++i) {
    SCOPED_TRACE(i);
    const TransformLayout* layout = TransformLayoutAt(i);
    ASSERT_NE(layout, nullptr);
    if (i == kTiedUnitPointLayout || i == kColorByValueLayout) continue;  // described, not computed by parents
    // Layouts 7, 12 and 17 serve no construction; their parent counts name
    // sources their flags do not take.
    if (i != 7 && i != 12 && i != 17) {
      // The extra 1 is the source object itself, which comes before the parents that the flags ask
      // for.
      EXPECT_EQ(layout->parentCount, 1 + ParentsOfFlags(layout->flags));
    }
    EXPECT_EQ(layout->blockWords, TransformBlock_WordCount(layout->flags));
    // The legacy size counts four words for an angle and two for a ratio or a distance. An angle
    // with a first distance gives 4 + 2 = 6 here, against 14 words in the current block.
    const int legacy = (layout->flags & kTransformBlockAngle ? 4 : 0) + (layout->flags & kTransformBlockRatio ? 2 : 0) +
                       (layout->flags & kTransformBlockFirstDistance ? 2 : 0) +
                       (layout->flags & kTransformBlockSecondDistance ? 2 : 0);
    EXPECT_EQ(layout->legacyWords, legacy);
  }
  EXPECT_EQ(TransformLayoutAt(25)->blockWords, 2);  // the tied unit point's own distance
  // An index equal to the count and a negative one both give null, so callers can probe the table
  // without a range check of their own.
  EXPECT_EQ(TransformLayoutAt(kTransformLayoutCount), nullptr);
  EXPECT_EQ(TransformLayoutAt(-1), nullptr);
}

TEST(TransformLayouts, StoredLayoutsAreTheOnesWithAParameterStream) {
  const ParamStreamId streams[] = {ParamStreamId::kTransform1, ParamStreamId::kTransform2,  ParamStreamId::kTransform3,
                                   ParamStreamId::kTransform5, ParamStreamId::kTransform6,  ParamStreamId::kTransform8,
                                   ParamStreamId::kTransform9, ParamStreamId::kTransform10, ParamStreamId::kTransform15,
                                   ParamStreamId::kTransform20};
  for (ParamStreamId stream : streams) {
    const int layout = TransformStreamLayout(stream);
    ASSERT_NE(TransformLayoutAt(layout), nullptr);
    // A stream whose layout had an empty block would have nothing to store.
    EXPECT_GT(TransformLayoutAt(layout)->blockWords, 0) << layout;
  }
}

TEST(TransformBlock, PacksInFlagOrderWithPadding) {
  TransformBlock block;
  // Sine comes first, then cosine, the angle as typed and its unit; 0.6 and 0.8 belong to 36.87
  // degrees.
  block.angle = {0.6, 0.8, 36.87, 1};
  block.first = {75.6, 2, 1};
  const uint32_t flags = TransformLayoutAt(5)->flags;  // angle and first distance
  // The angle takes three doubles, a unit word and a padding word, 8 in all; the distance takes
  // two doubles, a unit and padding, 6 more.
  ASSERT_EQ(TransformBlock_WordCount(flags), 14);
  // The words start as a nonzero pattern, so the zeros found in the padding must have been written
  // by the packing.
  std::vector<uint32_t> words(14, 0xdeadbeef);
  ASSERT_TRUE(TransformBlock_Pack(flags, block, words));
  double d;
  // Copying the bytes reads a double out of 32-bit words without breaking alignment or aliasing
  // rules.
  std::memcpy(&d, &words[0], 8);
  EXPECT_EQ(d, 0.6);
  EXPECT_EQ(words[6], 1u);  // the angle's unit
  EXPECT_EQ(words[7], 0u);  // padding
  std::memcpy(&d, &words[8], 8);
  EXPECT_EQ(d, 75.6);
  EXPECT_EQ(words[12], 1u);
  EXPECT_EQ(words[13], 0u);
  TransformBlock back;
  ASSERT_TRUE(TransformBlock_Unpack(flags, words, back));
  EXPECT_EQ(back.angle.cos, 0.8);
  EXPECT_EQ(back.angle.angle, 36.87);
  EXPECT_EQ(back.first.value, 2);
  EXPECT_EQ(back.ratio, 1);  // not in the layout: untouched
  // One word less than the layout needs makes both directions refuse.
  std::vector<uint32_t> shortWords(13);
  EXPECT_FALSE(TransformBlock_Pack(flags, block, shortWords));
  EXPECT_FALSE(TransformBlock_Unpack(flags, shortWords, back));
}

TEST(TransformBlock, EqualComparesWhatTheLayoutStores) {
  TransformBlock a, b;
  a.angle = {0.6, 0.8, 36.87, 1};
  b.angle = {0.6, 0.8, 0.6435, 0};  // the same turn typed in another unit
  a.first = {10, 10, 0};
  // Only the pixel length counts for equality: both are 10 pixels, although the typed values 10
  // and 0.26 and their units differ.
  b.first = {10, 0.26, 1};
  EXPECT_TRUE(TransformParams_Equal(TransformLayoutAt(5)->flags, a, b));
  b.first.pixels = 10.5;
  EXPECT_FALSE(TransformParams_Equal(TransformLayoutAt(5)->flags, a, b));
  // The distances still differ here, but this layout doesn't store them, so they play no part.
  EXPECT_TRUE(TransformParams_Equal(TransformLayoutAt(15)->flags, a, b));  // angle only
  // The other block keeps the default ratio of 1, so a layout that stores the ratio sees a
  // difference.
  b.ratio = 3;
  EXPECT_FALSE(TransformParams_Equal(TransformLayoutAt(20)->flags, a, b));
}

TransformInput Point(double x, double y) {
  TransformInput input;
  input.point = {x, y};
  return input;
}
TransformInput Value(double v, bool defined = true) {
  TransformInput input;
  input.value = v;
  input.defined = defined;
  return input;
}
TransformInput Straight(PointD a, PointD b) {
  TransformInput input;
  input.first = a;
  input.second = b;
  return input;
}

struct Computed {
  // The parameters are kept even when this is false, because tests also check what a failed
  // computation leaves in them.
  bool ok;
  TransformParams params;
};

Computed Compute(int layout, std::vector<TransformInput> parents, const TransformBlock& block = {},
                 TransformSource source = {}, TransformUnits units = {}) {
  Computed c;
  // The layout must be a valid index, as the table entry is dereferenced directly. The default
  // source is not a point, which matters for a ratio of 0.
  c.ok = TransformParams_ComputeFrom(*TransformLayoutAt(layout), source, parents, block, units, c.params);
  return c;
}

TEST(TransformCompute, RotationByAValueOf90DegreesTurnsUpOnTheScreen) {
  TransformUnits degrees;
  degrees.angleUnit = kAngleDegrees;
  // A typed 90 degrees becomes sine -1, so (1, 0) goes to (0, -1), which is up on the screen.
  // Exact comparison works because quarter turns are done without general trigonometry.
  const Computed c = Compute(18, {Point(0, 0), Value(90)}, {}, {}, degrees);
  ASSERT_TRUE(c.ok);
  const PointD p = TransformPoint(PointTransform_Rotate, {1, 0}, c.params);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, -1);
}

TEST(TransformCompute, SourcesTable) {
  // All cases share this block, so a layout that takes its values from parents must not pick up
  // the ratio 3 or the distances 10 and 4.
  TransformBlock block;
  block.angle = {0.6, 0.8, 0, 0};
  block.ratio = 3;
  block.first = {10, 10, 0};
  block.second = {4, 4, 0};
  struct Case {
    const char* name;
    int layout;
    std::vector<TransformInput> parents;
    bool ok;
    TransformParams want;
  };
  auto params = [](double dx, double dy, double sine, double cosine, double ratio, PointD centre) {
    TransformParams t;
    t.dx = dx;
    t.dy = dy;
    t.sin = sine;
    t.cos = cosine;
    t.ratio = ratio;
    t.centreX = centre.x;
    t.centreY = centre.y;
    return t;
  };
  TransformInput mark;
  // A mark's sweep is used with its sign as it stands, unlike a typed angle: pi / 6 gives a
  // positive sine.
  mark.sweep = kPi / 6;
  // Some results traced: block angle and distance give (10 * 0.8, 10 * 0.6) = (8, 6); segments of
  // length 10 and 5 give ratio 2; (5, 3) projects halfway from (0, 0) to (10, 0), giving 0.5. In
  // failing rows the part that can't be computed keeps its default, so an infinite first value
  // leaves dx 0 while dy is still -2. Points 0.01 apart count as coincident and give no ratio.
  const Case cases[] = {
      {"vector of two points", 0, {Point(1, 2), Point(4, 8)}, true, params(3, 6, 0, 1, 1, {0, 0})},
      {"two values: y grows upwards for the user", 4, {Value(3), Value(2)}, true, params(3, -2, 0, 1, 1, {0, 0})},
      {"fixed vector from the block", 1, {}, true, params(10, -4, 0, 1, 1, {0, 0})},
      {"value dy, block dx", 2, {Value(5)}, true, params(10, -5, 0, 1, 1, {0, 0})},
      {"polar: block angle and distance", 5, {}, true, params(8, 6, 0, 1, 1, {0, 0})},
      {"polar: three-point angle", 6, {Point(10, 0), Point(0, 0), Point(0, 10)}, true, params(0, 10, 0, 1, 1, {0, 0})},
      {"fixed angle about a point", 15, {Point(7, 8)}, true, params(0, 0, 0.6, 0.8, 1, {7, 8})},
      {"angle of three points",
       16,
       {Point(7, 8), Point(10, 0), Point(0, 0), Point(0, 10)},
       true,
       params(0, 0, 1, 0, 1, {7, 8})},
      {"angle mark", 19, {Point(1, 1), mark}, true, params(0, 0, std::sin(kPi / 6), std::cos(kPi / 6), 1, {1, 1})},
      {"fixed ratio", 20, {Point(1, 1)}, true, params(0, 0, 0, 1, 3, {1, 1})},
      {"ratio of two segments",
       21,
       {Point(1, 1), Straight({0, 0}, {6, 8}), Straight({0, 0}, {0, 5})},
       true,
       params(0, 0, 0, 1, 2, {1, 1})},
      {"ratio of three points",
       22,
       {Point(1, 1), Point(0, 0), Point(10, 0), Point(5, 3)},
       true,
       params(0, 0, 0, 1, 0.5, {1, 1})},
      {"ratio of a value", 23, {Point(1, 1), Value(-2)}, true, params(0, 0, 0, 1, -2, {1, 1})},
      {"ratio of a zero-length segment",
       21,
       {Point(1, 1), Straight({0, 0}, {6, 8}), Straight({2, 2}, {2, 2})},
       false,
       params(0, 0, 0, 1, 1, {1, 1})},
      {"three points with A on B",
       22,
       {Point(1, 1), Point(0, 0), Point(0.01, 0), Point(5, 3)},
       false,
       params(0, 0, 0, 1, 1, {1, 1})},
      {"undefined angle: the centre is still set",
       18,
       {Point(4, 5), Value(1, false)},
       false,
       params(0, 0, 0, 1, 1, {4, 5})},
      {"infinite distance",
       4,
       {Value(std::numeric_limits<double>::infinity()), Value(2)},
       false,
       params(0, -2, 0, 1, 1, {0, 0})},
      {"missing parents", 16, {Point(7, 8), Point(10, 0)}, false, params(0, 0, 0, 1, 1, {7, 8})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Computed got = Compute(c.layout, c.parents, block);
    EXPECT_EQ(got.ok, c.ok);
    // Shifts and turns may pass through sine and cosine and get a tolerance; ratios and centres
    // must match exactly.
    EXPECT_NEAR(got.params.dx, c.want.dx, 1e-12);
    EXPECT_NEAR(got.params.dy, c.want.dy, 1e-12);
    EXPECT_NEAR(got.params.sin, c.want.sin, 1e-12);
    EXPECT_NEAR(got.params.cos, c.want.cos, 1e-12);
    EXPECT_EQ(got.params.ratio, c.want.ratio);
    EXPECT_EQ(got.params.centreX, c.want.centreX);
    EXPECT_EQ(got.params.centreY, c.want.centreY);
  }
}

TEST(TransformCompute, MirrorLineAndUnits) {
  // The two points of the straight object become the two mirror points unchanged.
  const Computed mirror = Compute(24, {Straight({1, 2}, {3, 4})});
  ASSERT_TRUE(mirror.ok);
  EXPECT_EQ(mirror.params.mirrorFirst.x, 1);
  EXPECT_EQ(mirror.params.mirrorSecond.y, 4);
  TransformUnits cm;
  cm.distanceUnit = kDistanceCentimetres;
  // At 37.8 pixels per centimetre, a typed 2 gives dx 75.6, and a typed 1 gives dy -37.8 because
  // the user's y grows upwards.
  cm.pixelsPerUnit[1] = 37.8;
  const Computed scaled = Compute(4, {Value(2), Value(1)}, {}, {}, cm);
  EXPECT_DOUBLE_EQ(scaled.params.dx, 75.6);
  EXPECT_DOUBLE_EQ(scaled.params.dy, -37.8);
  // A polar translation by a typed angle: (d cos w, -d sin w).
  TransformUnits degrees;
  degrees.angleUnit = kAngleDegrees;
  TransformBlock block;
  block.first = {10, 10, 0};
  // For 30 degrees and 10 pixels, dy is -10 * 0.5 = -5.
  const Computed polar = Compute(8, {Value(30)}, block, {}, degrees);
  ASSERT_TRUE(polar.ok);
  EXPECT_NEAR(polar.params.dx, 10 * std::cos(kPi / 6), 1e-12);
  EXPECT_NEAR(polar.params.dy, -5, 1e-12);
  EXPECT_EQ(polar.params.sin, 0);  // the angle went into the vector, not the rotation
}

TEST(TransformCompute, ZeroRatioOnlyForPoints) {
  TransformSource point;
  point.isPoint = true;
  const Computed onPoint = Compute(23, {Point(2, 3), Value(0)}, {}, point);
  ASSERT_TRUE(onPoint.ok);
  // With ratio 0 the offset from the centre vanishes, so (10, 10) lands on the centre (2, 3).
  const PointD p = TransformPoint(PointTransform_Dilate, {10, 10}, onPoint.params);
  EXPECT_EQ(p.x, 2);
  EXPECT_EQ(p.y, 3);
  EXPECT_FALSE(Compute(23, {Point(2, 3), Value(0)}).ok);  // a circle would collapse
  TransformBlock zero;
  zero.ratio = 0;
  // The same rule holds when the ratio comes from the block instead of a parent.
  EXPECT_FALSE(Compute(20, {Point(2, 3)}, zero).ok);
  EXPECT_TRUE(Compute(20, {Point(2, 3)}, zero, point).ok);
  // The last point (0, 3) projects onto the first one, 0 of the 10 units along, so a computed
  // ratio of 0 is refused like a typed one.
  EXPECT_FALSE(Compute(22, {Point(1, 1), Point(0, 0), Point(10, 0), Point(0, 3)}).ok);  // ratio 0
}

TEST(TransformCompute, TiedUnitPointIsAQuarterTurnOfTheFirst) {
  TransformSource alongX;
  alongX.isUnitPointRow60 = true;
  alongX.firstParent = {100, 100};
  // No parents are passed: the centre of the turn comes from the source's first parent, here (100,
  // 100).
  const Computed fromX = Compute(kTiedUnitPointLayout, {}, {}, alongX);
  ASSERT_TRUE(fromX.ok);
  // A first unit point 40 right of the origin gives one 40 above it.
  PointD p = TransformPoint(PointTransform_Rotate, {140, 100}, fromX.params);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 60);
  TransformSource alongY = alongX;
  // This flag alone picks the sense of the turn: true needs sine -1 to take (40, 0) to (0, -40),
  // false needs sine 1 to take (0, -40) to (40, 0).
  alongY.isUnitPointRow60 = false;
  const Computed fromY = Compute(kTiedUnitPointLayout, {}, {}, alongY);
  // A first unit point 40 above the origin gives one 40 to the right.
  p = TransformPoint(PointTransform_Rotate, {100, 60}, fromY.params);
  EXPECT_EQ(p.x, 140);
  EXPECT_EQ(p.y, 100);
}

}  // namespace
}  // namespace vgp
